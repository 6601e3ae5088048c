#pragma once
#include <string>
#include <vector>

#include "engine/render/Sprite.h"
#include "ui/ExtendedSpriteFX.h"

namespace engine {
class ParticleSystem;
}

namespace morvane {

class ParticlesCache;

// The sprite the scenery is built from. It adds a blend equation applied around its own quad (so it
// can darken what lies beneath), and a list of ambient effects: weather particles, shaders, looped
// sounds, swaying, thunder, glows, random decorations, drifting skeleton parts, frame animations.
// Renewing (when a parallax layer recycles the sprite to the right) rolls the random decorations
// again and leaves every other effect as it is.
class ExtendedSprite : public engine::Sprite {
public:
    enum BlendEquation : int { ADD = 0, SUBTRACT = 1, REVERSE_SUBTRACT = 2 };

    // Null when the frame is missing.
    static ExtendedSprite* createWithSpriteFrameName(const std::string& name);
    // The sprite's initialisation; then blend equation ADD, not renewing.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
    using engine::Sprite::initWithTexture;

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;
    // The bodies of the commands queued before and after the quad: the stored equation (anything but
    // SUBTRACT or REVERSE_SUBTRACT adds), then addition again.
    void preDraw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags);
    void postDraw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags);

    // Applies each effect in order; outside a renewal every item is also stored, even one of a kind
    // that does nothing.
    void addFXs(const std::vector<exsp::FX>& list);
    // Applies the stored list again: only the random decorations and the sun-flare marker act.
    void renewFXs();
    const std::vector<exsp::FX>& getFXs() const { return _fxs; }
    bool isRenewing() const { return _renewing; }
    // How many times the stored list was applied again.
    int getRenewals() const { return _renewals; }

    // Whether a kind acts when the list is applied again by a renewal.
    static bool actsOnRenewal(int kind);

    // ---- for the effect bodies ----
    // Adds `node` as a child at the sprite's relative (0.5, 0.5).
    void addCentred(engine::Node* node);
    // A fresh particle system of the description, centred; null when the cache makes none.
    engine::ParticleSystem* addCentredParticles(const std::string& name);
    // Plays name + ".ogg" looping until the sprite's exit transition starts; every looped sound of
    // the sprite stops then, not only the last.
    void playLoopedSound(const std::string& name);
    const std::vector<int>& getLoopedSounds() const { return _loopedSounds; }
    // The sand flow's offset (kind 27).
    float getOffsetAccumulator() const { return _offsetAccumulator; }
    void setOffsetAccumulator(float offset) { _offsetAccumulator = offset; }

    virtual void setBlendEquation(BlendEquation equation) { _blendEquation = equation; }
    BlendEquation getBlendEquation() const { return _blendEquation; }

private:
    void applyFX(const exsp::FX& fx);
    void stopLoopedSounds();

    BlendEquation _blendEquation = ADD;
    std::vector<exsp::FX> _fxs;
    bool _renewing = false;
    int _renewals = 0;
    float _offsetAccumulator = 0.0f;
    std::vector<int> _loopedSounds;
};

}  // namespace morvane
