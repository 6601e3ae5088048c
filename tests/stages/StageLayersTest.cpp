/*
 * Lays stages into a scene and checks the sprites that result: their plane, place, tiling and
 * scrolling, and what a drawn frame contains. lay() is the common start: it turns the catalogue's
 * entries into sprites on a back and a front layer, records which sprites came from which entry,
 * and has the ground generator fill a third layer. The tests compare the sprites with their
 * entries and use expectSeamless both on a fresh stage and after long scrolling. Each stage is
 * removed from the scene before the next is laid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "app/Utilities.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "run/GameLayer.h"
#include "stages/GroundGenerator.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"

namespace morvane {
namespace {

using Child = ParallaxLayer::ParallaxChild;
using Links = std::map<int, std::vector<LevelLoader::LinkableInfo>>;

// A stage laid as a run lays it: the back plane, the ground plane, the front plane.
struct LaidStage {
    // Plain pointers to layers placed in the scene; the tests stop using them once
    // scene->removeAllChildren() has run.
    ParallaxLayer* back = nullptr;
    ParallaxLayer* ground = nullptr;
    ParallaxLayer* front = nullptr;
    // Each entry with the sprites made for it, in laying order.
    std::vector<std::pair<ParallaxInfo, engine::RefVector<Child*>>> entries;
};

class StageLayersTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        StageLoader::getInstance()->loadStages();
        // The host's window: the reference layout at screen scale 1.
        scene = testsupport::runUiScene({"texture_misc.plist"}, 1024, 768);
        setRefSize(engine::Size(1024, 768));
    }
    void TearDown() override {
        // Read before the base class tears down. One log message with either text fails the test,
        // even if all its expectations about sprites held.
        EXPECT_EQ(log.count("no sprite frame"), 0u);
        EXPECT_EQ(log.count("ParallaxLayer"), 0u);
        UiTest::TearDown();
    }

    // The order matters: the stage's sheet is registered before sprites are made from its frames,
    // and each layer has its reference size and its place in the scene before it gets children.
    // The ground comes last, once the course for this stage is set.
    LaidStage lay(const std::string& stage, Links links) {
        const StageLoader* catalogue = StageLoader::getInstance();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_stage_" + stage.substr(5, 2) +
                                                                         ".plist");
        LaidStage laid;
        laid.back = ParallaxLayer::createWithGround(false, catalogue->getBackParallaxIndexRatioMapWithStage(stage));
        laid.front = ParallaxLayer::createWithGround(false, catalogue->getFrontParallaxIndexRatioMapWithStage(stage));
        laid.ground = ParallaxLayer::createWithGround(true, {{catalogue->getGroundParallaxIndexRatioWithStage(stage),
                                                              catalogue->getGroundParallaxRatioWithStage(stage)}});
        for (ParallaxLayer* layer : {laid.back, laid.ground, laid.front}) layer->setRefSize(getRefSize());
        scene->addChild(laid.back, 0);
        scene->addChild(laid.ground, 1);
        scene->addChild(laid.front, 2);
        std::vector<ParallaxInfo> all = catalogue->getBackParallaxInfoWithStage(stage);
        for (const ParallaxInfo& entry : catalogue->getFrontParallaxInfoWithStage(stage)) all.push_back(entry);
        for (const ParallaxInfo& entry : all) {
            // The layer field picks the plane, not the list the entry came from. This is how the
            // 30 back and 6 front entries of stage02 become 29 and 7.
            ParallaxLayer* layer = entry.layer == StageLoader::FRONT_PARALLAX ? laid.front : laid.back;
            laid.entries.emplace_back(entry, layer->addParallaxChild(entry));
        }
        // The course reads the distance through a callback, so a test can change it after laying
        // without setting the course again. The callback holds this fixture's pointer, and the
        // next lay() sets a new course over it.
        GroundGenerator::getInstance()->setCourse({stage, std::move(links), [this] { return distance; }});
        GroundGenerator::getInstance()->generateGroundOnLayer(laid.ground);
        return laid;
    }

    static bool placedByItsEffects(const ParallaxInfo& entry) {
        return std::any_of(entry.fxs.begin(), entry.fxs.end(), [](const exsp::FX& fx) {
            return fx.kind == exsp::SWAY || fx.kind == exsp::STRETCH_OVER_WINDOW;
        });
    }

    // Maps a piece id to the pieces that may follow it, with weights that add up to 1. On the
    // roofs, 0 leads either to 1, 3, 1, 3 and so on or to 2, 1000, 2, 1000 and so on, and the two
    // runs never meet. Elsewhere 0 leads to 1, which follows itself. Each target is also a key, so
    // a chain has no dead end.
    static Links linksOf(const std::string& stage) {
        if (stage == StageLoader::STAGE_02 || stage == StageLoader::STAGE_06) {
            return {{0, {{1, 0.5f}, {2, 0.5f}}}, {1, {{3, 1}}}, {2, {{1000, 1}}}, {3, {{1, 1}}}, {1000, {{2, 1}}}};
        }
        return {{0, {{1, 1}}}, {1, {{1, 1}}}};
    }

    // Every tiled row still covers the visible window without a hole, every sprite sits on whole
    // points, and the ground is one unbroken chain out to the terrain width.
    void expectSeamless(const LaidStage& laid, const std::string& where) const {
        const float W = GameLayer::ActionWindow().size.width;
        for (const auto& [entry, sprites] : laid.entries) {
            for (Child* sprite : sprites) {
                EXPECT_EQ(sprite->getPositionX(), std::trunc(sprite->getPositionX())) << where << " " << entry.frame;
                EXPECT_EQ(sprite->getPositionY(), std::trunc(sprite->getPositionY())) << where << " " << entry.frame;
            }
            if (!entry.repeat) continue;
            std::vector<engine::Rect> tiles;
            for (Child* sprite : sprites) tiles.push_back(Utilities::quickBoundingBox(sprite));
            std::sort(tiles.begin(), tiles.end(),
                      [](const engine::Rect& a, const engine::Rect& b) { return a.getMinX() < b.getMinX(); });
            // Sweeps from left to right, with covered as the right edge reached so far. Tiles at 0
            // to 600 and 600 to 1200 take it from 0 to 600 to 1200, which covers a window 1024
            // wide; a second tile starting at 601 would fail as a hole. The maximum is needed
            // because a tile may end before an overlapping one to its left does.
            float covered = tiles.front().getMinX();
            EXPECT_LE(covered, 0.0f) << where << " " << entry.frame;
            for (const engine::Rect& tile : tiles) {
                EXPECT_LE(tile.getMinX(), covered) << where << " " << entry.frame;
                covered = std::max(covered, tile.getMaxX());
            }
            EXPECT_GE(covered, W) << where << " " << entry.frame;
        }
        const std::vector<engine::Node*>& pieces = laid.ground->getChildren();
        // Protects the call to back() below. An ASSERT in a helper returns from the helper only,
        // so the calling test carries on.
        ASSERT_FALSE(pieces.empty()) << where;
        // Neighbours are compared in child order without sorting, so the ground layer must keep
        // its pieces from left to right. The edges must be equal, which rules out an overlap as
        // well as a gap.
        for (size_t i = 1; i < pieces.size(); ++i) {
            EXPECT_EQ(Utilities::quickBoundingBox(pieces[i]).getMinX(),
                      Utilities::quickBoundingBox(pieces[i - 1]).getMaxX())
                << where;
        }
        EXPECT_GE(Utilities::quickBoundingBox(pieces.back()).getMaxX(), GameLayer::TerrainWindow().size.width) << where;
    }

    engine::Scene* scene = nullptr;
    float distance = 0;
};

// Entries are counted here by the plane they land on, so stage02 and stage02_clouds each have one
// fewer on the back and one more on the front than their lists.
TEST_F(StageLayersTest, EveryStageLaysItsPlanesAndItsGround) {
    const struct {
        const char* stage;
        size_t backEntries, frontEntries;
        bool flying;
    } table[] = {
        {"stage01", 77, 13, false},      {"stage02", 29, 7, false},       {"stage03", 20, 5, false},
        {"stage04", 65, 5, false},       {"stage05", 78, 13, false},      {"stage06", 29, 6, false},
        {"stage07", 23, 5, false},       {"stage08", 83, 4, false},       {"stage01_clouds", 17, 2, true},
        {"stage02_clouds", 20, 3, true}, {"stage03_clouds", 19, 3, true}, {"stage04_clouds", 11, 1, true},
        {"stage05_clouds", 14, 1, true}, {"stage06_clouds", 17, 2, true}, {"stage07_clouds", 20, 2, true},
        {"stage08_clouds", 11, 1, true},
    };
    const float W = GameLayer::ActionWindow().size.width, H = GameLayer::ActionWindow().size.height;
    for (const auto& row : table) {
        const std::string stage = row.stage;
        const StageLoader* catalogue = StageLoader::getInstance();
        LaidStage laid = lay(stage, linksOf(stage));
        size_t onBack = 0, onFront = 0, sprites = 0;
        for (const auto& [entry, made] : laid.entries) {
            ASSERT_FALSE(made.empty()) << stage << " " << entry.frame;
            (entry.layer == StageLoader::FRONT_PARALLAX ? onFront : onBack) += 1;
            sprites += made.size();
            // Works both ways: a repeating entry must give at least two sprites, and any other
            // entry exactly one.
            EXPECT_EQ(made.size() > 1, entry.repeat) << stage << " " << entry.frame;
            for (Child* sprite : made) {
                EXPECT_EQ(sprite->getParent(), entry.layer == StageLoader::FRONT_PARALLAX ? laid.front : laid.back);
                EXPECT_EQ(sprite->getFXs(), entry.fxs) << stage << " " << entry.frame;
                EXPECT_EQ(sprite->getIndex(), entry.index);
                EXPECT_EQ(sprite->getLocalZOrder(), entry.z);
                EXPECT_EQ(sprite->canBeCulled(), entry.cullable);
            }
            // Not tiled: at its relative place (unless an effect places it: a sway moves its anchor
            // to the bottom, a stretch centres it), coming round after its factor of window widths.
            if (!entry.repeat) {
                if (!placedByItsEffects(entry)) {
                    // Relative places are scaled to the window and then cut to whole points: a y
                    // of 0.21 gives 161.28 and so 161.
                    EXPECT_EQ(made.front()->getPosition(),
                              engine::Vec2(std::trunc(entry.position.x * W), std::trunc(entry.position.y * 768)))
                        << stage << " " << entry.frame;
                }
                EXPECT_FLOAT_EQ(made.front()->getReallocationDistance(), entry.reallocationFactor * W);
            }
        }
        EXPECT_EQ(onBack, row.backEntries) << stage;
        EXPECT_EQ(onFront, row.frontEntries) << stage;
        // Equal sums mean that the two layers hold no children beyond the sprites recorded in
        // entries.
        EXPECT_EQ(laid.back->getChildrenCount() + laid.front->getChildrenCount(), sprites) << stage;
        expectSeamless(laid, stage);

        // The hero stands on the ground of a ground stage; a flying stage keeps its ground out of view.
        const Ground::HeightInfo underHero = laid.ground->getGroundHeightForX(0.2f * W);
        EXPECT_FALSE(underHero.noGround) << stage;
        if (row.flying) {
            EXPECT_LT(underHero.height, 0.0f) << stage;
        } else {
            EXPECT_GT(underHero.height, 0.0f) << stage;
            EXPECT_LT(underHero.height, 0.3f * H) << stage;
        }
        for (engine::Node* piece : laid.ground->getChildren()) {
            // A piece's name must be one of this stage's ground frames, so a piece that belongs to
            // another stage's course is caught.
            bool ofTheStage = false;
            for (const GroundInfo& info : catalogue->getGroundInfoWithStage(stage)) {
                ofTheStage = ofTheStage || info.frame == piece->getName();
            }
            EXPECT_TRUE(ofTheStage) << stage << " " << piece->getName();
        }
        scene->removeAllChildren();
    }
}

TEST_F(StageLayersTest, PlanesScrollInWholePointsOverSteppedFramesAndComeRound) {
    for (const std::string& stage : {StageLoader::STAGE_01, StageLoader::STAGE_06, StageLoader::STAGE_02_CLOUDS}) {
        LaidStage laid = lay(stage, linksOf(stage));
        const size_t backSprites = laid.back->getChildrenCount(), frontSprites = laid.front->getChildrenCount();
        distance = 1;
        // Each frame the world scrolls the back and front planes by its speed, and the fixed step the
        // ground: 300 m/s, 32 points a metre.
        const float perFrame = 300 * getPTMRatio() / 60;
        // The callback refers to laid, which lives for one turn of the loop, so it has to be
        // unscheduled before that turn ends.
        scene->schedule(
            [&laid, perFrame](float) {
                laid.back->updateWithTraslation({perFrame, 0});
                laid.front->updateWithTraslation({perFrame, 0});
                laid.ground->updateWithTraslation({perFrame, 0});
            },
            "SCROLL");
        testsupport::stepFrames(1200);
        scene->unschedule("SCROLL");
        expectSeamless(laid, stage);
        // Scenery is never made again, only moved ahead; the stage has kept every sprite.
        EXPECT_EQ(laid.back->getChildrenCount(), backSprites) << stage;
        EXPECT_EQ(laid.front->getChildrenCount(), frontSprites) << stage;
        // Entries at index 0 have a ratio of 0 and must not be renewed, however far the world
        // scrolls. Both totals must be above 0, or the test could pass without a sprite having
        // come round or a still one having been checked.
        int renewals = 0, stillSprites = 0;
        for (const auto& [entry, made] : laid.entries) {
            for (Child* sprite : made) {
                renewals += sprite->getRenewals();
                if (entry.index == 0) {
                    stillSprites += 1;
                    EXPECT_EQ(sprite->getRenewals(), 0) << stage << " " << entry.frame;
                }
            }
        }
        EXPECT_GT(renewals, 0) << stage;
        EXPECT_GT(stillSprites, 0) << stage;
        scene->removeAllChildren();
        distance = 0;
    }
}

TEST_F(StageLayersTest, ASnapshotShowsTheStageAndItsGround) {
    for (const std::string& stage : {StageLoader::STAGE_01, StageLoader::STAGE_06_CLOUDS}) {
        LaidStage laid = lay(stage, linksOf(stage));
        // A frame has to be drawn first: both the command list and the snapshot are taken from the
        // last one.
        testsupport::stepFrames(1);
        std::set<std::string> drawn;
        for (const engine::RenderCommand& command :
             engine::Director::getInstance()->getRenderer()->getFrameCommands()) {
            if (command.kind == engine::RenderCommandKind::Quad) drawn.insert(command.name);
        }
        const std::string number = stage.substr(5, 2);
        EXPECT_TRUE(drawn.count(laid.entries.front().first.frame)) << stage;
        // Cloud stages are excused, as their ground lies out of view.
        EXPECT_TRUE(drawn.count("stage" + number + "_layer11_01.png") || StageLoader::isCloudsStage(stage)) << stage;
        // Named after the stage, so the second picture does not overwrite the first.
        const std::string picture = testsupport::saveFolder() + "/" + stage + ".png";
        EXPECT_TRUE(engine::SceneSnapshot::writeLastFrame(picture)) << stage;
        EXPECT_GT(std::filesystem::file_size(picture), 0u) << stage;
        scene->removeAllChildren();
    }
}

}  // namespace
}  // namespace morvane
