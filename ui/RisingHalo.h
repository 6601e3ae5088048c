#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The turning light behind rewards: two additive rings that turn opposite ways from random angles
// and an optional glow that pulses. Each layer shows its own share of the halo's opacity, so fading
// the halo fades them all. It has an intro, an endless idle loop and an exit that removes it.
class RisingHalo : public engine::Node {
public:
    static constexpr float DEFAULT_ROTATE_TIME = 10.0f;  // seconds a turn while idle
    static constexpr float DEFAULT_GLOW_TIME = 5.0f;     // seconds a half pulse
    static constexpr float FAST_TURN_TIME = 2.0f;        // seconds a turn in the intro and the exit
    static constexpr float THICK_TURN = 360.0f;
    static constexpr float THIN_TURN = -359.0f;

    // No glow for an empty glow frame name; null when a ring frame is missing.
    static RisingHalo* create(const std::string& thickFrame, const std::string& thinFrame,
                              const std::string& glowFrame);

    // The halo's own opacity; the rings take their shares at once, the glow pulses between its two.
    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;
    virtual bool init(const std::string& thickFrame, const std::string& thinFrame, const std::string& glowFrame);

    // Shares of the halo's opacity (255 the whole of it), applied at once.
    void setThickOpacity(uint8_t opacity);
    void setThinOpacity(uint8_t opacity);
    void setGlowOpacity(uint8_t opacity);
    void setMinGlowOpacity(uint8_t opacity);
    void setGlowTime(float seconds);
    // Restarts the idle loop at the new speed.
    void setRotateTime(float seconds);

    // The rings fade in to their shares over `duration` while turning fast, then the idle loop starts.
    void runIntroAnimation(float duration);
    void runIdleAnimation();
    // The rings turn fast, then shrink and fade in the second half; the halo then removes itself.
    void runExitAnimation(float duration);

    engine::Sprite* getThickRing() const { return _thick; }
    engine::Sprite* getThinRing() const { return _thin; }
    // Null without a glow frame.
    engine::Sprite* getGlow() const { return _glow; }

private:
    static uint8_t share(uint8_t opacity, uint8_t part);
    // Stores a setting and applies the opacity again.
    template <typename T>
    void storeAndApply(T& field, T value);
    void stopRings();
    void turnRings(float secondsPerTurn);
    void applyRingShares();
    void pulseGlow();

    engine::Sprite* _thick = nullptr;
    engine::Sprite* _thin = nullptr;
    engine::Sprite* _glow = nullptr;
    uint8_t _thickOpacity = 255;
    uint8_t _thinOpacity = 255;
    uint8_t _glowOpacity = 255;
    uint8_t _minGlowOpacity = 0;
    float _rotateTime = DEFAULT_ROTATE_TIME;
    float _glowTime = DEFAULT_GLOW_TIME;
};

}  // namespace morvane
