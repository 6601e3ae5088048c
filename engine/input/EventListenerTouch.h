#pragma once
#include <functional>

#include "engine/input/Event.h"
#include "engine/input/EventListener.h"

namespace engine {

// One touch at a time. `onTouchBegan` claims a touch by returning true; moved, ended and cancelled
// then come for claimed touches only. A swallowing listener keeps the touches it claims from the
// listeners after it.
class EventListenerTouchOneByOne : public EventListener {
public:
    using BeganCallback = std::function<bool(Touch*, Event*)>;
    using TouchCallback = std::function<void(Touch*, Event*)>;

    static EventListenerTouchOneByOne* create();
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    bool init() { return true; }

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    bool checkAvailable() const override { return static_cast<bool>(onTouchBegan); }
    const RefVector<Touch*>& getClaimedTouches() const { return _claimed; }

    BeganCallback onTouchBegan;
    TouchCallback onTouchMoved;
    TouchCallback onTouchEnded;
    TouchCallback onTouchCancelled;

private:
    friend class EventDispatcher;
    bool claims(Touch* touch) const;
    void letGo(Touch* touch);

    bool _swallow = false;
    RefVector<Touch*> _claimed;
};

}  // namespace engine
