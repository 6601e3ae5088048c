/*
 * Plays runs without a screen by feeding GameState fixed time steps and single events, then checks
 * its numbers and the callbacks it sends. A test edits a level map, start makes it the chosen
 * level and creates a state observed by the slot recorder, and the test then sets a phase, steps
 * time or reports kills and pickups. Edits to the map must come before start, because the new
 * state takes its missions and limits from the chosen level. Distance grows only after the phase
 * is set to RUNNING.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/NavigationManager.h"
#include "enemies/EnemyBoss.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/Collected.h"
#include "run/Destroyed.h"
#include "run/GameEvent.h"
#include "run/GameState.h"
#include "run/Kill.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunRecorders.h"
#include "tests/support/TestEnvironment.h"

using morvane::ActionEntity;
using morvane::AEClassification;
using morvane::DailyMission;
using morvane::GameMission;
using morvane::GameState;
using morvane::GameStateObserver;
using morvane::MiniMission;
using testsupport::ChainLink;

namespace {

// One frame at 60 per second, so 60 steps make one second of running and, at a speed of 300, one
// step covers 5 units.
constexpr float STEP = 1.0f / 60.0f;

class GameStateTest : public ::testing::Test {
protected:
    // The run state of `level`, chosen as the only level of the catalogue.
    GameState* start(const engine::ValueMap& level) {
        testsupport::chooseLevel({level}, 0);
        // The RefPtr keeps the state alive between calls. A second start in the same test replaces
        // it, and the returned raw pointer owns nothing.
        state = GameState::create();
        // The false makes the recorder a full observer whose slots are called; with true it could
        // only read the state.
        state->addObserver(&slots, false);
        return state.get();
    }
    static engine::ValueMap story() { return testsupport::runLevel("PRIMARY_MODE", "1", "1"); }
    void steps(int count) {
        for (int i = 0; i < count; ++i) state->update(STEP);
    }

    engine::RefPtr<GameState> state;
    // Members are destroyed in reverse order, so the recorder goes before the RefPtr to the state
    // it observes.
    testsupport::SlotRecorder slots;
};

TEST_F(GameStateTest, StartsFromTheChosenLevel) {
    engine::ValueMap level = story();
    testsupport::setMission(level, "SURVIVE", 40);
    testsupport::addMiniMission(level, "DO_JUMPS", 2);
    testsupport::addMiniMission(level, "RECEIVED_HITS", 3);
    start(level);
    EXPECT_EQ(state->getWorld(), "1");
    EXPECT_EQ(state->getLevel(), "1");
    EXPECT_EQ(state->getStage(), "stage01");
    EXPECT_EQ(state->getMission()->type, GameMission::SURVIVE);
    EXPECT_EQ(state->getMission()->target, 40);
    ASSERT_EQ(state->getMiniMissions().size(), 2u);
    EXPECT_EQ(state->getMiniMissions()[1]->type, MiniMission::RECEIVED_HITS);
    EXPECT_EQ(state->getPhase(), morvane::BEFORE_START);
    EXPECT_EQ(state->getGravity(), engine::Vec2(0.0f, -125.0f * 32.0f));
    // The rank index starts at 3 and drops by one for each side objective achieved, so lower is
    // better.
    EXPECT_EQ(state->getRankIndex(), 3);
    EXPECT_EQ(state->getRivalAppearances(), 2);
    EXPECT_FALSE(state->isBossLevel());
    EXPECT_EQ(state->getNextSpawnDistance(AEClassification::ENEMY), 500.0f);
    EXPECT_EQ(state->getNextSpawnDistance(AEClassification::COLLECTIBLE), 1250.0f);
    EXPECT_EQ(state->getNextSpawnDistance(AEClassification::OBSTACLE), 750.0f);
    EXPECT_EQ(state->getNextSpawnDistance(AEClassification::OTHER), 1000.0f);
    EXPECT_EQ(slots.getGameState(), state.get());
}

TEST_F(GameStateTest, TutorialTargetsThreeAndTournamentsHaveRivalsButNoSideObjectives) {
    engine::ValueMap tutorial = testsupport::runLevel("TUTORIAL_MODE", "1", "1");
    // The 9 has no effect: a tutorial run targets 3 whatever the level says.
    testsupport::setMission(tutorial, "TUTORIAL", 9);
    start(tutorial);
    EXPECT_EQ(state->getMission()->target, 3);
    engine::ValueMap tournament = testsupport::runLevel("TOURNAMENT_MODE", "medium", "1");
    // Added so that the empty list below shows the objective being dropped, not merely absent.
    testsupport::addMiniMission(tournament, "DO_JUMPS", 2);
    start(tournament);
    EXPECT_TRUE(state->getMiniMissions().empty());
    EXPECT_EQ(state->getRivalAppearances(), 0);
}

TEST_F(GameStateTest, ABossInTheEnemyLimitsMakesABossLevel) {
    engine::ValueMap level = story();
    level["stage"] = "DESERT";
    testsupport::setMaximum(level, "enemies", "SWORDMAN", 2);
    testsupport::setMaximum(level, "enemies", "BOSS", 1);
    start(level);
    EXPECT_TRUE(state->isBossLevel());
    EXPECT_EQ(state->getBossType(), 31);
    // The BOSS entry is still there but allows none, so the maximum decides and not the presence
    // of the key. The second start is needed because the running state has already read its
    // limits.
    testsupport::setMaximum(level, "enemies", "BOSS", 0);
    start(level);
    EXPECT_FALSE(state->isBossLevel());
}

TEST_F(GameStateTest, RunningMovesAtFullSpeedAndEndingBrakesToAStop) {
    start(story());
    // Before the run starts, steps neither move the hero nor call a slot.
    steps(10);
    EXPECT_EQ(state->getDistance(), 0.0f);
    EXPECT_TRUE(slots.calls.empty());
    state->setState(morvane::RUNNING);
    steps(60);
    EXPECT_EQ(state->getSpeed(), 300.0f);
    EXPECT_NEAR(state->getDistance(), 300.0f, 0.01f);
    EXPECT_NEAR(state->getRunTime(), 1.0f, 1.0e-5f);
    // Both slots are called on every running step, even while the speed stays at 300.
    EXPECT_EQ(slots.of(GameStateObserver::SPEED).size(), 60u);
    EXPECT_EQ(slots.of(GameStateObserver::DISTANCE).size(), 60u);
    // Running out of stamina halves the speed from the next step on, from 300 to 150.
    state->characterOutOfStamina(true);
    steps(1);
    EXPECT_EQ(state->getSpeed(), 150.0f);
    EXPECT_EQ(state->getStepDistance(), 150.0f * STEP);
    state->characterOutOfStamina(false);
    steps(1);
    state->setState(morvane::ENDING);
    // Repeats the braking with the same float arithmetic, 300 x STEP or about 5 off per step.
    // Rounding in STEP may shift the stop by one step, so the exact count is computed here and
    // only compared loosely with 60.
    float speed = 300.0f;
    int stepsToStop = 0;
    while (speed > 0.0f) {
        speed = std::max(speed - 300.0f * STEP, 0.0f);
        ++stepsToStop;
    }
    EXPECT_NEAR(stepsToStop, 60, 1);
    // One step short of the stop the speed must still be above 0, which pins the stop to the exact
    // step.
    steps(stepsToStop - 1);
    EXPECT_GT(state->getSpeed(), 0.0f);
    steps(1);
    EXPECT_EQ(state->getSpeed(), 0.0f);
    const float stopped = state->getDistance();
    steps(30);
    // Each entry is the slot number, the old value and the new one. The second entry, "0 1 1", is
    // the repeated INTRO. Life is set to 5 and stamina to 2.5 while their maxima are still 0, and
    // both pass unclamped.
    EXPECT_EQ(state->getSpeed(), 0.0f);
    EXPECT_EQ(state->getDistance(), stopped);
    state->setState(morvane::PAUSED);
    const float runTime = state->getRunTime();
    steps(30);
    EXPECT_EQ(state->getRunTime(), runTime);
}

TEST_F(GameStateTest, EverySetterCallsItsSlotEvenWithoutAChange) {
    start(story());
    state->setState(morvane::INTRO);
    state->setState(morvane::INTRO);
    state->setLife(5);
    state->setMaxLife(9);
    state->setStamina(2.5f);
    state->setMaxStamina(4);
    state->addPoints(3);
    state->addMainCurrency(10);
    state->addHardCurrency(1);
    state->boostCombo();
    EXPECT_EQ(slots.calls, (std::vector<std::string>{"0 0 1", "0 1 1", "10 0 5", "11 0 9", "12 0.000000 2.500000",
                                                     "13 0 4", "7 0 3", "8 0 10", "9 0 1", "15 0 1"}));
}

TEST_F(GameStateTest, ObserversAreToldInOrderAndAttachedOnesOnlyRead) {
    start(story());
    testsupport::SlotRecorder second;
    testsupport::SlotRecorder attached;
    state->addObserver(&second, false);
    state->addObserver(&attached, true);
    std::vector<std::string> order;
    // The two callbacks write to one shared list, so their order shows who is told first: the
    // observer that was added first.
    slots.setSlot(GameStateObserver::COMBO, GameStateObserver::IntChange([&](int, int) { order.push_back("a"); }));
    second.setSlot(GameStateObserver::COMBO, GameStateObserver::IntChange([&](int, int) { order.push_back("b"); }));
    state->setCombo(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(attached.calls.empty());
    EXPECT_EQ(attached.getGameState(), state.get());
    // Adding an observer again does not register it twice: after a single removal it is gone, and
    // the next combo change adds just one entry, from the first recorder.
    state->addObserver(&second, false);
    state->removeObserver(&second);
    state->setCombo(2);
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(second.getGameState(), nullptr);
    testsupport::LogCapture log;
    // The speed slot takes floats. A callback of the wrong kind is refused with false and a log
    // line.
    EXPECT_FALSE(slots.setSlot(GameStateObserver::SPEED, GameStateObserver::IntChange([](int, int) {})));
    EXPECT_EQ(log.count("slot 1 takes no integer callback"), 1u);
    // Observers outlive the run state safely.
    state = nullptr;
    // Setting the pointer to null drops only the fixture's reference. The pool still holds the one
    // from create, and once it is cleared the state is destroyed and its observers' pointers
    // become null.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(slots.getGameState(), nullptr);
    EXPECT_EQ(attached.getGameState(), nullptr);
}

TEST_F(GameStateTest, TheComboEndsOnTheFirstStepMoreThanTheTimeoutAfterTheLastHit) {
    engine::ValueMap level = story();
    testsupport::addMiniMission(level, "PERFORM_COMBO", 5);
    start(level);
    state->setState(morvane::RUNNING);
    for (int i = 0; i < 5; ++i) state->boostCombo();
    float sinceHit = 0.0f;
    int expectedStep = 0;
    // Adds up STEP as floats, as the state does, to find the first step strictly beyond 1.2
    // seconds. Working it out as 1.2 x 60 = 72 could miss by one because of rounding.
    while (!(sinceHit > 1.2f)) {
        sinceHit += STEP;
        ++expectedStep;
    }
    // A hit just before the timeout starts it again.
    steps(expectedStep - 1);
    EXPECT_EQ(state->getCombo(), 5);
    state->boostCombo();
    steps(expectedStep - 1);
    EXPECT_EQ(state->getCombo(), 6);
    // The combo has already passed the 5 asked for, but the objective is settled only when the
    // combo ends, so it is still running here.
    EXPECT_EQ(state->getMiniMissions()[0]->state, MiniMission::RUNNING);
    steps(1);
    EXPECT_EQ(state->getCombo(), 0);
    EXPECT_EQ(state->getMiniMissions()[0]->state, MiniMission::SUCCEEDED);
    EXPECT_EQ(state->getRankIndex(), 2);
}

TEST_F(GameStateTest, SurvivalIsCountedOnlyWhileTheHeroHasLife) {
    engine::ValueMap level = story();
    testsupport::setMission(level, "SURVIVE", 2);
    start(level);
    state->setState(morvane::RUNNING);
    // Three seconds pass with life at 0, and none of them is counted yet.
    steps(180);
    EXPECT_EQ(state->getMission()->count, 0);
    state->setLife(10);
    steps(1);
    // The count follows the run time and not the time with life, so a single step takes it from 0
    // to 3. It jumps past the target of 2, and the mission slot is still called only once.
    EXPECT_EQ(state->getMission()->count, 3);
    EXPECT_TRUE(state->getMission()->completed);
    EXPECT_EQ(slots.of(GameStateObserver::MISSION).size(), 1u);
}

TEST_F(GameStateTest, DistanceReachesTheDailyMissionsInWholeMetres) {
    testsupport::DailyMissionRecorder daily;
    start(story());
    state->setState(morvane::RUNNING);
    steps(120);
    const int sent = daily.total(DailyMission::METERS);
    // Only whole metres are sent, and their sum must match the distance rounded down: nothing lost
    // and nothing sent twice.
    EXPECT_EQ(sent, static_cast<int>(std::floor(state->getDistance())));
    // A step of a slowed warp runs a twentieth of a metre: twenty of them make one metre.
    daily.events.clear();
    for (int i = 0; i < 40; ++i) state->update(STEP * 0.01f);
    // Forty steps of 0.05 make 2 metres. Cutting each step to a whole number would send 0, so the
    // fraction has to be carried from step to step.
    EXPECT_EQ(daily.total(DailyMission::METERS), 2);
}

TEST_F(GameStateTest, RecordsReachTheMissionTheSideObjectivesAndTheDailyMissions) {
    engine::ValueMap level = story();
    testsupport::setMission(level, "KILL_ENEMIES", 2);
    testsupport::addMiniMission(level, "KILL_SAMURAIS", 1);
    testsupport::addMiniMission(level, "COLLECT_COINS", 6);
    testsupport::addMiniMission(level, "LIMITED_POISON_VESSEL", 1);
    start(level);
    testsupport::DailyMissionRecorder daily;
    // One kill serves three counters: the mission, the samurai objective and, because of the true,
    // the daily mission for kills in the air. That objective takes the rank from 3 to 2.
    state->addKill(morvane::Kill::create(16, {1.0f, 2.0f}, true));
    EXPECT_EQ(state->getRankIndex(), 2);
    EXPECT_FALSE(state->isMainCurrencyMultiplierActive());
    // Coins count by amount, so 5 and 1 together reach the 6 asked for. The rank falls to 1, which
    // switches on the main currency multiplier but not yet the hard one.
    state->addCollected(morvane::Collected::create(46, {}, 5));
    state->addCollected(morvane::Collected::create(46, {}, 1));
    EXPECT_EQ(state->getRankIndex(), 1);
    EXPECT_TRUE(state->isMainCurrencyMultiplierActive());
    EXPECT_FALSE(state->isHardCurrencyMultiplierActive());
    // These two have an amount of 0 and still count as one each for the daily missions, unlike
    // coins.
    state->addCollected(morvane::Collected::create(48, {}, 0));
    state->addCollected(morvane::Collected::create(50, {}, 0));
    state->addDestroyed(morvane::Destroyed::create(63, {}));
    state->addKill(morvane::Kill::create(21, {}, false));
    EXPECT_TRUE(state->getMission()->completed);
    // The limit on vessels is the objective still open at rank 1. It is a ceiling rather than a
    // goal, so it is credited when victory is announced; rank 0 then turns on the hard currency
    // multiplier.
    state->notifyVictoryMiniEvent();
    EXPECT_EQ(state->getRankIndex(), 0);
    EXPECT_TRUE(state->isHardCurrencyMultiplierActive());
    EXPECT_EQ(state->getMainCurrencyMultiplier(), 2);
    EXPECT_EQ(state->getHardCurrencyMultiplier(), 2);
    EXPECT_EQ(daily.events, (std::vector<std::pair<int, int>>{{DailyMission::KILL_ENEMIES_JUMPING, 1},
                                                              {DailyMission::GET_COINS, 5},
                                                              {DailyMission::GET_COINS, 1},
                                                              {DailyMission::GET_SUSHIES, 1},
                                                              {DailyMission::GET_BIRDS, 1},
                                                              {DailyMission::DESTROY_VESSELS, 1},
                                                              {DailyMission::KILL_ENEMIES, 1}}));
    EXPECT_EQ(state->getKills().size(), 2u);
    EXPECT_EQ(state->getCollected().size(), 4u);
    EXPECT_EQ(state->getDestroyed().size(), 1u);
    // Without side objectives every event leaves the rank at 3.
    start(testsupport::runLevel("TOURNAMENT_MODE", "medium", "1"));
    state->notifyVictoryMiniEvent();
    EXPECT_EQ(state->getRankIndex(), 3);
}

TEST_F(GameStateTest, MidLevelStepIsSentOnceHalfTheMissionIsDone) {
    engine::ValueMap level = story();
    level["name"] = "4";
    testsupport::setMission(level, "KILL_ENEMIES", 4);
    start(level);
    // Counts the matching events sent so far. The level's name, "4", is the last part of the step
    // name it looks for.
    auto midSteps = [] {
        int sent = 0;
        for (const auto& event : testsupport::analyticsEvents("ftueLandmark"))
            sent += testsupport::textParameter(event, "ftueStepName") == "Level_Mid_4";
        return sent;
    };
    state->addKill(morvane::Kill::create(16, {}, false));
    EXPECT_EQ(midSteps(), 0);
    // The second of four kills is the halfway point and sends the step. The third, beyond it, must
    // not send it again.
    state->addKill(morvane::Kill::create(16, {}, false));
    state->addKill(morvane::Kill::create(16, {}, false));
    EXPECT_EQ(midSteps(), 1);
}

TEST_F(GameStateTest, TheBossTargetIsReadOnceAndTheDamageFromTheLiveBoss) {
    engine::ValueMap level = story();
    // The dragon's stage: a boss of 100 hit points.
    level["stage"] = "ROOFS";
    testsupport::setMission(level, "KILL_BOSS", 1);
    testsupport::setMaximum(level, "enemies", "BOSS", 1);
    start(level);
    ASSERT_TRUE(state->isBossLevel());
    // For a boss level the reported target is the boss's hit points, 100, and not the mission's
    // own target of 1.
    EXPECT_EQ(state->getAnalyticsMissionTarget(), 100);
    EXPECT_FALSE(morvane::AnalyticsManager::getInstance()->getIsBossCreatedByAnalytics());
    // With no live boss in a layer there is no damage to report.
    EXPECT_EQ(state->getAnalyticsMissionCurrent(), 0);
    morvane::ActionEntityLayer* layer = morvane::ActionEntityLayer::create();
    state->setEntityLayer(layer);
    // The live dragon, its shield down and its roar played.
    auto* boss = dynamic_cast<morvane::EnemyBoss*>(ActionEntity::createWithType(30));
    ASSERT_NE(boss, nullptr);
    // The boss has to be in the layer given to the state, since the damage is read from the live
    // boss.
    layer->addEntity(boss, 0, -1);
    boss->angryPending = false;
    boss->shielded = false;
    boss->drainHP(30, false, 1);
    // This is the damage dealt, 30, and not the 70 hit points left.
    EXPECT_EQ(state->getAnalyticsMissionCurrent(), 30);
    // The generator's state is compared before and after a hundred reads: asking for the target
    // must draw no random numbers, or reporting would change the course of the run.
    const uint64_t before = engine::random::rand48().state();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(state->getAnalyticsMissionTarget(), 100);
    EXPECT_EQ(engine::random::rand48().state(), before);
}

}  // namespace
