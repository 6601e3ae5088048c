/*
 * Checks particle systems built from one plist description: how its values are read, how particles
 * are emitted, age and vanish frame by frame, and which bad values are refused or replaced. The
 * fixture loads the description as a ValueMap; tests that need a variant copy the map, change some
 * keys and pass the copy to create. Systems that have to run are added to a running scene and
 * advanced with testsupport::stepFrames. The frame numbers rest on frames of 1/60 s and a rate of
 * 7 particles a second, each living 1 s.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::ParticleSystemQuad;

class ParticleSystemTest : public ::testing::Test {
protected:
    // The search path must be set before the description is read, and also serves the test that
    // creates a system by file name. A fatal failure here keeps the test body from running on an
    // empty description.
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("particles")});
        description = engine::FileUtils::getInstance()->getValueMapFromFile("fixture_particles.plist");
        ASSERT_FALSE(description.empty());
    }
    engine::ValueMap description;
};

TEST_F(ParticleSystemTest, ReadsTheDescriptionAndItsEmbeddedTexture) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("fixture_particles.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 7);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 7);  // count over lifespan
    EXPECT_FLOAT_EQ(system->getDuration(), 0.91f);
    EXPECT_EQ(system->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(system->getStartColor(), engine::Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(system->getEndColor(), engine::Color4F(1, 1, 1, 0));
    EXPECT_EQ(system->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(system->getPosVar(), engine::Vec2(5, 0));
    EXPECT_EQ(system->getEmitterMode(), engine::ParticleSystem::Mode::GRAVITY);
    EXPECT_EQ(system->getGravity(), engine::Vec2(0, -10));
    EXPECT_FLOAT_EQ(system->getSpeed(), 40);
    EXPECT_FLOAT_EQ(system->getStartSizeVar(), 2);
    EXPECT_FLOAT_EQ(system->getEndSpin(), 90);
    EXPECT_EQ(system->getYCoordFlipped(), 1);
    ASSERT_NE(system->getTexture(), nullptr);
    // The system must use the very object cached under this key, not a second copy of the picture.
    EXPECT_EQ(system->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("fixture_particle.png"));
    EXPECT_EQ(system->getTexture()->getContentSizeInPixels(), engine::Size(1, 1));
    EXPECT_EQ(system->getBatchNode(), nullptr);
}

TEST_F(ParticleSystemTest, EmitsAtItsRateUntilItsDurationThenRemovesItselfWhenTheLastDies) {
    engine::Scene* scene = testsupport::runEmptyScene();
    // Copies of both shared generators, compared at the end: emitting particles must not draw from
    // them, or adding an effect would change other random results.
    const std::mt19937 shared = engine::random::sharedEngine();
    const uint64_t shared48 = engine::random::rand48().state();

    // Held by a handle because the system removes itself from the scene later on, and its count
    // and parent are read after that.
    engine::RefPtr<ParticleSystemQuad> system = ParticleSystemQuad::create(description);
    system->setAutoRemoveOnFinish(true);
    scene->addChild(system.get());
    // 7 a second, one each time the count passes 1/7 s: after frames 9, 18, 26, 35, 43 and 52.
    struct Step {
        // An absolute frame number; the loop steps only the difference from the last one. The
        // pairs 8 and 9, 25 and 26, 51 and 52 stand on both sides of an emission, so one that
        // comes a frame early or late is caught.
        int frame;
        uint64_t emitted;
    } steps[] = {{8, 0}, {9, 1}, {25, 2}, {26, 3}, {51, 5}, {52, 6}};
    int stepped = 0;
    for (const Step& step : steps) {
        testsupport::stepFrames(step.frame - stepped);
        stepped = step.frame;
        EXPECT_EQ(system->getEmittedCount(), step.emitted) << "frame " << step.frame;
    }
    // Frame 54 is 0.9 s, just inside the duration. A seventh particle would be due at frame 60,
    // after the end, so the total stays at 6.
    testsupport::stepFrames(54 - stepped);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 6);
    testsupport::stepFrames(1);  // 0.9167 s: past the duration of 0.91 s
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getEmittedCount(), 6u);

    testsupport::stepFrames(110 - 55);  // the last particle, born at frame 52, lives 1 s
    EXPECT_EQ(system->getParticleCount(), 1);
    EXPECT_EQ(system->getParent(), scene);
    // Born at frame 52 with 60 frames to live, the last particle is gone at frame 112, and the
    // system leaves its parent by then.
    testsupport::stepFrames(2);
    EXPECT_EQ(system->getParticleCount(), 0);
    EXPECT_EQ(system->getParent(), nullptr);

    EXPECT_TRUE(engine::random::sharedEngine() == shared);
    EXPECT_EQ(engine::random::rand48().state(), shared48);
}

// After 20 frames the particles of frames 9 and 18 are alive. A particle already ages in the frame
// of its birth, so the first has lived 12 frames, 9 to 20, and has 0.8 s left.
TEST_F(ParticleSystemTest, ParticlesAgeMoveAndCanBeShortened) {
    engine::Scene* scene = testsupport::runEmptyScene();
    ParticleSystemQuad* system = ParticleSystemQuad::create(description);
    scene->addChild(system);
    testsupport::stepFrames(20);
    ASSERT_EQ(system->getParticleCount(), 2);
    const engine::Particle& first = system->getParticles()[0];
    EXPECT_NEAR(first.timeToLive, 1 - 12 / 60.0f, 1e-4);
    EXPECT_GT(first.pos.y, 0);  // launched upwards at about 90 degrees
    EXPECT_LT(first.color.a, 1);
    // Writes through to the system's own particles. The first is left with 0.8 * 0.15 = 0.12 s,
    // about 7.2 frames, and the second with 0.95 * 0.15 = 0.1425 s, about 8.6 frames, so both end
    // within the nine frames stepped next.
    for (auto& particle : system->getParticles()) particle.timeToLive *= 0.15f;
    testsupport::stepFrames(9);
    EXPECT_EQ(system->getParticleCount(), 1);  // the first is gone, a new one was born at frame 26
    // One quad for each living particle.
    EXPECT_EQ(system->particleQuads().size(), 1u);
}

// Two systems made from the same description and stepped together must place their particles
// alike.
TEST_F(ParticleSystemTest, SystemsWithTheSameSeedMatchAndStopAndResetWork) {
    engine::Scene* scene = testsupport::runEmptyScene();
    ParticleSystemQuad* a = ParticleSystemQuad::create(description);
    ParticleSystemQuad* b = ParticleSystemQuad::create(description);
    scene->addChild(a);
    scene->addChild(b);
    testsupport::stepFrames(30);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    EXPECT_EQ(a->getParticles()[0].pos, b->getParticles()[0].pos);

    a->stopSystem();
    // The youngest particle dates from frame 26 and lives until about frame 86; by frame 100 none
    // is left, and nothing new has been emitted since the stop.
    testsupport::stepFrames(70);
    EXPECT_EQ(a->getParticleCount(), 0);
    EXPECT_EQ(a->getParent(), scene);  // auto-remove is off
    // Resetting starts the emission count and its clock afresh, so the first particle comes after
    // 9 frames again.
    a->resetSystem();
    testsupport::stepFrames(10);
    EXPECT_EQ(a->getParticleCount(), 1);
    a->pauseEmissions();
    // Frames 11 to 30 after the reset would bring two more particles, at 18 and 26, if emissions
    // were not paused.
    testsupport::stepFrames(20);
    EXPECT_EQ(a->getEmittedCount(), 1u);
}

// Each case spoils one value of a description that otherwise loads, and expects no system and
// exactly one matching log line. The 1e30 given for maxParticles is reported as 2147483647, the
// largest int, so it is clamped before the limit is checked, whereas emitterType is reported as it
// was given.
TEST_F(ParticleSystemTest, BrokenDescriptionsMakeNoSystem) {
    struct Case {
        const char* key;
        engine::Value value;
        const char* logged;
    } cases[] = {
        {"emitterType", engine::Value(2), "emitterType 2 is neither 0 nor 1"},
        {"emitterType", engine::Value(-1), "emitterType -1 is neither 0 nor 1"},
        {"emitterType", engine::Value(1e30), "emitterType 1e+30 is neither 0 nor 1"},
        {"emitterType", engine::Value(-3e9), "emitterType -3e+09 is neither 0 nor 1"},
        {"maxParticles", engine::Value(0), "no positive maxParticles"},
        {"maxParticles", engine::Value(2000000000), "maxParticles 2000000000 is above the 10000 a system holds"},
        {"maxParticles", engine::Value(1e30), "maxParticles 2147483647 is above the 10000"},
        {"particleLifespan", engine::Value(0.0), "particleLifespan must be positive"},
        {"textureImageData", engine::Value("not base64!"), "textureImageData is not base64"},
    };
    for (const auto& c : cases) {
        engine::ValueMap broken = description;
        broken[c.key] = c.value;
        // Naming an absent file as well leaves the spoiled embedded data as the only source of a
        // picture.
        if (std::string(c.key) == "textureImageData") broken["textureFileName"] = "absent.png";
        // Created anew for each case, so that the count covers this case's lines alone.
        testsupport::LogCapture log;
        EXPECT_EQ(ParticleSystemQuad::create(broken), nullptr) << c.key;
        EXPECT_EQ(log.count(c.logged), 1u) << c.key;
    }
    // Absent keys, unlike bad values, do not stop the system: both are named in a single log line,
    // and the missing speed variance reads as 0.
    engine::ValueMap lacking = description;
    lacking.erase("speedVariance");
    lacking.erase("rotationEnd");
    testsupport::LogCapture log;
    ParticleSystemQuad* system = ParticleSystemQuad::create(lacking);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(log.count("lacks rotationEnd, speedVariance"), 1u);
    EXPECT_FLOAT_EQ(system->getSpeedVar(), 0);
}

// Source and destination are judged separately, and only the bad one is replaced: -1 with 771
// keeps 771 and takes the additive source. Each replacement logs one line. 4294967296 is 2 to the
// power of 32, which would become the valid factor 0 if it were cut to 32 bits before the check.
TEST_F(ParticleSystemTest, BlendFactorsThatAreNotGlsFallBackToTheAdditiveBlend) {
    struct Case {
        engine::Value source, destination;
        engine::BlendFunc expected;
        size_t lines;
    } cases[] = {
        {engine::Value(770), engine::Value(771), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED, 0},
        {engine::Value(1.0f), engine::Value(0x8004), {engine::gl::ONE, 0x8004}, 0},
        {engine::Value(-1), engine::Value(771), {engine::gl::SRC_ALPHA, engine::gl::ONE_MINUS_SRC_ALPHA}, 1},
        {engine::Value(1e30), engine::Value(-5e9), engine::BlendFunc::ADDITIVE, 2},
        {engine::Value(770), engine::Value(5), engine::BlendFunc::ADDITIVE, 1},
        {engine::Value(770), engine::Value(4294967296.0), engine::BlendFunc::ADDITIVE, 1},
    };
    for (const Case& c : cases) {
        engine::ValueMap odd = description;
        odd["blendFuncSource"] = c.source;
        odd["blendFuncDestination"] = c.destination;
        testsupport::LogCapture log;
        ParticleSystemQuad* system = ParticleSystemQuad::create(odd);
        ASSERT_NE(system, nullptr) << c.source.asString() << " " << c.destination.asString();
        EXPECT_EQ(system->getBlendFunc(), c.expected) << c.source.asString() << " " << c.destination.asString();
        // Together with the next check, this shows that nothing besides the fallback messages was
        // logged.
        EXPECT_EQ(log.lines().size(), c.lines);
        EXPECT_EQ(log.count("is no blend factor; the additive blend's is used"), c.lines);
    }
}

// 1e30 gives the upright value 1, while -1 is a valid flip and is kept.
TEST_F(ParticleSystemTest, AnOutOfRangeFlipFallsBackToUpright) {
    engine::ValueMap odd = description;
    odd["yCoordFlipped"] = engine::Value(1e30);
    ParticleSystemQuad* system = ParticleSystemQuad::create(odd);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getYCoordFlipped(), 1);
    odd["yCoordFlipped"] = engine::Value(-1);
    system = ParticleSystemQuad::create(odd);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getYCoordFlipped(), -1);
}

// Both radii are 10 and the variance of the larger is 0, so the distance from the emitter stays 10
// at whatever angle a particle has reached. After 30 frames three particles are alive to be
// checked.
TEST_F(ParticleSystemTest, RadiusModeCirclesTheEmitter) {
    engine::ValueMap radial = description;
    radial["emitterType"] = 1;
    radial["maxRadius"] = 10.0;
    radial["maxRadiusVariance"] = 0.0;
    radial["minRadius"] = 10.0;
    radial["rotatePerSecond"] = 90.0;
    radial["rotatePerSecondVariance"] = 0.0;
    engine::Scene* scene = testsupport::runEmptyScene();
    ParticleSystemQuad* system = ParticleSystemQuad::create(radial);
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->getStartRadius(), 10);
    scene->addChild(system);
    testsupport::stepFrames(30);
    for (const auto& particle : system->getParticles()) EXPECT_NEAR(particle.pos.length(), 10, 1e-3);
}

}  // namespace
