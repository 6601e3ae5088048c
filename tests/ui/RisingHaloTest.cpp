/*
 * Checks the turning, fading and pulsing of a RisingHalo, which is made of a thick ring, a thin
 * ring and an optional glow. Each layer's opacity is its own share of the halo's opacity, so the
 * tests set both and compare the products. The rings turn in opposite directions at an idle pace,
 * which the intro speeds up for its duration. Time moves only through stepped frames of 1/60 s, so
 * the checks depend on the steps before them, and some allow a frame or a small tolerance for
 * rounding.
 */
#include <gtest/gtest.h>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/RisingHalo.h"

namespace morvane {
namespace {

constexpr const char* kThick = "modal_thick_halo.png";
constexpr const char* kThin = "modal_thin_halo.png";
constexpr const char* kGlow = "modal_glow_halo.png";

class RisingHaloTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_modal.plist");
        scene = testsupport::runEmptyScene();
    }
    void TearDown() override {
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }
    // An empty glow name asks for a halo without a glow, whereas a name that cannot be found makes
    // create return null. Nothing is added to the scene then.
    RisingHalo* addHalo(const char* glow = kGlow) {
        RisingHalo* halo = RisingHalo::create(kThick, kThin, glow);
        if (halo) scene->addChild(halo);
        return halo;
    }
    // How far the ring turns over `frames`.
    static float turnOver(engine::Node* ring, int frames) {
        // The difference keeps its sign, which tells the direction, and is not wrapped. A ring may
        // start close to 360 degrees, so this relies on the rotation counting on past a full turn.
        const float before = ring->getRotation();
        testsupport::stepFrames(frames);
        return ring->getRotation() - before;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(RisingHaloTest, RingsStartAtRandomAnglesFromTheSharedStreamAndAreAdditive) {
    // The angles are drawn here first, then the same seed is set again so that create draws the
    // same two. This fixes the order as well: the thick ring takes the first number and the thin
    // ring the second.
    engine::random::seed(77);
    const float thick = engine::random::uniformFloat(0.0f, 360.0f);
    const float thin = engine::random::uniformFloat(0.0f, 360.0f);
    engine::random::seed(77);
    RisingHalo* halo = addHalo();
    ASSERT_NE(halo, nullptr);
    EXPECT_FLOAT_EQ(halo->getThickRing()->getRotation(), thick);
    EXPECT_FLOAT_EQ(halo->getThinRing()->getRotation(), thin);
    for (engine::Sprite* sprite : {halo->getThickRing(), halo->getThinRing(), halo->getGlow()})
        EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(halo->getOpacity(), 255);
    EXPECT_EQ(halo->getGlow()->getOpacity(), 0);
    // Idle: a turn in 10 s each way, the thin ring one degree short.
    EXPECT_NEAR(turnOver(halo->getThickRing(), 60), 36.0f, 1e-2);
    EXPECT_NEAR(turnOver(halo->getThinRing(), 60), -35.9f, 1e-2);
    halo->setColor({10, 20, 30});
    for (engine::Sprite* sprite : {halo->getThickRing(), halo->getThinRing(), halo->getGlow()})
        EXPECT_EQ(sprite->getColor(), engine::Color3B(10, 20, 30));
}

TEST_F(RisingHaloTest, EachLayerShowsItsShareOfTheHaloOpacity) {
    // A shown value is the halo's opacity times the layer's share over 255. With 128 and a glow
    // share of 200 that is 100.4, shown as 100, and the low share of 50 gives 25.
    const struct {
        uint8_t opacity, thick, thin, glow, minGlow;
        uint8_t thickShown, thinShown, glowHigh, glowLow;
    } rows[] = {
        {255, 255, 255, 200, 50, 255, 255, 200, 50},
        {128, 255, 255, 200, 50, 128, 128, 100, 25},
        {128, 100, 50, 255, 0, 50, 25, 128, 0},
        {0, 255, 255, 255, 255, 0, 0, 0, 0},
    };
    for (const auto& row : rows) {
        RisingHalo* halo = addHalo();
        halo->setGlowTime(1);
        halo->setThickOpacity(row.thick);
        halo->setThinOpacity(row.thin);
        halo->setGlowOpacity(row.glow);
        halo->setMinGlowOpacity(row.minGlow);
        // Set after the shares, so the checks show that a change of the halo's opacity is worked
        // out again for each layer.
        halo->setOpacity(row.opacity);
        EXPECT_EQ(halo->getThickRing()->getOpacity(), row.thickShown) << int(row.opacity);
        EXPECT_EQ(halo->getThinRing()->getOpacity(), row.thinShown) << int(row.opacity);
        // The glow pulses from where it is to the high share in a second and to the low one in the next.
        testsupport::stepFrames(60);
        EXPECT_EQ(halo->getGlow()->getOpacity(), row.glowHigh) << int(row.opacity);
        testsupport::stepFrames(60);
        EXPECT_EQ(halo->getGlow()->getOpacity(), row.glowLow) << int(row.opacity);
        testsupport::stepFrames(60);  // frames of 1/60 s end a hair short of the third second
        EXPECT_NEAR(halo->getGlow()->getOpacity(), row.glowHigh, 1) << int(row.opacity);
        // Leaves the scene empty for the next row, which starts with a new halo and default
        // settings.
        halo->removeFromParent();
    }
}

TEST_F(RisingHaloTest, NewRotateTimeRestartsTheRingsAndKeepsTheirOpacity) {
    RisingHalo* halo = addHalo();
    halo->setThinOpacity(100);
    halo->setRotateTime(4);
    // A turn in 4 s makes 360 / 4 = 90 degrees in a second. The thin ring turns 359 degrees in
    // that time, which makes 89.75.
    EXPECT_NEAR(turnOver(halo->getThickRing(), 60), 90.0f, 1e-2);
    EXPECT_NEAR(turnOver(halo->getThinRing(), 60), -89.75f, 1e-2);
    EXPECT_EQ(halo->getThickRing()->getOpacity(), 255);
    EXPECT_EQ(halo->getThinRing()->getOpacity(), 100);
}

TEST_F(RisingHaloTest, HaloWithoutGlowIgnoresEveryGlowSetting) {
    RisingHalo* halo = addHalo("");
    ASSERT_NE(halo, nullptr);
    EXPECT_EQ(halo->getGlow(), nullptr);
    EXPECT_EQ(halo->getChildrenCount(), 2u);
    // With no glow sprite, each of these calls has to do nothing instead of reaching for one. The
    // intro must not add a child either, so the count is still 2 once it has ended.
    halo->setGlowOpacity(10);
    halo->setMinGlowOpacity(5);
    halo->setGlowTime(0.5f);
    halo->runIntroAnimation(1);
    testsupport::stepFrames(70);
    EXPECT_EQ(halo->getChildrenCount(), 2u);
    EXPECT_EQ(halo->getThickRing()->getOpacity(), 255);
}

TEST_F(RisingHaloTest, MissingRingFrameGivesNoHalo) {
    EXPECT_EQ(RisingHalo::create(kThick, "no_such_ring.png", ""), nullptr);
    EXPECT_EQ(RisingHalo::create(kThick, kThin, "no_such_glow.png"), nullptr);
    EXPECT_EQ(log.count("no sprite frame"), 2u);
    // Teardown fails on any message about a missing frame, so the two caused on purpose are
    // cleared.
    log.clear();
}

TEST_F(RisingHaloTest, IntroFadesTheRingsInWhileTurningFastThenIdles) {
    RisingHalo* halo = addHalo();
    halo->setOpacity(200);
    halo->setThinOpacity(51);  // a share of 40
    halo->runIntroAnimation(1);
    EXPECT_EQ(halo->getThickRing()->getOpacity(), 0);
    EXPECT_EQ(halo->getThinRing()->getOpacity(), 0);
    EXPECT_EQ(halo->getGlow()->getOpacity(), 0);
    // Half of the intro: 90 degrees in 0.5 s, five times the idle pace. The opacities are half way
    // too, 100 of 200 and 20 of 40.
    EXPECT_NEAR(turnOver(halo->getThickRing(), 30), 90.0f, 1e-2);  // a turn in 2 s
    EXPECT_NEAR(halo->getThickRing()->getOpacity(), 100, 1);
    EXPECT_NEAR(halo->getThinRing()->getOpacity(), 20, 1);
    // Passes the end of the intro by one frame, in case the frames add up to slightly less than a
    // second.
    testsupport::stepFrames(31);
    EXPECT_EQ(halo->getThickRing()->getOpacity(), 200);
    EXPECT_EQ(halo->getThinRing()->getOpacity(), 40);
    EXPECT_NEAR(turnOver(halo->getThickRing(), 60), 36.0f, 1e-2);  // idle again
    EXPECT_GT(halo->getGlow()->getOpacity(), 0);                   // pulsing
}

TEST_F(RisingHaloTest, ExitShrinksAndFadesTheRingsAndRemovesTheHalo) {
    // The exit takes the halo out of the scene, and this reference lets the last checks still read
    // it.
    engine::RefPtr<RisingHalo> halo(addHalo());
    halo->runExitAnimation(1);
    // The rings keep their size and opacity for the first half of the exit and shrink and fade in
    // the second. Frame 45 is therefore the middle of the shrinking, with scale 0.5 and opacity
    // 127.
    testsupport::stepFrames(30);
    EXPECT_FLOAT_EQ(halo->getThickRing()->getScale(), 1);
    EXPECT_EQ(halo->getThickRing()->getOpacity(), 255);
    testsupport::stepFrames(15);
    EXPECT_NEAR(halo->getThickRing()->getScale(), 0.5f, 1e-3);
    EXPECT_NEAR(halo->getThinRing()->getOpacity(), 127, 1);
    EXPECT_NEAR(halo->getGlow()->getOpacity(), 0, 1);
    testsupport::stepFrames(14);
    // Frame 59, one short of the full second, so the halo still has its parent. Two more frames
    // pass the end with one to spare.
    EXPECT_EQ(halo->getParent(), scene);
    testsupport::stepFrames(2);
    EXPECT_EQ(halo->getParent(), nullptr);
    EXPECT_EQ(halo->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace morvane
