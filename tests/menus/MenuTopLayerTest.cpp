/*
 * Exercises the menu's mode bar inside a real menu scene: which modes are locked, how a padlock
 * opens, how one screen gives way to the next, and how the card finder and the first-play tutorial
 * use the same route. SetUp installs a factory that supplies stub screens and notes each requested
 * mode in built; the story map does not come from it, so opening the map leaves built unchanged.
 * openMenu fills menu and bar, which are null until then. Level states and tutorial flags that the
 * entry should see must therefore be set before it.
 */
#include <gtest/gtest.h>

#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "dialogs/FinderJumps.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SelectLevelPanel.h"
#include "meta/ShopLayer.h"
#include "meta/UpgradeNotificator.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialStepLayer.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchProbe.h"
#include "ui/FullscreenMask.h"
#include "ui/MenuLock.h"

namespace morvane {
namespace {

// A mode screen that shows nothing but notes which mode it stands for.
class StubScreen : public ModalLayer {
public:
    static StubScreen* create(MenuScene::Modal mode) {
        StubScreen* screen = engine::createAutoreleasedWith<StubScreen>(&StubScreen::initWithType, BARE);
        // A failed creation is passed on as null instead of being written to.
        if (screen) screen->mode = mode;
        return screen;
    }
    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool) override {}

    MenuScene::Modal mode = MenuScene::NONE;
};

// A bounding box is given in the parent's coordinates, so the conversion goes through the parent
// and the node must have one. A box at (100, 40) sized 60 by 20 has its middle at (130, 50) in the
// parent, which then becomes a world position for a tap.
engine::Vec2 centreOf(engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
}

class MenuTopLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcesManager::loadSearchPaths(true);
        // This flag is static, so a value left by an earlier test would otherwise carry over into
        // this one.
        SceneManager::isTransitioningBetweenScenes = false;
        testsupport::loadMenuUnlockLevels();
        // What the basics tutorial leaves: the first story level open.
        testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", "1", 1);
        MenuScene::setModalFactory([this](MenuScene::Modal mode) -> ModalLayer* {
            built.push_back(mode);
            return StubScreen::create(mode);
        });
    }
    void TearDown() override { MenuScene::setModalFactory(nullptr); }

    MenuScene* openMenu() {
        menu = MenuScene::create();
        SceneManager::loadNextScene(menu, SceneManager::IMMEDIATE);
        // The bar is fetched after one frame has run, so tests see it with the entry's first frame
        // applied.
        testsupport::stepFrames(1);
        bar = menu->getTopLayer();
        return menu;
    }

    // Plain pointers into the scene opened last. Once a test replaces that scene they must not be
    // used; the card finder test checks only built after its replacement.
    MenuScene* menu = nullptr;
    MenuTopLayer* bar = nullptr;
    std::vector<MenuScene::Modal> built;
};

TEST_F(MenuTopLayerTest, AFreshInstallLocksEveryModeButTheStory) {
    openMenu();
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isLocked(MenuTopLayer::STORY));
    for (auto which : {MenuTopLayer::CHALLENGE, MenuTopLayer::ARMORY, MenuTopLayer::SHOP, MenuTopLayer::TOURNAMENT}) {
        EXPECT_TRUE(bar->isLocked(which)) << which;
        EXPECT_NE(bar->getLock(which), nullptr) << which;
        // A mode may have no badge at all, which is accepted; one that exists must stay hidden
        // while the mode is locked.
        if (bar->getBadge(which)) {
            EXPECT_FALSE(bar->getBadge(which)->isVisible()) << which;
        }
    }
    testsupport::tapAt(centreOf(bar->getButton(MenuTopLayer::SHOP)));
    // The frames give a screen the chance to appear, so an empty record means the tap was refused
    // and not that the screen was still on its way.
    testsupport::stepFrames(2);
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::NONE) << "a locked mode opens nothing";
    EXPECT_TRUE(built.empty());
}

