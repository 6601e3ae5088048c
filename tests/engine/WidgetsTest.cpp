/*
 * Tests the geometry of progress bars, nine-slice sprites, widened polylines and motion streaks by
 * their computed rectangles and vertices, without comparing pixels. The fixture sets the search
 * path and then loads the sprite sheet, whose frames the widget tests look up by name. The motion
 * streak also needs a running scene, since its points are laid and faded as frames are stepped.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/render/LineStrip.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ProgressTimer.h"
#include "engine/widgets/Scale9Sprite.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::Rect;
using engine::Vec2;

class WidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the sheet is loaded, which is found by its bare file name.
        engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("textures")});
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fixture_sheet.plist");
    }
};

// The midpoint is a fraction of the sprite's size, and the change rate picks the axis that
// shrinks; an axis with rate 0 stays full. At 50 percent from the middle the width is 100,
// starting at 200 * 0.5 * (1 - 0.5) = 50.
TEST_F(WidgetsTest, ProgressBarShowsItsShareFromTheMidpoint) {
    auto* bar = engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("button_ok.png"));  // 200 x 80
    ASSERT_NE(bar, nullptr);
    bar->setType(engine::ProgressTimer::Type::BAR);
    struct Case {
        Vec2 midpoint, rate;
        float percent;
        Rect shown;
    } cases[] = {
        {{0.5f, 0}, {0, 1}, 25, {0, 0, 200, 20}},      // grows upwards from the bottom
        {{0, 0.5f}, {1, 0}, 50, {0, 0, 100, 80}},      // grows rightwards from the left
        {{0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 80}},  // grows both ways from the middle
        {{0.5f, 0}, {0, 1}, 150, {0, 0, 200, 80}},     // clamped to 100
        {{0.5f, 0}, {0, 1}, -5, {0, 0, 200, 0}},
    };
    for (const auto& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setBarChangeRate(c.rate);
        bar->setPercentage(c.percent);
        EXPECT_EQ(bar->getVisibleRect(), c.shown) << c.percent;
    }
    // The last case set -5, which is stored as 0.
    EXPECT_EQ(bar->getPercentage(), 0);
    bar->setType(engine::ProgressTimer::Type::RADIAL);
    // A radial timer reports the full rectangle even at 0 percent.
    EXPECT_EQ(bar->getVisibleRect(), Rect(0, 0, 200, 80));
}

TEST_F(WidgetsTest, NineSlicesKeepTheirCornersWhileTheContentGrows) {
    // 200 x 80 frame: caps of 36 left and right, 16 top and bottom.
    auto* slices = engine::Scale9Sprite::createWithSpriteFrameName("button_ok.png", Rect(36, 16, 128, 48));
    ASSERT_NE(slices, nullptr);
    EXPECT_EQ(slices->getContentSize(), engine::Size(200, 80));
    slices->setContentSize(engine::Size(400, 100));
    // The corners keep their size and the centre takes the rest: 400 - 2 * 36 = 328 by 100 - 2 *
    // 16 = 68. The far corner therefore starts at 36 + 328 = 364 and 16 + 68 = 84.
    auto rects = slices->getSliceRects();
    EXPECT_EQ(rects[0], Rect(0, 0, 36, 16));
    EXPECT_EQ(rects[4], Rect(36, 16, 328, 68));
    EXPECT_EQ(rects[8], Rect(364, 84, 36, 16));
    slices->setContentSize(engine::Size(36, 80));  // narrower than both corners: they share the width
    // The two caps need 72 but have 36, so each is halved to 18 and the middle column vanishes.
    EXPECT_EQ(slices->getSliceRects()[0].size.width, 18);
    EXPECT_EQ(slices->getSliceRects()[1].size.width, 0);

    auto* defaults = engine::Scale9Sprite::createWithSpriteFrameName("coin.png");
    // Without given insets, the 32 by 32 frame is cut into equal thirds.
    EXPECT_EQ(defaults->getCapInsets(), Rect(32 / 3.0f, 32 / 3.0f, 32 / 3.0f, 32 / 3.0f));
    EXPECT_EQ(engine::Scale9Sprite::createWithSpriteFrameName("absent.png"), nullptr);
}

TEST(LineStripTest, WidensAPolylineIntoTwoVerticesPerPoint) {
    auto straight = engine::LineStrip::widen({{0, 0}, {10, 0}, {20, 0}}, 2);
    ASSERT_EQ(straight.size(), 6u);
    // The second argument is the offset to each side, so the strip is 4 wide. p0 - p1 is (-10, 0),
    // and its perpendicular scaled to 2 is (0, -2).
    EXPECT_EQ(straight[0], Vec2(0, -2));  // perpendicular to (p0 - p1)
    EXPECT_EQ(straight[1], Vec2(0, 2));
    EXPECT_NEAR(straight[2].y, -2, 1e-5);  // kept on the same side by the second pass
    EXPECT_NEAR(straight[3].y, 2, 1e-5);
    EXPECT_NEAR(straight[4].y, -2, 1e-5);
    auto corner = engine::LineStrip::widen({{0, 0}, {10, 0}, {10, 10}}, 1);  // a right angle
    // At a bend the vertex stays at distance 1 from the point; a full mitre would put it at about
    // 1.41.
    EXPECT_NEAR((corner[2] - Vec2(10, 0)).length(), 1, 1e-5);
    // A single point has no direction to widen across.
    EXPECT_TRUE(engine::LineStrip::widen({{0, 0}}, 1).empty());
}

TEST_F(WidgetsTest, MotionStreakLaysPointsBehindTheMovingNodeAndFadesThem) {
    engine::Scene* scene = testsupport::runEmptyScene();
    auto* streak = engine::MotionStreak::create(0.5f, 5, 8, engine::Color3B::WHITE, "fixture_sheet.png");
    ASSERT_NE(streak, nullptr);
    scene->addChild(streak);
    for (int i = 0; i < 10; ++i) {
        streak->setPosition(static_cast<float>(i * 3), 0);  // 3 a frame: a point every other frame
        testsupport::stepFrames(1);
    }
    // Points are at least 5 apart, which steps of 3 reach after two frames, so ten frames leave
    // five points with two vertices each.
    EXPECT_EQ(streak->getPoints().size(), 5u);
    EXPECT_EQ(streak->stripVertices().size(), 10u);
    EXPECT_EQ(streak->getOpacity(), 0);
    // The 40 frames have to outlast the fade time of 0.5 seconds.
    testsupport::stepFrames(40);  // standing still: the old points fade away, the head alone draws nothing
    EXPECT_EQ(streak->getPoints().size(), 1u);
    EXPECT_TRUE(streak->stripVertices().empty());
    // A fade time of 0 is refused with null.
    EXPECT_EQ(engine::MotionStreak::create(0, 5, 8, engine::Color3B::WHITE, "fixture_sheet.png"), nullptr);
}

}  // namespace
