#pragma once

namespace engine {

class Node;

// Delivers touch and key events to listeners.
class EventDispatcher {
public:
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    // Set while a scene transition runs: events are dropped.
    void setHeldByTransition(bool held) { _heldByTransition = held; }
    bool isHeldByTransition() const { return _heldByTransition; }

private:
    bool _heldByTransition = false;
};

}  // namespace engine
