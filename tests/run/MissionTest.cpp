/*
 * Follows the objectives of a run from single events to the verdict, and checks the texts and
 * icons that present them. GameMission takes GameEvents, and the result of updateWithEvent tells
 * whether the event changed it. MiniMission takes MiniEvents, moves from RUNNING to SUCCEEDED or
 * FAILED once, and tells its display at that moment. The helpers wrap plain values into events, so
 * the cases can be written as tables of type numbers. Tests of texts first set the resource root
 * and search paths, since the wording is read from there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/LocalizableManager.h"
#include "app/ResourcesManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/DeviceLanguage.h"
#include "run/GUILayer.h"
#include "run/GameEvent.h"
#include "run/GameMission.h"
#include "run/MiniEvent.h"
#include "run/MiniMission.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/TestEnvironment.h"

using morvane::GameEvent;
using morvane::GameMission;
using morvane::MiniEvent;
using morvane::MiniMission;

namespace {

// An event as the run state makes it: kill, survive (run time), collected, destroyed.
struct Event {
    GameEvent::Type type;
    int value;
    // For SURVIVE this is the run time so far, not the length of one step.
    float seconds = 0.0f;
};

GameEvent* gameEvent(const Event& event) {
    return GameEvent::create(event.type, GameEvent::Info(event.value, event.seconds, ""));
}

// The value is a type number for kills, pick-ups and losses and the size of the combo for
// COMBO_ENDED. The float is what a coin is worth.
MiniEvent* miniEvent(MiniEvent::Type type, int value = 0, float floatValue = 0.0f) {
    return MiniEvent::create(MiniEvent::Info(type, value, floatValue, ""));
}

TEST(GameMissionTest, EachTypeCountsItsOwnEvents) {
    const Event killSwordman{GameEvent::KILL, 16};
    const Event killKiteSlasher{GameEvent::KILL, 28};
    const Event killBirdo{GameEvent::KILL, 15};
    const Event killArcher{GameEvent::KILL, 21};
    const Event killWizard{GameEvent::KILL, 23};
    const Event killBomber{GameEvent::KILL, 27};
    const Event killSpearJumper{GameEvent::KILL, 19};
    const Event killTower{GameEvent::KILL, 29};
    const Event killSamuraiBoss{GameEvent::KILL, 36};
    const Event bird{GameEvent::COLLECTED, 50};
    const Event coin{GameEvent::COLLECTED, 46};
    const Event vessel{GameEvent::DESTROYED, 63};
    const Event dummy{GameEvent::DESTROYED, 65};
    const std::vector<Event> all = {killSwordman, killKiteSlasher, killBirdo, killArcher,      killWizard,
                                    killBomber,   killSpearJumper, killTower, killSamuraiBoss, bird,
                                    coin,         vessel,          dummy};
    // Each mission sees the same 13 events and must pick out its own. Nine of them are kills, and
    // KILL_ENEMIES counts them all, bosses included. A boss mission takes just its own boss: 29
    // counts for the tower, 36 for the alternate samurai, and the dragon mission stays at 0.
    // COLLECT takes the bird and leaves the coin.
    const struct {
        GameMission::Type type;
        int counted;
    } cases[] = {
        {GameMission::KILL_ENEMIES, 9},     {GameMission::COLLECT, 1},
        {GameMission::DESTROY, 1},          {GameMission::KILL_BIRDMANS, 1},
        {GameMission::KILL_SAMURAIS, 2},    {GameMission::KILL_SPEARMANS, 1},
        {GameMission::KILL_THROWERS, 1},    {GameMission::KILL_WIZARDS, 1},
        {GameMission::KILL_BOMBERS, 1},     {GameMission::KILL_BOSS_TOWER, 1},
        {GameMission::KILL_BOSS_DRAGON, 0}, {GameMission::KILL_BOSS_SAMURAI_ALTERNATE, 1},
        {GameMission::TUTORIAL, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.type);
        // A target of 100 is out of reach for 13 events, so completion cannot cut the counting
        // short.
        GameMission* mission = GameMission::create(row.type, 100);
        int changes = 0;
        // The result adds up as 0 or 1, so changes is the number of events that reported a change.
        // It has to match the count: an event that counts must also report it.
        for (const Event& event : all) changes += mission->updateWithEvent(gameEvent(event));
        EXPECT_EQ(mission->count, row.counted);
        EXPECT_EQ(changes, row.counted);
        EXPECT_FALSE(mission->completed);
    }
}

TEST(GameMissionTest, ACompletedMissionIgnoresEverything) {
    GameMission* mission = GameMission::create(GameMission::KILL_ENEMIES, 2);
    EXPECT_TRUE(mission->updateWithEvent(gameEvent({GameEvent::KILL, 16})));
    EXPECT_FALSE(mission->completed);
    EXPECT_TRUE(mission->updateWithEvent(gameEvent({GameEvent::KILL, 16})));
    EXPECT_TRUE(mission->completed);
    // The third kill is refused, so the count stays at the target and does not run on to 3.
    EXPECT_FALSE(mission->updateWithEvent(gameEvent({GameEvent::KILL, 16})));
    EXPECT_EQ(mission->count, 2);
    // The mission is already completed here, so this covers a null event for that state alone.
    EXPECT_FALSE(mission->updateWithEvent(nullptr));
}

TEST(GameMissionTest, SurvivalCountsWholeSecondsAndCompletesOnTheStepThatReachesTheTarget) {
    GameMission* mission = GameMission::create(GameMission::SURVIVE, 30);
    float runTime = 0.0f;
    int changes = 0;
    int completedAt = 0;
    // At 60 steps a second the target of 30 seconds takes about 1800 steps. The limit of 2000 ends
    // the loop if the mission never completes.
    for (int step = 1; step <= 2000 && !mission->completed; ++step) {
        runTime += 1.0f / 60.0f;
        changes += mission->updateWithEvent(gameEvent({GameEvent::SURVIVE, 0, runTime}));
        if (mission->completed) completedAt = step;
        // 25 of 30 seconds have passed, so 5 are left, shown with two digits. The condition stays
        // true for about a second of steps, and the message must not change during that time.
        if (mission->count == 25 && changes == 25) {
            EXPECT_EQ(mission->getMissionMessage(), "05");
        }
    }
    // The first step whose float run time is 30 or more.
    float expected = 0.0f;
    // Repeats the same float additions in the same order, so both sums carry the same rounding
    // error. A computed 30 * 60 = 1800 could be a step off.
    int expectedStep = 0;
    while (expected < 30.0f) {
        expected += 1.0f / 60.0f;
        ++expectedStep;
    }
    EXPECT_EQ(completedAt, expectedStep);
    // About 1800 events went in, but only a newly reached whole second reports a change.
    EXPECT_EQ(changes, 30);
    EXPECT_EQ(mission->getMissionMessage(), "00");
    EXPECT_EQ(GameMission::create(GameMission::KILL_ENEMIES, 12)->getMissionMessage(), "x12");
    EXPECT_EQ(GameMission::create(GameMission::Type(19), 1)->getMissionMessage(), "");
}

TEST(GameMissionTest, ATutorialMissionWaitsForTheTutorialToEnd) {
    morvane::TutorialManager::getInstance()->running = true;
    GameMission* mission = GameMission::create(GameMission::TUTORIAL, 1);
    // The dummy is counted and reaches the target of 1, yet the mission stays open because the
    // tutorial is still running.
    EXPECT_TRUE(mission->updateWithEvent(gameEvent({GameEvent::DESTROYED, 65})));
    EXPECT_FALSE(mission->completed);
    // While the tutorial runs, an event that does not count changes nothing.
    EXPECT_FALSE(mission->updateWithEvent(gameEvent({GameEvent::SURVIVE, 0, 0.5f})));
    morvane::TutorialManager::getInstance()->running = false;
    // With the tutorial over, a SURVIVE event is enough to complete the mission although it adds
    // nothing to the count. The completion itself is reported as a change.
    EXPECT_TRUE(mission->updateWithEvent(gameEvent({GameEvent::SURVIVE, 0, 0.6f})));
    EXPECT_TRUE(mission->completed);
}

TEST(GameMissionTest, IconsOfTheObjectiveAndTheLevelMap) {
    // The objective icon is specific to the mission, while the level map groups missions: wizards
    // share the picture of plain kills, and the two bosses share another.
    const struct {
        GameMission::Type type;
        const char* icon;
        const char* levelIcon;
    } cases[] = {
        {GameMission::KILL_ENEMIES, "objective_enemies.png", "select_level_kill"},
        {GameMission::SURVIVE, "objective_survive.png", "select_level_survive"},
        {GameMission::COLLECT, "objective_collect.png", "select_level_collect"},
        {GameMission::DESTROY, "objective_destroy.png", "select_level_destroy"},
        {GameMission::KILL_WIZARDS, "objective_wizards.png", "select_level_kill"},
        {GameMission::KILL_BOSS_ANNUBIS, "objective_boss_annubis.png", "select_level_kill_boss"},
        {GameMission::KILL_BOSS_DRAGON_ALTERNATE, "objective_boss_dragon_alternate.png", "select_level_kill_boss"},
        {GameMission::TUTORIAL, "objective_tutorial.png", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(GameMission::create(row.type, 1)->getIconName(), row.icon);
        EXPECT_EQ(GameMission::selectLevelLayerIconName(row.type, true), std::string(row.levelIcon) + ".png");
        EXPECT_EQ(GameMission::selectLevelLayerIconName(row.type, false), std::string(row.levelIcon) + "_off.png");
    }
    EXPECT_EQ(GameMission::create(GameMission::Type(40), 1)->getIconName(), "");
}

// The bundled English texts.
class MissionTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root is set first, so the search paths are loaded for the bundled resources.
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourceRoot());
        morvane::ResourcesManager::loadSearchPaths(true);
    }
    // A problem that is only logged fails the test too, even when the text compared was right.
    void TearDown() override { EXPECT_TRUE(log.lines().empty()); }

    // As a member it exists before SetUp runs, so lines logged while the paths are loaded count as
    // well.
    testsupport::LogCapture log;
};

TEST_F(MissionTextTest, IntroAndDescriptionTexts) {
    EXPECT_EQ(GameMission::create(GameMission::KILL_ENEMIES, 3)->getIntroMessage(), "Defeat 3 enemies!");
    EXPECT_EQ(GameMission::create(GameMission::SURVIVE, 30)->getIntroMessage(), "Survive for 30 seconds!");
    // The war tower text shows no number, and neither does the tutorial text below, although that
    // mission has a target of 3.
    EXPECT_EQ(GameMission::create(GameMission::KILL_BOSS_TOWER, 1)->getIntroMessage(), "Defeat the war tower!");
    EXPECT_EQ(GameMission::create(GameMission::TUTORIAL, 3)->getIntroMessage(), "Break the training dummies!");
    EXPECT_EQ(GameMission::create(GameMission::COLLECT, 2)->getDescriptionMessage(), "Catch the birds");
    EXPECT_EQ(GameMission::create(GameMission::KILL_BOSS_SAMURAI_ALTERNATE, 1)->getDescriptionMessage(),
              "Defeat the samurai lord of the night");
}

TEST_F(MissionTextTest, SideObjectiveTextsCarryTheTargetFromTwoOn) {
    // A target of 1 has a wording of its own; from 2 on the number is put into the text.
    EXPECT_EQ(MiniMission::getDescription(MiniMission::DO_JUMPS, 1), "Jump once");
    EXPECT_EQ(MiniMission::getDescription(MiniMission::DO_JUMPS, 4), "Jump 4 times");
    EXPECT_EQ(MiniMission::getDescription(MiniMission::COLLECT_COINS, 50), "Collect 50 coins");
    // These show one less than their target: the target is the count that fails them.
    EXPECT_EQ(MiniMission::getDescription(MiniMission::RECEIVED_HITS, 3), "Take at most 2 hits");
    EXPECT_EQ(MiniMission::getDescription(MiniMission::RECEIVED_SHOT_HITS, 2), "Take at most 1 shots");
    // One less than the target of 1 is 0, which is worded as "no" and not as a number.
    EXPECT_EQ(MiniMission::getDescription(MiniMission::LIMITED_BOSS_ENCOUNTERS, 1), "Meet no boss");
    EXPECT_EQ(MiniMission::create(MiniMission::PERFORM_COMBO, 10)->getDescription(), "Make a combo of 10");
    EXPECT_EQ(MiniMission::getDescription(MiniMission::Type(40), 3), "");
}

TEST(MissionTranslationTest, ATranslationWithTheWrongPlaceholderFallsBackToEnglish) {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath());
    engine::FileUtils::getInstance()->setSearchPaths({"localization"});
    // The language is chosen before the first text is asked for.
    engine::DeviceLanguage::setCurrent(engine::LanguageType::GERMAN);
    testsupport::LogCapture log;
    EXPECT_EQ(GameMission::create(GameMission::KILL_ENEMIES, 3)->getIntroMessage(), "Defeat 3 enemies!");
    // The locale stays German although the text came out English, so the fallback concerns the
    // single text and not the whole language.
    EXPECT_EQ(morvane::LocalizableManager::getInstance()->getLocale(), "de_DE");
}

// A display that writes down the decisions it is told of.
class RecordingGUILayer : public morvane::GUILayer {
public:
    // The autorelease pool holds a reference to the new display, so it outlives the call without
    // an owner. A test that wants it gone has to clear the pool.
    static RecordingGUILayer* create() { return engine::createAutoreleased<RecordingGUILayer>(); }
    // Adds one entry per call, so the list shows both the verdict and how often it was announced.
    void miniMissionDidStateChange(MiniMission* mission) override { decided.push_back(mission->state); }
    std::vector<int> decided;
};

TEST(MiniMissionTest, ReachAndStayBelowObjectivesDecideAtTheTargetOrTheVictory) {
    // For a LIMITED objective the target is the count that fails it: with 3, the third jump fails,
    // while two jumps and the victory succeed. A DO objective is the reverse, succeeding at the
    // target and failing if the victory comes first. A target of 0 is met from the start, so the
    // first event decides, even one of another kind: a WEAPON event settles DO_SLIDE.
    const struct {
        MiniMission::Type type;
        int target;
        // Fed in this order. In the RECEIVED_HITS row just one of the two hits counts, since two
        // would have reached the target of 2 and failed it before the victory.
        std::vector<MiniEvent::Type> events;
        int state;
    } cases[] = {
        {MiniMission::LIMITED_JUMPS, 3, {MiniEvent::JUMP, MiniEvent::JUMP, MiniEvent::JUMP}, MiniMission::FAILED},
        {MiniMission::LIMITED_JUMPS, 3, {MiniEvent::JUMP, MiniEvent::JUMP, MiniEvent::VICTORY}, MiniMission::SUCCEEDED},
        {MiniMission::DO_JUMPS, 2, {MiniEvent::JUMP, MiniEvent::SLIDE, MiniEvent::JUMP}, MiniMission::SUCCEEDED},
        {MiniMission::DO_JUMPS, 2, {MiniEvent::JUMP, MiniEvent::VICTORY}, MiniMission::FAILED},
        {MiniMission::DO_SLIDE, 0, {MiniEvent::WEAPON}, MiniMission::SUCCEEDED},
        {MiniMission::LIMITED_WEAPON, 0, {MiniEvent::JUMP}, MiniMission::FAILED},
        {MiniMission::RECEIVED_HITS,
         2,
         {MiniEvent::PLAYER_HIT, MiniEvent::HIT_BY_SHOT, MiniEvent::VICTORY},
         MiniMission::SUCCEEDED},
        {MiniMission::RECEIVED_SHOT_HITS, 1, {MiniEvent::HIT_BY_SHOT}, MiniMission::FAILED},
        {MiniMission::LIMITED_DOUBLE_JUMP, 1, {MiniEvent::JUMP, MiniEvent::VICTORY}, MiniMission::SUCCEEDED},
        {MiniMission::DO_DOUBLE_JUMP, 1, {MiniEvent::DOUBLE_JUMP}, MiniMission::SUCCEEDED},
        {MiniMission::LIMITED_BOSS_ENCOUNTERS, 1, {MiniEvent::BOSS_ENCOUNTER}, MiniMission::FAILED},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.type);
        MiniMission* mini = MiniMission::create(row.type, row.target);
        RecordingGUILayer* display = RecordingGUILayer::create();
        // Set ahead of the events, or the decision would pass without being recorded.
        mini->setGUILayer(display);
        for (MiniEvent::Type event : row.events) mini->updateWithEvent(miniEvent(event));
        EXPECT_EQ(mini->state, row.state);
        EXPECT_EQ(display->decided, std::vector<int>{row.state});
        // Decided once and for all.
        mini->updateWithEvent(miniEvent(MiniEvent::VICTORY));
        // VICTORY settles an objective that is still open, which makes it the event to try on one
        // that is already decided.
        EXPECT_EQ(display->decided.size(), 1u);
    }
}

TEST(MiniMissionTest, KillsGoneAndPickUpsCountByTypeAndGroup) {
    // Kinds outside the group are passed over. KILL_ENEMIES skips 46 and 63, a coin and a vessel,
    // and counts the other 3. The same pair 48 and 50 gives 1 for sushies and 1 for birds. A
    // killed wizard is not a gone one, hence the 0, and two equal pick-ups count twice.
    const struct {
        MiniMission::Type type;
        MiniEvent::Type event;
        std::vector<int> types;
        int counted;
    } cases[] = {
        {MiniMission::KILL_ENEMIES, MiniEvent::KILL, {16, 29, 46, 63, 37}, 3},
        {MiniMission::KILL_SAMURAIS, MiniEvent::KILL, {16, 20, 25, 28, 17}, 3},
        {MiniMission::LIMITED_SPEARMANS, MiniEvent::KILL, {17, 19, 16}, 2},
        {MiniMission::KILL_THROWERS, MiniEvent::KILL, {21, 22, 26, 27}, 3},
        {MiniMission::KILL_BOMBERS, MiniEvent::KILL, {24, 27, 26}, 2},
        {MiniMission::GONE_BIRDMANS, MiniEvent::GONE, {15, 18, 16}, 2},
        {MiniMission::GONE_ENEMIES, MiniEvent::GONE, {15, 46, 63, 30}, 2},
        {MiniMission::GONE_WIZARDS, MiniEvent::KILL, {23}, 0},
        {MiniMission::GONE_SUSHIES, MiniEvent::GONE, {48, 50}, 1},
        {MiniMission::GONE_BIRDS, MiniEvent::GONE, {48, 50}, 1},
        {MiniMission::GONE_VESSELS, MiniEvent::GONE, {63, 64}, 1},
        {MiniMission::GET_SUSHIES, MiniEvent::COLLECTED, {48, 46}, 1},
        {MiniMission::GET_POWERUP_BIG, MiniEvent::COLLECTED, {52, 52}, 2},
        {MiniMission::LIMITED_POISON_VESSEL, MiniEvent::DESTROYED, {63, 64}, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.type);
        MiniMission* mini = MiniMission::create(row.type, 100);
        for (int type : row.types) mini->updateWithEvent(miniEvent(row.event, type));
        EXPECT_EQ(mini->count, row.counted);
        // With a target of 100 a LIMITED objective does not fail either, so the bare count can be
        // compared in all rows.
        EXPECT_EQ(mini->state, MiniMission::RUNNING);
    }
}

TEST(MiniMissionTest, CoinsAddTheirValuesAndACombosCountsWhenItEndsBigEnough) {
    MiniMission* coins = MiniMission::create(MiniMission::COLLECT_COINS, 20);
    // Coins add their worth and not their number: 1 + 5 + 10 = 16, still below 20.
    for (float value : {1.0f, 5.0f, 10.0f}) coins->updateWithEvent(miniEvent(MiniEvent::COLLECTED, 46, value));
    EXPECT_EQ(coins->count, 16);
    // Type 47 does not count as a coin here; its 100 would have reached the target at once.
    coins->updateWithEvent(miniEvent(MiniEvent::COLLECTED, 47, 100.0f));
    EXPECT_EQ(coins->state, MiniMission::RUNNING);
    // 16 + 5 = 21. Passing the target is as good as hitting it.
    coins->updateWithEvent(miniEvent(MiniEvent::COLLECTED, 46, 5.0f));
    EXPECT_EQ(coins->state, MiniMission::SUCCEEDED);

    MiniMission* combo = MiniMission::create(MiniMission::PERFORM_COMBO, 10);
    // A combo below the target leaves no trace. Sizes are not added up across combos.
    combo->updateWithEvent(miniEvent(MiniEvent::COMBO_ENDED, 9));
    EXPECT_EQ(combo->state, MiniMission::RUNNING);
    combo->updateWithEvent(miniEvent(MiniEvent::COMBO_ENDED, 12));
    // The count is set to the target, not to the 12 hits of the combo or to a sum of 9 + 12.
    EXPECT_EQ(combo->count, 10);
    EXPECT_EQ(combo->state, MiniMission::SUCCEEDED);
}

TEST(MiniMissionTest, AGoneDisplayIsNotTold) {
    // Holds the mission by a reference of its own, because clearing the pool below would otherwise
    // take the mission along with the display.
    const engine::RefPtr<MiniMission> mini = MiniMission::create(MiniMission::DO_JUMPS, 1);
    {
        engine::RefPtr<RecordingGUILayer> display = RecordingGUILayer::create();
        mini->setGUILayer(display.get());
        // Drops the pool's reference to the display. The last one goes with the RefPtr at the end
        // of this block.
        engine::AutoreleasePool::getInstance()->clear();
    }
    // The mission does not keep its display alive and answers null once it is gone, so the
    // decision below has to work with no one to tell.
    EXPECT_EQ(mini->getGUILayer(), nullptr);
    mini->updateWithEvent(miniEvent(MiniEvent::JUMP));
    EXPECT_EQ(mini->state, MiniMission::SUCCEEDED);
}

}  // namespace
