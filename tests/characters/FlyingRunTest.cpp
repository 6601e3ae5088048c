#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "characters/CharacterStateFlying.h"
#include "data/PlayerData.h"
#include "engine/scene/Director.h"
#include "host/TraceWriter.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/GameMission.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/WorldState.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

constexpr int SHURIKEN = 12;

// The golden trace of the flying level below: regenerate it on purpose when a rule of flight, the
// run, the trace or the random streams changes.
constexpr const char* FLYING_RUN_TRACE_HASH = "f925ad506c4a1010";

// A flying level whose mission is to catch two birds, with birdos on the way.
engine::ValueMap flyingLevel() {
    engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "2");
    level["flying"] = true;
    testsupport::setMission(level, "COLLECT", 2);
    testsupport::setMaximum(level, "collectibles", "BIRD", 2);
    testsupport::setMaximum(level, "enemies", "BIRDO", 2);
    for (const char* after : {"START", "BIRD"})
        testsupport::setChain(level, "collectibles", after, {{"BIRD", 1.0, 40.0}});
    for (const char* after : {"START", "BIRDO"}) testsupport::setChain(level, "enemies", after, {{"BIRDO", 1.0, 30.0}});
    return level;
}

// Taps close the mission card; then a swipe every 1.5 s on the right half (up, up, down, down,
// down, up) and a finger held on the left half for 0.75 s after each.
std::string flyingScript() {
    std::ostringstream script;
    for (int frame = 60; frame < 200; frame += 8) script << frame << " tap 800 400\n";
    const bool up[] = {true, true, false, false, false, true};
    for (int k = 0; k < 12; ++k) {
        const int frame = 240 + 90 * k;
        const int from = up[k % 6] ? 300 : 500;
        script << frame << " swipe 800 " << from << " 800 " << 800 - from << " 3\n";
        script << frame + 30 << " down 7 300 300\n" << frame + 75 << " up 7 300 300\n";
    }
    return script.str();
}

struct FlyingRun {
    uint64_t hash = 0;
    std::vector<std::string> steps;
    std::set<int> lanes;
    float farthest = 0.0f;
    size_t shurikens = 0;
    size_t kills = 0;
    int caught = 0;
    bool won = false;
    std::set<int> phases;
};

FlyingRun playFlyingRun() {
    FlyingRun run;
    testsupport::RunHarness harness;
    harness.loadLevels({flyingLevel()});
    WorldState::getInstance()->erase();
    harness.chooseLevel("PRIMARY_MODE", "1", "2");
    PlayerData::getInstance()->load();
    std::string error;
    EXPECT_TRUE(harness.useScript(flyingScript(), error)) << error;
    harness.openRun();
    for (int frame = 0; frame < 1950; ++frame) {
        harness.run(1);
        GameScene* scene = GameScene::searchGameScene();
        ActionLayer* layer = scene ? scene->getActionLayer() : nullptr;
        if (!layer) continue;
        run.phases.insert(scene->getGameState()->getPhase());
        const Character* hero = layer->getCharacter();
        if (const auto* flight = dynamic_cast<const CharacterStateFlying*>(hero->getCurrentState())) {
            run.lanes.insert(flight->lane);
            run.farthest = std::max(run.farthest, hero->getPositionX());
        }
        run.shurikens = std::max(run.shurikens, layer->getEntityLayer()->getAllEntitiesWithType(SHURIKEN).size());
        run.kills = scene->getGameState()->getKills().size();
        run.caught = scene->getGameState()->getMission()->count;
        run.won = scene->getGameState()->getMission()->completed;
    }
    run.steps = harness.stepLines();
    run.hash = harness.traceHash();
    return run;
}

// The flying level by script: the bird flies in and morphs, changes lanes by swipes over all four
// (never beyond), is carried forward to 90 % of the width by a held finger, kills birdos with its own
// shurikens and catches the two birds; its victory lands and the results follow. The same script
// gives the same trace twice and in every process.
TEST(FlyingRunTest, TheBirdsAreCaughtByScriptWithTheSameTraceTwiceAndInEveryProcess) {
    const FlyingRun run = playFlyingRun();
    EXPECT_EQ(run.lanes, (std::set<int>{0, 1, 2, 3}));
    EXPECT_NEAR(run.farthest, 0.9f * engine::Director::getInstance()->getWinSize().width, 0.5f);
    EXPECT_GT(run.shurikens, 0u);
    EXPECT_GT(run.kills, 0u);
    EXPECT_EQ(run.caught, 2);
    EXPECT_TRUE(run.won);
    for (int phase : {RUNNING, ENDING, PAUSED}) EXPECT_EQ(run.phases.count(phase), 1u) << phase;

    EXPECT_EQ(playFlyingRun().hash, run.hash);
    testsupport::restartProcess();
    EXPECT_EQ(playFlyingRun().steps, run.steps);
    EXPECT_EQ(host::TraceWriter::hashText(run.hash), FLYING_RUN_TRACE_HASH);
}

}  // namespace
}  // namespace morvane
