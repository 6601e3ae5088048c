#pragma once

namespace morvane {

// The tap of the full-screen intro and celebration screens: nothing counts until the screen is
// ready; then a touch that begins arms the tap, its end fires it and a cancel re-arms. The back key
// acts as a tap once ready.
class TapGate {
public:
    void setReady() { canTap = true; }
    bool isReady() const { return canTap; }
    bool isTouching() const { return touching; }

    // Touch began: true when it armed the tap.
    bool began();
    // Touch ended: true when the armed tap fires.
    bool ended();
    void cancelled();
    // True when the back key should act as a tap.
    bool back() const { return canTap; }

private:
    bool canTap = false;
    bool touching = false;
};

}  // namespace morvane
