#pragma once
#include <functional>

#include "dialogs/ModalLayer.h"

namespace morvane {

// An invisible modal that stays on the run scene for the whole run: every touch passes it, and the
// back key, when no modal above answers it, calls the pause callback.
class DummyAndroidPauseLayer : public ModalLayer {
public:
    // Null when the layer cannot be made.
    static DummyAndroidPauseLayer* create(std::function<void()> pauseCallback);

    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool) override {}
    // Calls the pause callback; the key is always consumed.
    bool didTapAndroidBackButton() override;

    virtual bool init(std::function<void()> pauseCallback);

private:
    std::function<void()> _pauseCallback;
};

}  // namespace morvane
