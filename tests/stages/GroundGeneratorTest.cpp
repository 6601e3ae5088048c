/*
 * Drives the ground generator through whole runs on a ground layer: a course of stage, links and
 * distance callback is set, generateGroundOnLayer lays the opening pieces, and scrolling the layer
 * then makes the chain extend itself to the terrain width. The generator, the loaders and the
 * rand48 stream are process-wide objects, so a test sets its course, and seeds the stream where
 * the outcome hangs on it, before laying ground. Expected pieces come from peeking at the coming
 * draws or from replaying a private stream, which makes the number and order of draws part of what
 * is checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "run/GameLayer.h"
#include "run/LevelLoader.h"
#include "stages/GroundGenerator.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "tests/support/StageFixtures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiTest.h"

namespace morvane {
namespace {

using Links = std::map<int, std::vector<LevelLoader::LinkableInfo>>;
using Mode = LevelLoader::Info::Mode;

// The distance member stands for how far the run has gone. While it is 0 the first piece repeats
// without a draw; above 0 each new piece is drawn from the links of the one before it.
class GroundGeneratorTest : public testsupport::UiTest {
protected:
    // The order matters: pieces are looked up by frame name, so the sheets go into the cache
    // first, and makeGroundLayer copies the reference size, so that must be set before the layer
    // is made. With 1024 by 768 a relative x of 0.5 becomes 512.
    void SetUp() override {
        UiTest::SetUp();
        StageLoader::getInstance()->loadStages();
        for (const char* sheet : {"texture_stage_01.plist", "texture_stage_03.plist", "texture_stage_06.plist"}) {
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
        setRefSize(engine::Size(1024, 768));
        layer = makeGroundLayer();
    }
    // A missing frame anywhere in a test fails it here, even if the test never looked for one. A
    // test that clears the log also drops its earlier lines from this check.
    void TearDown() override {
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        UiTest::TearDown();
    }

    // The ground layer as the action layer makes it: the stage's ground index and ratio.
    static ParallaxLayer* makeGroundLayer() {
        ParallaxLayer* ground = ParallaxLayer::createWithGround(true, {{0, 0.0504f}});
        ground->setRefSize(getRefSize());
        return ground;
    }
    static GroundGenerator* generator() { return GroundGenerator::getInstance(); }

    void run(const std::string& stage, Links links) {
        // The callback captures the fixture and reads distance when it is called, so a test can
        // change distance after run() without setting the course again. It must not be called once
        // the fixture is gone.
        generator()->setCourse({stage, std::move(links), [this] { return distance; }});
    }

    // The id of a laid piece, told by its frame and width among the stage's pieces.
    static int idOf(engine::Node* piece, const std::string& stage) {
        // The frame alone may not tell two entries apart, as gaps share the empty name, so an
        // entry also has to agree on having width: a positive scale goes with a box wider than 0.
        // The first match wins, and -1 means the stage has no such piece.
        const bool wide = Utilities::quickBoundingBox(piece).size.width > 0;
        for (const GroundInfo& info : StageLoader::getInstance()->getGroundInfoWithStage(stage)) {
            if (info.frame == piece->getName() && (info.scale > 0) == wide) return info.id;
        }
        return -1;
    }
    static float left(engine::Node* piece) { return Utilities::quickBoundingBox(piece).getMinX(); }
    static float right(engine::Node* piece) { return Utilities::quickBoundingBox(piece).getMaxX(); }
    const std::vector<engine::Node*>& pieces() const { return layer->getChildren(); }

    ParallaxLayer* layer = nullptr;
    float distance = 0;
    const float terrainWidth = GameLayer::TerrainWindow().size.width;
};

TEST_F(GroundGeneratorTest, ADrawTakesTheFirstLinkWhoseRunningSumReachesR) {
    // Id 1 splits evenly, id 4 has a list that sums to just 0.3, id 5 leads to an id the stage
    // lacks, and id 3 has no entry at all.
    run(StageLoader::STAGE_06, {{1, {{1, 0.5f}, {2, 0.5f}}}, {4, {{2, 0.3f}}}, {5, {{7, 1.0f}}}});
    int ones = 0, twos = 0;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        engine::random::rand48().seed(seed);
        // This peeks at the next draw without using it up, so selectGroundInfo gets this same r.
        // With r = 0.4 the first sum, 0.5, already reaches it and gives id 1; with r = 0.7 it
        // takes the second sum, 1.0, and gives id 2.
        const float r = testsupport::upcomingUnits(1)[0];
        const GroundInfo next = generator()->selectGroundInfo(1);
        EXPECT_EQ(next.id, r <= 0.5f ? 1 : 2) << seed;
        EXPECT_EQ(next.frame, r <= 0.5f ? "stage06_layer11_01.png" : "stage06_layer11_02.png");
        (r <= 0.5f ? ones : twos) += 1;
        // A list that ends below r, an id without links and an id the stage lacks: the default gap.
        if (r > 0.3f) {
            // The call for id 1 has used the draw, so the stream is seeded again to hand the same
            // r to id 4. The guard is needed because an r up to 0.3 would pick id 2 there.
            engine::random::rand48().seed(seed);
            EXPECT_EQ(generator()->selectGroundInfo(4), GroundInfo()) << seed;
        }
        EXPECT_EQ(generator()->selectGroundInfo(3), GroundInfo());
        EXPECT_EQ(generator()->selectGroundInfo(5), GroundInfo());
    }
    // Guards the loop itself: if all seeds fell on one side of 0.5, the other branch would go
    // unchecked.
    EXPECT_GT(ones, 0);
    EXPECT_GT(twos, 0);
    // r equal to the running sum picks that entry; just above it, the next one.
    engine::random::rand48().seed(5);
    const float r = testsupport::upcomingUnits(1)[0];
    // The probability is r itself, so the first running sum equals the draw exactly and the
    // comparison has to include equality to give 3.
    run(StageLoader::STAGE_06, {{1, {{3, r}, {2, 1.0f}}}});
    EXPECT_EQ(generator()->selectGroundInfo(1).id, 3);
    engine::random::rand48().seed(5);
    // nextafter gives the closest float below r, so the first sum falls short by the smallest
    // possible step and the second entry, which lifts the sum past 1.0, is taken.
    run(StageLoader::STAGE_06, {{1, {{3, std::nextafter(r, 0.0f)}, {2, 1.0f}}}});
    EXPECT_EQ(generator()->selectGroundInfo(1).id, 2);
}

TEST_F(GroundGeneratorTest, BeforeTheRunMovesTheFirstPieceRepeatsToTheTerrainWidth) {
    // Ids 2 and 3 both lead to 1000, so a generator that followed the links here would lay
    // something other than the first piece and the loop over the pieces would notice.
    run(StageLoader::STAGE_06, {{0, {{2, 0.5f}, {3, 0.5f}}}, {2, {{1000, 1.0f}}}, {3, {{1000, 1.0f}}}});
    const uint64_t before = engine::random::rand48().state();
    // A copy of the stream, advanced by one step, gives the state the shared stream must have
    // after exactly one draw.
    engine::random::Rand48 oneDraw = engine::random::rand48();
    oneDraw.nextLong();
    generator()->generateGroundOnLayer(layer);
    // One draw for the first piece, none for its repeats, whatever the links say.
    EXPECT_NE(engine::random::rand48().state(), before);
    EXPECT_EQ(engine::random::rand48().state(), oneDraw.state());
    // Two pieces are needed below, where the last but one is indexed by size() - 2.
    ASSERT_GE(pieces().size(), 2u);
    const int first = idOf(pieces()[0], StageLoader::STAGE_06);
    EXPECT_TRUE(first == 2 || first == 3);
    for (engine::Node* piece : pieces()) EXPECT_EQ(idOf(piece, StageLoader::STAGE_06), first);
    // The first piece's left edge at its relative x, its centre at its relative height.
    EXPECT_EQ(left(pieces()[0]), std::trunc((first == 3 ? 0.5f : 0.0f) * 1024));
    EXPECT_EQ(pieces()[0]->getPositionY(), std::trunc(0.07f * 768));
    for (size_t i = 1; i < pieces().size(); ++i) EXPECT_EQ(left(pieces()[i]), right(pieces()[i - 1])) << i;
    // Together these two lines fix where laying stops: at the first piece whose right edge reaches
    // the terrain width, with none laid after it.
    EXPECT_GE(right(pieces().back()), terrainWidth);
    EXPECT_LT(right(pieces()[pieces().size() - 2]), terrainWidth);
    EXPECT_EQ(generator()->getLastPiece(), pieces().back());
}

// What the chain must be for a seed: each piece draws its successor from the links of the one
// before it, and every gap then draws its width; the set-up repeats draw nothing for themselves.
std::vector<int> expectedChain(uint32_t seed, const Links& links, const std::string& stage, int setUpPieces,
                               size_t length) {
    // A private stream with the same seed replays the draws, leaving the shared one untouched.
    engine::random::Rand48 stream(seed);
    auto draw = [&](int id) {
        const float r = static_cast<float>(stream.nextUnit());
        float sum = 0;
        // Stays -1 when the id has no links or when the list ends below r.
        int next = -1;
        auto found = links.find(id);
        if (found != links.end()) {
            for (const auto& link : found->second) {
                sum += link.probability;
                if (r <= sum) {
                    next = link.index;
                    break;
                }
            }
        }
        // Starts as true so that a failed draw, or an id the stage lacks, counts as a gap and uses
        // up a width draw as well.
        bool gap = true;
        for (const GroundInfo& piece : StageLoader::getInstance()->getGroundInfoWithStage(stage)) {
            if (piece.id == next) gap = piece.frame.empty();
        }
        // The width comes after the draw of the successor and takes one step of the stream.
        // Leaving it out would shift all later draws by one and give a different chain from the
        // first gap on.
        if (gap) stream.nextUnit();
        // A failed draw carries on as id 0, so the next piece is drawn from the links of 0.
        return next < 0 ? 0 : next;
    };
    // draw(0) runs once and its result fills all the set-up places. At least one place is needed,
    // because the next line reads chain.back().
    std::vector<int> chain(static_cast<size_t>(setUpPieces), draw(0));
    while (chain.size() < length) chain.push_back(draw(chain.back()));
    return chain;
}

TEST_F(GroundGeneratorTest, TheChainOfAFixtureLevelFollowsItsLinksPieceByPiece) {
    const engine::ValueMap levels =
        engine::FileUtils::getInstance()->getValueMapFromFile(testsupport::fixturePath("levels/levels.plist"));
    LevelLoader::getInstance()->loadLevels(levels);
    const struct {
        const char* world;
        const char* level;
        uint32_t seed;
    } table[] = {{"1", "1", 11}, {"1", "1", 12}, {"1", "7", 11}, {"1", "7", 13}};
    for (const auto& row : table) {
        const LevelLoader::Info info =
            LevelLoader::getInstance()->getLevelInfoWithLevel(Mode::PRIMARY_MODE, row.world, row.level);
        const std::string& stage = info.stage;
        ASSERT_FALSE(info.linkableInfo.empty()) << row.level;
        const std::string where = std::string(row.level) + " seed " + std::to_string(row.seed);
        // The stream is seeded right before the course is set and the ground laid, so the first
        // draw taken is the one that expectedChain replays from the same seed.
        engine::random::rand48().seed(row.seed);
        distance = 0;
        run(stage, info.linkableInfo);
        ParallaxLayer* ground = makeGroundLayer();
        generator()->generateGroundOnLayer(ground);
        // Has to be read before the first scroll, while the children are still just the opening
        // pieces.
        const int setUp = static_cast<int>(ground->getChildrenCount());
        // The run moves: the ground scrolls at full speed, a step at a time, and extends itself.
        distance = 1;
        // Holding references keeps pieces alive after they scroll off and are removed. Otherwise a
        // later piece could be allocated at the address of an old one and pass for known, and idOf
        // could not read the old ones at the end.
        std::vector<engine::RefPtr<engine::Node>> laid(ground->getChildren().begin(), ground->getChildren().end());
        for (int step = 0; step < 2400; ++step) {
            // The translation is 300 / 60 * 4 = 20 metres' worth of points, and the layer's ratio
            // of 0.0504 turns it into about 1 metre a step, so 2400 steps scroll roughly 2400
            // metres.
            ground->updateWithTraslation({300 * getPTMRatio() / 60 * 4, 0});
            for (engine::Node* piece : ground->getChildren()) {
                bool known = false;
                for (const auto& seen : laid) known = known || seen.get() == piece;
                if (!known) laid.emplace_back(piece);
            }
            const std::vector<engine::Node*>& now = ground->getChildren();
            // Neighbours must share an edge exactly, with no tolerance, since a fraction lost in
            // one step would open a visible seam.
            for (size_t i = 1; i < now.size(); ++i)
                ASSERT_EQ(left(now[i]), right(now[i - 1])) << where << " step " << step;
            ASSERT_GE(right(now.back()), terrainWidth) << where;
            ASSERT_EQ(left(now.front()), std::trunc(left(now.front()))) << where;
        }
        std::vector<int> ids;
        for (const auto& piece : laid) ids.push_back(idOf(piece.get(), stage));
        // Makes sure the run laid enough pieces for the comparison of chains to mean something.
        EXPECT_GT(ids.size(), 20u) << where;
        EXPECT_EQ(ids, expectedChain(row.seed, info.linkableInfo, stage, setUp, ids.size())) << where;
        // Every piece of the chain that holds ground answers its own surface.
        for (engine::Node* piece : ground->getChildren()) {
            const engine::Rect box = Utilities::quickBoundingBox(piece);
            // Gaps have no surface to compare, and pieces whose centre has passed x = 0 are left
            // out.
            if (piece->getName().empty() || box.getMidX() < 0) continue;
            EXPECT_FLOAT_EQ(ground->getGroundHeightForX(box.getMidX()).height,
                            box.getMinY() + box.size.height * Ground::surfaceFactor(piece->getName()))
                << where;
        }
    }
}

TEST_F(GroundGeneratorTest, AChainOfPiecesWithoutWidthStopsWithOneLogLine) {
    // Both courses end in the same endless chain: no links at all gives the default gap, and id 0
    // leading to itself repeats it, so the right edge never moves on.
    for (const Links& links : {Links{}, Links{{0, {{0, 1.0f}}}}}) {
        log.clear();
        distance = 0;
        run(StageLoader::STAGE_01, links);
        ParallaxLayer* ground = makeGroundLayer();
        generator()->generateGroundOnLayer(ground);
        // The opening piece plus the allowed number of tries that add no width.
        EXPECT_EQ(ground->getChildrenCount(), 1u + GroundGenerator::MAX_PIECES_WITHOUT_PROGRESS);
        distance = 5;
        // Each step moves the layer by about 8 points (160 * 0.0504), too little for a piece to
        // leave on the left, so the count grows by exactly one a step.
        for (int step = 0; step < 3; ++step) ground->updateWithTraslation({160, 0});
        // Stalled, the chain tries one piece a step.
        EXPECT_EQ(ground->getChildrenCount(), 4u + GroundGenerator::MAX_PIECES_WITHOUT_PROGRESS);
        // The three later steps stall as well but add no line of their own.
        EXPECT_EQ(log.count("without width"), 1u);
    }
    // Links that lead on again let a stalled chain grow to the terrain width at the next step.
    ParallaxLayer* ground = makeGroundLayer();
    distance = 0;
    run(StageLoader::STAGE_01, {{0, {{0, 1.0f}}}});
    generator()->generateGroundOnLayer(ground);
    distance = 5;
    // The course is replaced without laying new ground, so the stalled chain goes on from its last
    // piece: id 0 now leads to 1 and 1 to itself, whatever is drawn.
    run(StageLoader::STAGE_01, {{0, {{1, 1.0f}}}, {1, {{1, 1.0f}}}});
    ground->updateWithTraslation({160, 0});
    EXPECT_GE(right(ground->getChildren().back()), terrainWidth);
    EXPECT_EQ(ground->getChildren().back()->getName(), "stage01_layer11_01.png");
}

TEST_F(GroundGeneratorTest, ExtendingNeedsAChainOnThatLayer) {
    // No chain has been started yet, so there is no last piece to continue from and the call does
    // nothing.
    generator()->addGroundOnLayer(layer);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    EXPECT_EQ(generator()->getLastPiece(), nullptr);
    run(StageLoader::STAGE_01, {{0, {{1, 1.0f}}}, {1, {{1, 1.0f}}}});
    generator()->generateGroundOnLayer(layer);
    ParallaxLayer* other = makeGroundLayer();
    // The chain belongs to the layer last given to generateGroundOnLayer. Neither a direct call
    // nor a scroll of another layer may add to it.
    generator()->addGroundOnLayer(other);
    other->updateWithTraslation({160, 0});
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // Once its last piece is gone the chain is over.
    layer->removeAllChildren();
    generator()->addGroundOnLayer(layer);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // With no run at all, a start lays a zero-width gap and stops.
    generator()->clearCourse();
    generator()->generateGroundOnLayer(layer);
    EXPECT_EQ(layer->getChildrenCount(), 1u + GroundGenerator::MAX_PIECES_WITHOUT_PROGRESS);
    // Drops what the stalled start has logged before TearDown reads the log.
    log.clear();
}

TEST_F(GroundGeneratorTest, AChainEndingExactlyAtTheTerrainWidthIsNotExtended) {
    // Piece 3 starts at half the reference width; 2048 points wide, it ends at 2.2 window widths
    // for a reference width of 1.1 window widths.
    const float window = terrainWidth / 2.2f;
    run(StageLoader::STAGE_06, {{0, {{3, 1.0f}}}, {3, {{3, 1.0f}}}});
    // The piece starts at half the reference width. For a terrain 2816 wide, a reference of 2 *
    // (2816 - 2048) = 1536 starts it at 768 and ends it at 2816, which is enough; 2 less starts it
    // at 767, it ends one point short and a second piece follows.
    for (const auto& [referenceWidth, count] : {std::pair<float, size_t>{2 * (terrainWidth - 2048), 1},
                                                std::pair<float, size_t>{2 * (terrainWidth - 2048) - 2, 2}}) {
        ParallaxLayer* ground = makeGroundLayer();
        ground->setRefSize(engine::Size(referenceWidth, 768));
        generator()->generateGroundOnLayer(ground);
        EXPECT_EQ(ground->getChildrenCount(), count) << referenceWidth / window;
    }
}

TEST_F(GroundGeneratorTest, AVictoryLaysAStripOfTheFirstPieceDrawn) {
    // No id leads to itself, so a strip made of one repeated piece cannot come from following the
    // links.
    run(StageLoader::STAGE_06,
        {{0, {{1, 0.5f}, {2, 0.5f}}}, {1, {{3, 1.0f}}}, {2, {{1000, 1.0f}}}, {3, {{1, 1.0f}}}, {1000, {{2, 1.0f}}}});
    generator()->generateGroundOnLayer(layer);
    // The run is well under way here, so repeating the first piece has to come from the victory
    // call and not from a distance of 0.
    distance = 40;
    for (int step = 0; step < 600; ++step) layer->updateWithTraslation({640, 0});
    for (uint32_t seed : {3u, 4u, 5u, 6u}) {
        engine::random::rand48().seed(seed);
        const int first = testsupport::upcomingUnits(1)[0] <= 0.5f ? 1 : 2;
        // Called again and again on the same layer: the earlier strip has to go, or pieces of
        // another seed's id would show up in the loop below.
        generator()->regroundForVictory(layer);
        ASSERT_GE(layer->getChildrenCount(), 2u);
        for (engine::Node* piece : pieces()) EXPECT_EQ(idOf(piece, StageLoader::STAGE_06), first) << seed;
        EXPECT_GE(right(pieces().back()), terrainWidth);
        EXPECT_EQ(generator()->getCurrentInfo().id, first);
    }
}

TEST_F(GroundGeneratorTest, AFlyingVictoryLandsOnTwoPiecesOfTheStage) {
    run(StageLoader::STAGE_03_CLOUDS, {{0, {{1, 1.0f}}}, {1, {{1, 1.0f}}}});
    generator()->generateGroundOnLayer(layer);
    // Kept to show that the landing pieces stay outside the chain: the current info must be the
    // same afterwards.
    const GroundInfo current = generator()->getCurrentInfo();
    generator()->regroundForFlyingVictory(layer);
    ASSERT_EQ(layer->getChildrenCount(), 2u);
    for (engine::Node* piece : pieces()) {
        EXPECT_EQ(piece->getName(), "stage03_clouds_victory_ground.png");
        EXPECT_EQ(piece->getScale(), 2.0f);
        EXPECT_TRUE(piece->isVisible());
    }
    EXPECT_EQ(left(pieces()[0]), std::trunc(0.1f * 1024));
    EXPECT_EQ(pieces()[0]->getPositionY(), std::trunc(0.1f * 768));
    // The second piece waits three reference widths along, at 3072, while the first starts at 102
    // (0.1 * 1024 = 102.4, cut to a whole point).
    EXPECT_EQ(left(pieces()[1]), 3 * 1024.0f);
    EXPECT_EQ(pieces()[1]->getPositionY(), 0.0f);
    EXPECT_EQ(generator()->getLastPiece(), pieces()[1]);
    EXPECT_EQ(generator()->getCurrentInfo(), current);
    const engine::Rect box = Utilities::quickBoundingBox(pieces()[0]);
    EXPECT_FLOAT_EQ(layer->getGroundHeightForX(box.getMidX()).height, box.getMinY() + 0.71f * box.size.height);

    // A stage without a victory frame, known or not, still gets its two pieces, but as gaps, so
    // the query reports no ground.
    for (const std::string& stage : {StageLoader::STAGE_03, std::string("nowhere")}) {
        run(stage, {});
        generator()->regroundForFlyingVictory(layer);
        ASSERT_EQ(layer->getChildrenCount(), 2u) << stage;
        for (engine::Node* piece : pieces()) EXPECT_TRUE(dynamic_cast<Ground*>(piece)->isGap()) << stage;
        EXPECT_TRUE(layer->getGroundHeightForX(0.2f * 1024).noGround);
    }
}

}  // namespace
}  // namespace morvane
