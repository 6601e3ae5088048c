#pragma once
#include <string>
#include <unordered_map>

#include "engine/base/Value.h"
#include "ui/ExistingModifiableParticles.h"

namespace engine {
class Texture2D;
}

namespace morvane {

// The particle descriptions of the game, each read once from its particle-designer property list
// and kept for the life of the process; every request makes a fresh system from a copy, scaled to
// the screen so an effect covers the same share of it on every device.
class ParticlesCache {
public:
    // A system whose texture comes only from the texture cache (where the preloaded sheets put it)
    // or from the image embedded in its description; it never reads a texture file.
    class CachedTextureParticles : public ExistingModifiableParticles {
    public:
        static CachedTextureParticles* create(const engine::ValueMap& dictionary);
        // Fails, with one log line, when neither source gives a texture.
        bool init(const engine::ValueMap& dictionary) override;
        using ExistingModifiableParticles::init;

    private:
        static engine::Texture2D* cachedTexture(const engine::ValueMap& dictionary);
        static engine::Texture2D* embeddedTexture(const engine::ValueMap& dictionary);
    };

    // sqrt(1024 x 768): the reference screen's side.
    static constexpr float REFERENCE_SIDE = 886.81f;

    static ParticlesCache* getInstance();

    // Reads the description file unless `name` is cached already (a file that cannot be read is kept
    // as an empty description, after the file lookup's log line, and not read again).
    void preloadParticlesWithName(const std::string& name);
    bool hasParticlesWithName(const std::string& name) const { return _descriptions.count(name) != 0; }

    // A new autoreleased system from the description, removing itself when finished, scaled by
    // `scaleParticles`; null when the description makes none. A name never preloaded is read now,
    // with one log line, since the scene forgot to preload it.
    CachedTextureParticles* getParticlesWithName(const std::string& name);
    // Multiplies the system's lengths by sqrt(W x H) / REFERENCE_SIDE for the window's W x H points:
    // emitter position and its variance, sizes, and the speeds and accelerations of gravity mode or
    // the radii of radius mode. Angles, spins, colours, lives and counts stay.
    static void scaleParticles(engine::ParticleSystem* system);
    static float screenFactor();

private:
    ParticlesCache();

    std::unordered_map<std::string, engine::ValueMap> _descriptions;
};

}  // namespace morvane
