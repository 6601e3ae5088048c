/*
 * Builds an autoreleased record of a type and a position; init just stores both and cannot fail.
 */
#include "run/Destroyed.h"

namespace morvane {

Destroyed* Destroyed::create(AEClassification::Type type, const engine::Vec2& position) {
    return engine::createAutoreleased<Destroyed>(type, position);
}

bool Destroyed::init(AEClassification::Type type_, const engine::Vec2& position_) {
    type = type_;
    position = position_;
    return true;
}

}  // namespace morvane
