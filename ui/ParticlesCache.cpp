/*
 * Keeps parsed particle descriptions by name and builds a new, screen-scaled particle system from
 * one on request. A request takes the stored description, reading it first if necessary, finds a
 * texture, initialises the system and then scales its lengths. The texture is looked up in the
 * texture cache first, and the embedded picture is decoded only when that finds nothing. Scaling
 * changes the new system and not the stored description, so repeated requests start from the same
 * numbers.
 */
#include "ui/ParticlesCache.h"

#include <cmath>
#include <functional>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Inflater.h"
#include "engine/io/PngCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace morvane {
namespace {
ParticlesCache* s_instance = nullptr;
constexpr size_t kInitialBuckets = 10;
// An embedded particle picture is a small PNG; anything inflating past this is refused.
constexpr size_t kEmbeddedImageLimit = 4u << 20;

// A missing key and an empty value look the same to callers, and both mean that the source is not
// available.
std::string textOf(const engine::ValueMap& dictionary, const char* key) {
    auto found = dictionary.find(key);
    return found == dictionary.end() ? std::string() : found->second.asString();
}

// The "equal to the other end" markers are not lengths.
float scaledLength(float length, float k, float unscaledMarker) {
    // The exact comparison matters: a marker multiplied by k would no longer equal the constant
    // and would be taken for a real length.
    return length == unscaledMarker ? length : length * k;
}

}  // namespace

ParticlesCache* ParticlesCache::getInstance() {
    if (!s_instance) {
        // If the allocation fails, null is returned and nothing is registered; the next call tries
        // again.
        s_instance = new (std::nothrow) ParticlesCache();
        if (s_instance) engine::registerSingleton(s_instance, "ParticlesCache");
    }
    return s_instance;
}

ParticlesCache::ParticlesCache() {
    _descriptions.max_load_factor(1.0f);
    _descriptions.rehash(kInitialBuckets);
}

void ParticlesCache::preloadParticlesWithName(const std::string& name) {
    if (hasParticlesWithName(name)) return;
    // The result is stored even when it is empty, which is what lets getParticlesWithName rely on
    // the entry being there.
    _descriptions.emplace(name, engine::FileUtils::getInstance()->getValueMapFromFile(name));
}

ParticlesCache::CachedTextureParticles* ParticlesCache::getParticlesWithName(const std::string& name) {
    if (!hasParticlesWithName(name)) {
        engine::Log::line("ParticlesCache: " + name + " was not preloaded; reading it now");
        preloadParticlesWithName(name);
    }
    // The entry exists by now, so at() does not throw for a missing name. An empty description
    // offers no texture, so its init fails and null is returned below.
    CachedTextureParticles* system = CachedTextureParticles::create(_descriptions.at(name));
    if (!system) {
        engine::Log::line("ParticlesCache: " + name + " makes no particle system");
        return nullptr;
    }
    system->setAutoRemoveOnFinish(true);
    scaleParticles(system);
    return system;
}

float ParticlesCache::screenFactor() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // A 2048 x 1536 window gives about 2 and a 1024 x 768 one about 1. The square root of the area
    // yields one factor for both axes, so effects are not stretched when the proportions differ.
    return std::sqrt(window.width * window.height) / REFERENCE_SIDE;
}

// The current values are multiplied in place, so this must run once per system: a second call with
// k = 2 would leave lengths four times as large.
void ParticlesCache::scaleParticles(engine::ParticleSystem* system) {
    if (!system) return;
    const float k = screenFactor();
    system->setPosition(system->getPosition() * k);
    system->setPosVar(system->getPosVar() * k);
    system->setStartSize(system->getStartSize() * k);
    system->setStartSizeVar(system->getStartSizeVar() * k);
    system->setEndSize(scaledLength(system->getEndSize(), k, engine::ParticleSystem::START_SIZE_EQUAL_TO_END_SIZE));
    system->setEndSizeVar(system->getEndSizeVar() * k);
    // The two modes describe motion by different quantities, so only the set belonging to the
    // system's mode is read and written.
    if (system->getEmitterMode() == engine::ParticleSystem::Mode::GRAVITY) {
        system->setSpeed(system->getSpeed() * k);
        system->setSpeedVar(system->getSpeedVar() * k);
        system->setGravity(system->getGravity() * k);
        system->setRadialAccel(system->getRadialAccel() * k);
        system->setRadialAccelVar(system->getRadialAccelVar() * k);
        system->setTangentialAccel(system->getTangentialAccel() * k);
        system->setTangentialAccelVar(system->getTangentialAccelVar() * k);
    } else {
        system->setStartRadius(system->getStartRadius() * k);
        system->setStartRadiusVar(system->getStartRadiusVar() * k);
        system->setEndRadius(
            scaledLength(system->getEndRadius(), k, engine::ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS));
        system->setEndRadiusVar(system->getEndRadiusVar() * k);
    }
}

ParticlesCache::CachedTextureParticles* ParticlesCache::CachedTextureParticles::create(
    const engine::ValueMap& dictionary) {
    return engine::createAutoreleased<CachedTextureParticles>(dictionary);
}

bool ParticlesCache::CachedTextureParticles::init(const engine::ValueMap& dictionary) {
    engine::Texture2D* texture = cachedTexture(dictionary);
    // The order saves work: base64, inflating and PNG decoding are skipped when the cache already
    // holds the named texture.
    if (!texture) texture = embeddedTexture(dictionary);
    if (!texture) {
        engine::Log::line("ParticlesCache: \"" + textOf(dictionary, "textureFileName") +
                          "\" is neither in the texture cache nor embedded");
        return false;
    }
    return initWithDictionary(dictionary, texture);
}

engine::Texture2D* ParticlesCache::CachedTextureParticles::cachedTexture(const engine::ValueMap& dictionary) {
    const std::string name = textOf(dictionary, "textureFileName");
    if (name.empty()) return nullptr;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A miss is an expected outcome here, so popup notices are switched off for the lookup. The
    // earlier setting is put back instead of a fixed true, so a caller that had them off keeps
    // them off.
    const bool notify = files->isPopupNotify();
    files->setPopupNotify(false);
    engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey(name);
    files->setPopupNotify(notify);
    return texture;
}

engine::Texture2D* ParticlesCache::CachedTextureParticles::embeddedTexture(const engine::ValueMap& dictionary) {
    const std::string data = textOf(dictionary, "textureImageData");
    if (data.empty()) return nullptr;
    std::vector<unsigned char> packed, unpacked;
    engine::Image image;
    // Each step feeds the next and the first failure stops the chain: text to packed bytes, packed
    // bytes to at most 4 MiB (4 << 20 = 4194304 bytes), and those to an image.
    if (!engine::Base64::decode(data, packed) || !engine::Inflater::inflate(packed, unpacked, kEmbeddedImageLimit) ||
        !engine::PngCodec::decode(unpacked, image)) {
        engine::Log::line("ParticlesCache: the embedded picture of \"" + textOf(dictionary, "textureFileName") +
                          "\" is not base64 of a compressed PNG");
        return nullptr;
    }
    // Using the file name as the key matches the one cachedTexture looks up. Without a name, the
    // key comes from a hash of the data, so identical pictures get the same key.
    std::string key = textOf(dictionary, "textureFileName");
    if (key.empty()) key = "particle-image-" + std::to_string(std::hash<std::string>()(data));
    return engine::TextureCache::getInstance()->addImage(image, key);
}

}  // namespace morvane
