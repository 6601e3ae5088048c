/*
 * Creates touch listeners and looks up or drops the touches they have claimed.
 */
#include "engine/input/EventListenerTouch.h"

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::claims(Touch* touch) const { return _claimed.contains(touch); }

void EventListenerTouchOneByOne::letGo(Touch* touch) {
    // Repeats until nothing is erased, so duplicate entries go too.
    while (_claimed.eraseObject(touch)) {
    }
}

}  // namespace engine
