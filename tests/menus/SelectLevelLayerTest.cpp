/*
 * Drives the story map, its level panel and the way into a run against a small catalogue of two
 * worlds. Tests that show a map first store level records, then open it on a running scene and
 * step frames until the animations have landed, so an expectation depends on how many frames came
 * before it. Input blocking, the chosen level, tutorials and the scene transition flag live in
 * singletons that outlast a map, which is why setup puts the transition flag and tutorials into a
 * known state. The panel tests reuse the map fixture, open the panel on top and answer dialogs
 * through the popup's own result callback.
 */
#include <gtest/gtest.h>

#include "app/CallbackRef.h"
#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "characters/CharacterData.h"
#include "characters/CharacterSkeleton.h"
#include "characters/SpineSkeleton.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/RetryData.h"
#include "dialogs/Popup.h"
#include "engine/render/Program.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SelectLevelPanel.h"
#include "menus/SelectLevelStat.h"
#include "menus/SelectLevelWorldMarker.h"
#include "run/GameData.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using Mode = LevelLoader::Info::Mode;
constexpr Mode kStory = LevelLoader::Info::PRIMARY_MODE;

// Two story worlds of three levels; the last level of each is its boss.
void loadTwoWorlds() {
    // Level names repeat in both worlds, so a level is only identified by mode, world and name
    // together, which is also what the storage key takes.
    engine::ValueVector levels;
    for (const char* world : {"1", "2"}) {
        for (const char* name : {"1", "2", "3"}) {
            levels.emplace_back(engine::ValueMap{{"world", world}, {"name", name}, {"mode", "PRIMARY_MODE"}});
        }
    }
    LevelLoader::getInstance()->loadLevels(engine::ValueMap{{"levels", levels}});
}

// Stores one level's record with its one-shot flags and reloads the progress.
void store(const char* world, const char* level, int state, int rank = 4, bool unlocked = false,
           bool rankUpdated = false) {
    // In these tests state 1 is the open level to play next and state 2 a won one, while a level
    // with no record counts as locked. The default rank 4 is the one that shows no rank icon.
    DataManager::getInstance()->setValueMapForKey(WorldState::levelStoredKey(kStory, world, level),
                                                  engine::ValueMap{{"state", state},
                                                                   {"unlocked", unlocked},
                                                                   {"completed", false},
                                                                   {"rank", rank},
                                                                   {"rank_updated", rankUpdated}});
    // The progress is read back from the stored records, so this has to follow the write. Calls
    // add up: storing 1-1 as won and then 1-2 as open leaves both in the progress.
    WorldState::getInstance()->load();
}

// Reads the loaded progress rather than the stored record, so a test sees the one-shot flags as
// the map has left them.
LevelData levelData(const char* world, const char* level) {
    return WorldState::getInstance()->getLevelData(kStory, world, level);
}

// The first node of that kind under `root` that `wanted` accepts, depth first.
template <typename Kind, typename Wanted>
Kind* findUnder(engine::Node* root, Wanted wanted) {
    // The root itself is never offered to `wanted`. A matching child wins over its own
    // descendants, and a child of another kind is still searched below; with no match the result
    // is null.
    for (engine::Node* child : root->getChildren()) {
        auto* node = dynamic_cast<Kind*>(child);
        if (node && wanted(node)) return node;
        if (Kind* deeper = findUnder<Kind>(child, wanted)) return deeper;
    }
    return nullptr;
}

// Climbs the parent chain from the node, so a node counts as inside itself and a null node is
// inside nothing.
bool isInside(engine::Node* node, engine::Node* ancestor) {
    for (engine::Node* at = node; at; at = at->getParent()) {
        if (at == ancestor) return true;
    }
    return false;
}

