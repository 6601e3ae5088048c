/*
 * Checks how a parallax layer places its children, scrolls them and answers questions about the
 * ground. A step scales the translation by the ratio of a child's index, moves the child by whole
 * points, and then sends a sprite past the terrain's left edge round again, or removes it if it is
 * a ground piece. Ground queries walk the children in order, so what is added, removed or
 * reordered decides the answer. Window sizes come from the director and reference sizes from the
 * fixture, which shows which of the two a relative position uses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "tests/support/StageFixtures.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::Vec2;
using Child = ParallaxLayer::ParallaxChild;

// One scenery layer and one ground layer. The pairs map an index to its ratio, so on the scenery
// layer index 1 moves point for point with the translation, index 2 at half of it and index 0
// stands still.
class ParallaxLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sprites find their frames by name, so all shared frames are registered, with sizes that
        // the expected numbers rely on, before a child is placed.
        testsupport::addFrame("rock.png", 100, 40);
        testsupport::addFrame("band.png", 320, 40);
        testsupport::addFrame("odd.png", 10, 10);
        testsupport::addFrame(ParallaxInfo::CONTAINER_FRAME, 4, 4);
        testsupport::addFrame("ground.png", 200, 50);
        back = ParallaxLayer::createWithGround(false, {{0, 0.0f}, {1, 1.0f}, {2, 0.5f}});
        back->setRefSize(refSize);
        ground = ParallaxLayer::createWithGround(true, {{0, 1.0f}});
        ground->setRefSize(refSize);
    }

    // One sprite of `frame` placed at a point (not relative), not repeated, coming round after 2
    // window widths.
    Child* place(const std::string& frame, int index, const Vec2& at, float factor = 2) {
        // After the two zeros for z and tag come the index, the scale, the position, and then the
        // flags for relative and repeated, the factor and the cullable flag. The list is empty
        // when the frame is missing, hence the null. The layer keeps the sprite alive as its
        // child, so the pointer holds until the sprite is removed.
        engine::RefVector<Child*> made = back->addParallaxChild(frame, 0, 0, index, 1, at, false, false, factor, true);
        return made.empty() ? nullptr : made.front();
    }

    static std::vector<float> xs(const engine::RefVector<Child*>& sprites) {
        std::vector<float> positions;
        for (Child* sprite : sprites) positions.push_back(sprite->getPositionX());
        return positions;
    }

    const float W = engine::Director::getInstance()->getWinSize().width;
    const float H = engine::Director::getInstance()->getWinSize().height;
    const engine::Size refSize{1000, 800};
    ParallaxLayer* back = nullptr;
    ParallaxLayer* ground = nullptr;
};

TEST_F(ParallaxLayerTest, AStepMovesWholePointsAndCarriesTheFraction) {
    Child* rock = place("rock.png", 1, {100, 50});
    for (int step = 1; step <= 3; ++step) {
        back->updateWithTraslation({0.3f, 0});
        EXPECT_EQ(rock->getPositionX(), 100.0f) << step;
    }
    back->updateWithTraslation({0.3f, 0});
    // Three steps add up to 0.9 and move nothing; the fourth makes 1.2, of which 1 is moved and
    // 0.2 stays for the next step.
    EXPECT_EQ(rock->getPositionX(), 99.0f);
    EXPECT_NEAR(back->getRemainder(1), 0.2f, 1e-5f);
}

TEST_F(ParallaxLayerTest, ANegativeTranslationTruncatesTowardZero) {
    Child* rock = place("rock.png", 1, {100, 50});
    // Truncating -0.7 gives 0, where rounding down would already move by one. The second step
    // makes -1.4: the sprite goes one point to the right and -0.4 is carried.
    back->updateWithTraslation({-0.7f, 0});
    EXPECT_EQ(rock->getPositionX(), 100.0f);
    EXPECT_NEAR(back->getRemainder(1), -0.7f, 1e-6f);
    back->updateWithTraslation({-0.7f, 0});
    EXPECT_EQ(rock->getPositionX(), 101.0f);
    EXPECT_NEAR(back->getRemainder(1), -0.4f, 1e-5f);
}

TEST_F(ParallaxLayerTest, VerticalStepsKeepNoFraction) {
    Child* rock = place("rock.png", 1, {100, 50});
    // Ten steps of 0.9 would add up to 9 points if the fraction were kept. Each is cut to 0
    // instead, and the later 2.5 moves just 2.
    for (int step = 0; step < 10; ++step) back->updateWithTraslation({0, 0.9f});
    EXPECT_EQ(rock->getPositionY(), 50.0f);
    back->updateWithTraslation({0, 2.5f});
    EXPECT_EQ(rock->getPositionY(), 48.0f);
}

TEST_F(ParallaxLayerTest, EachIndexMovesByItsOwnRatio) {
    Child* still = place("rock.png", 0, {100, 50});
    Child* slow = place("rock.png", 2, {100, 50});
    Child* fast = place("rock.png", 1, {100, 50});
    Child* unmapped = place("rock.png", 7, {100, 50});
    for (int step = 0; step < 5; ++step) back->updateWithTraslation({3, 0});
    EXPECT_EQ(still->getPositionX(), 100.0f);
    EXPECT_EQ(slow->getPositionX(), 93.0f);  // 1.5 a step: 1, 2, 1, 2, 1
    EXPECT_EQ(fast->getPositionX(), 85.0f);
    // Index 7 has no ratio in the map, and such a child does not move.
    EXPECT_EQ(unmapped->getPositionX(), 100.0f);
}

TEST_F(ParallaxLayerTest, ASpriteComesRoundOnlyOnceItsRightEdgeIsPastTheTerrain) {
    const float terrainLeft = -0.6f * W;
    // Right edge exactly at the terrain's left edge: it stays.
    Child* rock = place("rock.png", 1, {terrainLeft - 50, 50});
    // A step of nothing still runs the check on the edge, which shows that touching it is not
    // enough.
    back->updateWithTraslation({0, 0});
    EXPECT_EQ(rock->getPositionX(), terrainLeft - 50);
    EXPECT_EQ(rock->getRenewals(), 0);
    back->updateWithTraslation({1, 0});
    // The sprite first moves its one point and then jumps by the factor times the window width, so
    // the point it had gone past the edge is kept.
    EXPECT_EQ(rock->getPositionX(), terrainLeft - 51 + 2 * W);
    EXPECT_EQ(rock->getRenewals(), 1);
}

TEST_F(ParallaxLayerTest, AGroundPieceThatLeavesIsRemoved) {
    const float terrainLeft = -0.6f * W;
    // Ground is placed by its left edge, not its centre: 200 points left of the terrain, a piece
    // 200 wide ends right on the edge. The reference keeps it alive so that its parent can still
    // be asked for after the removal.
    engine::RefPtr<engine::Node> piece =
        ground->addGroundParallaxChild("ground.png", 0, -1, 0, 1, {terrainLeft - 200, 0}, false, 0);
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->getPositionX(), terrainLeft - 100);
    ground->updateWithTraslation({0, 0});
    EXPECT_EQ(piece->getParent(), ground);
    ground->updateWithTraslation({1, 0});
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_EQ(ground->getChildrenCount(), 0u);
}

TEST_F(ParallaxLayerTest, WithoutDistanceASpriteStaysAndRenewsEveryStep) {
    // The rock is already past the edge and its factor is 0, so each step it is renewed with a
    // jump of no length and goes on drifting left.
    Child* rock = back->addParallaxChild("rock.png", 0, 0, 1, 1, {-0.6f * W - 100, 0}, false, false, 0, true).front();
    for (int step = 1; step <= 3; ++step) {
        back->updateWithTraslation({1, 0});
        EXPECT_EQ(rock->getRenewals(), step);
    }
    EXPECT_EQ(rock->getPositionX(), -0.6f * W - 103);
}

TEST_F(ParallaxLayerTest, OnlyTheEffectContainerKeepsAFractionalScale) {
    Child* container = place(ParallaxInfo::CONTAINER_FRAME, 0, {0, 0});
    container->setScale(1);
    Child* odd = back->addParallaxChild("odd.png", 0, 0, 0, 1.25f, {0, 0}, false, false, 0, true).front();
    Child* kept =
        back->addParallaxChild(ParallaxInfo::CONTAINER_FRAME, 0, 0, 0, 1.25f, {0, 0}, false, false, 0, false).front();
    // 10 points at 1.25 would be 12.5 wide; the scale is brought down so that the sprite covers 12
    // whole points, which makes it 1.2.
    EXPECT_FLOAT_EQ(odd->getScale(), 1.2f);
    EXPECT_EQ(kept->getScale(), 1.25f);
    Child* mirrored = back->addParallaxChild("odd.png", 0, 0, 0, -2, {0, 0}, false, false, 0, true).front();
    // A negative scale keeps its sign on both axes, while the bounding box still reports a
    // positive width.
    EXPECT_EQ(mirrored->getScaleX(), -2.0f);
    EXPECT_EQ(mirrored->getScaleY(), -2.0f);
    EXPECT_EQ(Utilities::quickBoundingBox(mirrored).size.width, 20.0f);
}

TEST_F(ParallaxLayerTest, ARepeatedSpriteTilesTheTerrainAndComesRoundAsARow) {
    // 320 points at scale 2: half a window wide, so five copies and six tiles.
    engine::RefVector<Child*> row = back->addParallaxChild("band.png", 3, 3, 1, 2, {0.1f, 0.5f}, true, true, 2, true);
    ASSERT_EQ(row.size(), 6u);
    // A relative x is cut to a whole point before tiling. The window is 1280 wide, since 640 is
    // half of it, so the row starts at 128.
    const float x0 = std::trunc(0.1f * W);
    for (size_t i = 0; i < row.size(); ++i) {
        EXPECT_EQ(row[i]->getPositionX(), x0 + 0.5f * W * static_cast<float>(i)) << i;
        EXPECT_EQ(row[i]->getPositionY(), std::trunc(0.5f * refSize.height));
        EXPECT_EQ(row[i]->getScale(), 2.0f);
        EXPECT_EQ(row[i]->getName(), "band.png");
        EXPECT_EQ(row[i]->getLocalZOrder(), 3);
        EXPECT_EQ(row[i]->getTag(), 3);
        EXPECT_TRUE(row[i]->isReallocable());
        // Six tiles of half a window make 3 window widths, and that replaces the factor of 2
        // passed in. A tile that leaves on the left must jump by exactly the length of the row to
        // land against its right end.
        EXPECT_FLOAT_EQ(row[i]->getReallocationDistance(), 3 * W) << i;
    }
    Child* single = back->addParallaxChild("band.png", 0, 0, 1, 2, {0, 0}, true, false, 2, true).front();
    // Without repeating, the factor is used as given.
    EXPECT_FLOAT_EQ(single->getReallocationDistance(), 2 * W);
    // Scrolled far, the row stays seamless: every tile a whole point, one tile width apart.
    for (int step = 0; step < 500; ++step) back->updateWithTraslation({13.7f, 0});
    std::vector<float> positions = xs(row);
    // Tiles that came round now stand behind later ones, so creation order no longer runs from
    // left to right.
    std::sort(positions.begin(), positions.end());
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_EQ(positions[i], std::trunc(positions[i]));
        if (i > 0) {
            // Exact equality can hold because all tiles share an index, and so move by the same
            // whole points.
            EXPECT_EQ(positions[i] - positions[i - 1], 0.5f * W);
        }
    }
    int renewals = 0;
    for (Child* tile : row) renewals += tile->getRenewals();
    // 6850 points scrolled: the first tile left after 1216 of them, then one more every 640.
    EXPECT_EQ(renewals, 9);
}

TEST_F(ParallaxLayerTest, ASpriteWithoutWidthIsNotTiled) {
    engine::RefVector<Child*> row = back->addParallaxChild("band.png", 0, 0, 1, 0, {0, 0}, false, true, 2, true);
    // A width of zero gives no tile count and no row length, so a single sprite is made, with a
    // distance of 0 in spite of the factor.
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0]->getReallocationDistance(), 0.0f);
}

TEST_F(ParallaxLayerTest, CullingHidesOnlyCullableSpritesOutsideTheLayer) {
    // Its left edge is at W + 50, so 51 steps of one point bring it just inside the layer.
    Child* outside = place("rock.png", 1, {W + 100, 50});
    Child* alwaysDrawn = back->addParallaxChild("rock.png", 0, 0, 1, 1, {W + 100, 50}, false, false, 2, false).front();
    // Its right edge is exactly at x = 0. Touching the layer counts as inside, and after 51 steps
    // it is well out.
    Child* touching = place("rock.png", 1, {-50, 50});
    EXPECT_FALSE(outside->isVisible());
    EXPECT_TRUE(alwaysDrawn->isVisible());
    EXPECT_TRUE(touching->isVisible());
    for (int step = 0; step < 51; ++step) back->updateWithTraslation({1, 0});
    EXPECT_TRUE(outside->isVisible());
    EXPECT_FALSE(touching->isVisible());
}

TEST_F(ParallaxLayerTest, RelativeXIsOfTheLayerWidthForSceneryAndOfTheReferenceWidthForGround) {
    Child* rock = back->addParallaxChild("rock.png", 0, 0, 0, 1, {0.5f, 0.25f}, true, false, 0, true).front();
    // The x follows the window width, not the reference width of 1000, whereas the y is a quarter
    // of the reference height of 800.
    EXPECT_EQ(rock->getPosition(), Vec2(std::trunc(0.5f * W), 200));
    engine::Node* piece = ground->addGroundParallaxChild("ground.png", 0, -1, 0, 1, {0.5f, 0.25f}, true, 0.5f);
    // The left edge at half the reference width, raised by half the piece's height.
    EXPECT_EQ(piece->getPosition(), Vec2(500 + 100, 200 + 25));
    EXPECT_EQ(piece->getName(), "ground.png");
    EXPECT_EQ(piece->getTag(), -1);
    auto* parallax = dynamic_cast<ParallaxLayer::GroundParallaxChild*>(piece);
    ASSERT_NE(parallax, nullptr);
    // Ground is removed once it leaves and never comes round, and it is drawn even outside the
    // layer.
    EXPECT_FALSE(parallax->isReallocable());
    EXPECT_FALSE(parallax->canBeCulled());
}

TEST_F(ParallaxLayerTest, AMissingFrameAddsNothing) {
    testsupport::LogCapture log;
    EXPECT_TRUE(back->addParallaxChild("nothing.png", 0, 0, 1, 1, {0, 0}, false, true, 2, true).empty());
    EXPECT_EQ(ground->addGroundParallaxChild("nothing.png", 0, -1, 0, 1, {0, 0}, false, 0), nullptr);
    EXPECT_EQ(back->getChildrenCount(), 0u);
    EXPECT_EQ(ground->getChildrenCount(), 0u);
    // Both calls ask for the same missing frame, yet just one line is logged for it.
    EXPECT_EQ(log.count("no sprite frame nothing.png"), 1u);
}

TEST_F(ParallaxLayerTest, AStageEntryLandsWithItsZAsTagAndItsEffects) {
    // The entry carries a z of 4 and no tag of its own, so the z serves as both. The same band at
    // scale 2 gives six tiles again, and each tile must carry the whole list of effects.
    const ParallaxInfo entry(StageLoader::BACK_PARALLAX, "band.png", 4, 1, 2, {0, 0.5f}, true, true, 2, true,
                             {{exsp::SWAY, 1}, {exsp::REFRACTION_SHADER, 0.1f}});
    engine::RefVector<Child*> made = back->addParallaxChild(entry);
    ASSERT_EQ(made.size(), 6u);
    for (Child* sprite : made) {
        EXPECT_EQ(sprite->getTag(), 4);
        EXPECT_EQ(sprite->getFXs(), entry.fxs);
    }
}

TEST_F(ParallaxLayerTest, TheGroundQueryAsksThePiecesInChildOrder) {
    const float ptm = getPTMRatio();
    // A piece from 0 to 200, a gap from 200, a piece from 200 to 400 (it starts under the gap);
    // their centres sit at the given heights, so their boxes start 25 points lower.
    ground->addGroundParallaxChild("ground.png", 0, -1, 0, 1, {0, 0}, false, 0);
    // The gap comes earlier in child order than the piece that starts under it. If it claimed the
    // xs in its box, the query at 250 would report no ground.
    engine::Node* gap = ground->addGroundParallaxChild("", 0, -1, 0, 1, {200, 0}, false, 0);
    ground->addGroundParallaxChild("ground.png", 0, -1, 0, 1, {200, 10}, false, 0);
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(ground->getGroundHeightForX(100).height, -25 + 0.45f * 50);
    // Where two pieces touch, the earlier one answers.
    EXPECT_EQ(ground->getGroundHeightForX(200).height, -25 + 0.45f * 50);
    // Over the gap the later piece answers.
    EXPECT_EQ(ground->getGroundHeightForX(250).height, 10 - 25 + 0.45f * 50);
    EXPECT_EQ(ground->getGroundHeightForX(250).tolerance, ptm);
    EXPECT_EQ(ground->getGroundHeightForX(400.5f), Ground::noGroundAt(400.5f));
    EXPECT_EQ(ground->getGroundHeightForX(-0.5f), (Ground::HeightInfo{-0.5f, -H, 0, true}));
}

// The layer keeps what kind each child is between steps; every change of its children shows at once.
TEST_F(ParallaxLayerTest, TheGroundQueryFollowsPiecesRemovedAddedAndReordered) {
    testsupport::addFrame("roof.png", 200, 100);
    // In spite of the names, low is -2.5 and high is -5. The tests need the two to differ, not one
    // to lie above the other.
    const float low = -25 + 0.45f * 50;
    const float high = -50 + 0.45f * 100;
    engine::Node* first = ground->addGroundParallaxChild("ground.png", 0, -1, 0, 1, {0, 0}, false, 0);
    // The roof covers 100 to 300, so 150 lies on both pieces and 250 on the roof alone.
    engine::Node* overlap = ground->addGroundParallaxChild("roof.png", 0, -1, 0, 1, {100, 0}, false, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(overlap, nullptr);
    EXPECT_EQ(ground->getGroundHeightForX(150).height, low);
    // Moved behind its sibling in child order, the roof answers where both hold x.
    ground->reorderChild(first, 1);
    EXPECT_EQ(ground->getGroundHeightForX(150).height, high);
    ground->removeChild(overlap, true);
    // Nothing holds 250 once the roof is gone, and at 150 the first piece answers again.
    EXPECT_EQ(ground->getGroundHeightForX(250), Ground::noGroundAt(250));
    EXPECT_EQ(ground->getGroundHeightForX(150).height, low);
    // A gap laid in its place holds nothing; a piece after it answers.
    ground->addGroundParallaxChild("", 0, -1, 0, 1, {200, 0}, false, 0);
    EXPECT_TRUE(ground->getGroundHeightForX(201).noGround);
    ground->addGroundParallaxChild("roof.png", 0, -1, 0, 1, {200, 0}, false, 0);
    EXPECT_EQ(ground->getGroundHeightForX(250).height, high);
    // A child of another kind is no ground.
    ground->removeAllChildren();
    // The sprite uses a ground frame and stands at the queried x, so it is its type that keeps it
    // from counting.
    ground->addChild(engine::Sprite::createWithSpriteFrameName("ground.png"));
    EXPECT_EQ(ground->getGroundHeightForX(0), Ground::noGroundAt(0));
}

TEST_F(ParallaxLayerTest, AGapIsNearWhenASampleWithin16MetresFindsNoGround) {
    const float m = getPTMRatio();
    testsupport::addFrame("long.png", 100 * m, 50);
    // Ground up to 100 m, nothing beyond it.
    ground->addGroundParallaxChild("long.png", 0, -1, 0, 1, {0, 0}, false, 0);
    const struct {
        float x;
        bool near;
    } table[] = {
        {15.99f * m, true}, {16 * m, false}, {20 * m, false}, {84 * m, false},
        {84.01f * m, true}, {99 * m, true},  {200 * m, true},
    };
    for (const auto& row : table) EXPECT_EQ(ground->hasGapNear(row.x), row.near) << row.x / m;
}

TEST_F(ParallaxLayerTest, TheGapScanSamplesEvery3Point2Metres) {
    const float m = getPTMRatio();
    testsupport::addFrame("short.png", 50 * m, 50);
    // A gap of half a metre at 50 m.
    ground->addGroundParallaxChild("short.png", 0, -1, 0, 1, {0, 0}, false, 0);
    // The first piece ends at 50 metres and this one starts at 50.5, so just the half metre
    // between them is open.
    ground->addGroundParallaxChild("short.png", 0, -1, 0, 1, {50.5f * m, 0}, false, 0);
    EXPECT_TRUE(ground->hasGapNear(50.25f * m));
    // One sample spacing away from the middle of the gap, a neighbouring sample lands on 50.25
    // again.
    EXPECT_TRUE(ground->hasGapNear(50.25f * m + 3.2f * m));
    // Halfway between two samples it slips through.
    EXPECT_FALSE(ground->hasGapNear(50.25f * m + 1.6f * m));
}

}  // namespace
}  // namespace morvane
