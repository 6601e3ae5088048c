#include <gtest/gtest.h>

#include "app/NavigationManager.h"
#include "app/SceneManager.h"
#include "data/IdleData.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "menus/MenuScene.h"
#include "platform/RatingsManager.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/BundledGame.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using Mode = LevelLoader::Info;

class MenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useBundledGame();
        std::vector<testsupport::LevelRow> levels;
        for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "8"}) levels.push_back({"PRIMARY_MODE", "1", name});
        testsupport::loadLevelCatalogue(levels);
        for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "8"}) {
            testsupport::setLevelState(Mode::PRIMARY_MODE, "1", name, 2);
        }
        for (int id = TutorialManager::FIRST_ID; id <= TutorialManager::LAST_ID; ++id) {
            TutorialManager::getInstance()->setTutorialDone(id);
        }
        SceneManager::isTransitioningBetweenScenes = false;
    }

    void waitingPrize(int coins) {
        IdleData::getInstance()->hasPrize = true;
        IdleData::getInstance()->prize = coins;
    }

    MenuScene* openMenu() {
        menu = MenuScene::create();
        SceneManager::loadNextScene(menu, SceneManager::IMMEDIATE);
        testsupport::stepFrames(1);
        return menu;
    }

    static Popup::Type topType() {
        Popup* top = Popup::getTopPopup();
        return top ? top->getConfig().type : static_cast<Popup::Type>(0);
    }

    static void answerTop(bool choice) {
        Popup* top = Popup::getTopPopup();
        ASSERT_NE(top, nullptr);
        Popup::Config::Data data;
        data.choice = choice;
        top->getConfig().resultCallback(top, data, [top] { top->dismiss(false); });
    }

    MenuScene* menu = nullptr;
};

TEST_F(MenuSceneTest, TheWaitingIdlePrizeIsClaimedThenTheRatingIsOfferedOnce) {
    waitingPrize(120);
    const int before = PlayerData::getInstance()->getMainCurrency();
    openMenu();
    ASSERT_EQ(topType(), Popup::IDLE_PRIZE);
    EXPECT_EQ(Popup::getTopPopup()->getConfig().coinPrice, 120);
    answerTop(true);
    EXPECT_EQ(PlayerData::getInstance()->getMainCurrency(), before + 120);
    EXPECT_FALSE(IdleData::getInstance()->hasPrize);
    EXPECT_EQ(topType(), Popup::RATING) << "after level 1-8, right after the prize";
    EXPECT_TRUE(RatingsManager::hasBeenShown());
    ASSERT_EQ(testsupport::analyticsEvents("initCoin").size(), 1u);
}

TEST_F(MenuSceneTest, ATutorialDropsTheIdlePrizeSilently) {
    waitingPrize(50);
    openMenu();
    testsupport::stepFrames(60);
    while (Popup* top = Popup::getTopPopup()) {
        top->enableDismissAnimation(false);
        top->dismiss(false);
        testsupport::stepFrames(1);
    }
    waitingPrize(50);
    TutorialManager::getInstance()->running = true;
    menu->claimPopup(true);
    TutorialManager::getInstance()->running = false;
    EXPECT_FALSE(IdleData::getInstance()->hasPrize);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
}

TEST_F(MenuSceneTest, BackFromTheBackgroundStaleDialogsGoAndAFreshPrizeIsOffered) {
    waitingPrize(30);
    openMenu();
    ASSERT_EQ(topType(), Popup::IDLE_PRIZE);
    engine::WeakRef<Popup> stale(Popup::getTopPopup());
    // A rating dialog made in the same frame on top of the old offer.
    engine::WeakRef<Popup> rating(Popup::create(Popup::Config(Popup::RATING, nullptr)));
    ASSERT_NE(rating.get(), nullptr);
    rating->addAsModal(menu);
    RatingsManager::setHasBeenShown(true);
    waitingPrize(90);
    menu->claimPopup(true);
    EXPECT_TRUE(!stale.get() || stale->isDismissing());
    EXPECT_TRUE(!rating.get() || rating->isDismissing());
    EXPECT_FALSE(RatingsManager::hasBeenShown()) << "the rating may be offered again";
    ASSERT_EQ(topType(), Popup::IDLE_PRIZE);
    EXPECT_EQ(Popup::getTopPopup()->getConfig().coinPrice, 90);
}

}  // namespace
}  // namespace morvane
