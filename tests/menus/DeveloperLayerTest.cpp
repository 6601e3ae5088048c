/*
 * Works the developer tool from outside: each test opens the layer on a running scene, taps its
 * items or calls its methods, and then reads the game's own data to see what changed. An erase tap
 * brings up a dialog, and its "yes" or "no" decides whether the stored data is touched. The player
 * data, inventory, tutorials and world state are singletons shared with the tool, so a test puts
 * something in them first and looks there again afterwards. Two of the erase actions pause the
 * director's main loop, which has to be resumed before frames or taps are used again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "menus/DeveloperLayer.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using Mode = LevelLoader::Info::Mode;
constexpr Mode kStory = LevelLoader::Info::PRIMARY_MODE;
constexpr Mode kChallenge = LevelLoader::Info::SECONDARY_MODE;

class DeveloperLayerTest : public ::testing::Test {
protected:
    // The level list is read before the world state is loaded, and the scene is started last so
    // that open() has a running parent for the layer.
    void SetUp() override {
        testsupport::useBundledGame();
        LevelLoader::getInstance()->loadLevels(engine::FileUtils::getInstance()->getValueMapFromFile("data.plist"));
        WorldState::getInstance()->load();
        scene = testsupport::runUiScene({"texture_modal.plist"});
    }
    void TearDown() override {
        // The director is a singleton and two erase actions leave its main loop paused, so without
        // this the next test would start on a stopped loop.
        engine::Director::getInstance()->resumeMainLoop();
        // Makes each test here also a check that nothing was logged as "not found", whatever else
        // the test looks at.
        EXPECT_EQ(log.count("not found"), 0u);
    }

    // Returns null when the layer can't be created. The scene gets the layer as a child, so the
    // pointer is only good for calls while the layer is still there.
    DeveloperLayer* open() {
        DeveloperLayer* layer = DeveloperLayer::create();
        if (layer) scene->addChild(layer);
        return layer;
    }
    // Taps the middle of the item showing `text` inside `screen`; false when there is none.
    static bool tap(engine::Node* screen, const std::string& text) {
        // True means only that the item was found and a touch was sent to its middle, not that the
        // item answered: a covered or dead item still gives true. Callers therefore check the
        // effect separately.
        engine::MenuItem* item = DeveloperLayer::findItem(screen, text);
        if (!item) return false;
        const engine::Size& size = item->getContentSize();
        // The middle is taken in the item's own coordinates and then converted, so it holds
        // wherever the item's parents stand: a 100 x 40 item is touched at its local (50, 20).
        testsupport::tapAt(item->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        return true;
    }
    // Whether a label showing `text` is anywhere under `node`.
    static bool shows(engine::Node* node, const std::string& text) {
        // Goes down the whole tree and compares complete strings, so "erase inventory" doesn't
        // match "erase inventory?". The node itself is not looked at, and neither is visibility,
        // so a hidden label counts as well.
        for (engine::Node* child : node->getChildren()) {
            auto* label = dynamic_cast<GameLabel*>(child);
            if ((label && label->getString() == text) || shows(child, text)) return true;
        }
        return false;
    }
    // Cards sit inside the scroll view's container, named by their ids.
    static engine::Node* findNamed(engine::Node* node, const std::string& name) {
        // Depth first: a child is compared before its own descendants, and the first hit wins. The
        // starting node itself is never returned.
        for (engine::Node* child : node->getChildren()) {
            if (child->getName() == name) return child;
            if (engine::Node* found = findNamed(child, name)) return found;
        }
        return nullptr;
    }
    static bool isChildOf(engine::Node* node, engine::Node* parent) {
        // Looks at direct children only and compares addresses without using the node, so it can
        // be asked about a layer that has just been removed.
        for (engine::Node* child : parent->getChildren()) {
            if (child == node) return true;
        }
        return false;
    }
    // Reads the colour from the first child of the level's item. A missing item, or one without
    // children, gives a default-constructed colour rather than a crash. The level is looked up by
    // its text alone, with no world or mode, so the answer belongs to whichever match findItem
    // returns.
    static engine::Color3B levelColor(engine::Node* screen, const std::string& level) {
        engine::MenuItem* item = DeveloperLayer::findItem(screen, level);
        return item && !item->getChildren().empty() ? item->getChildren().front()->getColor() : engine::Color3B();
    }

    // As a member it exists before SetUp runs, so messages logged while the data loads are counted
    // too.
    testsupport::LogCapture log;
    engine::Scene* scene = nullptr;
};

TEST_F(DeveloperLayerTest, ItShowsItsTitleAndNineItemsAndIsOpenWhileItLives) {
    // The open state is asked of the class and not of a layer, so this also shows that no earlier
    // test left one open.
    EXPECT_FALSE(DeveloperLayer::isOpened());
    DeveloperLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(DeveloperLayer::isOpened());
    EXPECT_TRUE(shows(layer, "DEVELOPER MENU"));
    std::vector<std::string> items;
    for (engine::Node* child : layer->getMenu()->getChildren()) items.push_back(child->getName());
    // Comparing whole vectors fixes the number of items, their names and their order at once.
    EXPECT_EQ(items,
              (std::vector<std::string>{"erase world state", "erase player data", "erase inventory", "enemies sheet",
                                        "story", "cards", "erase tutorial state", "erase all", "exit"}));
    std::vector<std::string> beneath;
    // The probe notes touches that get past the layer. A tap near the window's corner must be
    // swallowed there, or the screen under the tool would react to it.
    testsupport::addTouchProbeBeneath(scene, &beneath);
    testsupport::tapAt(engine::Vec2(20, 20));
    EXPECT_TRUE(beneath.empty());

    ASSERT_TRUE(tap(layer, "exit"));
    EXPECT_FALSE(isChildOf(layer, scene));
    // The layer leaves the scene during the tap itself, but the closed state is only expected
    // after a frame has run.
    testsupport::stepFrames(1);
    EXPECT_FALSE(DeveloperLayer::isOpened());
}

TEST_F(DeveloperLayerTest, AnEraseItemAsksFirstAndNoKeepsEverything) {
    // The count of exactly 1 further down needs an inventory that starts without this card.
    Inventory::getInstance()->addCard(Card::createDefault(Card::MATERIAL_SHARED_01));
    DeveloperLayer* layer = open();
    ASSERT_TRUE(tap(layer, "erase inventory"));
    ASSERT_NE(layer->getDialog(), nullptr);
    EXPECT_TRUE(shows(layer->getDialog(), "erase inventory?"));
    ASSERT_TRUE(tap(layer->getDialog(), "no"));
    // Read straight after the tap, with no frame between: "no" has to drop the dialog at once.
    EXPECT_EQ(layer->getDialog(), nullptr);
    EXPECT_EQ(Inventory::getInstance()->numCards(Card::MATERIAL_SHARED_01, 1), 1);
    // The menu is reachable again at once.
    ASSERT_TRUE(tap(layer, "erase inventory"));
    EXPECT_NE(layer->getDialog(), nullptr);
}

// One erase action: the item to tap, the text shown when it is done, a step that stores something
// to erase, and a test that it is gone. Both functions fetch the singletons again on each call, so
// they see the current data.
struct EraseCase {
    const char* item;
    const char* doneText;
    std::function<void()> prepare;
    std::function<bool()> erased;
};

TEST_F(DeveloperLayerTest, YesErasesShowsTheDoneTextAndGivesTheMenuBackAfterASecond) {
    const EraseCase cases[] = {
        {"erase world state", "world state erased succesfully",
         [] { WorldState::getInstance()->hardUnlock(kStory, "1", "3"); },
         [] { return WorldState::getInstance()->getLevelData(kStory, "1", "3").state == LevelState::LOCKED; }},
        {"erase player data", "player data erased succesfully", [] { PlayerData::getInstance()->addBlueprint(4); },
         [] { return PlayerData::getInstance()->getBlueprints(4) == 0; }},
        {"erase inventory", "inventory erased succesfully",
         [] { Inventory::getInstance()->addCard(Card::createDefault(Card::MATERIAL_SHARED_01)); },
         [] { return Inventory::getInstance()->numCards(Card::MATERIAL_SHARED_01, 1) == 0; }},
    };
    for (const EraseCase& erase : cases) {
        SCOPED_TRACE(erase.item);
        erase.prepare();
        // Proves that the preparation took effect. Otherwise the check after "yes" would also pass
        // with nothing there to erase.
        ASSERT_FALSE(erase.erased());
        DeveloperLayer* layer = open();
        ASSERT_TRUE(tap(layer, erase.item));
        ASSERT_TRUE(tap(layer->getDialog(), "yes"));
        EXPECT_TRUE(erase.erased());
        EXPECT_TRUE(shows(layer, erase.doneText));
        // At 60 frames a second, 61 frames are just over one second, so the wait that holds the
        // menu back has run out.
        testsupport::stepFrames(61);
        // A dialog that opens again is the proof that the menu answers. It is closed with "no", so
        // nothing more is erased in this round.
        ASSERT_TRUE(tap(layer, "erase world state"));
        ASSERT_NE(layer->getDialog(), nullptr);
        ASSERT_TRUE(tap(layer->getDialog(), "no"));
        EXPECT_FALSE(layer->isWaitingForRestart());
        ASSERT_TRUE(tap(layer, "exit"));
        // Lets the closed layer go before the next round opens a new one.
        testsupport::stepFrames(1);
    }
}

// No sheet is made here: the tool says so and never that one was made; its menu comes back after a
// second all the same.
TEST_F(DeveloperLayerTest, TheEnemiesSheetSaysItIsOnlyMadeOnTheDesktopAndNeverThatItWasMade) {
    DeveloperLayer* layer = open();
    ASSERT_TRUE(tap(layer, "enemies sheet"));
    ASSERT_TRUE(tap(layer->getDialog(), "yes"));
    EXPECT_TRUE(shows(layer, "Only available on MAC desktop"));
    EXPECT_FALSE(shows(layer, "sprite sheet created succesfully in Documents folder"));
    testsupport::stepFrames(61);
    ASSERT_TRUE(tap(layer, "erase inventory"));
    EXPECT_NE(layer->getDialog(), nullptr);
}

TEST_F(DeveloperLayerTest, ErasingAllStopsTheGameBehindTheRestartNotice) {
    // Three stores are filled first so that each has something to lose. The checks below would
    // prove nothing on fresh data.
    PlayerData::getInstance()->addBlueprint(4);
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::BASICS);
    WorldState::getInstance()->hardUnlock(kStory, "1", "3");
    DeveloperLayer* layer = open();
    ASSERT_TRUE(tap(layer, "erase all"));
    ASSERT_TRUE(tap(layer->getDialog(), "yes"));
    EXPECT_TRUE(layer->isWaitingForRestart());
    EXPECT_TRUE(shows(layer, DeveloperLayer::RESTART_TEXT));
    EXPECT_TRUE(engine::Director::getInstance()->isMainLoopPaused());
    EXPECT_EQ(PlayerData::getInstance()->getBlueprints(4), 0);
    EXPECT_FALSE(TutorialManager::getInstance()->isTutorialDone(TutorialManager::BASICS));
    EXPECT_EQ(WorldState::getInstance()->getLevelData(kStory, "1", "3").state, LevelState::LOCKED);
    // Nothing of the tool answers any more.
    engine::Director::getInstance()->resumeMainLoop();
    // Two seconds of frames is longer than the one second after which a single erase gives the
    // menu back, so a menu that returned by timer would be caught here.
    testsupport::stepFrames(120);
    // Passes in two ways: the exit item is no longer found, or it is found but tapping it leaves
    // the layer in the scene.
    EXPECT_FALSE(tap(layer, "exit") && !isChildOf(layer, scene));
}

TEST_F(DeveloperLayerTest, ErasingTheTutorialStateLowersTheStarterHeroButNeverBelowLocked) {
    PlayerData::getInstance()->upgradeCharacterLevel(Card::CHARACTER_C1_01);
    CharacterData* starter = PlayerData::getInstance()->getCharacterData(Card::CHARACTER_C1_01);
    ASSERT_NE(starter, nullptr);
    const int levelBefore = starter->getLevel();
    // Pins the starting point: the expected levels below are counted down from exactly 1.
    ASSERT_EQ(levelBefore, 1);
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::FLIGHT);
    // The values are 0 and then -1. The first erase takes the hero from 1 to 0; the second expects
    // max(-1, 0), so the level has to stay at 0.
    for (int expected : {levelBefore - 1, levelBefore - 2}) {
        DeveloperLayer* layer = open();
        ASSERT_TRUE(tap(layer, "erase tutorial state"));
        ASSERT_TRUE(tap(layer->getDialog(), "yes"));
        EXPECT_TRUE(layer->isWaitingForRestart());
        EXPECT_TRUE(engine::Director::getInstance()->isMainLoopPaused());
        EXPECT_EQ(starter->getLevel(), std::max(expected, 0));
        // The tutorial was marked done once, before the loop, so the first round shows the erasing
        // and the second only that it stays erased.
        EXPECT_FALSE(TutorialManager::getInstance()->isTutorialDone(TutorialManager::FLIGHT));
        // Each round ends on a paused loop and a layer waiting for a restart, so both are cleared
        // by hand before the next one opens.
        engine::Director::getInstance()->resumeMainLoop();
        layer->removeFromParent();
    }
    // Reads the level back after a simulated restart, which shows that it was saved and not just
    // changed in memory. The character is fetched anew instead of through the pointer from before
    // the restart.
    testsupport::restartProcess();
    PlayerData::getInstance()->load();
    ASSERT_NE(PlayerData::getInstance()->getCharacterData(Card::CHARACTER_C1_01), nullptr);
    EXPECT_EQ(PlayerData::getInstance()->getCharacterData(Card::CHARACTER_C1_01)->getLevel(), 0);
}

TEST_F(DeveloperLayerTest, TheStoryScreenUnlocksALevelAndShowsTheNewStates) {
    DeveloperLayer* layer = open();
    ASSERT_TRUE(tap(layer, "story"));
    engine::Node* screen = layer->getStoryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(shows(screen, "PRIMARY"));
    EXPECT_TRUE(shows(screen, "SECONDARY"));
    EXPECT_TRUE(shows(screen, "world 1"));
    // Red stands for a locked level and green for a completed one, as the state checks below
    // confirm.
    EXPECT_EQ(levelColor(screen, "3"), engine::Color3B(255, 0, 0));

    layer->unlockStory(kStory, "1", "3", screen);
    engine::Node* fresh = layer->getStoryScreen();
    ASSERT_NE(fresh, nullptr);
    // The screen is built again to show the new states, so the old pointer is compared here but
    // must not be used any further.
    EXPECT_NE(fresh, screen);
    EXPECT_EQ(WorldState::getInstance()->getLevelData(kStory, "1", "3").state, LevelState::COMPLETED);
    EXPECT_EQ(levelColor(fresh, "3"), engine::Color3B(0, 255, 0));
    // Completing 3 brings the earlier level 2 along with it, while 5, further on, stays locked.
    EXPECT_EQ(levelColor(fresh, "2"), engine::Color3B(0, 255, 0));
    EXPECT_EQ(levelColor(fresh, "5"), engine::Color3B(255, 0, 0));
    // A completed level is not unlocked again.
    layer->unlockStory(kStory, "1", "3", fresh);
    // The same pointer means that the screen was not rebuilt: the second call did nothing.
    EXPECT_EQ(layer->getStoryScreen(), fresh);
    EXPECT_TRUE(TutorialManager::getInstance()->isTutorialDone(TutorialManager::BASICS));
    EXPECT_TRUE(TutorialManager::getInstance()->isTutorialDone(TutorialManager::FIRST_PLAY));

    // This "exit" belongs to the story screen and closes only that, not the tool behind it.
    ASSERT_TRUE(tap(fresh, "exit"));
    EXPECT_EQ(layer->getStoryScreen(), nullptr);
}

TEST_F(DeveloperLayerTest, AChallengeLevelUnlocksWithoutTutorials) {
    DeveloperLayer* layer = open();
    // World and level are taken from the loaded data instead of fixed ids, so the test keeps
    // working when the challenge worlds change.
    const std::vector<std::string> worlds = LevelLoader::getInstance()->getWorldIdsWithMode(kChallenge);
    ASSERT_FALSE(worlds.empty());
    const std::string level = LevelLoader::getInstance()->getLevelsWithModeAndWorld(kChallenge, worlds[0])[0].name;
    // No story screen is open here, so the call has to cope with a null one.
    layer->unlockStory(kChallenge, worlds[0], level, nullptr);
    EXPECT_NE(WorldState::getInstance()->getLevelData(kChallenge, worlds[0], level).state, LevelState::LOCKED);
    EXPECT_FALSE(TutorialManager::getInstance()->isTutorialDone(TutorialManager::BASICS));
}

TEST_F(DeveloperLayerTest, TheTutorialsAStoryLevelCountsAsDone) {
    // The armory opens at 1-2, the shop at 1-3, the challenges at 1-6 and the tournaments at 2-2.
    const NavigationManager* navigation = NavigationManager::getInstance();
    // The table below is only right while these levels open the features. If the data moves them,
    // the test stops here instead of failing row by row.
    ASSERT_EQ(navigation->getUnlockArmoryLevel().id.level, "2");
    ASSERT_EQ(navigation->getUnlockEventsLevel().id.world, "2");
    struct Case {
        const char* world;
        const char* level;
        std::vector<int> done;
    };
    // Order counts as well as content: 6 stands before 3 in the list. 1-3 has reached both 1-2 and
    // 1-3, so 3, 4 and 5 join 1 and 2. 7 joins at 1-6, 8 at 2-2, and 6 only past 2-2. Compared as
    // text, "10" would sort before "2" and "6", and the last two rows would come out too short.
    const Case cases[] = {
        {"1", "1", {1, 2}},
        {"1", "3", {1, 2, 3, 4, 5}},
        {"1", "6", {1, 2, 3, 4, 5, 7}},
        {"2", "2", {1, 2, 3, 4, 5, 7, 8}},
        {"2", "3", {1, 2, 6, 3, 4, 5, 7, 8}},
        // Ids compare as numbers: world 10 comes after world 2.
        {"10", "1", {1, 2, 6, 3, 4, 5, 7, 8}},
        {"1", "10", {1, 2, 3, 4, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.world) + "-" + c.level);
        EXPECT_EQ(DeveloperLayer::tutorialsDoneBy(c.world, c.level), c.done);
    }
}

TEST_F(DeveloperLayerTest, TheCardsScreenAddsOneOrTenOfACard) {
    DeveloperLayer* layer = open();
    ASSERT_TRUE(tap(layer, "cards"));
    engine::Node* screen = layer->getCardsScreen();
    ASSERT_NE(screen, nullptr);
    for (const char* group : {"blueprints", "materials", "armours"}) EXPECT_TRUE(shows(screen, group));
    struct Case {
        Card::Id id;
        std::function<int()> count;
    };
    // One id is counted in the player data and the other in the inventory, so the same two buttons
    // must reach the right store for each kind of card.
    const Case cases[] = {
        {4, [] { return PlayerData::getInstance()->getBlueprints(4); }},
        {Card::MATERIAL_SHARED_01, [] { return Inventory::getInstance()->numCards(Card::MATERIAL_SHARED_01, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        engine::Node* card = findNamed(screen, std::to_string(c.id));
        ASSERT_NE(card, nullptr);
        const int before = c.count();
        // The search starts at the card because other cards carry the same buttons. activate()
        // chooses the item without a touch, so the card doesn't have to be scrolled into view.
        DeveloperLayer::findItem(card, "+")->activate();
        EXPECT_EQ(c.count(), before + 1);
        DeveloperLayer::findItem(card, "+10")->activate();
        // The two taps add up: from 0 the count goes to 1 and then to 11, and the label on the
        // card has to follow.
        EXPECT_EQ(c.count(), before + 11);
        EXPECT_TRUE(shows(card, std::to_string(before + 11)));
    }
    ASSERT_TRUE(tap(screen, "exit"));
    EXPECT_EQ(layer->getCardsScreen(), nullptr);
}

}  // namespace
}  // namespace morvane
