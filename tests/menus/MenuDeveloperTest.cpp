/*
 * Sends touches to the small developer menu and checks which item it chooses and when it must stay
 * quiet. Two overlapping items write their names into one list when chosen, while a probe
 * underneath notes the touches that pass through. The menu answers on the main menu scene only,
 * and not while the developer tool is open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "menus/DeveloperLayer.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuDeveloper.h"
#include "menus/MenuScene.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"

namespace morvane {
namespace {

const engine::Vec2 kMiddle(512, 384);

// A 100 x 40 item noting its name when chosen.
engine::MenuItem* item(const std::string& name, std::vector<std::string>* chosen) {
    // The callback keeps the pointer to the list, so the list has to outlive the item; the name is
    // copied.
    engine::MenuItem* made = engine::MenuItem::create([chosen, name](engine::Ref*) { chosen->push_back(name); });
    made->setContentSize(engine::Size(100, 40));
    made->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return made;
}

class MenuDeveloperTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useBundledGame();
        testsupport::useWindowSize(1024, 768);
    }
    // The menu scene running with a developer menu of two items at the window's middle, the second
    // lying over the first's right half.
    MenuDeveloper* showOnMenuScene() {
        menuScene = MenuScene::create();
        menuScene->load();
        engine::Director::getInstance()->runWithScene(menuScene);
        // Gives the scene a frame to get running before the menu is added and touched.
        testsupport::stepFrames(1);
        // The chest belt's front chest reaches up to the window's middle: hidden, as with the shop locked.
        menuScene->getBottomLayer()->enableChestConveyorBelt(false);
        return addMenu(menuScene);
    }
    MenuDeveloper* addMenu(engine::Node* parent) {
        MenuDeveloper* menu = MenuDeveloper::createWithItems(item("first", &chosen), item("second", &chosen));
        // Measured from the menu's position, the first item covers x from -50 to 50 and the second
        // from 0 to 100. A touch at +30 is therefore on both, at +80 only on the second and at -30
        // only on the first.
        menu->getChildren()[1]->setPosition(50, 0);
        parent->addChild(menu);
        testsupport::addTouchProbeBeneath(parent, &beneath);
        return menu;
    }

    testsupport::LogCapture log;
    MenuScene* menuScene = nullptr;
    std::vector<std::string> chosen;
    std::vector<std::string> beneath;
};

TEST_F(MenuDeveloperTest, ItChoosesTheFirstItemUnderTheTouchAndLetsTheTouchThrough) {
    MenuDeveloper* menu = showOnMenuScene();
    ASSERT_TRUE(menu->getTouchListener()->isRegistered());
    testsupport::tapAt(kMiddle + engine::Vec2(30, 0));
    EXPECT_EQ(chosen, std::vector<std::string>{"first"});
    // The menu doesn't swallow the touch, so the screen below still receives it.
    EXPECT_EQ(beneath, std::vector<std::string>{"beneath"});
    testsupport::tapAt(kMiddle + engine::Vec2(80, 0));
    EXPECT_EQ(chosen, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MenuDeveloperTest, HiddenOrDisabledItemsAreSkipped) {
    MenuDeveloper* menu = showOnMenuScene();
    auto* first = static_cast<engine::MenuItem*>(menu->getChildren()[0]);
    // One reason at a time: the first round hides the item but leaves it enabled, the second shows
    // it but disables it.
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide);
        chosen.clear();
        first->setVisible(!hide);
        first->setEnabled(hide);
        testsupport::tapAt(kMiddle + engine::Vec2(30, 0));
        EXPECT_EQ(chosen, std::vector<std::string>{"second"});
    }
}

TEST_F(MenuDeveloperTest, MovingSelectsTheItemUnderTheFinger) {
    MenuDeveloper* menu = showOnMenuScene();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The touch is sent in separate steps because a plain tap has no movement between press and
    // release.
    dispatcher->injectTouchBegan(0, kMiddle + engine::Vec2(-30, 0));
    EXPECT_EQ(menu->getSelectedItem(), menu->getChildren()[0]);
    dispatcher->injectTouchMoved(0, kMiddle + engine::Vec2(90, 0));
    EXPECT_EQ(menu->getSelectedItem(), menu->getChildren()[1]);
    EXPECT_FALSE(static_cast<engine::MenuItem*>(menu->getChildren()[0])->isSelected());
    dispatcher->injectTouchEnded(0, kMiddle + engine::Vec2(90, 0));
    // Only the item under the finger at the release is chosen, not the one pressed first.
    EXPECT_EQ(chosen, std::vector<std::string>{"second"});
}

TEST_F(MenuDeveloperTest, ItTakesNoTouchWhileTheDeveloperToolIsOpen) {
    MenuDeveloper* menu = showOnMenuScene();
    DeveloperLayer* tool = DeveloperLayer::create();
    // The tool is added far below in drawing order, so the menu has to keep quiet because the tool
    // is open and not because it is covered.
    menuScene->addChild(tool, -20);
    testsupport::tapAt(kMiddle + engine::Vec2(30, 0));
    EXPECT_TRUE(chosen.empty());
    // Still waiting means that the menu never took up the touch, rather than dropping it at the
    // end.
    EXPECT_EQ(menu->getState(), engine::Menu::State::Waiting);
    tool->removeFromParent();
    // The tool counts as open until a frame has passed after its removal.
    testsupport::stepFrames(1);
    testsupport::tapAt(kMiddle + engine::Vec2(30, 0));
    EXPECT_EQ(chosen, std::vector<std::string>{"first"});
}

TEST_F(MenuDeveloperTest, ItTakesNoTouchAwayFromTheMainMenuOrOutOfTheTree) {
    engine::Scene* other = testsupport::runEmptyScene();
    MenuDeveloper* menu = addMenu(other);
    testsupport::tapAt(kMiddle);
    EXPECT_TRUE(chosen.empty());
    menu->removeFromParent();
    // Outside the tree the listener may be gone or merely unregistered; both are accepted.
    EXPECT_FALSE(menu->getTouchListener() && menu->getTouchListener()->isRegistered());
}

}  // namespace
}  // namespace morvane
