/*
 * Builds an autoreleased record of a kill; the skin stays empty until setSkin is called.
 */
#include "run/Kill.h"

namespace morvane {

Kill* Kill::create(AEClassification::Type type, const engine::Vec2& position, bool killedByJump) {
    return engine::createAutoreleased<Kill>(type, position, killedByJump);
}

bool Kill::init(AEClassification::Type type_, const engine::Vec2& position_, bool killedByJump_) {
    type = type_;
    position = position_;
    killedByJump = killedByJump_;
    return true;
}

}  // namespace morvane
