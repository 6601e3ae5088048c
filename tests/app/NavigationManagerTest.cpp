/*
 * Checks the shared navigation state: chosen heroes, current level, open popups, blocked input,
 * screen reports and the levels that unlock features. Tests act through the singleton and read its
 * public fields, or look at what it drives, such as the event dispatcher and the analytics events.
 * A simulated process restart separates the values kept in DataManager from those that live only
 * in memory.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "data/DataManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "tests/support/TestEnvironment.h"

using morvane::Card;
using morvane::LevelData;
using morvane::LevelLoader;
using morvane::LevelState;
using morvane::NavigationManager;
using morvane::Popup;

namespace {

// Fetches the singleton on each use instead of keeping a pointer, since restartProcess replaces
// the instance in the middle of a test.
NavigationManager* navigation() { return NavigationManager::getInstance(); }
bool dispatcherEnabled() { return engine::Director::getInstance()->getEventDispatcher()->isEnabled(); }

TEST(NavigationManagerTest, StartsWithTheDefaults) {
    EXPECT_EQ(navigation()->character, 3);
    EXPECT_EQ(navigation()->tournamentCharacter, 15);
    EXPECT_EQ(navigation()->mode, LevelLoader::Info::TUTORIAL_MODE);
    EXPECT_EQ(navigation()->inputBlockCount, 0);
    EXPECT_FALSE(navigation()->isAnyActivePopup());
    EXPECT_TRUE(navigation()->isUserInteractionEnabled());
}

TEST(NavigationManagerTest, ChosenHeroesAreKeptAcrossLaunches) {
    navigation()->setCharacter(7);
    navigation()->setTournamentCharacter(16);
    navigation()->setIsReplayingLevel(true);
    // The setters must have stored both heroes by now, because the manager created after this
    // reads them back. The replay flag is not stored and returns to false.
    testsupport::restartProcess();
    EXPECT_EQ(navigation()->character, 7);
    EXPECT_EQ(navigation()->tournamentCharacter, 16);
    EXPECT_FALSE(navigation()->isReplayingLevel);
}

TEST(NavigationManagerTest, AStoredHeroThatNamesNoHeroLeavesTheDefaultWithOneLine) {
    struct Case {
        const char* stored;
        bool tournament;
    };
    // The strings cover an unknown name as well as names that are not those of a hero. A bad value
    // under one key must leave both heroes at their defaults, 3 and 15.
    const Case cases[] = {{"NOT_A_CARD", false},
                          {"ARMOUR_WEAPON_C1_01", false},
                          {"MATERIAL_WEAPON_01", false},
                          {"MAIN_CURRENCY", true},
                          {"", true}};
    for (const Case& c : cases) {
        const std::string key =
            c.tournament ? NavigationManager::tournamentCharacterKey() : NavigationManager::characterKey();
        // Written straight to the store, because the setters take card ids and could not produce
        // these strings.
        morvane::DataManager::getInstance()->setStringForKey(key, c.stored);
        // Opened before the restart so that it sees the line logged when the new manager reads the
        // stored heroes.
        testsupport::LogCapture log;
        testsupport::restartProcess();
        EXPECT_EQ(navigation()->character, 3) << c.stored;
        EXPECT_EQ(navigation()->tournamentCharacter, 15) << c.stored;
        EXPECT_EQ(log.count("holds no hero"), 1u) << c.stored;
        // Without this, NOT_A_CARD would still sit under the character key when the MAIN_CURRENCY
        // case fills the tournament key, and the count would be 2 instead of 1.
        morvane::DataManager::getInstance()->deleteValueForKey(key);
    }
}

TEST(NavigationManagerTest, HeroFollowsTheMode) {
    navigation()->setCharacter(6);
    navigation()->setLevel(LevelLoader::Info::TOURNAMENT_MODE, "hard", "1");
    // Tournament mode ignores the chosen hero 6 and gives the tournament hero, still at its
    // default of 15. Switching to the secondary mode brings 6 back, so neither choice overwrites
    // the other.
    EXPECT_EQ(navigation()->getCharacterBasedOnMode(), 15);
    navigation()->setLevel(LevelLoader::Info::SECONDARY_MODE, "4", "2");
    EXPECT_EQ(navigation()->getCharacterBasedOnMode(), 6);
    EXPECT_EQ(navigation()->worldId + "/" + navigation()->levelId, "4/2");
}

TEST(NavigationManagerTest, PopupsStackOldestFirst) {
    // The ints only lend two distinct addresses. The manager must therefore compare and store
    // popup pointers without dereferencing them.
    int a = 0;
    int b = 0;
    Popup* first = reinterpret_cast<Popup*>(&a);
    Popup* second = reinterpret_cast<Popup*>(&b);
    EXPECT_FALSE(navigation()->isActivePopup(first));

    navigation()->pushPopup(first);
    navigation()->pushPopup(second);
    // The same popup may be on the stack twice: it now holds first, second, first, and the last
    // entry is the active one.
    navigation()->pushPopup(first);
    EXPECT_TRUE(navigation()->isActivePopup(first));
    navigation()->removePopup(first);  // only the first entry goes
    EXPECT_EQ(navigation()->popups, (std::vector<Popup*>{second, first}));
    // Leaves only second on the stack, so the next removal of first finds nothing to take out.
    navigation()->removePopup(first);
    navigation()->removePopup(first);  // absent: nothing
    EXPECT_TRUE(navigation()->isActivePopup(second));
    navigation()->removePopup(second);
    EXPECT_FALSE(navigation()->isAnyActivePopup());
}

TEST(NavigationManagerTest, InputBlockCountsAndTheDispatcherFollows) {
    enum Step { DISABLE, ENABLE, FORCE_ON, FORCE_OFF };
    // Each row gives a call and the state expected after it. Forcing input on opens the dispatcher
    // but leaves the count alone, and calls keep counting underneath: from 1, a disable gives 2
    // with input still enabled. Lifting the force lets the count decide again, so 2 blocks input
    // until two enables bring it to 0. The rows share one manager, so their order matters.
    const struct {
        Step step;
        int count;
        bool enabled;
    } steps[] = {
        {ENABLE, 0, true},  // a redundant enable never goes below zero
        {DISABLE, 1, false},   {DISABLE, 2, false}, {ENABLE, 1, false}, {FORCE_ON, 1, true}, {DISABLE, 2, true},
        {FORCE_OFF, 2, false}, {ENABLE, 1, false},  {ENABLE, 0, true},  {ENABLE, 0, true},   {DISABLE, 1, false},
    };
    int index = 0;
    for (const auto& s : steps) {
        switch (s.step) {
            case DISABLE:
                navigation()->disableUserInteraction();
                break;
            case ENABLE:
                navigation()->enableUserInteraction();
                break;
            case FORCE_ON:
                navigation()->setForceEnabledUserInteraction(true);
                break;
            case FORCE_OFF:
                navigation()->setForceEnabledUserInteraction(false);
                break;
        }
        EXPECT_EQ(navigation()->inputBlockCount, s.count) << "step " << index;
        EXPECT_EQ(dispatcherEnabled(), s.enabled) << "step " << index;
        // The dispatcher and the manager's own answer must agree after every step.
        EXPECT_EQ(navigation()->isUserInteractionEnabled(), s.enabled) << "step " << index;
        ++index;
    }
}

TEST(NavigationManagerTest, BlockedInputDropsEvents) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    int heard = 0;
    engine::EventListenerKeyboard* listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [&heard](engine::EventKeyboard::KeyCode, engine::Event*) { ++heard; };
    dispatcher->addEventListenerWithFixedPriority(listener, -1);

    navigation()->disableUserInteraction();
    dispatcher->injectKey(engine::EventKeyboard::KeyCode::Back);
    // The key is dropped, not queued: after input is enabled again, only the second key arrives
    // and the total is 1.
    EXPECT_EQ(heard, 0);
    navigation()->enableUserInteraction();
    dispatcher->injectKey(engine::EventKeyboard::KeyCode::Back);
    EXPECT_EQ(heard, 1);
    // The callback holds a reference to the local heard, so the listener has to leave the
    // dispatcher before this function returns.
    dispatcher->removeEventListener(listener);
}

TEST(NavigationManagerTest, ScreenChangesAreReported) {
    navigation()->setScreen("principal");
    navigation()->setScreen("principal");
    // Neither opening call sends an event. After that an event goes out only when the name differs
    // from the current screen, so the five calls in this test give two events.
    EXPECT_TRUE(testsupport::analyticsEvents("screenChange").empty());
    navigation()->setScreen("armeria");
    navigation()->setScreen("armeria");
    navigation()->setScreen("principal");
    const auto events = testsupport::analyticsEvents("screenChange");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(testsupport::textParameter(events[0], "screenNext"), "armeria");
    EXPECT_EQ(testsupport::textParameter(events[1], "screenNext"), "principal");
    // The twenty parameters every event carries, then its own.
    const std::vector<std::string> keys = events[0].parameterKeys();
    // An assertion that ends the test, because back() needs a list that is not empty.
    ASSERT_EQ(keys.size(), 21u);
    EXPECT_EQ(keys.back(), "screenNext");
    EXPECT_EQ(navigation()->screen, "principal");
}

TEST(NavigationManagerTest, FeatureUnlockLevelsComeFromTheProgress) {
    // Before any levels are loaded the lookup answers with the invalid level instead of failing.
    EXPECT_EQ(navigation()->getUnlockArmoryLevel(), LevelData::invalidLevel());  // no catalogue yet

    engine::ValueVector levels;
    // Six levels in world 1 and two in world 2 are just enough to contain each unlock level
    // expected below.
    for (const auto& [world, level] : std::vector<std::pair<const char*, const char*>>{
             {"1", "1"}, {"1", "2"}, {"1", "3"}, {"1", "4"}, {"1", "5"}, {"1", "6"}, {"2", "1"}, {"2", "2"}}) {
        levels.emplace_back(engine::ValueMap{{"world", world}, {"name", level}, {"mode", "PRIMARY_MODE"}});
    }
    LevelLoader::getInstance()->loadLevels({{"levels", levels}});
    // Must follow loadLevels, so that the world state is built from the catalogue just loaded.
    morvane::WorldState::getInstance()->load();

    // The getters run while this array is initialised, so it has to stay below both loads. With no
    // progress made, only level 1-1 is unlocked.
    const struct {
        LevelData data;
        const char* world;
        const char* level;
        LevelState state;
    } expected[] = {
        {navigation()->getUnlockPrimaryModeLevel(), "1", "1", LevelState::UNLOCKED},
        {navigation()->getUnlockArmoryLevel(), "1", "2", LevelState::LOCKED},
        {navigation()->getUnlockShopLevel(), "1", "3", LevelState::LOCKED},
        {navigation()->getUnlockSecondaryModeLevel(), "1", "6", LevelState::LOCKED},
        {navigation()->getUnlockEventsLevel(), "2", "2", LevelState::LOCKED},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.data.id, (LevelData::Id{LevelLoader::Info::PRIMARY_MODE, e.world, e.level})) << e.level;
        EXPECT_EQ(e.data.state, e.state) << e.world << "-" << e.level;
    }
}

}  // namespace
