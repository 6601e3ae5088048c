/*
 * Creates an autoreleased record of one pick-up; init copies the type, position and value into
 * public fields without checking them.
 */
#include "run/Collected.h"

namespace morvane {

Collected* Collected::create(AEClassification::Type type, const engine::Vec2& position, int value) {
    return engine::createAutoreleased<Collected>(type, position, value);
}

bool Collected::init(AEClassification::Type type_, const engine::Vec2& position_, int value_) {
    type = type_;
    position = position_;
    value = value_;
    return true;
}

}  // namespace morvane
