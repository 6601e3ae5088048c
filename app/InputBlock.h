#pragma once

namespace morvane {

// One hold on the game's input block (the navigation manager's counted disable of user
// interaction). It is taken and given back at most once each, and given back when the holder is
// destroyed. Widgets that block input during an animation keep one and release it when they leave
// the tree too, so a widget removed in the middle of its animation never leaves input blocked.
class InputBlock {
public:
    InputBlock() = default;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;
    ~InputBlock() { release(); }

    // Disables user interaction once; nothing while already held.
    void hold();
    // Enables it again once; nothing while not held.
    void release();
    bool isHeld() const { return _held; }

private:
    bool _held = false;
};

}  // namespace morvane
