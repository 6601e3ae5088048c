/*
 * Carries one key press or release, with its code, to the keyboard listeners.
 */
#pragma once
#include "engine/input/Event.h"

namespace engine {

// A key went down or up.
class EventKeyboard : public Event {
public:
    // Escape is 6; Android's back key produces it.
    enum class KeyCode : int {
        None = 0,
        Pause = 1,
        ScrollLock = 2,
        Print = 3,
        SysReq = 4,
        Break = 5,
        Escape = 6,
        // Same value as Escape, so comparisons cannot tell the two apart, and a switch that lists
        // both as cases does not compile.
        Back = 6,
        Backspace = 7,
        Tab = 8,
        Enter = 35,
        Space = 59,
        LeftArrow = 26,
        RightArrow = 27,
        UpArrow = 28,
        DownArrow = 29,
        Menu = 15,
    };

    static EventKeyboard* create(KeyCode code, bool pressed);
    EventKeyboard() : Event(Type::Keyboard) {}
    bool init(KeyCode code, bool pressed);

    KeyCode getKeyCode() const { return _code; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _code = KeyCode::None;
    bool _pressed = false;
};

}  // namespace engine
