/*
 * Plays the run from raw touches up to finished levels and checks what comes out. The first group
 * of tests feeds touches straight to the shared ControlManager and compares the gesture codes it
 * sends to an observer. The second builds a GameScene from level maps held by the fixture, steps
 * it frame by frame until a wanted phase is reached, and then reads the game state, the profile,
 * the world state or the scene's layers. Much of that state sits in singletons that outlive a test
 * body, so checks on the profile compare against values read beforehand. Level maps have to be
 * edited before the scene is started, because starting hands them over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "characters/CharacterShot.h"
#include "characters/CharacterState.h"
#include "data/EventsData.h"
#include "data/PlayerData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/ControlManager.h"
#include "run/FXLayer.h"
#include "run/GUILayer.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/Kill.h"
#include "run/WorldState.h"
#include "runscreens/FinishLayer.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "tests/support/EntityPlaceholder.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "tests/support/WallClock.h"

using morvane::ControlManager;
using morvane::GameScene;
using morvane::GameState;

namespace {

// One sixtieth of a second, which is also the longest single step the scene takes. The frame
// budgets below follow from it: 600 frames are ten seconds of play and 60 * 60 frames are one
// minute.
constexpr float FRAME = 1.0f / 60.0f;

// Writes down every gesture as "code first".
class GestureRecorder : public morvane::ControlManagerObserver {
public:
    // The manager is a singleton that outlives the recorder, so registration is tied to the
    // recorder's lifetime. Without the removal in the destructor the manager would keep a pointer
    // to a dead observer.
    GestureRecorder() { ControlManager::getInstance()->addObserver(this); }
    ~GestureRecorder() override { ControlManager::getInstance()->removeObserver(this); }
    void performAction(morvane::PlayerAction action, bool first) override {
        // The suffix appears only when the flag is set, so a plain "6" in an expected list also
        // asserts that the action was not reported as first.
        codes.push_back(std::to_string(int(action)) + (first ? " first" : ""));
    }
    std::vector<std::string> codes;
};

// Drives the controls with no run scene in place. The recorder is a member, so it is registered
// before SetUp runs and removed when the fixture is destroyed.
class TouchControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useWindowSize(1024, 768);
        engine::Director::getInstance()->mainLoop(FRAME);
    }
    // The id is raised before use, so touches are numbered from 1 and no two in a test share an
    // id. The vector keeps hold of them for as long as the fixture lives, since the tests pass
    // them on as bare pointers.
    engine::Touch* touch(float x, float y) {
        engine::Touch* t = engine::Touch::create(++id, engine::Vec2(x, y));
        touches.pushBack(t);
        return t;
    }
    // Advances only the control manager by fixed steps, so the length of a hold is an exact step
    // count and does not depend on the director.
    void steps(int count) {
        for (int i = 0; i < count; ++i) ControlManager::getInstance()->update(FRAME);
    }
    ControlManager* controls() { return ControlManager::getInstance(); }

    int id = 0;
    engine::RefVector<engine::Touch*> touches;
    GestureRecorder recorder;
};

// A touch is bracketed by a begin and an end code, 10 and 12 on the left half or 11 and 13 on the
// right, with the recognised gesture between them. The half is decided by the starting x against
// the middle of the 1024 wide window: 512 still gives 10, 700 gives 11.
TEST_F(TouchControlsTest, GesturesByHalfHoldTapAndSwipe) {
    struct Case {
        const char* name;
        float startX;
        int heldSteps;
        engine::Vec2 move;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"quick tap on the left", 100, 2, {0, 0}, {"10", "0 first", "12"}},
        {"the middle counts as left", 512, 2, {0, 0}, {"10", "0 first", "12"}},
        {"quick tap on the right", 700, 2, {0, 0}, {"11", "5 first", "13"}},
        {"a hold reports once", 700, 7, {0, 0}, {"11", "5 first", "13"}},
        {"a slow long drag is no gesture", 100, 4, {0, 0.2f * 768}, {"10", "12"}},
        {"a diagonal flick swipes twice", 700, 1, {200, 200}, {"11", "9 first", "6", "13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is shared by the cases, so it is emptied first and the final comparison
        // covers this case's codes only.
        recorder.codes.clear();
        engine::Touch* t = touch(c.startX, 300);
        controls()->touchBegan(t);
        steps(c.heldSteps);
        // A case with no movement skips the moved event entirely, so taps and holds consist of a
        // begin, some steps and an end.
        if (c.move != engine::Vec2(0, 0)) {
            // A slow drag moves in many small steps, a flick in one.
            const int parts = c.heldSteps > 1 ? 40 : 1;
            for (int i = 0; i < parts; ++i) {
                // The share is added to the current location, so the parts sum to the whole move.
                // The slow drag covers 0.2 * 768 = 153.6 units in 40 parts of 3.84 each, while the
                // flick jumps 200 by 200 in a single event.
                t->moveTo(t->getLocation() + c.move * (1.0f / float(parts)));
                controls()->touchMoved(t);
                if (parts > 1) steps(0);
            }
        }
        controls()->touchEnded(t);
        EXPECT_EQ(recorder.codes, c.expected);
    }
}

// Two ways for a touch to be ignored: its beginning was not reported, or it began while the
// controls were disabled. In both, the begin and end codes have to stay away as well, not just the
// gesture.
TEST_F(TouchControlsTest, UntrackedTouchesAndDisabledControlsSendNothing) {
    engine::Touch* t = touch(100, 100);
    controls()->touchMoved(t);
    controls()->touchEnded(t);
    EXPECT_TRUE(recorder.codes.empty());
    controls()->setIsEnabled(false);
    controls()->touchBegan(t);
    // Ten steps outlast the seven-step hold in the gesture table, which does report, so the
    // silence cannot be explained by too short a touch.
    steps(10);
    controls()->touchEnded(t);
    EXPECT_TRUE(recorder.codes.empty());
    EXPECT_TRUE(controls()->getTouches().empty());
}

// A run scene on a primary level 1-1 of stage 1: kill three walkers.
class RunLoopTest : public testsupport::UiTest {
protected:
    // The tables, the stages, the saved profile and the sprite sheets are loaded here, before a
    // test creates its scene. Starting the scene is left to the tests so that they can change the
    // level map first.
    void SetUp() override {
        UiTest::SetUp();
        testsupport::useWindowSize(1024, 768);
        morvane::setRefSize(engine::Size(1024, 768));
        morvane::GraphicsManager::getInstance()->setPerformance(morvane::GraphicsManager::LOW);
        morvane::StageLoader::getInstance()->loadStages();
        // The balance tables and the hero's saved model, for its stats.
        testsupport::loadSampleBalance();
        morvane::PlayerData::getInstance()->load();
        for (const char* sheet : {"texture_stage_01.plist", "texture_characters_fx.plist"})
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "1");
        testsupport::setMaximum(level, "enemies", "SWORDMAN", 2);
        // The chain leads from START to a walker and from a walker to another walker, so the
        // supply does not end before the mission has its kills.
        testsupport::setChain(level, "enemies", "START", {{"SWORDMAN", 1.0, 40.0}});
        testsupport::setChain(level, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 40.0}});
        // The second level is there so that winning the first one has a successor to unlock.
        levels = {level, testsupport::runLevel("PRIMARY_MODE", "1", "2")};
    }
    void start(size_t level = 0) {
        // The level is picked by its index in the fixture's list at the moment of the call, so a
        // test may edit or replace entries up to this point. Calling it again builds a new scene
        // and drops the fixture's hold on the old one.
        testsupport::chooseLevel(levels, level);
        scene = GameScene::create();
        scene->load();
        engine::Director::getInstance()->runWithScene(scene.get());
    }
    GameState* state() const { return scene->getGameState(); }
    morvane::Character* hero() const { return scene->getActionLayer()->getCharacter(); }
    // Frames until the phase is reached; a right-half tap every `tapEvery` frames (they page through
    // the level's dialogues too).
    bool runUntil(morvane::GameStatePhase phase, int frames, int tapEvery = 0) {
        // The phase is tested before the tap and the step, so a phase already reached costs no
        // frame and gets no extra tap. With tapEvery at 10 the taps fall on frames 0, 10, 20 and
        // so on; with 0 there are none.
        for (int frame = 0; frame < frames; ++frame) {
            if (state()->getPhase() == phase) return true;
            if (tapEvery > 0 && frame % tapEvery == 0) tap(800, 400);
            testsupport::stepFrames(1, FRAME);
        }
        // The loop tests before stepping, so a phase entered by the very last step would be missed
        // without this final look.
        return state()->getPhase() == phase;
    }
    // A new id for each tap keeps one tap from being taken for the continuation of another.
    void tap(float x, float y) { testsupport::tapAt(engine::Vec2(x, y), ++touchId); }

    std::vector<engine::ValueMap> levels;
    engine::RefPtr<GameScene> scene;
    int touchId = 0;
};

// A frame is cut into steps of at most one sixtieth of a second, and what is left over becomes a
// shorter step of its own. For 0.04 that is two whole steps (0.0333) and a remainder of 0.0067, so
// three; 0.01 is all remainder and still makes one.
TEST_F(RunLoopTest, ALongFrameBecomesWholeStepsAndARemainder) {
    start();
    struct Case {
        float dt;
        uint64_t steps;
    };
    for (const Case& c : {Case{0.04f, 3}, Case{1.0f / 30.0f, 2}, Case{FRAME, 1}, Case{0.01f, 1}}) {
        // The counter is a running total, so each case looks at the difference. The exact 2 for a
        // thirtieth of a second right after the 0.04 case also shows that no leftover time is
        // carried into the next update.
        const uint64_t before = scene->getStepCount();
        scene->update(c.dt);
        EXPECT_EQ(scene->getStepCount() - before, c.steps) << c.dt;
    }
}

// Two overlapping warps with the same scale but different lengths. When the short one runs out
// first, the time scale has to stay slow because the long one is still in force.
TEST_F(RunLoopTest, AHitStopDuringTheVictoryWarpKeepsTheSlowScaleUntilBothEnd) {
    start();
    scene->setWarpTime(2.0f, 0.01f, true, nullptr);
    scene->setWarpTime(0.05f, 0.01f, false, nullptr);
    ASSERT_EQ(scene->getWarps().size(), 2u);
    EXPECT_TRUE(scene->getWarps()[0].audible);
    int slowFrames = 0;
    for (int frame = 0; frame < 200; ++frame) {
        testsupport::stepFrames(1, FRAME);
        // Comparing floats exactly works here because the scale is expected to be the very
        // constant that was passed in, with no arithmetic on it.
        if (engine::Director::getInstance()->getTimeScale() == 0.01f) ++slowFrames;
    }
    EXPECT_TRUE(scene->getWarps().empty());
    EXPECT_EQ(engine::Director::getInstance()->getTimeScale(), 1.0f);
    // Two seconds at 60 frames give 120 slow frames, so warps are timed in unscaled time and
    // overlap. Run one after the other they would give 2.05 * 60 = 123, outside the tolerance, and
    // if the short warp's end restored the speed there would be only about 3.
    EXPECT_NEAR(slowFrames, 120, 2);
    int offs = 0;
    for (const std::string& sound : playedSounds()) offs += sound == "sfx_warp_time_off.ogg" ? 1 : 0;
    // Only the first warp was audible, so the closing sound is due once, and the silent hit-stop
    // must not add a second.
    EXPECT_EQ(offs, 1);
    EXPECT_FALSE(scene->isWarpSoundOn());
}

// The camera may not show anything outside the 1024 wide scene. At zoom 1 the view is as wide as
// the scene, which leaves 512 as the only possible centre.
TEST_F(RunLoopTest, ZoomIsClampedToTheScene) {
    start();
    scene->setZoom(1.0f, scene->getDefaultCameraPosition(), 0.0f, nullptr);
    EXPECT_EQ(scene->getGameLayer()->getDummyCamera()->getPositionX(), 512.0f);
    scene->setZoom(2.5f, engine::Vec2(0.0f, 384.0f), 0.0f, nullptr);
    // At zoom 2.5 the view is 1024 / 2.5 = 409.6 wide. Its centre can come no closer to the left
    // edge than half of that, 204.8, so the requested x of 0 is moved there.
    EXPECT_FLOAT_EQ(scene->getGameLayer()->getDummyCamera()->getPositionX(), 1024.0f / 5.0f);
    EXPECT_EQ(scene->getGameLayer()->getDummyCamera()->getScaleZ(), 2.5f);
}

TEST_F(RunLoopTest, TouchesReachTheControlsOnlyWhileRunning) {
    start();
    GestureRecorder recorder;
    tap(800, 400);
    EXPECT_TRUE(recorder.codes.empty());
    ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
    // Empties the record after the taps that paged through the opening, so that the comparison
    // below is about one tap made in the running phase.
    recorder.codes.clear();
    tap(800, 400);
    EXPECT_EQ(recorder.codes, (std::vector<std::string>{"11", "5 first", "13"}));
}

TEST_F(RunLoopTest, TheLevelIsWonByTapsAndItsRewardsCredited) {
    start();
    ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
    // The life shown by the game state has to start from the same maximum the hero uses, or the
    // two would disagree from the first hit.
    EXPECT_EQ(state()->getMaxLife(), hero()->maxHP());
    ASSERT_TRUE(runUntil(morvane::ENDING, 60 * 60, 10));
    EXPECT_TRUE(state()->getMission()->completed);
    // No taps are passed from here on: the ending has to reach the results by itself.
    ASSERT_TRUE(runUntil(morvane::PAUSED, 60 * 10));
    using Mode = morvane::LevelLoader::Info::Mode;
    morvane::WorldState* world = morvane::WorldState::getInstance();
    EXPECT_EQ(world->getLevelData(Mode::PRIMARY_MODE, "1", "1").state, morvane::LevelState::COMPLETED);
    EXPECT_EQ(world->getLevelData(Mode::PRIMARY_MODE, "1", "2").state, morvane::LevelState::UNLOCKED);
    EXPECT_EQ(state()->getDeaths(), 0);
    // The results screen is up over the run.
    const auto& children = scene->getChildren();
    // The results screen is looked for by type among the scene's direct children, so its place in
    // the list does not matter.
    EXPECT_TRUE(std::any_of(children.begin(), children.end(),
                            [](engine::Node* child) { return dynamic_cast<morvane::FinishLayer*>(child) != nullptr; }));
}

// A first clear earns the level's whole experience; winning it again earns a tenth, rounded up, and
// still credits the coins.
TEST_F(RunLoopTest, AReplayOfAWonLevelEarnsATenthOfItsExperienceRoundedUp) {
    // Fifteen is chosen because a tenth of it is 1.5, which tells rounding up (2) from cutting off
    // (1).
    levels[0]["xp"] = 15;
    morvane::PlayerData* profile = morvane::PlayerData::getInstance();
    // The order matters: the first pass clears the level in the shared world state, and that is
    // what makes the second pass a replay.
    for (const int expected : {15, 2}) {
        SCOPED_TRACE(expected);
        const int xpBefore = profile->getXP();
        const int coinsBefore = profile->getMainCurrency();
        start();
        ASSERT_TRUE(runUntil(morvane::ENDING, 60 * 60, 10));
        // The profile is read only once the phase is PAUSED, when the ending is over and the
        // rewards have been credited.
        ASSERT_TRUE(runUntil(morvane::PAUSED, 60 * 10));
        EXPECT_EQ(profile->getXP() - xpBefore, expected);
        // The state holds the coins as collected, while the profile receives them multiplied if
        // the multiplier is active, so the expected gain has to take in the same factor.
        const int factor = state()->isMainCurrencyMultiplierActive() ? state()->getMainCurrencyMultiplier() : 1;
        EXPECT_EQ(profile->getMainCurrency() - coinsBefore, state()->getMainCurrency() * factor);
    }
}

// A mission fulfilled while the hero is already down (its last strike and its death in one step,
// or a boss leaving after its killing blow, also during the defeat's slow motion) is no win: the run
// ends as a defeat, and once revived the run plays the victory it has earned.
TEST_F(RunLoopTest, AMissionDoneAfterTheHerosDeathEndsInADefeatAndTheRevivedRunWins) {
    // Each way on a level of its own.
    engine::ValueMap flying = testsupport::runLevel("PRIMARY_MODE", "1", "3");
    flying["flying"] = true;
    levels.push_back(flying);
    // World state is kept between the cases, so a shared level would already be completed by an
    // earlier one and break the check that the defeat does not complete it.
    const struct {
        const char* how;
        size_t level;
        bool inTheDefeat;
    } cases[] = {{"before the hero lands", 0, false}, {"during the defeat", 1, true}, {"as a bird", 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Level names count from 1 while the list counts from 0, so index 2 is the flying level
        // "3".
        const std::string name = std::to_string(c.level + 1);
        const bool inTheDefeat = c.inTheDefeat;
        start(c.level);
        ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
        // Draining the full maximum brings the hero down whatever it has left. The same type
        // number, 16, is used for the walkers created further down.
        hero()->drainHP(hero()->maxHP(), false, 16);
        if (inTheDefeat) {
            ASSERT_TRUE(runUntil(morvane::ENDING, 600));
        }
        // Three kills fulfil the mission directly, with no enemy needed on screen. Depending on
        // the case they arrive before or after the defeat has begun, and both must lead to the
        // same outcome.
        for (int kill = 0; kill < 3; ++kill) state()->addKill(morvane::Kill::create(16, {}, false));
        ASSERT_TRUE(state()->getMission()->completed);
        ASSERT_TRUE(runUntil(morvane::PAUSED, 600)) << "the run ends";
        using Mode = morvane::LevelLoader::Info::Mode;
        morvane::WorldState* world = morvane::WorldState::getInstance();
        // The mission counts as completed at this point, yet the level must not: the defeat has
        // precedence until the hero is revived.
        EXPECT_NE(world->getLevelData(Mode::PRIMARY_MODE, "1", name).state, morvane::LevelState::COMPLETED);
        EXPECT_EQ(state()->getDeaths(), 1);
        EXPECT_EQ(scene->getVictoryShowsFinished(), 0);
        scene->revive(50.0f);
        // The revived run gets neither taps nor further kills. The mission is still fulfilled from
        // before, so it has to go into its ending on that alone.
        ASSERT_TRUE(runUntil(morvane::ENDING, 600));
        ASSERT_TRUE(runUntil(morvane::PAUSED, 60 * 10));
        EXPECT_EQ(world->getLevelData(Mode::PRIMARY_MODE, "1", name).state, morvane::LevelState::COMPLETED);
        EXPECT_EQ(scene->getVictoryShowsFinished(), 1);
        // The victory after the revival must not be booked as another death, so the count stays at
        // the one from the defeat.
        EXPECT_EQ(state()->getDeaths(), 1);
    }
}

// A won tournament run adds its points to the player's standing and credits the profile nothing.
TEST_F(RunLoopTest, ATournamentWinCreditsOnlyItsPoints) {
    morvane::EventsData::Tournament tournament;
    for (const bool bot : {false, true}) {
        morvane::EventsData::Player player;
        // The ident is the player's index in the list, taken before the push, which gives 0 for
        // the human player and 1 for the bot.
        player.ident = static_cast<int>(tournament.players.size());
        player.is_bot = bot;
        player.name = bot ? "Bot" : "You";
        tournament.players.push_back(player);
    }
    morvane::EventsData* events = morvane::EventsData::getInstance();
    events->loadTournamentFromValueMap(morvane::EventsData::valueMapFromTournament(tournament));
    engine::ValueMap level = testsupport::runLevel("TOURNAMENT_MODE", "medium", "1");
    testsupport::setMaximum(level, "enemies", "SWORDMAN", 2);
    testsupport::setChain(level, "enemies", "START", {{"SWORDMAN", 1.0, 40.0}});
    testsupport::setChain(level, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 40.0}});
    // Replaces the fixture's primary levels, so that index 0, the default of start, is now the
    // tournament level.
    levels = {level};
    morvane::PlayerData* profile = morvane::PlayerData::getInstance();
    const int xp = profile->getXP();
    const int coins = profile->getMainCurrency();
    const int gems = profile->getHardCurrency();
    const int points = events->getLocalPlayer().points;
    start();
    ASSERT_TRUE(runUntil(morvane::ENDING, 60 * 60, 10));
    ASSERT_TRUE(runUntil(morvane::PAUSED, 60 * 10));
    EXPECT_TRUE(state()->getMission()->completed);
    // Guards the next check, which would also hold with zero points on both sides.
    EXPECT_GT(state()->getPoints(), 0);
    EXPECT_EQ(events->getLocalPlayer().points - points, state()->getPoints());
    EXPECT_EQ(profile->getXP(), xp);
    EXPECT_EQ(profile->getMainCurrency(), coins);
    EXPECT_EQ(profile->getHardCurrency(), gems);
}

TEST_F(RunLoopTest, AFallIntoAPitLosesTheLevelAndAReviveRunsAgain) {
    levels[0]["linkable_info"] =
        engine::ValueMap{{"0", engine::ValueMap{{"1", 1.0}}}, {"1", engine::ValueMap{{"0", 1.0}}}};
    start();
    ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
    // Twice the ground gives way under the hero: a share too small for one point still revives with
    // one, and the second defeat is a second death.
    const float percents[] = {0.01f, 50.0f};
    int deaths = 0;
    for (float percent : percents) {
        SCOPED_TRACE(percent);
        // The expected life is worked out while the hero is intact. With a maximum of 200, for
        // example, 0.01 percent is 0.02, which is cut to 0 and raised to 1, while 50 percent is
        // 100.
        const int hp = std::max(1, static_cast<int>(static_cast<float>(hero()->maxHP()) * percent / 100.0f));
        // With the ground's children gone there is nothing for the hero to stand on, so it falls
        // without any enemy being involved.
        scene->getActionLayer()->getGroundLayer()->removeAllChildrenWithCleanup(true);
        ASSERT_TRUE(runUntil(morvane::ENDING, 600));
        ASSERT_TRUE(runUntil(morvane::PAUSED, 600));
        EXPECT_FALSE(state()->getMission()->completed);
        EXPECT_EQ(state()->getDeaths(), ++deaths);
        scene->revive(percent);
        EXPECT_TRUE(scene->isContinued());
        // The amount is fixed at the moment of revival, but the hero and the game state are
        // checked for it only after the run is moving again.
        EXPECT_EQ(scene->getReviveHP(), hp);
        ASSERT_TRUE(runUntil(morvane::RUNNING, 600));
        EXPECT_EQ(hero()->hp, hp);
        EXPECT_EQ(state()->getLife(), hp);
    }
}

// The flying intro morphs the hero into a bird; a bird revived flies on at once in its lane.
TEST_F(RunLoopTest, AFlyingLevelFliesInAsABirdAndARevivedBirdFliesOnInItsLane) {
    levels[0]["flying"] = true;
    start();
    ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
    EXPECT_TRUE(hero()->getIsBird());
    hero()->drainHP(hero()->maxHP(), false, 16);
    ASSERT_TRUE(runUntil(morvane::ENDING, 600));
    ASSERT_TRUE(runUntil(morvane::PAUSED, 600));
    // Moves the dead bird off its course, so the position checked after the revival can only come
    // from the revival itself.
    hero()->setPosition(0.0f, 0.0f);
    const size_t effects = scene->getActionLayer()->getFrontFXLayer()->getChildrenCount();
    scene->revive(100.0f);
    // No frame is stepped between the revival and this check. A hero on the ground needs some
    // frames to get back to this phase.
    EXPECT_EQ(state()->getPhase(), morvane::RUNNING) << "a bird needs no landing";
    // The bird returns to the middle of the 1024 wide view and to the second entry of its lanes.
    EXPECT_EQ(hero()->getPosition(), engine::Vec2(512.0f, hero()->getFlightLanes().at(1)));
    EXPECT_EQ(scene->getActionLayer()->getFrontFXLayer()->getChildrenCount(), effects + 1) << "the morph's puff";
}

TEST_F(RunLoopTest, TheWorldsWindowsAndBlurRequests) {
    start();
    EXPECT_EQ(morvane::GameLayer::SpawnWindow().getMinX(), -512.0f);
    // The window reaches 512 beyond the left edge of the 1024 wide view and 448 beyond the right
    // one, since 1024 + 448 = 1472.
    EXPECT_EQ(morvane::GameLayer::SpawnWindow().getMaxX(), 1472.0f);
    morvane::GameLayer* world = scene->getGameLayer();
    world->addBlur();
    world->addBlur();
    world->removeBlur();
    // Requests are counted rather than kept as a flag, so two requests and one withdrawal leave
    // one, and the blur stays for whoever still wants it.
    EXPECT_EQ(world->getBlurRequests(), 1);
    world->setShockWave(engine::Vec2(0.5f, 0.5f), 0.5f, 1.0f, 12.0f, 1.0f);
    // Forty updates are about 0.67 seconds, by which time the wave has to have run out and its
    // first parameter to be back at zero.
    for (int i = 0; i < 40; ++i) world->update(FRAME);
    EXPECT_EQ(world->getShockWaveParams()[0], 0.0f);
}

// The scenery stands still before the run moves (and under the results) and scrolls while it runs.
TEST_F(RunLoopTest, TheSceneryScrollsOnlyWhileTheRunMoves) {
    start();
    // Takes a snapshot of the x positions of the back layer's children. Two snapshots are equal
    // only if no plane has moved at all.
    const auto layout = [this] {
        std::vector<float> xs;
        for (engine::Node* child : scene->getGameLayer()->getBackLayer()->getChildren())
            xs.push_back(child->getPositionX());
        return xs;
    };
    // Two empty snapshots would compare equal, and the standstill checks below would then prove
    // nothing.
    ASSERT_FALSE(layout().empty());
    std::vector<float> before = layout();
    // Written out instead of using runUntil because the scenery has to be compared on each frame
    // before the run, not just once at the end.
    for (int frame = 0; state()->getPhase() != morvane::RUNNING; ++frame) {
        ASSERT_LT(frame, 600);
        ASSERT_EQ(layout(), before) << "phase " << int(state()->getPhase());
        if (frame % 10 == 0) tap(800, 400);
        testsupport::stepFrames(1, FRAME);
    }
    testsupport::stepFrames(2, FRAME);
    EXPECT_NE(layout(), before);
    ASSERT_TRUE(runUntil(morvane::PAUSED, 60 * 60, 10));
    before = layout();
    testsupport::stepFrames(30, FRAME);
    EXPECT_EQ(layout(), before) << "under the results";
}

// Before the run the scenery is scrolled ahead: the back planes always, the front ones only on a
// flying level. Compared with the same planes laid afresh.
TEST_F(RunLoopTest, AFlyingLevelPreScrollsItsFrontSceneryAndAGroundLevelOnlyItsBack) {
    using morvane::ParallaxLayer;
    using morvane::StageLoader;
    const auto xs = [](const ParallaxLayer* layer) {
        std::vector<float> positions;
        for (engine::Node* child : layer->getChildren()) positions.push_back(child->getPositionX());
        return positions;
    };
    for (const bool flying : {false, true}) {
        SCOPED_TRACE(flying ? "flying" : "on the ground");
        levels[0]["flying"] = flying;
        start();
        const std::string stage = state()->getStage();
        const StageLoader* stages = StageLoader::getInstance();
        // Builds an untouched layer from the same stage data as the scene's own, with the
        // reference size set before the planes are added. It serves as the picture of the scenery
        // before any scrolling.
        const auto laid = [&](bool front) {
            engine::RefPtr<ParallaxLayer> fresh(
                ParallaxLayer::createWithGround(false, front ? stages->getFrontParallaxIndexRatioMapWithStage(stage)
                                                             : stages->getBackParallaxIndexRatioMapWithStage(stage)));
            fresh->setRefSize(morvane::getRefSize());
            for (const morvane::ParallaxInfo& entry :
                 front ? stages->getFrontParallaxInfoWithStage(stage) : stages->getBackParallaxInfoWithStage(stage))
                fresh->addParallaxChild(entry);
            return xs(fresh.get());
        };
        morvane::GameLayer* world = scene->getGameLayer();
        ASSERT_FALSE(laid(false).empty());
        EXPECT_NE(xs(world->getBackLayer()), laid(false));
        ASSERT_FALSE(laid(true).empty());
        // One comparison covers both cases: on the ground the front layer must match the fresh
        // one, and on a flying level it must differ. No frames are stepped after the start, so a
        // difference comes from the scrolling ahead.
        EXPECT_EQ(xs(world->getFrontLayer()) == laid(true), !flying);
    }
}

// A hero's shot that begins touching two enemies in one step hurts both, and goes as having hit.
TEST_F(RunLoopTest, AShotBeginningTwoEnemiesInOneStepHurtsBoth) {
    start();
    ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
    morvane::ActionEntityLayer* entities = scene->getActionLayer()->getEntityLayer();
    std::vector<engine::RefPtr<morvane::ActionEntity>> enemies;
    for (int i = 0; i < 2; ++i) {
        enemies.emplace_back(morvane::ActionEntity::createWithType(16));
        entities->addEntity(enemies.back().get(), 0, -1);
        // Both enemies stand on the same spot, so a shot that touches one touches the other in the
        // same step.
        enemies.back()->setPosition(800.0f, 200.0f);
    }
    engine::RefPtr<morvane::ActionEntity> shot(morvane::ActionEntity::createWithType(12));
    auto* shuriken = dynamic_cast<morvane::CharacterShot*>(shot.get());
    // The damage setter belongs to the shot class, so the cast also confirms that type 12 really
    // creates a shot.
    ASSERT_NE(shuriken, nullptr);
    shuriken->setDamage(2);
    entities->addEntity(shot.get(), 0, -1);
    shot->setPosition(enemies.front()->getRefPoint());
    const int fullHP = enemies.front()->hp;
    // One frame only: a second one would let the other enemy be hit later and hide a shot that
    // hurts just one per step.
    testsupport::stepFrames(1, FRAME);
    for (const auto& enemy : enemies) EXPECT_EQ(enemy->hp, fullHP - 2);
    // The test's own reference keeps the shot readable after it has been erased from the run.
    EXPECT_TRUE(shot->isErased);
}

// The soup comes one at a time, and never while the hero is big: the first one is put in the hero's
// way, and the next comes only once the power has worn off.
TEST_F(RunLoopTest, ABigPowerPickUpIsNeverSpawnedBesideAnotherOrForABigHero) {
    testsupport::setMission(levels[0], "SURVIVE", 100);
    // With no enemies allowed, the hero meets no opponents while the test waits for pick-ups.
    levels[0]["max_enemies"] = engine::ValueMap();
    // The limit of five is well above one, so it cannot be what keeps a second soup away.
    testsupport::setMaximum(levels[0], "collectibles", "POWER_BIG", 5);
    testsupport::setChain(levels[0], "collectibles", "START", {{"POWER_BIG", 1.0, 2.0}});
    testsupport::setChain(levels[0], "collectibles", "POWER_BIG", {{"POWER_BIG", 1.0, 2.0}});
    start();
    ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
    morvane::ActionEntityLayer* entities = scene->getActionLayer()->getEntityLayer();
    int spawned = 0;
    int bigSteps = 0;
    for (int frame = 0; frame < 60 * 20 && spawned < 2; ++frame) {
        const int before = entities->countEntitiesWithType(52);
        const bool big = hero()->getPower() != morvane::Character::NORMAL;
        testsupport::stepFrames(1, FRAME);
        const int after = entities->countEntitiesWithType(52);
        ASSERT_LE(after, 1) << frame;
        // The counter is raised only when the number of soups grew in this frame. The first soup
        // is moved onto the hero to be picked up, and the second just ends the loop.
        if (after > before && ++spawned == 1)
            for (morvane::ActionEntity* soup : entities->getAllEntitiesWithType(52))
                soup->setPosition(hero()->getPosition());
        // Big through the whole frame (the power wears off in the actions, before the steps).
        if (big && hero()->getPower() != morvane::Character::NORMAL) {
            ++bigSteps;
            ASSERT_LE(after, before) << "spawned for a big hero at " << frame;
        }
    }
    EXPECT_EQ(spawned, 2);
    // More than a second of big frames shows that the check above was really exercised and that
    // the pick-up took effect.
    EXPECT_GT(bigSteps, 60) << "the hero took the first soup";
}

TEST_F(RunLoopTest, AnEntityBeyondTheAliveWindowIsErasedOnlyOnceItHasBeenInside) {
    start();
    ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
    engine::RefPtr<morvane::ActionEntity> vessel(morvane::ActionEntity::createWithType(63));
    scene->getActionLayer()->getEntityLayer()->addEntity(vessel.get(), 0, -1);
    // Starts at the right edge of the spawn window, outside the alive window, so the vessel has to
    // travel in before it can be removed for leaving.
    vessel->setPosition(morvane::GameLayer::SpawnWindow().getMaxX(), 200.0f);
    const engine::Rect alive = morvane::GameLayer::AliveWindow();
    bool wasInside = false;
    for (int frame = 0; frame < 600 && !vessel->isErased; ++frame) {
        // Keeps the hero from being hurt during the up to ten seconds of travel, since a defeat
        // would take the run out of its running phase.
        hero()->setIsInvulnerable(true);
        testsupport::stepFrames(1, FRAME);
        // Latches the entity's own flag, so having been inside once is remembered for the rest of
        // the loop.
        wasInside = wasInside || vessel->hasEnteredAliveWindow;
        if (!wasInside) {
            EXPECT_FALSE(vessel->isErased) << "outside, never yet inside, at frame " << frame;
        }
    }
    EXPECT_TRUE(wasInside);
    EXPECT_TRUE(vessel->isErased);
    // Being past the left edge shows that the vessel crossed the window and was erased on the way
    // out, not somewhere in the middle.
    EXPECT_LT(vessel->getPositionX(), alive.getMinX());
}

// A walker meeting the hero: from below the hero's lowest point it is stomped (half the hero's
// damage, the hero bounces, a hit-stop is queued); from the side nothing happens here.
TEST_F(RunLoopTest, AWalkerUnderTheHeroIsStompedAndOneBesideItIsLeftAlone) {
    // The x is an offset from the hero, while the y is an absolute height in the world.
    const struct {
        const char* name;
        float dx;
        float y;
        bool stomped;
    } cases[] = {{"under", 16.0f, -40.0f, true}, {"beside", 40.0f, 43.4f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        ASSERT_TRUE(runUntil(morvane::RUNNING, 600, 10));
        // Gives the run half a second to settle. The check that follows makes sure no warp is left
        // over, so the one counted at the end belongs to the stomp.
        testsupport::stepFrames(30, FRAME);
        ASSERT_TRUE(scene->getWarps().empty());
        engine::RefPtr<morvane::ActionEntity> walker(morvane::ActionEntity::createWithType(16));
        scene->getActionLayer()->getEntityLayer()->addEntity(walker.get(), 0, -1);
        walker->setPosition(hero()->getPositionX() + c.dx, c.y);
        const int fullHP = walker->hp;
        testsupport::stepFrames(1, FRAME);
        // Half the damage is cut to a whole number, so a damage of 5 would make a stomp of 2.
        const int stomp = static_cast<int>(static_cast<float>(hero()->getDamage()) * 0.5f);
        EXPECT_EQ(walker->hp, std::max(0, fullHP - (c.stomped ? stomp : 0)));
        // Compares the two flags with each other, so the case beside the hero fails if the hero
        // jumps, just as the stomp case fails if it does not.
        EXPECT_EQ(hero()->getStateType() == morvane::CharacterState::JUMPING, c.stomped);
        EXPECT_EQ(scene->getWarps().size(), c.stomped ? 1u : 0u) << "the hit-stop";
    }
}

// The names of the uniforms a sprite's program declares beyond the engine's own, and those the code
// set on it.
std::set<std::string> declaredUniforms(engine::Node* sprite) {
    std::set<std::string> names;
    for (const auto& uniform : sprite->getProgram()->getDeclaredUniforms())
        if (uniform.first != "u_texture" && uniform.first != "u_PMatrix" && uniform.first != "u_MVPMatrix")
            names.insert(uniform.first);
    return names;
}
std::set<std::string> setUniforms(engine::Node* sprite) {
    std::set<std::string> names;
    for (const auto& uniform : sprite->getProgramState()->getUniforms()) names.insert(uniform.first);
    return names;
}

TEST_F(RunLoopTest, TheWorldIsComposedThroughItsPassesAtEachPerformanceLevel) {
    using Graphics = morvane::GraphicsManager;
    const struct {
        Graphics::Performance level;
        const char* composite;
    } cases[] = {
        {Graphics::HIGH, "shader_overlay"}, {Graphics::MEDIUM, "shader_overlay_low"}, {Graphics::LOW, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Set before the scene is started, so that the scene is built for the level under test.
        Graphics::getInstance()->setPerformance(c.level);
        start();
        testsupport::stepFrames(1, FRAME);
        morvane::GameLayer* world = scene->getGameLayer();
        if (!c.composite) {
            // At the lowest level there is no scene texture to draw through, so the remaining
            // checks are skipped; they would dereference a null pointer.
            EXPECT_EQ(world->getSceneTexture(), nullptr) << "drawn plainly";
            continue;
        }
        engine::Sprite* composed = world->getSceneTexture()->getSprite();
        ASSERT_NE(composed->getProgram(), nullptr);
        EXPECT_EQ(composed->getProgram()->getName(), c.composite);
        // The equality works in both directions: a declared uniform the code forgot to set fails,
        // and so does one it sets that the program does not declare.
        EXPECT_EQ(setUniforms(composed), declaredUniforms(composed));
        // The bloom's two blurs, across then down.
        EXPECT_EQ(world->getSmallTextureB()->getSprite()->getProgram()->getName(), "shader_blur_h");
        EXPECT_EQ(world->getSmallTextureA()->getSprite()->getProgram()->getName(), "shader_blur_v");
        world->addBlur();
        // The switch of the program is looked at after one more frame, which gives the world the
        // chance to act on the request.
        testsupport::stepFrames(1, FRAME);
        EXPECT_EQ(world->getSmallTextureB()->getSprite()->getProgram()->getName(), "shader_low_blur_v");
        world->removeBlur();
    }
}

// A stand-in kind that shows a life bar.
class BarredEntity : public morvane::EntityPlaceholder<> {
public:
    // The object comes back autoreleased, so the pool holds a reference of its own besides the one
    // the caller takes.
    static BarredEntity* create() {
        return engine::createAutoreleasedWith<BarredEntity>(&BarredEntity::initWithInfo, engine::Vec2(0, 0), 1.0f,
                                                            morvane::CollisionNode::FLESH);
    }
    bool useLifeBar() const override { return true; }
};

TEST_F(RunLoopTest, AKindWithALifeBarGetsItsBarUnlessMadeOnlyToBeRead) {
    start();
    const auto bars = [this] { return scene->getGUILayer()->getEntityBars().size(); };
    const size_t before = bars();
    engine::RefPtr<BarredEntity> shown(BarredEntity::create());
    EXPECT_EQ(bars(), before + 1);
    // The flag marks entities made only to have their values read. It is taken back right after
    // the creation, because the manager is shared and later entities would otherwise go without a
    // bar too.
    morvane::AnalyticsManager::getInstance()->setIsBossCreatedByAnalytics(true);
    engine::RefPtr<BarredEntity> probe(BarredEntity::create());
    morvane::AnalyticsManager::getInstance()->setIsBossCreatedByAnalytics(false);
    EXPECT_EQ(bars(), before + 1);
    // The bar goes with its entity: a long level does not pile up the bars of everyone it ever had.
    shown = nullptr;
    // Dropping the pointer gives up only the test's reference. The entity is destroyed, and its
    // bar with it, once the pool has let go of the reference from its creation.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(bars(), before);
}

}  // namespace
