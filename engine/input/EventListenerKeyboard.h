/*
 * Hears key events through two optional callbacks, and counts as available once either is set.
 */
#pragma once
#include <functional>

#include "engine/input/EventKeyboard.h"
#include "engine/input/EventListener.h"

namespace engine {

class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    bool init() { return true; }

    bool checkAvailable() const override { return onKeyPressed || onKeyReleased; }

    // Either callback may stay empty; calling an empty std::function throws, so test it first.
    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;
};

}  // namespace engine
