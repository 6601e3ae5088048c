/*
 * Hands out autoreleased events that take their type and payload through init, which cannot fail.
 */
#include "run/GameEvent.h"

namespace morvane {

GameEvent* GameEvent::create(Type type, const Info& info) { return engine::createAutoreleased<GameEvent>(type, info); }

bool GameEvent::init(Type type_, const Info& info_) {
    type = type_;
    info = info_;
    return true;
}

}  // namespace morvane