// The shared fixture stops short of opening a map, because the records that decide what the map
// shows must be stored first.
class SelectLevelLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useBundledGame();
        GraphicsManager::getInstance()->preloadResources(ResourcesManager::MENU, true);
        // This flag is static and pressing PLAY raises it. The panel tests read it to tell whether
        // a run was started, so it must be down before each of them.
        SceneManager::isTransitioningBetweenScenes = false;
        loadTwoWorlds();
        WorldState::getInstance()->load();
        // Both ends of the id range are included. With every tutorial marked done none takes part
        // in these tests, and the weapon tutorial no longer holds back the difficulty warning.
        for (int id = TutorialManager::FIRST_ID; id <= TutorialManager::LAST_ID; ++id) {
            TutorialManager::getInstance()->setTutorialDone(id);
        }
    }

    // The map as the story button opens it, on a running scene.
    SelectLevelLayer* openMap() {
        // A scene has to be running before the map is added, or stepping frames would not advance
        // the map's actions. The 90 frames, 1.5 seconds at sixty a second, carry the map past its
        // opening, after which paging can start with input free.
        scene = testsupport::runEmptyScene();
        map = SelectLevelLayer::create(true);
        map->addAsModal(scene);
        testsupport::stepFrames(90);
        return map;
    }

    // Plain pointers that openMap replaces on each call. Once a map may have been removed or
    // dismissed, `map` must not be followed any more.
    engine::Scene* scene = nullptr;
    SelectLevelLayer* map = nullptr;
};

// One row of the table below: the records to store as world, level and state, then the world the
// map should open on and which arrows should be enabled.
struct FirstWorldCase {
    const char* name;
    std::vector<std::tuple<const char*, const char*, int>> levels;
    const char* world;
    bool left;
    bool right;
};

TEST_F(SelectLevelLayerTest, OpensOnTheWorldOfTheLevelToPlayNextWithArrowsOnlyTowardsNeighbours) {
    // The second row has all of world 1 won and 2-1 open, so the map opens on world 2 with only
    // the left arrow. The third row has no open level left at all, and the map falls back to the
    // last world.
    const FirstWorldCase cases[] = {
        {"first level open", {{"1", "1", 1}}, "1", false, true},
        {"second world open", {{"1", "1", 2}, {"1", "2", 2}, {"1", "3", 2}, {"2", "1", 1}}, "2", true, false},
        {"everything won",
         {{"1", "1", 2}, {"1", "2", 2}, {"1", "3", 2}, {"2", "1", 2}, {"2", "2", 2}, {"2", "3", 2}},
         "2",
         true,
         false},
    };
    for (const FirstWorldCase& row : cases) {
        SCOPED_TRACE(row.name);
        // gtest calls SetUp once per test, not per row. Each row therefore starts from a restarted
        // process and rebuilds the fixture by hand before storing its own records, so that an
        // earlier row's wins do not decide the world.
        testsupport::restartProcess();
        SetUp();
        for (const auto& [world, level, state] : row.levels) store(world, level, state);
        openMap();
        EXPECT_EQ(map->getCurrentWorld(), row.world);
        EXPECT_EQ(map->getLeftArrow()->isEnabled(), row.left);
        EXPECT_EQ(map->getRightArrow()->isEnabled(), row.right);
        // The marker counts worlds as numbers while the map uses text; subtracting '0' turns "2"
        // into 2, which works for one-digit worlds only.
        EXPECT_EQ(map->getWorldMarker()->getWorld(), row.world[0] - '0');
        EXPECT_EQ(map->getTitleText(), std::string("WORLD ") + row.world);
    }
}

TEST_F(SelectLevelLayerTest, OnlyOpenLevelsTakeTapsAndTheHeroStandsOnTheLevelToPlayNext) {
    // 1-1 is won, 1-2 is open and 1-3 gets no record, so one world holds all three kinds of
    // button.
    store("1", "1", 2, 0);
    store("1", "2", 1);
    openMap();
    const std::vector<ScalableItem*> buttons = map->getLevelButtons();
    // Asserted rather than expected, since the lines after it index the buttons.
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_TRUE(buttons[0]->isEnabled());
    EXPECT_TRUE(buttons[1]->isEnabled());
    EXPECT_FALSE(buttons[2]->isEnabled()) << "the locked boss";
    ASSERT_NE(map->getMapHero(), nullptr);
    EXPECT_TRUE(isInside(map->getMapHero(), buttons[1]));

    // Nothing was stored for world 2, so its three levels are locked. Paging there must also drop
    // the hero pointer that belonged to world 1, or getMapHero would hand out a node of the page
    // that left.
    map->goToNextWorld(SelectLevelLayer::PAGE_SECONDS);
    testsupport::stepFrames(60);
    EXPECT_EQ(map->getCurrentWorld(), "2");
    EXPECT_EQ(map->getMapHero(), nullptr) << "a world of locked levels has no hero";
    for (ScalableItem* button : map->getLevelButtons()) EXPECT_FALSE(button->isEnabled());
}