TEST_F(MenuTopLayerTest, ReachingTheArmoryLevelOpensItsPadlockWithABubbleBeforeGoingOn) {
    // 1-1 won and 1-2 open is the point at which the armory becomes available.
    testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", "1", 2);
    testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", "2", 1);
    openMenu();
    ASSERT_FALSE(bar->isLocked(MenuTopLayer::ARMORY)) << "state 1 without its one-shot flag counts as open";

    // The entry already treats the armory as open, so it is locked again by hand to let the unlock
    // play from its beginning.
    bar->changeItemState(bar->getArmoryButton(), true, "armory", LevelData(), nullptr);
    ASSERT_TRUE(bar->isLocked(MenuTopLayer::ARMORY));
    bool done = false;
    // The lock state changes at once, but the callback and the end of the sequence wait for the
    // bubble to be tapped away. The checks right after the call hold these two moments apart.
    bar->unlockMenuItem(NavigationManager::getInstance()->getUnlockArmoryLevel(), [&done] { done = true; });
    EXPECT_FALSE(bar->isLocked(MenuTopLayer::ARMORY));
    EXPECT_FALSE(done) << "waits for the bubble";
    EXPECT_FALSE(bar->isUnlockSequenceFinished());
    // Long enough for the padlock's animation to finish and its node to go; the callback is still
    // due at this point.
    testsupport::stepFrames(120);
    EXPECT_EQ(bar->getLock(MenuTopLayer::ARMORY), nullptr) << "the padlock has opened";
    testsupport::tapAt(engine::Vec2(512, 384));
    testsupport::stepFrames(30);
    EXPECT_TRUE(done);
    EXPECT_TRUE(bar->isUnlockSequenceFinished());
    // Input has to be enabled again at the end, or the menu would no longer react to taps.
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

TEST_F(MenuTopLayerTest, ModeButtonsOpenOneScreenAtATime) {
    // Level 1-1 is not won here, so without this the first-play tutorial would start and let only
    // the story button be pressed.
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::FIRST_PLAY);
    openMenu();
    EXPECT_FALSE(menu->changeModal(MenuScene::NONE)) << "already the bare menu";
    testsupport::tapAt(centreOf(bar->getStoryButton()));
    testsupport::stepFrames(60);
    EXPECT_TRUE(built.empty()) << "the story map is the menu's own";
    EXPECT_NE(dynamic_cast<SelectLevelLayer*>(bar->getMainMenuModalLayer()), nullptr);
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::STORY);
    EXPECT_EQ(bar->getActiveItem(), bar->getStoryButton());
    // Kept so that its dismiss type can be read straight after the next mode change, before any
    // frame runs. After the slide the bar holds another layer and this pointer is no longer used.
    ModalLayer* story = bar->getMainMenuModalLayer();
    ASSERT_NE(story, nullptr);
    EXPECT_GT(bar->getButtonMenu()->getLocalZOrder(), story->getLocalZOrder()) << "buttons above the screen";

    EXPECT_FALSE(menu->changeModal(MenuScene::STORY)) << "the active mode again changes nothing";
    // The two directions belong together: going from STORY to ARMORY the old screen leaves to the
    // left while the new one enters from the right, so both move the same way.
    ASSERT_TRUE(menu->changeModal(MenuScene::ARMORY));
    EXPECT_EQ(story->getDismissType(), ModalLayer::SLIDE_TO_LEFT);
    testsupport::stepFrames(90);
    EXPECT_EQ(built, (std::vector<MenuScene::Modal>{MenuScene::ARMORY}));
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::ARMORY);
    ASSERT_NE(bar->getMainMenuModalLayer(), nullptr);
    EXPECT_EQ(bar->getMainMenuModalLayer()->getIntroType(), ModalLayer::SLIDE_FROM_RIGHT);

    // NONE closes the screen without opening another. Once the slide is over, neither a layer nor
    // an active item may remain, and input must be back on.
    menu->changeModal(MenuScene::NONE);
    testsupport::stepFrames(90);
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::NONE);
    EXPECT_EQ(bar->getMainMenuModalLayer(), nullptr);
    EXPECT_EQ(bar->getActiveItem(), nullptr);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

