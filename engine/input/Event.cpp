/*
 * Builds a touch event from a code and a list of touches, leaving null touches out of the event.
 */
#include "engine/input/Event.h"

namespace engine {

EventTouch* EventTouch::create(EventCode code, const std::vector<Touch*>& touches) {
    return createAutoreleased<EventTouch>(code, touches);
}

bool EventTouch::init(EventCode code, const std::vector<Touch*>& touches) {
    _code = code;
    for (Touch* touch : touches) {
        if (touch) _touches.pushBack(touch);
    }
    return true;
}

}  // namespace engine
