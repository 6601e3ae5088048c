/*
 * Lets the particles already in a system expire sooner: a factor of 0.5 turns 2 seconds left into
 * 1.
 */
#include "ui/ExistingModifiableParticles.h"

#include <algorithm>

namespace morvane {

ExistingModifiableParticles* ExistingModifiableParticles::create(const engine::ValueMap& dictionary) {
    return engine::createAutoreleasedWith<ExistingModifiableParticles>(
        [&](ExistingModifiableParticles* system) { return system->init(dictionary); });
}

bool ExistingModifiableParticles::init(const engine::ValueMap& dictionary) { return initWithDictionary(dictionary); }

void ExistingModifiableParticles::applyLivingLifetimeReduction(float factor) {
    std::vector<engine::Particle>& particles = getParticles();
    // Raising a negative total to 0 before the cast keeps it from becoming a huge unsigned number.
    const size_t living = std::min(particles.size(), static_cast<size_t>(std::max(getTotalParticles(), 0)));
    for (size_t i = 0; i < living; ++i) particles[i].timeToLive *= factor;
}

}  // namespace morvane
