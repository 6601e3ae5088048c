/*
 * Plays runs frame by frame through a test harness and checks what they leave behind: trace lines
 * and their hash, step counts, daily totals, the ambient speed and the engine's time scale. A test
 * that plays a run loads its level, chooses it, hands over a touch script if it has one, opens the
 * run and then advances frames. Harnesses are local to a test, but the director and the
 * autorelease pool are shared by the process, so tests that check what a closed run leaves behind
 * clear the pool first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/SceneManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "host/TraceWriter.h"
#include "menus/MenuScene.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/RunTrace.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestEnvironment.h"
#include "ui/RunSpeed.h"

using testsupport::RunHarness;

namespace {

// The golden trace of the empty level below: regenerate it on purpose when a rule of the run, the
// trace or the random streams changes.
constexpr const char* EMPTY_LEVEL_TRACE_HASH = "458cb0313314d6e3";

// Taps on both halves of the window, a hold and a swipe down.
constexpr const char* EMPTY_LEVEL_SCRIPT =
    "# the empty level's touches\n"
    "100 tap 800 300\n"
    "200 down 2 200 300\n"
    "203 up 2 200 300\n"
    "300 swipe 500 600 500 300 3\n"
    "400 down 4 900 100\n"
    "430 up 4 900 100\n";

// 600 frames of an empty story level without dialogues: the intro is cut short at frame 30 and the
// run ends at frame 540, which starts the defeat sequence.
uint64_t playEmptyLevel(std::vector<std::string>* trace = nullptr) {
    RunHarness harness;
    harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "2")});
    harness.chooseLevel("PRIMARY_MODE", "1", "2");
    std::string error;
    EXPECT_TRUE(harness.useScript(EMPTY_LEVEL_SCRIPT, error)) << error;
    morvane::GameScene* scene = harness.openRun();
    // GoogleTest's fatal assertions need a function returning void; this one returns the hash, so
    // a failure is recorded and play goes on.
    EXPECT_NE(scene, nullptr);
    morvane::GameState* state = scene ? scene->getGameState() : nullptr;
    // Both callbacks keep a bare pointer to the state, so the scene has to stay open until frame
    // 540 has been played.
    harness.at(30, [state] { state->setState(morvane::RUNNING); });
    harness.at(540, [state] { state->setState(morvane::ENDING); });
    harness.run(600);
    // More than the script's six commands: 11 fits a tap counted as down and up (2), the swipe as
    // down, three moves and up (5), and four single events.
    EXPECT_EQ(harness.scriptStepsPlayed(), 11u);
    if (trace) *trace = harness.stepLines();
    return harness.traceHash();
}

// Comparing the two plays catches state carried from one to the next; comparing with the stored
// hash catches a change that alters both plays alike.
TEST(RunHarnessTest, AnEmptyLevelGivesTheSameTraceTwiceAndInEveryProcess) {
    std::vector<std::string> trace;
    const uint64_t first = playEmptyLevel(&trace);
    testsupport::restartProcess();
    const uint64_t second = playEmptyLevel();
    EXPECT_EQ(first, second);
    EXPECT_EQ(host::TraceWriter::hashText(first), EMPTY_LEVEL_TRACE_HASH);
    // Fatal, because the lines below index into the trace. There is one line per frame, frames
    // counting from 0 and steps from 1.
    ASSERT_EQ(trace.size(), 600u);
    EXPECT_EQ(trace.front(),
              "0 step 1 phase 0 speed 0.000 distance 0.000 points 0 coins 0 gems 0 combo 0 life 0 hero 1 0 204.800 "
              "43.400 entities 1 1 204.800 43.400 0 -ac--s-");
    // Six steps have run since the intro was cut at frame 30: at speed 300 and 60 steps a second,
    // 6 * 5 = 30.000.
    EXPECT_EQ(trace[35],
              "35 step 36 phase 2 speed 300.000 distance 30.000 points 0 coins 0 gems 0 combo 0 life 0 hero 1 0 "
              "204.800 43.400 entities 1 1 204.800 43.400 0 -ac--s-");
    EXPECT_EQ(trace.back(),
              "599 step 600 phase 3 speed 0.000 distance 667.500 points 0 coins 0 gems 0 combo 0 life 0 hero 1 0 "
              "204.800 43.400 entities 1 1 204.800 43.400 0 -ac--s-");
}

// The first line is well formed, so one bad line is enough to refuse the whole script.
TEST(RunHarnessTest, ABadScriptIsRefusedWithItsLine) {
    RunHarness harness;
    std::string error;
    EXPECT_FALSE(harness.useScript("10 tap 100 100\n20 hop 3\n", error));
    EXPECT_NE(error.find("2"), std::string::npos) << error;
}

// With steps of 1/60 s, 0.04 s makes two whole steps and a remainder of about 0.007 s, which is
// stepped at once: 3. Likewise 1/120 s is all remainder and still counts as one step.
TEST(RunHarnessTest, ALongFrameIsSteppedInWholeStepsAndOneRemainder) {
    RunHarness harness;
    harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "1")});
    harness.chooseLevel("PRIMARY_MODE", "1", "1");
    morvane::GameScene* scene = harness.openRun();
    harness.run(1);
    ASSERT_NE(scene->getGameState(), nullptr);
    const struct {
        float frame;
        uint64_t steps;
    } cases[] = {{1.0f / 120.0f, 1}, {1.0f / 60.0f, 1}, {1.0f / 30.0f, 2}, {0.04f, 3}};
    for (const auto& c : cases) {
        // The scene goes on counting from case to case, so the difference is what is compared.
        const uint64_t before = scene->getStepCount();
        scene->runFixedSteps(c.frame);
        EXPECT_EQ(scene->getStepCount() - before, c.steps) << c.frame;
    }
}

TEST(RunHarnessTest, TheRunIsRecorded) {
    RunHarness harness;
    harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "2")});
    harness.chooseLevel("PRIMARY_MODE", "1", "2");
    // Taps close the mission card.
    std::string error;
    ASSERT_TRUE(harness.useScript("60 tap 800 400\n90 tap 800 400\n120 tap 800 400\n", error)) << error;
    morvane::GameScene* scene = harness.openRun();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(morvane::GameScene::searchGameScene(), scene);
    ASSERT_NE(scene->getGameState(), nullptr);
    EXPECT_EQ(scene->getGameState()->getWorld(), "1");
    // The intro runs its course first.
    for (int frame = 0; frame < 300 && scene->getGameState()->getPhase() != morvane::RUNNING; ++frame) harness.run(1);
    // The loop above also ends after 300 frames without reaching the phase; this tells the two
    // apart.
    ASSERT_EQ(scene->getGameState()->getPhase(), morvane::RUNNING);
    const uint64_t steps = scene->getStepCount();
    const int meters = harness.dailyMissions().total(morvane::DailyMission::METERS);
    // One step per frame, and a second at speed 300 adds 300 metres. Both counters were read after
    // the intro, so its frames do not count.
    harness.run(60);
    EXPECT_EQ(scene->getStepCount(), steps + 60u);
    EXPECT_EQ(harness.dailyMissions().total(morvane::DailyMission::METERS) - meters, 300);
    const std::vector<std::string> calls = harness.bridgeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "generate_uuid()"), calls.end());
    // Paused and finished runs do not step.
    scene->getGameState()->setState(morvane::PAUSED);
    harness.run(10);
    EXPECT_EQ(scene->getStepCount(), steps + 60u);
}

TEST(RunHarnessTest, TheAmbientEffectsFlowWithTheOpenRunsSpeed) {
    RunHarness harness;
    harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "1")});
    harness.chooseLevel("PRIMARY_MODE", "1", "1");
    morvane::GameScene* scene = harness.openRun();
    harness.run(1);
    ASSERT_EQ(morvane::GameScene::searchGameScene(), scene);
    // No frame is run before the check: the new speed must be visible at once.
    scene->getGameState()->setSpeed(120.0f);
    EXPECT_EQ(morvane::RunSpeed::current(), 120.0f);

    morvane::SceneManager::loadNextScene(morvane::MenuScene::create(), morvane::SceneManager::IMMEDIATE);
    // The old scene must be gone before the speed is read, hence a frame for the change and then
    // the pool's release. The scene pointer is not used again.
    harness.run(1);
    engine::AutoreleasePool::getInstance()->clear();
    ASSERT_EQ(morvane::GameScene::searchGameScene(), nullptr);
    EXPECT_EQ(morvane::RunSpeed::current(), 0.0f) << "a closed run leaves the effects standing still";
}

// A run left in the middle of a slowed warp (quitting from the pause screen during a warp hit) does
// not leave the next screen slowed.
TEST(RunHarnessTest, ARunLeftDuringAWarpLeavesTheEngineAtFullSpeed) {
    {
        RunHarness harness;
        harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "1")});
        harness.chooseLevel("PRIMARY_MODE", "1", "1");
        morvane::GameScene* scene = harness.openRun();
        harness.run(1);
        scene->setWarpTime(1.5f, 0.01f, true, nullptr);
        harness.run(2);
        // Proves the warp is still on when the closing brace destroys the harness; otherwise the
        // check after it would pass without testing anything.
        ASSERT_EQ(engine::Director::getInstance()->getTimeScale(), 0.01f);
    }
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(engine::Director::getInstance()->getTimeScale(), 1.0f);
}

}  // namespace

namespace {

TEST(RunTraceTest, EveryEntityIsWrittenWithItsPositionPointsAndFlags) {
    RunHarness harness;
    harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "1")});
    harness.chooseLevel("PRIMARY_MODE", "1", "1");
    morvane::GameScene* scene = harness.openRun();
    harness.run(1);
    ASSERT_EQ(harness.trace().front(), "0 scene GameScene");
    morvane::ActionEntityLayer* layer = morvane::ActionEntityLayer::create();
    // A fresh layer leaves just the two entities added below in the written line.
    scene->getGameState()->setEntityLayer(layer);
    morvane::ActionEntity* enemy = morvane::ActionEntity::createWithType(16);
    morvane::ActionEntity* hero = morvane::ActionEntity::createWithType(1);
    layer->addEntity(enemy, 0, -1);
    layer->addEntity(hero, 1, -1);
    hero->setPosition(204.8f, 96.0f);
    enemy->setPosition(-12.3456f, 0.0f);
    // This call and the next account for the enemy's e and i flags, the two letters that differ
    // from the hero's -ac--s-.
    enemy->setHasEnteredAliveWindow(true);
    enemy->setIsInvulnerable(true);
    // The hero has no saved model here, so no hit points; its machine has not started.
    std::string line;
    // The 7 passed in comes out as the first word. After the entity count come type, x, y, points
    // and flags for each entity, the hero first although it was added second.
    for (const std::string& word : morvane::RunTrace::stepWords(*scene, 7)) line += (line.empty() ? "" : " ") + word;
    EXPECT_EQ(line,
              "7 phase 0 speed 0.000 distance 0.000 points 0 coins 0 gems 0 combo 0 life 0 hero 1 -1 204.800 "
              "96.000 entities 2 1 204.800 96.000 0 -ac--s- 16 -12.346 0.000 5 eaci-s-");
    // Rounding to three decimals keeps the minus sign, so a tiny negative value is written
    // differently from zero and would change a trace's hash.
    EXPECT_EQ(morvane::RunTrace::fixed(-0.0004), "-0.000");
}

}  // namespace
