#pragma once
#include <string>

#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace morvane {

// A filling bar: a sprite that slides left inside a clipping node cut to its own shape, so only
// the filled part shows. A full bar shines every 2 s while fully opaque.
class ClippingBar : public engine::Node {
public:
    static constexpr const char* COMPLETED_KEY = "COMPLETED";
    static constexpr float SHINE_INTERVAL = 2.0f;
    static constexpr const char* SHINE_FRAME = "modal_reflex.png";
    static constexpr float SHINE_DURATION = 0.6f;
    static constexpr const char* FLASH_PROGRAM = "shader_color_blink";
    static constexpr const char* FLASH_COLOR_UNIFORM = "u_blinkColor";
    static constexpr float FLASH_DURATION = 0.4f;

    static ClippingBar* create(const std::string& frameName);

    // The fill follows the bar's opacity; the bar shines only at full opacity.
    void setOpacity(uint8_t opacity) override;
    virtual bool init(const std::string& frameName);

    // Clamped to [0, 100].
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    void setAlphaThreshold(float threshold) { _clipping->setAlphaThreshold(threshold); }
    float getAlphaThresold() const { return _clipping->getAlphaThreshold(); }
    // A white silhouette of the bar, beside it in its parent, fading out.
    void flash();
    // The cleanup drops the shine's timer too.
    void cleanup() override;

    const std::string& getFrameName() const { return _frameName; }
    engine::Sprite* getFillSprite() const { return _fill; }
    engine::ClippingNode* getClippingNode() const { return _clipping; }
    bool isShining() const { return _shine; }

private:
    void shine();

    std::string _frameName;
    engine::Sprite* _fill = nullptr;
    engine::ClippingNode* _clipping = nullptr;
    float _percentage = 0;
    bool _shine = true;
    // The shine's timer is scheduled (the bar is full).
    bool _shineScheduled = false;
};

}  // namespace morvane
