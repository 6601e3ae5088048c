#pragma once
#include <functional>
#include <string>

#include "dialogs/ModalLayer.h"

namespace morvane {

class SpeechBubble;

// A bare modal that darkens the screen except for a hole around one node, shows a speech bubble at
// that node (or in the middle of the screen without one) and closes on the next tap or on the back
// key, fading out in 0.2 s; the callback runs once, when it is gone.
class BubbleLayer : public ModalLayer {
public:
    static constexpr float FADE_SECONDS = 0.2f;
    static constexpr uint8_t BACKGROUND_OPACITY = 150;
    static constexpr int BACKGROUND_Z_ORDER = -1;
    static constexpr float MASK_TEXTURE_SCALE = 0.5f;

    // Shown with addAsModal on the running scene. `widthFactor` of the window is the text's width.
    static BubbleLayer* create(engine::Node* node, const std::string& text, bool swallowTouches, float holeScale,
                               float labelScale, float widthFactor, std::function<void()> callback);

    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override;
    void didDismiss(bool flag) override;
    bool didTapAndroidBackButton() override;
    virtual bool init(engine::Node* node, const std::string& text, bool swallowTouches, float holeScale,
                      float labelScale, float widthFactor, std::function<void()> callback);

    // Closes the layer once: its touches stop at once, the fade follows.
    void customDismiss();

    // Every touch is taken; one that ends closes the layer.
    bool touchBegan(engine::Touch* touch, engine::Event* event) override;
    void touchEnded(engine::Touch* touch, engine::Event* event) override;

    SpeechBubble* getBubble() const { return _bubble; }
    engine::Node* getBackground() const { return _background; }
    bool isCustomDismissing() const { return _customDismissing; }

private:
    // The mask with the node as its only hole, or a black layer without a node.
    engine::Node* makeBackground(engine::Node* node, float holeScale) const;

    std::function<void()> _callback;
    bool _customDismissing = false;
    SpeechBubble* _bubble = nullptr;
    engine::Node* _background = nullptr;
};

}  // namespace morvane
