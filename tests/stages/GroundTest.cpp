/*
 * Checks single ground pieces apart from any layer: the surface height inside a box, the xs a
 * piece holds, the random width of a gap, and the comparisons and limits that a HeightInfo applies
 * to a y. Most tests hand in the box themselves, so the results do not depend on where the node
 * stands. HeightInfo values are written as x, height, tolerance and the no-ground flag.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "stages/Ground.h"
#include "tests/support/StageFixtures.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::Rect;

class GroundTest : public ::testing::Test {
protected:
    // The frame has to be registered first, because a piece whose frame is missing comes back as
    // null.
    static Ground* piece(const std::string& frame) {
        testsupport::addFrame(frame, 400, 200);
        return Ground::createWithSpriteFrameName(frame);
    }
    const float windowHeight = engine::Director::getInstance()->getWinSize().height;
};

TEST_F(GroundTest, TheSurfaceLiesAtTheShareOfItsFrame) {
    // With the box starting at 100 and 200 high, 270 means a share of 0.85, 242 means 0.71 and 190
    // the default of 0.45. The last three rows look like listed names but differ in number or
    // case, so they get the default.
    const struct {
        const char* frame;
        float height;
    } table[] = {
        {"stage02_layer11_02.png", 270},
        {"stage06_layer11_01.png", 270},
        {"stage06_layer11_03.png", 270},
        {"stage01_layer11_01.png", 190},
        {"stage08_layer11_01.png", 190},
        {"stage03_clouds_victory_ground.png", 242},
        {"stage08_clouds_victory_ground.png", 242},
        {"stage02_layer11_04.png", 190},
        {"STAGE02_layer11_01.png", 190},
        {"stage09_clouds_victory_ground.png", 190},
    };
    const Rect box(0, 100, 400, 200);
    for (const auto& row : table) {
        const Ground::HeightInfo info = piece(row.frame)->getHeightForX(25, box);
        EXPECT_FLOAT_EQ(info.height, row.height) << row.frame;
        // The x is handed back as it came, and the tolerance is one metre in points.
        EXPECT_EQ(info.x, 25.0f);
        EXPECT_EQ(info.tolerance, getPTMRatio());
        EXPECT_FALSE(info.noGround);
    }
    EXPECT_FLOAT_EQ(Ground::surfaceFactor(""), 0.45f);
}

TEST_F(GroundTest, APieceHoldsTheXsOfItsBoxEdgesIncluded) {
    Ground* ground = piece("stage01_layer11_01.png");
    const Rect box(10, 0, 100, 50);
    EXPECT_TRUE(ground->isXInBounds(10, box));
    EXPECT_TRUE(ground->isXInBounds(110, box));
    EXPECT_FALSE(ground->isXInBounds(9.99f, box));
    EXPECT_FALSE(ground->isXInBounds(110.01f, box));
    // Scaled to nothing, a piece holds the one x of its position.
    ground->setScale(0);
    const Rect flat = Utilities::quickBoundingBox(ground);
    EXPECT_EQ(flat.size.width, 0.0f);
    EXPECT_TRUE(ground->isXInBounds(flat.getMinX(), flat));
    EXPECT_FALSE(ground->isXInBounds(flat.getMinX() + 0.01f, flat));
}

TEST_F(GroundTest, AGapIsAnInvisibleRandomWidthThatHoldsNothing) {
    for (uint32_t seed : {1u, 7u, 2023u, 99999u}) {
        engine::random::rand48().seed(seed);
        // Both peeks see the same two coming draws: the first sets the width, and the second must
        // be next in line once the gap is made.
        const float r = testsupport::upcomingUnits(2)[0];
        const float afterIt = testsupport::upcomingUnits(2)[1];
        Ground* gap = Ground::createWithSpriteFrameName("");
        ASSERT_NE(gap, nullptr);
        EXPECT_TRUE(gap->isGap());
        EXPECT_EQ(gap->getFrameName(), "");
        EXPECT_FALSE(gap->isVisible());
        const float ptm = getPTMRatio();
        // The width is 4.5 metres, give or take 2: r = 0 gives 2.5, r = 0.5 gives 4.5, and as r
        // stays below 1 the 6.5 is never reached.
        EXPECT_FLOAT_EQ(gap->getContentSize().width, 4.5f * ptm + 2 * ptm * (2 * r - 1)) << seed;
        EXPECT_GE(gap->getContentSize().width, 2.5f * ptm);
        EXPECT_LT(gap->getContentSize().width, 6.5f * ptm);
        EXPECT_EQ(gap->getContentSize().height, 0.0f);
        // One draw of the shared stream, no more.
        EXPECT_EQ(testsupport::upcomingUnits(1)[0], afterIt) << seed;
        const Rect box = Utilities::quickBoundingBox(gap);
        // Even the middle of its own box is not held, so being a gap overrules the box.
        EXPECT_FALSE(gap->isXInBounds(box.getMidX(), box));
    }
    Ground* solid = piece("stage01_layer11_01.png");
    EXPECT_FALSE(solid->isGap());
    EXPECT_TRUE(solid->isVisible());
}

TEST_F(GroundTest, AMissingFrameMakesNoPiece) {
    // The capture must exist before the call whose log line it counts.
    testsupport::LogCapture log;
    EXPECT_EQ(Ground::createWithSpriteFrameName("stage01_layer11_99.png"), nullptr);
    EXPECT_EQ(log.count("stage01_layer11_99.png"), 1u);
}

TEST_F(GroundTest, AboveAndOnTheGround) {
    const Ground::HeightInfo info{0, 50, 10, false};
    // Above the ground allows for the tolerance: 50 - 10 = 40 still counts and 39.9 does not.
    // Being on the ground ignores the tolerance and asks for equality up to float precision.
    EXPECT_TRUE(info.isAboveGround(40));
    EXPECT_FALSE(info.isAboveGround(39.9f));
    EXPECT_TRUE(info.isOnGround(50));
    EXPECT_FALSE(info.isOnGround(50.0001f));
    EXPECT_FALSE(info.isOnGround(49.9999f));
    const Ground::HeightInfo atZero{0, 0, 10, false};
    // At zero the allowance lies between these two values, which bracket the float epsilon of
    // about 1.19e-7.
    EXPECT_TRUE(atZero.isOnGround(1e-7f));
    EXPECT_FALSE(atZero.isOnGround(2e-7f));
}

TEST_F(GroundTest, ClampingRaisesToTheSurfaceAndKeepsInsideTheAliveWindow) {
    // The alive window spans -0.5 to 1.1 window heights.
    const float bottom = -0.5f * windowHeight;
    const float top = 1.1f * windowHeight;
    const Ground::HeightInfo ground{0, 100, 32, false};
    EXPECT_EQ(ground.clampfToLimits(50), 100.0f);
    EXPECT_EQ(ground.clampfToLimits(300), 300.0f);
    EXPECT_FLOAT_EQ(ground.clampfToLimits(top + 50), top);
    const Ground::HeightInfo none = Ground::noGroundAt(12);
    EXPECT_EQ(none, (Ground::HeightInfo{12, -windowHeight, 0, true}));
    // With no ground the surface is a whole window height down, below the alive window, so the
    // window's own lower limit decides, and y stops one point under it.
    EXPECT_FLOAT_EQ(none.clampfToLimits(-5 * windowHeight), bottom - 1);
    EXPECT_EQ(none.clampfToLimits(-0.25f * windowHeight), -0.25f * windowHeight);
    // A surface above the window's top still leaves y at the top.
    const Ground::HeightInfo high{0, 2 * windowHeight, 32, false};
    // Raising to the surface gives 2 window heights and the upper limit then cuts that to 1.1, so
    // the limit has to be applied last.
    EXPECT_FLOAT_EQ(high.clampfToLimits(0), top);
}

}  // namespace
}  // namespace morvane
