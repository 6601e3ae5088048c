#pragma once
#include "engine/render/ParticleSystem.h"
#include "engine/render/Quad.h"

namespace engine {

// A particle system drawn as one textured quad per particle.
class ParticleSystemQuad : public ParticleSystem {
public:
    static ParticleSystemQuad* create();
    static ParticleSystemQuad* createWithTotalParticles(int count);
    // From a particle-designer property list read through the search folders.
    static ParticleSystemQuad* create(const std::string& plistFile);
    static ParticleSystemQuad* create(const ValueMap& dictionary);

    // Quads of the live particles in the node's space (size and spin applied).
    std::vector<Quad> particleQuads() const;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
};

}  // namespace engine