TEST_F(SelectLevelLayerTest, PagingHoldsInputUntilTheNewWorldHasSlidInAndNeverWraps) {
    store("1", "1", 1);
    openMap();
    NavigationManager* navigation = NavigationManager::getInstance();
    ASSERT_TRUE(navigation->isUserInteractionEnabled());
    map->goToNextWorld(SelectLevelLayer::PAGE_SECONDS);
    // One frame is enough to show that input is held from the start of the page, not only from the
    // moment the worlds change over.
    testsupport::stepFrames(1);
    EXPECT_FALSE(navigation->isUserInteractionEnabled());
    testsupport::stepFrames(30);
    // At 31 frames the map already reports world 2 although its page is still moving; at 61 the
    // page has landed and input is back. The current world alone therefore does not tell that
    // paging is over.
    EXPECT_EQ(map->getCurrentWorld(), "2");
    EXPECT_FALSE(navigation->isUserInteractionEnabled()) << "the new world is still sliding in";
    testsupport::stepFrames(30);
    EXPECT_TRUE(navigation->isUserInteractionEnabled());
    EXPECT_EQ(map->getWorldMarker()->getWorld(), 2);

    map->goToNextWorld(SelectLevelLayer::PAGE_SECONDS);
    testsupport::stepFrames(60);
    EXPECT_EQ(map->getCurrentWorld(), "2") << "the last world stays";
    // Paging back right after the refused step shows that the refusal left nothing behind: the map
    // still moves to world 1 and frees the input at the end.
    map->goToPreviousWorld(SelectLevelLayer::PAGE_SECONDS);
    testsupport::stepFrames(60);
    EXPECT_EQ(map->getCurrentWorld(), "1");
    EXPECT_TRUE(navigation->isUserInteractionEnabled());
}

TEST_F(SelectLevelLayerTest, RankAndUnlockAnimationsUseTheirFlagsOnce) {
    // Three one-shot cases in one world: a new rank with an icon, a new rank 4 without one, and a
    // freshly unlocked level that is also the next to play, so the hero belongs on it.
    store("1", "1", 2, 1, false, true);
    store("1", "2", 2, 4, false, true);
    store("1", "3", 1, 4, true, false);
    openMap();
    // The rank flags must be down within the 90 frames of openMap. The unlock flag is only checked
    // 120 frames later, as its animation has to play before the flag goes.
    EXPECT_FALSE(levelData("1", "1").rankUpdated);
    EXPECT_FALSE(levelData("1", "2").rankUpdated) << "no rank icon, the flag goes all the same";
    testsupport::stepFrames(120);
    EXPECT_FALSE(levelData("1", "3").unlocked);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    ASSERT_NE(map->getMapHero(), nullptr);
    EXPECT_TRUE(map->getMapHero()->isVisible());
}

TEST_F(SelectLevelLayerTest, LeavingTheMapDuringTheUnlockLeavesInputFreeAndTheFlagForNextTime) {
    store("1", "1", 1, 4, true, false);
    scene = testsupport::runEmptyScene();
    map = SelectLevelLayer::create(false);
    // The world is built by hand instead of through openMap to pass 5.0f as the last argument.
    // With it the unlock animation is still waiting after two frames, yet input is already held.
    map->instantiateWorld("1", 0.0f, SelectLevelLayer::NO_PAGING, true, 5.0f);
    map->addAsModal(scene);
    testsupport::stepFrames(2);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled());
    // The hold on input sits in NavigationManager, which outlives the map. A map removed in the
    // middle of the wait has to give it back itself, otherwise the next screen would take no taps.
    map->removeFromParentAndCleanup(true);
    testsupport::stepFrames(2);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    // Only an animation that has run may lower the flag, so the player still gets to see the
    // unlock on the next visit.
    EXPECT_TRUE(levelData("1", "1").unlocked) << "the animation never ran";
}

