#pragma once
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventListenerTouchOneByOne;
class Node;
class Scene;

// Delivers touch and key events to listeners, in this order: fixed priorities below zero (lower
// first), then scene-graph listeners of running nodes in reverse drawing order (the top-most
// first), then fixed priorities above zero; equal fixed priorities in registration order.
// Listeners added while an event is being delivered first hear the next one; removed ones hear
// nothing more. While the dispatcher is off (or a scene transition runs) events are dropped, not
// queued.
//
// Injection: the host and tests feed touches by id and keys; every injected event is dispatched at
// once. In single-touch mode a second finger that goes down while one is down is ignored, with all
// its later events.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Priority 0 belongs to the scene graph and is refused.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForType(EventListener::Type type);
    void removeAllEventListeners();
    size_t getListenerCount() const { return _listeners.size(); }

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Set while a scene transition runs.
    void setHeldByTransition(bool held) { _heldByTransition = held; }
    bool isHeldByTransition() const { return _heldByTransition; }

    void dispatchEvent(Event* event);

    // Injection.
    void setMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    bool isMultiTouchEnabled() const { return _multiTouch; }
    void injectTouchBegan(int id, const Vec2& location);
    void injectTouchMoved(int id, const Vec2& location);
    void injectTouchEnded(int id, const Vec2& location);
    void injectTouchCancelled(int id, const Vec2& location);
    void injectKeyPressed(EventKeyboard::KeyCode code);
    void injectKeyReleased(EventKeyboard::KeyCode code);
    // Presses and releases.
    void injectKey(EventKeyboard::KeyCode code);
    // Touches down at the moment.
    size_t getActiveTouchCount() const { return _activeTouches.size(); }

private:
    enum class Phase { Began, Moved, Ended, Cancelled };

    bool accepts(EventListener* listener) const;
    void registerListener(EventListener* listener);
    RefVector<EventListener*> orderedListeners(EventListener::Type type);
    void refreshSceneGraphOrder();
    void dispatchTouchEvent(Event* event);
    void dispatchKeyboardEvent(Event* event);
    void injectTouch(Phase phase, int id, const Vec2& location);

    RefVector<EventListener*> _listeners;                  // registration order
    std::unordered_map<const Node*, uint64_t> _drawOrder;  // nodes with listeners, in drawing order
    std::map<EventListener::Type, std::vector<EventListener*>> _ordered;
    uint64_t _orderedTreeRevision = ~0ull;
    uint64_t _orderedListenerRevision = ~0ull;
    uint64_t _listenerRevision = 0;
    const Scene* _orderedScene = nullptr;
    uint64_t _nextSequence = 1;
    bool _enabled = true;
    bool _heldByTransition = false;
    bool _multiTouch = true;
    std::map<int, RefPtr<Touch>> _activeTouches;
};

}  // namespace engine
