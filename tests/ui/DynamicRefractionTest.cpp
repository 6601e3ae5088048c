/*
 * Checks the refraction map, a hidden node that redraws an offscreen texture at each update. Flat
 * maps are only cleared to a base colour, while raindrop maps launch pooled drops as children and
 * draw them into the texture. The tests call update themselves for the map and step frames for the
 * actions that move the drops, so both are needed for a drop to complete its flight.
 */
#include <gtest/gtest.h>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/SceneryTest.h"
#include "ui/DynamicRefraction.h"

namespace morvane {
namespace {

// The holder node that the maps are added to comes from the base fixture.
class DynamicRefractionTest : public testsupport::SceneryTest {};

// The side is the smallest power of two not below the size, and the ratio is side divided by size:
// 100 gives 128 and 1.28, while 128 stays as it is. OpenGL ES 2 lets a texture repeat only if its
// sides are powers of two.
TEST_F(DynamicRefractionTest, TheMapIsTheNextPowerOfTwoInPixelsWhateverTheContentScale) {
    const struct {
        float size;
        int side;
        float ratio;
    } cases[] = {{100, 128, 1.28f}, {128, 128, 1.0f}, {160, 256, 1.6f}, {1, 1, 1.0f}};
    // At scale 2 a side measured in points would differ from one in pixels, so a mix-up shows.
    engine::Director::getInstance()->setContentScaleFactor(2.0f);
    for (const auto& c : cases) {
        DynamicRefraction* map = DynamicRefraction::create(c.size, DynamicRefraction::FLAT);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->getTextureSize(), c.side);
        EXPECT_FLOAT_EQ(map->getSizeRatio(), c.ratio);
        EXPECT_EQ(map->getTexture()->getPixelsWide(), c.side);
        EXPECT_EQ(map->getTexture()->getTexParameters().wrapT, engine::gl::REPEAT);
        EXPECT_EQ(map->getRenderTexture()->getSprite()->getBlendFunc(), engine::BlendFunc::DISABLE);
        EXPECT_FALSE(map->isVisible());
    }
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 2.0f) << "restored";
    // The director is shared by all tests, so the scale is put back for those that follow.
    engine::Director::getInstance()->setContentScaleFactor(1.0f);
    EXPECT_EQ(DynamicRefraction::create(0, DynamicRefraction::FLAT), nullptr);
}

// Each update records one pass that clears and draws nothing. A mode that is neither flat nor
// raindrops records no pass at all.
TEST_F(DynamicRefractionTest, FlatMapsHoldTheBaseColourAfterEveryUpdate) {
    DynamicRefraction* map = DynamicRefraction::create(100, DynamicRefraction::FLAT);
    holder->addChild(map);
    for (int frame = 0; frame < 3; ++frame) map->update(1.0f / 60);
    const auto& passes = map->getRenderTexture()->getPasses();
    ASSERT_EQ(passes.size(), 3u);
    for (const auto& pass : passes) {
        EXPECT_TRUE(pass.cleared);
        EXPECT_FLOAT_EQ(pass.clearColor.r, 0.64705884f);
        EXPECT_FLOAT_EQ(pass.clearColor.b, 0);
        EXPECT_TRUE(pass.commands.empty());
    }
    map->setMode(7);
    map->update(1.0f / 60);
    EXPECT_EQ(map->getRenderTexture()->getPassCount(), 3u) << "any other mode leaves the map";
    // Changing the mode later does not fill the pool, so there is nothing to launch.
    map->setMode(DynamicRefraction::RAINDROPS);
    map->update(1.0f / 60);
    EXPECT_EQ(map->getChildrenCount(), 0u) << "drops are made only at initialisation";
}

TEST_F(DynamicRefractionTest, RaindropsLaunchOneAFrameAndComeBackToThePool) {
    DynamicRefraction* map = DynamicRefraction::create(160, DynamicRefraction::RAINDROPS);
    holder->addChild(map);
    EXPECT_EQ(map->getIdleDropCount(), 20u);
    const float dt = 1.0f / 60;
    for (int frame = 1; frame <= 20; ++frame) {
        map->update(dt);
        testsupport::stepFrames(1);
        EXPECT_EQ(map->getChildrenCount(), static_cast<size_t>(frame));
    }
    EXPECT_EQ(map->getIdleDropCount(), 0u);
    for (engine::Node* drop : map->getChildren()) {
        EXPECT_FLOAT_EQ(drop->getRotation(), 180);
        EXPECT_GE(drop->getPositionX(), 0);
        // The drops spread over the texture side of 256, not over the requested size of 160.
        EXPECT_LT(drop->getPositionX(), 256);
        EXPECT_NEAR(drop->getScaleX() / drop->getScaleY(), map->getAspect(), 1e-4);
        // Drop scales lie between half and the whole of the size ratio, here 0.8 to 1.6.
        EXPECT_GE(drop->getScaleY(), 0.5f * 1.6f - 1e-4);
        EXPECT_LT(drop->getScaleY(), 1.6f);
    }
    const auto& last = map->getRenderTexture()->getPasses().back();
    EXPECT_TRUE(last.cleared);
    EXPECT_EQ(last.drawnNodes().size(), 20u) << "the live drops are drawn into the map";

    // No drop comes back before 2.1 s after the first started.
    int frames = 20;
    // The first drop started on frame 1, so the counter gives its flight time in frames. The limit
    // of 8 s ends the loop if no drop returns.
    while (map->getIdleDropCount() == 0 && frames < 8 * 60) {
        map->update(dt);
        testsupport::stepFrames(1);
        ++frames;
    }
    EXPECT_GE(frames, static_cast<int>(2.1f * 60));
    EXPECT_LE(frames, static_cast<int>(6.8f * 60) + 2);
}

TEST_F(DynamicRefractionTest, AMapThatGoesWithDropsInFlightLetsThemGo) {
    // Held by the test, so that the map goes exactly when this reference is cleared below.
    engine::RefPtr<DynamicRefraction> map(DynamicRefraction::create(100, DynamicRefraction::RAINDROPS));
    holder->addChild(map.get());
    for (int frame = 0; frame < 5; ++frame) {
        map->update(1.0f / 60);
        testsupport::stepFrames(1);
    }
    engine::RefPtr<engine::Node> drop(map->getChildren().front());
    // Without cleanup the removal leaves the drops' actions running, so they are still in flight
    // when the map goes.
    holder->removeChild(map.get(), false);
    map = nullptr;
    // 8 s is longer than the longest flight allowed above, so the sequence has run out by then.
    testsupport::stepFrames(8 * 60);
    EXPECT_EQ(drop->getReferenceCount(), 1u) << "its sequence let go of it instead of waiting for ever";
    EXPECT_EQ(drop->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace morvane