TEST_F(SelectLevelLayerTest, ABossToPlayNextStandsBesideTheHero) {
    store("1", "1", 2);
    store("1", "2", 2);
    store("1", "3", 1);
    openMap();
    // Buttons come in level order, so the last one is the boss, here the open level 1-3.
    ScalableItem* boss = map->getLevelButtons().back();
    CharacterSkeleton* hero = map->getMapHero();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(isInside(hero, boss));
    // The hero's place is a share of its parent's size: in a parent of 200 by 100 it would stand
    // at 50, 50, left of the middle, which leaves room for the boss.
    const engine::Size size = hero->getParent()->getContentSize();
    EXPECT_FLOAT_EQ(hero->getPositionX(), 0.25f * size.width);
    EXPECT_FLOAT_EQ(hero->getPositionY(), 0.5f * size.height);
}

TEST_F(SelectLevelLayerTest, AnEarlyFirstWorldLevelToPlayNextHasAPointerHiddenWhileATutorialRuns) {
    store("1", "1", 2);
    store("1", "2", 1);
    openMap();
    // The pointer has no getter, so it is found by its picture. Calling rfind with position 0 can
    // only match at the very start, which makes this a prefix test that accepts any frame name
    // beginning with misc_arrow.
    engine::Sprite* pointer = findUnder<engine::Sprite>(map->getWorldContainer(), [](engine::Sprite* sprite) {
        return sprite->getSpriteFrameName().rfind("misc_arrow", 0) == 0;
    });
    ASSERT_NE(pointer, nullptr);
    EXPECT_TRUE(pointer->isVisible());
    // The map is already open when the flag changes, so the pointer has to follow it while on
    // screen, in both directions and within two frames.
    TutorialManager::getInstance()->running = true;
    testsupport::stepFrames(2);
    EXPECT_FALSE(pointer->isVisible());
    TutorialManager::getInstance()->running = false;
    testsupport::stepFrames(2);
    EXPECT_TRUE(pointer->isVisible());
}

// World 8's boss is a dark silhouette until story level 4-8 is won.
TEST_F(SelectLevelLayerTest, TheLastWorldsSamuraiStaysDarkUntilFourEightIsWon) {
    // Worlds 4 and 8 get a single level each, both named "8", so that one button is all there is
    // to search in world 8.
    engine::ValueVector levels;
    for (const char* world : {"4", "8"})
        levels.emplace_back(engine::ValueMap{{"world", world}, {"name", "8"}, {"mode", "PRIMARY_MODE"}});
    LevelLoader::getInstance()->loadLevels(engine::ValueMap{{"levels", levels}});
    // The same record is written as open and then as won, with a new map for each, because the
    // look of the boss is settled when its world is built.
    for (int won : {1, 2}) {
        store("4", "8", won);
        openMap();
        // World 8 is asked for directly, since the map would otherwise open on the world its
        // progress leads to.
        map->instantiateWorld("8", 0.0f, SelectLevelLayer::NO_PAGING, true, 0.0f);
        testsupport::stepFrames(2);
        const std::vector<ScalableItem*> buttons = map->getLevelButtons();
        ASSERT_EQ(buttons.size(), 1u);
        SpineSkeleton* boss = findUnder<SpineSkeleton>(buttons[0], [](SpineSkeleton*) { return true; });
        ASSERT_NE(boss, nullptr) << won;
        // The silhouette is recognised by the name of the shader on the skeleton; a skeleton
        // without a program counts as not dark.
        const bool dark = boss->getProgram() && boss->getProgram()->getName() == "shader_color_blink";
        EXPECT_EQ(dark, won != 2) << won;
    }
}

TEST_F(SelectLevelLayerTest, StagePicturesAreKeptForKnownWorldsOnly) {
    // The capture has to exist before the calls. A known world returns its own number whichever
    // flag is passed, an unknown one returns 0, and the single log line shows that the two known
    // worlds were accepted silently.
    testsupport::LogCapture log;
    EXPECT_EQ(SelectLevelLayer::preloadTexturesForWorldId("1", true), 1);
    EXPECT_EQ(SelectLevelLayer::preloadTexturesForWorldId("2", false), 2);
    EXPECT_EQ(SelectLevelLayer::preloadTexturesForWorldId("9", true), 0);
    EXPECT_EQ(log.count("is not a story world"), 1u);
}

