/*
 * Opens the menu scene after a simulated launch and checks what its entry leaves behind: analytics
 * events, cards, tutorial, navigation wishes, popups, blur and music. A test calls launch first,
 * then sets level states, then calls openMenu, because launch restarts the process and loads the
 * catalogue the states belong to. The factory that launch installs hands the menu blank screens
 * and notes each requested mode in built, which is how a test sees which screen was asked for.
 * Frames advance only through explicit steps, so every delay or animation needs its own count
 * before the checks that depend on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "data/DataManager.h"
#include "data/IdleData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/VersionManager.h"
#include "dialogs/Popup.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "host/JavaSideStandIn.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "platform/AnalyticsManager.h"
#include "runscreens/NextGlobalLevelLayer.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TouchProbe.h"

namespace morvane {
namespace {

// A mode screen that shows nothing.
class BlankScreen : public ModalLayer {
public:
    static BlankScreen* create() {
        return engine::createAutoreleasedWith<BlankScreen>(&BlankScreen::initWithType, BARE);
    }
    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override { return 0.0f; }
    void didDismiss(bool) override {}
};

// The menu's entry sequence on a catalogue of the first story levels, each in the given state.
class MenuSceneTest : public ::testing::Test {
protected:
    // A launch of `build` on the test's save folder as the first version installed there, as the
    // start-up does before the menu.
    void launch(const std::string& build) {
        // Runs first, so that a test launching several times in a loop starts each round anew and
        // everything set below lands in the new run.
        testsupport::restartProcess();
        // Both keys go before load() runs; with no stored versions and no stored group, the build
        // set below counts as the first one installed.
        DataManager::getInstance()->deleteValueForKey(VersionManager::versionsKey());
        DataManager::getInstance()->deleteValueForKey(VersionManager::usersABKey());
        // The settings are taken as a copy, changed in one field and set back whole, so the other
        // settings keep their values. This has to happen before load().
        host::JavaSideSettings settings = testsupport::javaSide().settings();
        settings.buildVersion = build;
        testsupport::javaSide().setSettings(settings);
        VersionManager::getInstance()->load();
        ResourcesManager::loadSearchPaths(true);
        SceneManager::isTransitioningBetweenScenes = false;
        testsupport::loadMenuUnlockLevels();
        MenuScene::setModalFactory([this](MenuScene::Modal mode) -> ModalLayer* {
            built.push_back(mode);
            return BlankScreen::create();
        });
    }
    // The factory captures this fixture, so it must not stay installed once the test object is
    // gone.
    void TearDown() override { MenuScene::setModalFactory(nullptr); }

    // Story levels 1-1 .. 1-`completed` won, the next one open.
    static void reach(int completed) {
        // reach(3) gives 1-1, 1-2 and 1-3 state 2 and 1-4 state 1; reach(0) skips the loop and
        // just opens 1-1. A later call with a higher count overwrites the open level with a won
        // one, but a lower count would not take back levels already won.
        for (int level = 1; level <= completed; ++level)
            testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", std::to_string(level), 2);
        testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "1", std::to_string(completed + 1), 1);
    }

    // Clears the record before the menu exists, so built holds just the modes this entry asks for.
    // The two frames let the entry sequence run before the caller checks anything. Tests that open
    // the menu twice keep no pointer to the first one.
    MenuScene* openMenu() {
        built.clear();
        MenuScene* menu = MenuScene::create();
        SceneManager::loadNextScene(menu, SceneManager::IMMEDIATE);
        testsupport::stepFrames(2);
        return menu;
    }

    // Step 0 stands for the entry itself and step k for story level 1-k won, so stepSent(3) looks
    // up "Show_Menu_3".
    static bool stepSent(int n) {
        return AnalyticsManager::getInstance()->isFtueEventSent("Show_Menu_" + std::to_string(n));
    }

    std::vector<MenuScene::Modal> built;
};

// Both visits share one launch. The first has no level won, so only step 0 may go out; the second
// finds three levels won at once and must send steps 1 to 3 in a single entry, while 1-4, merely
// open, sends nothing.
TEST_F(MenuSceneTest, TheMenuStepsGoForTheEntryAndEachEarlyStoryLevelWon) {
    launch("1.0.0");
    reach(0);
    openMenu();
    EXPECT_TRUE(stepSent(0));
    EXPECT_FALSE(stepSent(1));

    reach(3);
    openMenu();
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(stepSent(n)) << n;
    EXPECT_FALSE(stepSent(4));
}

TEST_F(MenuSceneTest, TheOpenArmoryGivesItsMaterialByGroupOnceAndStartsTheWeaponTutorial) {
    // Each row names the card its first build must receive and the card of the other group, which
    // must stay at zero. The two rows mirror each other: 1.0.0 gets 142 and not 143, 1.4.0 gets
    // 143 and not 142.
    const struct {
        const char* firstBuild;
        Card::Id given;
        Card::Id other;
    } cases[] = {{"1.0.0", 142, 143}, {"1.4.0", 143, 142}};
    for (const auto& c : cases) {
        launch(c.firstBuild);
        // Starts from no cards, so a count of 1 after the entry can only have come from the menu.
        Inventory::getInstance()->erase();
        // With this marked done and 1-1 won below, the tutorial found running later cannot be the
        // first-play one.
        TutorialManager::getInstance()->setTutorialDone(TutorialManager::FIRST_PLAY);
        reach(1);  // 1-2, the armory's level, is the one to play next
        // A wish the menu would otherwise follow, set to show that a running tutorial drops it
        // instead of keeping it for later.
        NavigationManager::getInstance()->setGoToLastLevel(true);
        openMenu();
        EXPECT_EQ(Inventory::getInstance()->numCards(c.given, 1), 1) << c.firstBuild;
        EXPECT_EQ(Inventory::getInstance()->numCards(c.other, 1), 0) << c.firstBuild;
        EXPECT_TRUE(TutorialManager::getInstance()->running);
        EXPECT_TRUE(built.empty()) << "no wish is followed while a tutorial runs";
        EXPECT_FALSE(NavigationManager::getInstance()->goToLastLevel) << "but every wish is cleared";

        openMenu();
        EXPECT_EQ(Inventory::getInstance()->numCards(c.given, 1), 1) << "held already: not given again";
    }
}

TEST_F(MenuSceneTest, WithoutATutorialTheUpgradeWishOpensTheArmoryAndIsCleared) {
    launch("1.0.0");
    reach(6);
    // With these levels won as well, no tutorial starts on entry. The wish depends on that,
    // because a running tutorial would clear it without following it.
    testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "2", "1", 2);
    testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "2", "2", 2);
    NavigationManager* navigation = NavigationManager::getInstance();
    // Two wishes are set together. Comparing the whole vector below shows that the armory alone
    // was requested, and the last two checks that both flags are reset all the same.
    navigation->setGoToUpgrade(true);
    navigation->setIsReplayingLevel(true);
    MenuScene* menu = openMenu();
    EXPECT_FALSE(TutorialManager::getInstance()->running);
    EXPECT_EQ(built, (std::vector<MenuScene::Modal>{MenuScene::ARMORY})) << "the first wish only";
    EXPECT_EQ(menu->getCurrentModal(), MenuScene::ARMORY);
    EXPECT_FALSE(navigation->goToUpgrade);
    EXPECT_FALSE(navigation->isReplayingLevel);
}

// The last music the audio engine was asked to play.
std::string lastMusic() {
    // "play " is five characters, so the name starts at index 5 and ends before the next space.
    // Without a further space, find gives npos and substr simply takes the rest. Later entries
    // overwrite earlier ones, and the result is empty if no music was played.
    std::string last;
    for (const std::string& entry : engine::AudioEngine::getInstance()->getJournal())
        if (entry.rfind("play bgm_", 0) == 0) last = entry.substr(5, entry.find(' ', 5) - 5);
    return last;
}

// Searches the menu's direct children and returns the first match, or null when no level-up screen
// is showing.
NextGlobalLevelLayer* levelUpScreen(MenuScene* menu) {
    for (engine::Node* child : menu->getChildren())
        if (auto* screen = dynamic_cast<NextGlobalLevelLayer*>(child)) return screen;
    return nullptr;
}

TEST_F(MenuSceneTest, TwoLevelUpsFollowOneAnotherAndTheMenuMusicComesBackAfterTheSecond) {
    launch("1.0.0");
    reach(6);
    testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "2", "1", 2);
    testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "2", "2", 2);
    // The queue is stored before the menu opens, since the first screen is expected as soon as the
    // entry has run.
    DataManager::getInstance()->setValueMapForKey(PlayerData::animationLevelKey(),
                                                  {{"VECTOR", engine::ValueVector{2, 3}}});
    MenuScene* menu = openMenu();
    // The screen is looked up again in each round, because the tap closes one and the next takes
    // its place. The long wait lets the level-up music start; the shorter one after the tap lets
    // the screen leave and its follower appear.
    for (int level : {2, 3}) {
        NextGlobalLevelLayer* screen = levelUpScreen(menu);
        ASSERT_NE(screen, nullptr) << level;
        EXPECT_TRUE(menu->isLevelUpRunning());
        testsupport::stepFrames(240);
        EXPECT_EQ(lastMusic(), "bgm_levelup.ogg") << level;
        testsupport::tapAt(engine::Vec2(512, 384));
        testsupport::stepFrames(90);
    }
    EXPECT_EQ(levelUpScreen(menu), nullptr);
    EXPECT_FALSE(menu->isLevelUpRunning());
    EXPECT_EQ(lastMusic(), "bgm_menu.ogg");
    // A value below 1 means that no level is left in the queue.
    EXPECT_LT(PlayerData::getInstance()->nextAnimateGlobalLevel(), 1);
}

TEST_F(MenuSceneTest, TheIdlePrizeOpensOverTheBlurredMenuAndOnlyWithoutATutorial) {
    for (bool tutorial : {true, false}) {
        launch("1.0.0");
        reach(6);
        testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "2", "1", 2);
        testsupport::setLevelState(LevelLoader::Info::PRIMARY_MODE, "2", "2", 2);
        MenuScene* menu = openMenu();
        // Started by hand after the entry, because the levels won above leave the menu no tutorial
        // of its own to start.
        if (tutorial) TutorialManager::getInstance()->start(TutorialManager::FIRST_PLAY);
        // The prize is planted after the entry has finished, so claimPopup is what deals with it.
        IdleData::getInstance()->hasPrize = true;
        IdleData::getInstance()->prize = 120;
        // The bar is compared with its own count from before the claim, whereas the bottom layer
        // is expected at exactly 1 and so relies on an entry that leaves it without blur.
        const int barBlur = menu->getTopLayer()->getBlurCount();
        menu->claimPopup(true);
        testsupport::stepFrames(2);
        Popup* prize = Popup::getTopPopup();
        if (tutorial) {
            EXPECT_EQ(prize, nullptr);
            EXPECT_FALSE(IdleData::getInstance()->hasPrize) << "dropped while a tutorial runs";
            continue;
        }
        ASSERT_NE(prize, nullptr);
        EXPECT_EQ(prize->getConfig().type, Popup::IDLE_PRIZE);
        EXPECT_EQ(menu->getTopLayer()->getBlurCount(), barBlur + 1);
        EXPECT_EQ(menu->getBottomLayer()->getBlurCount(), 1);
    }
}

TEST_F(MenuSceneTest, AnExchangeOfferedOverTheMenuBlursTheBackdropGivenUntilItCloses) {
    launch("1.0.0");
    reach(6);
    MenuScene* menu = openMenu();
    PlayerData* profile = PlayerData::getInstance();
    // Spends the whole balance, so the price of 100 cannot be met and the exchange has to be
    // offered.
    profile->useMainCurrency(profile->getMainCurrency());
    const int blurBefore = menu->getBottomLayer()->getBlurCount();
    bool paid = false;
    // The bottom layer is passed as the backdrop to blur. The callback stands for a completed
    // payment and must not run while the exchange is merely on offer.
    Popup::initIngamePaymentProcess(100, ShopData::COINS, false, menu->getBottomLayer(), nullptr,
                                    [&paid](int) { paid = true; });
    Popup* exchange = Popup::getTopPopup();
    ASSERT_NE(exchange, nullptr);
    EXPECT_EQ(exchange->getConfig().type, Popup::EXCHANGE_CURRENCY);
    EXPECT_FALSE(paid);
    EXPECT_EQ(menu->getBottomLayer()->getBlurCount(), blurBefore + 1);
    exchange->dismiss(true);
    // The blur count is compared only after the dialog has had time to close.
    testsupport::stepFrames(70);
    EXPECT_EQ(menu->getBottomLayer()->getBlurCount(), blurBefore);
}

TEST_F(MenuSceneTest, TheBackKeyOnTheBareMenuAsksOverTheBlurredMenuAndLeavesWithReminders) {
    launch("1.0.0");
    reach(6);
    MenuScene* menu = openMenu();
    ASSERT_NE(menu->getTopLayer(), nullptr);
    ASSERT_NE(menu->getBottomLayer(), nullptr);
    const int blurBefore = menu->getBottomLayer()->getBlurCount();
    EXPECT_TRUE(menu->getTopLayer()->didTapAndroidBackButton());
    testsupport::stepFrames(70);
    Popup* exit = Popup::getTopPopup();
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->getConfig().type, Popup::EXIT);
    EXPECT_EQ(menu->getBottomLayer()->getBlurCount(), blurBefore + 1) << "the backdrop is blurred under the dialog";

    // Launch and entry may already have written such calls to the journal, so only a rise after
    // the tap counts.
    const size_t remindersBefore = testsupport::javaSide().journal().count("localnotifications_cancel_all");
    ASSERT_FALSE(exit->getButtonMenu()->getChildren().empty());
    // Relies on the confirm button being the first child of the dialog's button menu; with another
    // order the tap would land on a different button.
    engine::Node* confirm = exit->getButtonMenu()->getChildren().at(0);
    const engine::Size size = confirm->getContentSize();
    // The middle is worked out in the button's own coordinates and then converted, because the tap
    // takes a world position.
    testsupport::tapAt(confirm->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height)));
    testsupport::stepFrames(1);
    EXPECT_GT(testsupport::javaSide().journal().count("localnotifications_cancel_all"), remindersBefore);
    EXPECT_TRUE(engine::Director::getInstance()->hasEnded());
}

}  // namespace
}  // namespace morvane
