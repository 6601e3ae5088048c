#pragma once
#include <functional>

#include "dialogs/ModalLayer.h"

namespace morvane {

// An invisible modal that stays on the run scene for the whole run: every touch passes it, and the
// back key, when no modal above answers it, calls the pause callback. The callback answers whether the
// run paused; when it did not (the run was not running), the key goes on to what lies beneath, such as
// the mission card over the heads-up display.
class DummyAndroidPauseLayer : public ModalLayer {
public:
    // Null when the layer cannot be made.
    static DummyAndroidPauseLayer* create(std::function<bool()> pauseCallback);

    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool) override {}
    // Calls the pause callback; the key is consumed when the run paused.
    bool didTapAndroidBackButton() override;

    virtual bool init(std::function<bool()> pauseCallback);

private:
    std::function<bool()> _pauseCallback;
};

}  // namespace morvane
