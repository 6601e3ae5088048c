/*
 * Checks how particle systems are built from plist descriptions: cached by name, scaled to the
 * window when requested, and refused when their data cannot be used. A picture comes from the
 * texture cache or from compressed data embedded in the description; with neither, creation
 * returns null. The caches and the window view are global state, and the captured log is the
 * witness for file reads and refusals.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Inflater.h"
#include "engine/io/PngCodec.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "tests/support/UiTest.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

using engine::ParticleSystem;
using engine::ValueMap;

class ParticlesCacheTest : public testsupport::UiTest {
protected:
    // The scale factor follows the director's current view, so this has to run before a system is
    // requested or scaled.
    static void setWindow(float width, float height) {
        engine::Director::getInstance()->setOpenGLView(
            engine::GLView::createWithRect("Skyreave", engine::Rect(0, 0, width, height)));
    }
    // Goes round the cache and its scaling, so the result carries the file's own numbers to
    // compare with.
    static engine::RefPtr<ParticleSystem> unscaled(const std::string& name) {
        return engine::RefPtr<ParticleSystem>(ParticlesCache::CachedTextureParticles::create(
            engine::FileUtils::getInstance()->getValueMapFromFile(name)));
    }
};

TEST_F(ParticlesCacheTest, SystemsAreScaledByTheScreensShareOfTheReferenceScreen) {
    // The windows share the 4:3 shape of 1024 x 768, so both sides give the same factor, as in
    // 2048 / 1024 = 1536 / 768 = 2.
    const struct { float width, height, k; } windows[] = {{1024, 768, 1}, {2048, 1536, 2}, {512, 384, 0.5f}};
    for (const char* name : {"particles_rain.plist", "particles_fog.plist"}) {
        auto file = unscaled(name);
        ASSERT_NE(file, nullptr) << name;
        for (const auto& w : windows) {
            setWindow(w.width, w.height);
            // The same name is requested under three factors. If scaling changed the stored
            // description, they would compound: 2 * 0.5 would give 1 where 0.5 is expected.
            engine::RefPtr<ParticleSystem> system(ParticlesCache::getInstance()->getParticlesWithName(name));
            ASSERT_NE(system, nullptr);
            const float k = ParticlesCache::screenFactor();
            EXPECT_NEAR(k, w.k, 1e-4);
            EXPECT_TRUE(system->isAutoRemoveOnFinish());
            EXPECT_FLOAT_EQ(system->getStartSize(), file->getStartSize() * k);
            EXPECT_FLOAT_EQ(system->getPosVar().x, file->getPosVar().x * k);
            EXPECT_FLOAT_EQ(system->getPositionY(), file->getPositionY() * k);
            EXPECT_FLOAT_EQ(system->getSpeed(), file->getSpeed() * k);
            EXPECT_EQ(system->getGravity(), file->getGravity() * k);
            EXPECT_FLOAT_EQ(system->getAngle(), file->getAngle()) << "angles stay";
            EXPECT_EQ(system->getTotalParticles(), file->getTotalParticles()) << "counts stay";
            EXPECT_FLOAT_EQ(system->getLife(), file->getLife()) << "lives stay";
        }
    }
}

TEST_F(ParticlesCacheTest, RadiusModeScalesItsRadii) {
    auto system = unscaled("particles_fog.plist");
    system->setEmitterMode(ParticleSystem::Mode::RADIUS);
    system->setStartRadius(10);
    system->setStartRadiusVar(2);
    system->setEndRadius(ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS);
    system->setSpeed(7);
    // 1536 x 1152 makes the factor 1.5, so a radius of 10 becomes 15 and a variance of 2 becomes
    // 3.
    setWindow(1024 * 1.5f, 768 * 1.5f);
    ParticlesCache::scaleParticles(system.get());
    EXPECT_FLOAT_EQ(system->getStartRadius(), 15);
    EXPECT_FLOAT_EQ(system->getStartRadiusVar(), 3);
    EXPECT_FLOAT_EQ(system->getEndRadius(), ParticleSystem::START_RADIUS_EQUAL_TO_END_RADIUS)
        << "a marker, not a length";
    EXPECT_FLOAT_EQ(system->getSpeed(), 7) << "speeds belong to gravity mode";
}

TEST_F(ParticlesCacheTest, DescriptionsAreReadOnceAndNeverPreloadedOnesOnDemand) {
    ParticlesCache* cache = ParticlesCache::getInstance();
    cache->preloadParticlesWithName("particles_rain.plist");
    // Log lines naming the file stand for reads. The count is taken after the first preload, so
    // growth from here on would show another read.
    const size_t reads = log.count("particles_rain.plist");
    cache->preloadParticlesWithName("particles_rain.plist");
    EXPECT_TRUE(cache->hasParticlesWithName("particles_rain.plist"));
    engine::RefPtr<ParticleSystem> a(cache->getParticlesWithName("particles_rain.plist"));
    engine::RefPtr<ParticleSystem> b(cache->getParticlesWithName("particles_rain.plist"));
    EXPECT_NE(a.get(), b.get()) << "a fresh system per request";
    EXPECT_EQ(a->getTexture(), b->getTexture()) << "sharing the decoded picture";
    EXPECT_EQ(log.count("particles_rain.plist"), reads);

    // Needs a particle cache that starts empty for this test, as another test here requests the
    // same name.
    EXPECT_FALSE(cache->hasParticlesWithName("particles_fog.plist"));
    engine::RefPtr<ParticleSystem> fog(cache->getParticlesWithName("particles_fog.plist"));
    EXPECT_NE(fog, nullptr);
    EXPECT_EQ(log.count("was not preloaded"), 1u);
}

TEST_F(ParticlesCacheTest, TexturesComeOnlyFromTheCacheOrTheDescription) {
    ValueMap description = engine::FileUtils::getInstance()->getValueMapFromFile("particles_rain.plist");
    description["textureFileName"] = engine::Value("never_loaded.png");
    // Without the embedded picture the unknown name is the only source left.
    description.erase("textureImageData");
    EXPECT_EQ(ParticlesCache::CachedTextureParticles::create(description), nullptr);
    EXPECT_EQ(log.count("neither in the texture cache nor embedded"), 1u);

    engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("texture_misc.png");
    // The texture's own cache key makes the lookup succeed, and the system uses that very texture,
    // not a copy.
    description["textureFileName"] = engine::Value(sheet->getKey());
    engine::RefPtr<ParticleSystem> cached(ParticlesCache::CachedTextureParticles::create(description));
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->getTexture(), sheet);

    // Back to an unknown name, so that the bad data decides the outcome.
    description["textureFileName"] = engine::Value("never_loaded.png");
    description["textureImageData"] = engine::Value("not base64 at all!");
    EXPECT_EQ(ParticlesCache::CachedTextureParticles::create(description), nullptr);
}

// A broken description never crashes: a missing key reads as 0 with one log line, a lifespan of 0
// (an endless emission rate) makes no system, and an embedded picture inflating past its bound is
// refused.
TEST_F(ParticlesCacheTest, BrokenDescriptionsAreReadWithDefaultsOrRefused) {
    engine::Texture2D* sheet = engine::TextureCache::getInstance()->addImage("texture_misc.png");
    ValueMap description = engine::FileUtils::getInstance()->getValueMapFromFile("particles_rain.plist");
    // A loaded texture takes the picture out of the question, so in the next two cases the single
    // changed key explains the result.
    description["textureFileName"] = engine::Value(sheet->getKey());

    ValueMap missing = description;
    missing.erase("angleVariance");
    engine::RefPtr<ParticleSystem> read(ParticlesCache::CachedTextureParticles::create(missing));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->getAngleVar(), 0);
    EXPECT_EQ(log.count("angleVariance"), 1u);

    ValueMap endless = description;
    endless["particleLifespan"] = engine::Value(0.0f);
    EXPECT_EQ(ParticlesCache::CachedTextureParticles::create(endless), nullptr);

    // One small picture followed by padding (ignored after its end): only the padding past the
    // bound makes it refused.
    const auto embedded = [&description](size_t padding, const std::string& key) {
        const std::string path = testsupport::saveFolder() + "/dot.png";
        EXPECT_TRUE(engine::PngCodec::writeFile(path, engine::Image(8, 8, engine::Color4B(255, 255, 255, 255))));
        std::ifstream file(path, std::ios::binary);
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<unsigned char> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Zeros compress to very little, so the encoded text stays short while the inflated data
        // grows by 3 or 5 MiB. The limit under test is thus the one on the inflated size.
        png.resize(png.size() + padding, 0);
        ValueMap withPicture = description;
        withPicture["textureFileName"] = engine::Value(key);
        withPicture["textureImageData"] = engine::Value(engine::Base64::encode(engine::Inflater::deflate(png)));
        return withPicture;
    };
    engine::RefPtr<ParticleSystem> within(ParticlesCache::CachedTextureParticles::create(embedded(3u << 20, "a.png")));
    EXPECT_NE(within, nullptr);
    // 3,145,728 bytes of padding pass and 5,242,880 do not, so the bound lies between them. The
    // different key keeps the lookup from finding a texture stored under the accepted one's name.
    EXPECT_EQ(ParticlesCache::CachedTextureParticles::create(embedded(5u << 20, "b.png")), nullptr);
    EXPECT_EQ(log.count("is not base64 of a compressed PNG"), 1u);
}

TEST_F(ParticlesCacheTest, LivingParticlesCanBeToldToDieSooner) {
    engine::RefPtr<ExistingModifiableParticles> system(ExistingModifiableParticles::create(
        engine::FileUtils::getInstance()->getValueMapFromFile("particles_fog.plist")));
    ASSERT_NE(system, nullptr);
    system->applyLivingLifetimeReduction(0.15f);
    EXPECT_EQ(system->getParticleCount(), 0) << "nothing alive, nothing changes";
    system->update(0.5f);
    ASSERT_GT(system->getParticleCount(), 0);
    // Copied first because the lifetimes change in place. Comparing by index relies on the call
    // neither removing nor reordering particles.
    std::vector<float> before;
    for (const engine::Particle& p : system->getParticles()) before.push_back(p.timeToLive);
    system->applyLivingLifetimeReduction(0.15f);
    // The argument is the share that remains, not the share taken away: 2 s left would become 0.3
    // s.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_FLOAT_EQ(system->getParticles()[i].timeToLive, before[i] * 0.15f);
}

}  // namespace
}  // namespace morvane
