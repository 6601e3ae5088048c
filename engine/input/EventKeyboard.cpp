/*
 * Builds autoreleased key events, each holding one key code and whether the key went down.
 */
#include "engine/input/EventKeyboard.h"

namespace engine {

EventKeyboard* EventKeyboard::create(KeyCode code, bool pressed) {
    return createAutoreleased<EventKeyboard>(code, pressed);
}

bool EventKeyboard::init(KeyCode code, bool pressed) {
    _code = code;
    _pressed = pressed;
    return true;
}

}  // namespace engine