TEST_F(SelectLevelLayerTest, ALevelTapOpensThePanelAndTheBackKeyClosesItThenTheMap) {
    store("1", "1", 1);
    openMap();
    // The level id is set by the tap itself, before any frame passes, so the panel can read it
    // while it is being built.
    map->getLevelButtons().front()->activate();
    EXPECT_EQ(NavigationManager::getInstance()->levelId, "1");
    testsupport::stepFrames(60);
    SelectLevelPanel* panel = map->getPanel();
    ASSERT_TRUE(panel->isOpen());
    // The level buttons lie beneath the open panel and are switched off as a whole, so a tap there
    // cannot choose another level.
    EXPECT_FALSE(map->getLevelMenu()->isEnabled());
    EXPECT_EQ(map->getTitleText(), "SELECT CHARACTER");
    EXPECT_NE(map->getHaloParticles(), nullptr) << "the chosen level is marked";

    // The back key is consumed in both uses, but the first only closes the panel and hands title,
    // menu and input back to the map.
    EXPECT_TRUE(map->didTapAndroidBackButton());
    testsupport::stepFrames(30);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(map->getLevelMenu()->isEnabled());
    EXPECT_EQ(map->getTitleText(), "WORLD 1");
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());

    // Dismissing may free the map, so it is watched through a weak reference. Being gone or merely
    // detached both count, and the order of the test makes sure getParent is only called on a
    // living map.
    engine::WeakRef<SelectLevelLayer> shown(map);
    EXPECT_TRUE(map->didTapAndroidBackButton());
    testsupport::stepFrames(240);
    EXPECT_TRUE(!shown.get() || !shown->getParent()) << "the map itself is dismissed";
}

// Adds the panel on top of the open map, without going through a level button.
class SelectLevelPanelTest : public SelectLevelLayerTest {
protected:
    SelectLevelPanel* openPanel(const char* level) {
        // The hero must be unlocked before the panel is built, as a locked one puts a lock on
        // PLAY.
        CharacterData* hero = PlayerData::getInstance()->getCharacterData(Card::CHARACTER_C1_01);
        if (hero && !hero->isUnlocked()) hero->upgradeLevel();
        openMap();
        // Stands in for the level tap: the panel works on the level held by NavigationManager, so
        // this comes before the panel is built. The world is fixed to "1".
        NavigationManager::getInstance()->setLevel(kStory, "1", level);
        map->instantiateSelectCharacter(0.0f);
        testsupport::stepFrames(90);
        return map->getPanel();
    }
    Popup* topDialog() const { return Popup::getTopPopup(); }
    // Hands the callback the choice together with a closing function, and leaves it to the
    // callback whether to run that function; this is how a refused purchase can keep its dialog
    // open. The ASSERT only leaves this helper, not the calling test.
    void answer(bool choice) {
        Popup* popup = topDialog();
        ASSERT_NE(popup, nullptr);
        Popup::Config::Data data;
        data.choice = choice;
        popup->getConfig().resultCallback(popup, data, [popup] { popup->dismiss(false); });
    }
};

TEST_F(SelectLevelPanelTest, PlayOnTheLevelToPlayNextLeavesForTheRunAtOnce) {
    store("1", "1", 1);
    SelectLevelPanel* panel = openPanel("1");
    ASSERT_TRUE(panel->isOpen());
    EXPECT_FALSE(panel->hasRetryFlag());
    EXPECT_EQ(panel->getRetryClock(), nullptr) << "only won levels have a clock";
    // A failed badge would put the difficulty dialog between PLAY and the run, so all three have
    // to be fine for the direct way to be tested.
    for (int type = 0; type < 3; ++type) ASSERT_TRUE(panel->getBadge(type)->isOk()) << type;
    EXPECT_EQ(panel->getLock(), nullptr);
    panel->getPlayButton()->activate();
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
    EXPECT_EQ(map->getBlurCount(), 1) << "the map stays blurred until the menu goes";
}

