/*
 * Drives the cloud conflict dialog in a real UI scene, from its labels through taps on its buttons
 * to its removal. The fixture builds a cloud save that differs from the local one, opens the
 * dialog and collects each choice, while a recorder notes the opening and closing events. A flag
 * decides whether an answer also closes the dialog, so one test can try both buttons on the same
 * popup. Popup's own stack and NavigationManager are both checked, as they must agree on what is
 * open.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AndroidBackButtonDelegate.h"
#include "app/NavigationManager.h"
#include "app/ResourcesManager.h"
#include "data/CloudDictionary.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/base/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "host/JavaSideStandIn.h"
#include "run/GameData.h"
#include "tests/support/GameFlowRecorder.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "tests/support/WallClock.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

// Every label text under `node`, depth first.
void collectTexts(engine::Node* node, std::vector<std::string>& texts) {
    // A label is noted before its children are visited, and the search goes on below it.
    if (auto* label = dynamic_cast<GameLabel*>(node)) texts.push_back(label->getString());
    for (engine::Node* child : node->getChildren()) collectTexts(child, texts);
}

bool contains(const std::vector<std::string>& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Half the content size is the centre in the node's own space; tapAt needs it in world space,
// wherever the parents have moved the node.
engine::Vec2 centreOf(engine::Node* node) {
    return node->convertToWorldSpace(
        engine::Vec2(node->getContentSize().width * 0.5f, node->getContentSize().height * 0.5f));
}

class PopupTest : public testsupport::UiTest {
protected:
    // The order matters for the data: the balance is in place before the player is loaded and
    // before otherDevice() sums up the experience table.
    void SetUp() override {
        UiTest::SetUp();
        // The bundled texts only: the dialog's own keys.
        ResourcesManager::loadSearchPaths(true);
        scene = testsupport::runUiScene({"texture_modal.plist", "texture_cloud.plist"});
        testsupport::loadSampleBalance();
        PlayerData::getInstance()->load();
    }

    // A cloud copy from "other phone" saved at the start of the epoch, with experience for the top level.
    static engine::ValueMap otherDevice() {
        // Adds up the requirement of every level, so the save lands on the top one: requirements
        // of 10, 20 and 30 would give 60. The dialog is then expected to show the number of levels
        // as the cloud's level.
        int allXP = 0;
        for (int i = 0; i < GameData::getInstance()->getNumOfGlobalLevels(); ++i) {
            allXP += GameData::getInstance()->getRequiredXPForGlobalLevel(i);
        }
        // The two currency amounts are easy to tell apart among the labels, and the timestamp 0
        // has to appear as 1970-01-01 00:00:00.
        return {{CloudDictionary::DEVICE_NAME, "other phone"},
                {CloudDictionary::TIMESTAMP, 0.0},
                {CloudDictionary::PLAYER_DATA, engine::ValueMap{{PlayerData::mainCurrencyKey(), 4321},
                                                                {PlayerData::hardCurrencyKey(), 55},
                                                                {PlayerData::xpKey(), allXP}}}};
    }

    // Returns the popup attached to the scene. The callback notes the choice first and calls
    // `done` only if the flag is set; without that call the dialog stays and can be tapped again.
    Popup* openConflict() {
        Popup* popup = Popup::create(Popup::Config::CloudConflict(
            otherDevice(), [this](Popup*, Popup::Config::Data data, std::function<void()> done) {
                answers.push_back(data.choice);
                if (finishOnAnswer) done();
            }));
        popup->addAsModal(scene);
        testsupport::stepFrames(70);  // past the grow intro
        return popup;
    }

    // Index 0 keeps the local save and 1 the cloud save; the cast gives null if the child is no
    // ScalableItem.
    ScalableItem* button(Popup* popup, size_t index) {
        return dynamic_cast<ScalableItem*>(popup->getButtonMenu()->getChildren().at(index));
    }

    engine::Scene* scene = nullptr;
    // Choices in the order of the taps: false for local, true for cloud.
    std::vector<bool> answers;
    bool finishOnAnswer = false;
    testsupport::GameFlowRecorder flow;
};

TEST_F(PopupTest, TheCloudConflictSetsBothSavesSideBySideWithoutAnExitButton) {
    Popup* popup = openConflict();
    EXPECT_EQ(popup->getConfig().type, Popup::CLOUD_CONFLICT);
    // Without this menu there is no exit button, so the player has to pick one of the saves.
    EXPECT_EQ(popup->getModalLayerMenu(), nullptr);
    EXPECT_FALSE(popup->usesBottomBar());
    std::vector<std::string> texts;
    collectTexts(popup, texts);
    // Labels of both columns are looked up in one flat list: the device name from the settings
    // belongs to the local save, the sample values to the cloud save.
    for (const std::string& expected :
         {std::string("Keep one save: the other is overwritten"), testsupport::javaSide().settings().deviceName,
          std::string("other phone"), std::string("4321"), std::string("55"), std::string("1970-01-01 00:00:00"),
          std::to_string(GameData::getInstance()->getNumOfGlobalLevels()), std::string("LOCAL"),
          std::string("CLOUD")}) {
        EXPECT_TRUE(contains(texts, expected)) << expected;
    }
    // The local column sits left of the cloud column.
    EXPECT_LT(button(popup, 0)->getPositionX(), button(popup, 1)->getPositionX());
    EXPECT_EQ(Popup::getTopPopup(), popup);
    EXPECT_TRUE(NavigationManager::getInstance()->isActivePopup(popup));
    EXPECT_EQ(flow.events, std::vector<std::string>{"dialog cloudConflict"});
}

TEST_F(PopupTest, LocalAnswersFalseCloudAnswersTrueAndDoneClosesTheDialog) {
    Popup* popup = openConflict();
    testsupport::tapAt(centreOf(button(popup, 0)));
    testsupport::tapAt(centreOf(button(popup, 1)));
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(popup->getParent(), scene);

    // The callback reads the flag when an answer arrives, so setting it now affects the dialog
    // that is already open.
    finishOnAnswer = true;
    testsupport::tapAt(centreOf(button(popup, 1)));
    testsupport::stepFrames(2);
    // From here on `popup` may be gone, so the checks ask the global state rather than the
    // pointer.
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
    EXPECT_FALSE(NavigationManager::getInstance()->isAnyActivePopup());
    EXPECT_EQ(flow.events, (std::vector<std::string>{"dialog cloudConflict", "closed cloudConflict"}));
}

TEST_F(PopupTest, TheBackKeyIsConsumedAndLeavesTheChoiceOpen) {
    Popup* popup = openConflict();
    // True tells the caller that the key has been handled, although the dialog neither closes nor
    // answers.
    EXPECT_TRUE(static_cast<AndroidBackButtonDelegate*>(popup)->didTapAndroidBackButton());
    testsupport::stepFrames(2);
    EXPECT_EQ(popup->getParent(), scene);
    EXPECT_TRUE(answers.empty());
}

TEST_F(PopupTest, APopupGoneWithItsSceneLeavesTheNavigationStack) {
    // The returned pointer is left unused because the popup goes away with the scene. No button is
    // tapped, so both stacks must be cleared by the removal itself.
    openConflict();
    ASSERT_TRUE(NavigationManager::getInstance()->isAnyActivePopup());
    testsupport::runEmptyScene();
    testsupport::stepFrames(1);
    EXPECT_EQ(Popup::getTopPopup(), nullptr);
    EXPECT_FALSE(NavigationManager::getInstance()->isAnyActivePopup());
}

}  // namespace
}  // namespace morvane
