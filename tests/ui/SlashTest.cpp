/*
 * Checks the ribbons drawn along a stroke: how pushed points are filled in, turned into a triangle
 * strip, drawn and finally removed. Points enter through push(), newest first, and the vertices
 * and texture coordinates are derived from them. Once a slash is finished it loses points frame by
 * frame and then leaves its parent, so the tests that wait for this hold it in a RefPtr. The
 * finger slash adds callbacks for segments and clean-up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ScreenMetrics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "tests/support/SceneryTest.h"
#include "ui/FingerSlash.h"
#include "ui/Slash.h"
#include "ui/ThunderStrike.h"
#include "ui/Trail.h"

namespace morvane {
namespace {

using engine::Vec2;

class SlashTest : public testsupport::SceneryTest {
protected:
    // The 0.5 is a width in metres, which create() turns into points with getPTMRatio().
    Slash* slash(int capacity = 20) {
        Slash* made = Slash::create(ThunderStrike::BOLT_TEXTURE, 0.5f, capacity);
        holder->addChild(made);
        return made;
    }
};

TEST_F(SlashTest, PushesFillInPointsAtMostTenApartNewestFirst) {
    Slash* stroke = slash();
    stroke->push({0, 0});
    // A step of 25 is cut into three parts of 8.33, as two would be longer than ten.
    stroke->push({25, 0});
    const std::vector<Vec2> points(stroke->getPoints().begin(), stroke->getPoints().end());
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(points[0], Vec2(25, 0));
    EXPECT_NEAR(points[1].x, 16.67f, 0.01f);
    EXPECT_NEAR(points[2].x, 8.33f, 0.01f);
    EXPECT_EQ(points[3], Vec2(0, 0));
    stroke->push({30, 0});
    EXPECT_EQ(stroke->getPoints().size(), 5u) << "a short step adds the point alone";
    EXPECT_FLOAT_EQ(stroke->getStroke(), 0.5f * getPTMRatio());
}

TEST_F(SlashTest, TheRibbonIsPointedAtBothEndsAndWidestInTheMiddle) {
    Slash* stroke = slash();
    // Steps of 9 stay below the limit of ten, so exactly ten points are stored. The two tips give
    // one vertex each and the eight inner points two each: 2 x 10 - 2 = 18.
    for (int x = 0; x <= 81; x += 9) stroke->push({static_cast<float>(x), 0});
    const std::vector<Vec2> strip = stroke->getVertices();
    const std::vector<Vec2> tex = stroke->getTexCoords();
    const int n = 10;
    ASSERT_EQ(strip.size(), static_cast<size_t>(2 * n - 2));
    EXPECT_EQ(strip.front(), Vec2(81, 0));
    EXPECT_EQ(tex.front(), Vec2(0, 0.5f));
    EXPECT_EQ(strip.back(), Vec2(0, 0));
    EXPECT_EQ(tex.back(), Vec2(0.75f, 0.5f));
    EXPECT_EQ(tex[1], Vec2(0.25f, 1));
    EXPECT_EQ(tex[2], Vec2(0.25f, 0));
    const float S = stroke->getStroke();
    for (int i = 1; i <= n - 2; ++i) {
        // The half width rises by a tenth of the stroke per point and falls again from the middle
        // on: 0.4 S at i = 4, 0.5 S at 5, 0.4 S at 6.
        const float half = i < n / 2 ? S * i / n : S - S * i / n;
        EXPECT_NEAR(std::abs(strip[2 * i - 1].y - strip[2 * i].y), 2 * half, 1e-3) << i;
    }
}

TEST_F(SlashTest, AFinishedSlashShrinksAndRemovesItself) {
    engine::RefPtr<Slash> stroke(slash(20));
    stroke->setIsAutoCleanupMultEnabled(true);
    // Sixteen points are more than half of the capacity of 20, so the first frame takes nine and
    // leaves 7. The next takes three and leaves 4, and the one after removes the slash.
    for (int x = 0; x < 16; ++x) stroke->push({x * 5.0f, 0});
    ASSERT_EQ(stroke->getPoints().size(), 16u);
    testsupport::stepFrames(1);
    EXPECT_TRUE(stroke->isFinished());
    EXPECT_EQ(stroke->getPoints().size(), 7u) << "nine at once with more than half the capacity";
    testsupport::stepFrames(1);
    EXPECT_EQ(stroke->getPoints().size(), 4u) << "then three";
    testsupport::stepFrames(1);
    EXPECT_EQ(stroke->getParent(), nullptr);

    engine::RefPtr<Slash> slow(slash());
    slow->push({0, 0});
    slow->push({5, 0});
    slow->push({9, 0});
    // Eleven frames are 0.183 s and the twelfth makes 0.2 s, which is when this slash counts as
    // finished.
    testsupport::stepFrames(11);
    EXPECT_FALSE(slow->isFinished());
    testsupport::stepFrames(1);
    EXPECT_TRUE(slow->isFinished()) << "0.2 s after it was made";
    EXPECT_EQ(slow->getPoints().size(), 3u) << "it starts shrinking the next frame";
    testsupport::stepFrames(1);
    EXPECT_EQ(slow->getParent(), nullptr);
}

TEST_F(SlashTest, DrawingRestoresTheBlendItFound) {
    Slash* stroke = slash();
    for (int x = 0; x < 5; ++x) stroke->push({x * 8.0f, 0});
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    testsupport::stepFrames(1);
    const auto& log = renderer->getStateLog();
    // The entries are pairs whose meaning depends on the call: at 1 and 5 they hold a blend
    // function, at 4 the vertex count in second. Five points give 2 x 5 - 2 = 8.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(engine::BlendFunc({log[1].first, log[1].second}), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(log[4].second, 8u) << "2n - 2 vertices";
    EXPECT_EQ(engine::BlendFunc({log[5].first, log[5].second}), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

TEST_F(SlashTest, AFingerSlashReportsEverySegmentAndItsCleanUp) {
    std::vector<std::pair<Vec2, Vec2>> segments;
    int cleanups = 0;
    engine::RefPtr<FingerSlash> finger = FingerSlash::create(
        ThunderStrike::BOLT_TEXTURE, 1, 10,
        [&](const Vec2& from, const Vec2& to, float stroke) {
            segments.push_back({from, to});
            EXPECT_FLOAT_EQ(stroke, getPTMRatio());
        },
        [&](FingerSlash*) { ++cleanups; });
    holder->addChild(finger.get());
    finger->push({0, 0});
    finger->push({30, 0});
    finger->push({35, 5});
    // The first push has no predecessor and reports nothing. The step of 30 arrives as one
    // segment, not cut into parts of ten.
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0], std::make_pair(Vec2(0, 0), Vec2(30, 0)));
    EXPECT_EQ(segments[1], std::make_pair(Vec2(30, 0), Vec2(35, 5)));
    testsupport::stepFrames(20);
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(finger->getParent(), nullptr);
}

TEST_F(SlashTest, ACapacityTooSmallForAStripIsRefused) {
    // Two points would give 2 x 2 - 2 = 2 vertices, too few for a triangle; three give 4.
    EXPECT_EQ(Slash::create(ThunderStrike::BOLT_TEXTURE, 1, 2), nullptr);
    EXPECT_EQ(Slash::create(ThunderStrike::BOLT_TEXTURE, 1, 0), nullptr);
    EXPECT_EQ(log.count("Slash: a capacity"), 2u);
    EXPECT_NE(Slash::create(ThunderStrike::BOLT_TEXTURE, 1, 3), nullptr);
}

TEST_F(SlashTest, ATrailKeepsTheOpacityItIsGiven) {
    Trail* trail = Trail::create(0.3f, 2, 8, engine::Color3B::WHITE, ThunderStrike::BOLT_TEXTURE);
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getOpacity(), 255);
    trail->setOpacity(90);
    EXPECT_EQ(trail->getOpacity(), 90);
    // The width of a trail comes back as given, without the factor that a slash applies to its
    // metres.
    EXPECT_FLOAT_EQ(trail->getStroke(), 8);
}

}  // namespace
}  // namespace morvane
