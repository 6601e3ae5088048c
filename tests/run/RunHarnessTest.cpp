#include <gtest/gtest.h>

#include <algorithm>

#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/RunTrace.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestEnvironment.h"

using testsupport::RunHarness;
using testsupport::ScriptedTouch;

namespace {

// The golden trace of the empty level below: regenerate it on purpose when a rule of the run, the
// trace or the random streams changes.
constexpr const char* EMPTY_LEVEL_TRACE_HASH = "bd2c622bfc0f0414";

// 600 frames of an empty story level: the intro ends at frame 30, taps on both halves of the window
// and a swipe, and the run ends at frame 540.
uint64_t playEmptyLevel(std::vector<std::string>* trace = nullptr) {
    RunHarness harness;
    harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "1")});
    harness.chooseLevel("PRIMARY_MODE", "1", "1");
    morvane::GameScene* scene = harness.openRun();
    EXPECT_NE(scene, nullptr);
    morvane::GameState* state = scene ? scene->getGameState() : nullptr;
    harness.at(30, [state] { state->setState(morvane::RUNNING); });
    harness.at(540, [state] { state->setState(morvane::ENDING); });
    harness.addTouches({{100, ScriptedTouch::DOWN, 1, {800, 300}},
                        {104, ScriptedTouch::UP, 1, {800, 300}},
                        {200, ScriptedTouch::DOWN, 2, {200, 300}},
                        {203, ScriptedTouch::UP, 2, {200, 300}},
                        {300, ScriptedTouch::DOWN, 3, {500, 600}},
                        {301, ScriptedTouch::MOVE, 3, {500, 450}},
                        {302, ScriptedTouch::MOVE, 3, {500, 300}},
                        {303, ScriptedTouch::UP, 3, {500, 300}}});
    harness.run(600);
    EXPECT_EQ(harness.deliveredTouches().size(), 8u);
    if (trace) *trace = harness.trace();
    return harness.traceHash();
}

TEST(RunHarnessTest, AnEmptyLevelGivesTheSameTraceTwiceAndInEveryProcess) {
    std::vector<std::string> trace;
    const uint64_t first = playEmptyLevel(&trace);
    testsupport::restartProcess();
    const uint64_t second = playEmptyLevel();
    EXPECT_EQ(first, second);
    EXPECT_EQ(RunHarness::hashText(first), EMPTY_LEVEL_TRACE_HASH);
    ASSERT_EQ(trace.size(), 600u);
    EXPECT_EQ(trace.front(),
              "0 step 1 phase 0 speed 0.000 distance 0.000 points 0 coins 0 gems 0 combo 0 life 0 hero - entities 0");
    EXPECT_EQ(trace[35],
              "35 step 36 phase 2 speed 300.000 distance 30.000 points 0 coins 0 gems 0 combo 0 life 0 hero - "
              "entities 0");
    EXPECT_EQ(trace.back(),
              "599 step 600 phase 3 speed 0.000 distance 2697.500 points 0 coins 0 gems 0 combo 0 life 0 hero - "
              "entities 0");
}

TEST(RunHarnessTest, TheRunIsRecorded) {
    RunHarness harness;
    harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "1")});
    harness.chooseLevel("PRIMARY_MODE", "1", "1");
    morvane::GameScene* scene = harness.openRun();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(morvane::GameScene::searchGameScene(), scene);
    ASSERT_NE(scene->getGameState(), nullptr);
    EXPECT_EQ(scene->getGameState()->getWorld(), "1");
    scene->getGameState()->setState(morvane::RUNNING);
    harness.run(60);
    EXPECT_EQ(scene->getStepCount(), 60u);
    EXPECT_EQ(harness.dailyMissions().total(morvane::DailyMission::METERS), 300);
    const std::vector<std::string> calls = harness.bridgeCalls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "generate_uuid()"), calls.end());
    // Paused and finished runs do not step.
    scene->getGameState()->setState(morvane::PAUSED);
    harness.run(10);
    EXPECT_EQ(scene->getStepCount(), 60u);
}

}  // namespace

namespace {

TEST(RunTraceTest, EveryEntityIsWrittenWithItsPositionPointsAndFlags) {
    RunHarness harness;
    harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "1")});
    harness.chooseLevel("PRIMARY_MODE", "1", "1");
    morvane::GameScene* scene = harness.openRun();
    harness.run(1);
    morvane::ActionEntityLayer* layer = morvane::ActionEntityLayer::create();
    scene->getGameState()->setEntityLayer(layer);
    morvane::ActionEntity* enemy = morvane::ActionEntity::createWithType(16);
    morvane::ActionEntity* hero = morvane::ActionEntity::createWithType(1);
    layer->addEntity(enemy, 0, -1);
    layer->addEntity(hero, 1, -1);
    hero->setPosition(204.8f, 96.0f);
    enemy->setPosition(-12.3456f, 0.0f);
    enemy->setHasEnteredAliveWindow(true);
    enemy->setIsInvulnerable(true);
    std::string line;
    for (const std::string& word : morvane::RunTrace::stepWords(*scene, 7)) line += (line.empty() ? "" : " ") + word;
    EXPECT_EQ(line,
              "step 7 phase 0 speed 0.000 distance 0.000 points 0 coins 0 gems 0 combo 0 life 0 hero 1 -1 204.800 "
              "96.000 entities 2 1 204.800 96.000 1 -ac--s- 16 -12.346 0.000 1 eaci-s-");
    EXPECT_EQ(morvane::RunTrace::fixed(-0.0004), "-0.000");
}

}  // namespace
