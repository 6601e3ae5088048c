#pragma once
#include "engine/base/Value.h"
#include "engine/render/ParticleSystemQuad.h"

namespace morvane {

// The particle systems of the game's particle factory: a quad system whose live particles can be
// told to die sooner, so an effect ends quickly without being cut off.
class ExistingModifiableParticles : public engine::ParticleSystemQuad {
public:
    // Null when the description cannot be read (textures come from files the usual way).
    static ExistingModifiableParticles* create(const engine::ValueMap& dictionary);
    virtual bool init(const engine::ValueMap& dictionary);
    using engine::ParticleSystemQuad::init;

    // Multiplies the remaining life of every live particle by `factor`.
    void applyLivingLifetimeReduction(float factor);
};

}  // namespace morvane