// The card finder's chest rows open the shop and its level rows the map with the pre-level panel,
// while a menu lives; with no menu they do nothing.
TEST_F(MenuTopLayerTest, TheCardFinderLeadsToTheShopAndTheLevelMapOfTheLiveMenu) {
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::FIRST_PLAY);
    openMenu();
    FinderJumps::chests(1);
    testsupport::stepFrames(60);
    EXPECT_EQ(built, (std::vector<MenuScene::Modal>{MenuScene::SHOP}));
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::SHOP);

    // levelMap() takes no argument, so the level has to be set here first for the panel to have
    // one to show.
    NavigationManager::getInstance()->setLevel(LevelLoader::Info::PRIMARY_MODE, "1", "1");
    FinderJumps::levelMap();
    testsupport::stepFrames(60);
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::STORY);
    auto* map = dynamic_cast<SelectLevelLayer*>(bar->getMainMenuModalLayer());
    ASSERT_NE(map, nullptr);
    EXPECT_NE(map->getPanel(), nullptr) << "the level's pre-level panel";

    // Swaps the menu for an empty scene. The assertion that no menu can be found makes sure the
    // two calls below really run without one.
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    testsupport::stepFrames(2);
    ASSERT_EQ(MenuScene::searchMenuScene(), nullptr);
    FinderJumps::chests(0);
    FinderJumps::levelMap();
    testsupport::stepFrames(2);
    // The single entry is the SHOP from the first part; neither the story map nor the calls
    // without a menu added another.
    EXPECT_EQ(built.size(), 1u);
}

// The menu starts the first-play tutorial while level 1-1 is not won; it points at the story button
// after its delay, only that button can be pressed, and the press opens the map and moves the
// tutorial on to the first level and then to PLAY.
TEST_F(MenuTopLayerTest, TheFirstPlayTutorialWalksFromTheStoryButton) {
    // Created before the menu opens, so that a stop message is caught from the tutorial's first
    // moment on.
    testsupport::LogCapture log;
    openMenu();
    TutorialManager* tutorials = TutorialManager::getInstance();
    ASSERT_TRUE(tutorials->running);
    EXPECT_EQ(tutorials->getCurrentStep(), 0);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled()) << "blocked while the step waits";
    // Carries the tutorial past the story button's delay. Input is released only then, so the taps
    // below must come after these frames.
    testsupport::stepFrames(31);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    engine::Node* step = tutorials->getStepLayer();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->getLocalZOrder(), TutorialManager::STEP_LAYER_Z_ORDER);
    // One mask among the step's direct children is enough; after the first hit the condition
    // short-circuits and the value stays true.
    bool masked = false;
    for (engine::Node* child : step->getChildren()) masked = masked || dynamic_cast<FullscreenMask*>(child);
    EXPECT_TRUE(masked);

    testsupport::tapAt(centreOf(bar->getButton(MenuTopLayer::SHOP)));
    testsupport::stepFrames(1);
    EXPECT_EQ(tutorials->getCurrentStep(), 0) << "only the story button can be pressed";

    testsupport::tapAt(centreOf(bar->getStoryButton()));
    testsupport::stepFrames(60);
    auto* map = dynamic_cast<SelectLevelLayer*>(bar->getMainMenuModalLayer());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(tutorials->getCurrentStep(), 1);
    // front() on an empty vector is undefined, so the test ends here if the map has no level
    // buttons.
    ASSERT_FALSE(map->getLevelButtons().empty());
    testsupport::tapAt(centreOf(map->getLevelButtons().front()));
    testsupport::stepFrames(60);
    EXPECT_TRUE(map->getPanel()->isOpen());
    EXPECT_EQ(tutorials->getCurrentStep(), 2);
    // The step number alone would not reveal a tutorial that was broken off after reaching it, so
    // the log is searched for the stop message as well.
    EXPECT_EQ(log.count("TutorialManager: tutorial 2 stopped"), 0u);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
}

}  // namespace
}  // namespace morvane

namespace morvane {
namespace {

// Without a factory the menu makes every mode's own screen.
TEST_F(MenuTopLayerTest, EachModeOpensItsOwnScreen) {
    // Removes the factory from SetUp before the menu opens. A StubScreen would fail the cast to
    // ShopLayer below, so passing it shows that the menu built the screen itself.
    MenuScene::setModalFactory(nullptr);
    TutorialManager::getInstance()->setTutorialDone(TutorialManager::FIRST_PLAY);
    openMenu();
    ASSERT_TRUE(menu->changeModal(MenuScene::SHOP));
    testsupport::stepFrames(90);
    EXPECT_NE(dynamic_cast<ShopLayer*>(bar->getMainMenuModalLayer()), nullptr);
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::SHOP);
}

}  // namespace
}  // namespace morvane