TEST_F(SelectLevelPanelTest, AWonLevelWithoutRetriesAsksForThemAndBuyingFillsItToThree) {
    store("1", "1", 2);
    // The loop spends whatever retries the level has, so the test does not depend on the starting
    // number.
    RetryData* retries = RetryData::getInstance();
    while (retries->getAvailableRetries("1", "1") > 0) retries->consumeRetry("1", "1");
    PlayerData* profile = PlayerData::getInstance();
    // Spending the whole balance brings it to zero, so the first purchase below cannot be paid.
    profile->useHardCurrency(profile->getHardCurrency());
    SelectLevelPanel* panel = openPanel("1");
    ASSERT_TRUE(panel->hasRetryFlag());
    EXPECT_NE(panel->getRetryClock(), nullptr);
    panel->getPlayButton()->activate();
    EXPECT_FALSE(SceneManager::isTransitioningBetweenScenes) << "no run without retries";
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getConfig().type, Popup::RETRIES);
    EXPECT_EQ(topDialog()->getConfig().gemPrice, GameData::getInstance()->retriesPrice);
    answer(true);
    EXPECT_EQ(retries->getAvailableRetries("1", "1"), 0) << "too few gems buy nothing";
    ASSERT_NE(topDialog(), nullptr) << "and the dialog stays open for another go";
    EXPECT_EQ(topDialog()->getConfig().type, Popup::RETRIES);
    profile->addHardCurrency(100);
    // Read after the grant, so the check holds whatever the price is, as long as 100 gems cover
    // it: at a price of 20 the balance would go from 100 to 80.
    const int gems = profile->getHardCurrency();
    answer(true);
    EXPECT_EQ(retries->getAvailableRetries("1", "1"), 3);
    EXPECT_EQ(PlayerData::getInstance()->getHardCurrency(), gems - GameData::getInstance()->retriesPrice);
    // Exactly one event after two attempts means that the refused purchase reported nothing.
    ASSERT_EQ(testsupport::analyticsEvents("buy").size(), 1u);
    EXPECT_EQ(testsupport::textParameter(testsupport::analyticsEvents("buy").front(), "transactionType"), "BUY");
}

TEST_F(SelectLevelPanelTest, ALockedHeroLocksPlayBehindItsBubble) {
    store("1", "1", 1);
    SelectLevelPanel* panel = openPanel("1");
    CharacterData* locked = nullptr;
    // There is no break, so the last locked hero is kept; any locked one would serve.
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        if (!hero->isUnlocked()) locked = hero;
    }
    ASSERT_NE(locked, nullptr);
    // PLAY's own callback waits on the button for the lock to lift.
    EXPECT_NE(dynamic_cast<morvane::CallbackRef*>(panel->getPlayButton()->getUserObject()), nullptr);
    // Changing the hero on the open panel adds the lock and swaps what PLAY does. Going back to
    // the unlocked hero must undo both, which the same button proves by starting the run.
    map->instantiateCharacter(locked, false);
    ASSERT_NE(panel->getLock(), nullptr);
    panel->getPlayButton()->activate();
    EXPECT_FALSE(SceneManager::isTransitioningBetweenScenes) << "only the locked-hero bubble";
    map->instantiateCharacter(PlayerData::getInstance()->getCharacterData(Card::CHARACTER_C1_01), false);
    EXPECT_EQ(panel->getLock(), nullptr);
    panel->getPlayButton()->activate();
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
}

TEST_F(SelectLevelPanelTest, AFailedStatWarnsOnlyOnceTheWeaponTutorialIsDone) {
    // Level 1-1 is loaded anew with a strength need no starting hero reaches, and with one reward
    // to count behind the coins. The record is stored afterwards, since it belongs to this
    // catalogue.
    engine::ValueVector levels{engine::ValueMap{{"world", "1"},
                                                {"name", "1"},
                                                {"mode", "PRIMARY_MODE"},
                                                {"strength_required", 999},
                                                {"reward1", "MATERIAL_SHARED_01"}}};
    LevelLoader::getInstance()->loadLevels(engine::ValueMap{{"levels", levels}});
    store("1", "1", 1);
    SelectLevelPanel* panel = openPanel("1");
    EXPECT_FALSE(panel->getBadge(SelectLevelStat::STRENGTH)->isOk());
    EXPECT_EQ(panel->getBadge(SelectLevelStat::STRENGTH)->getNeed(), 999);
    EXPECT_EQ(panel->getRewardCards().size(), 3u) << "two coins in front of the one reward";
    panel->getPlayButton()->activate();
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->getConfig().type, Popup::DIFFICULTY);
    // In this dialog false is the answer that goes on to the run, whereas in the retries dialog
    // true is the one that acts.
    answer(false);
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes) << "playing anyway";
}

}  // namespace
}  // namespace morvane
