/*
 * Plays scripted sessions through the skyreave command inside the test process and looks at the
 * live screens at chosen frames. Checks are registered by frame number before the run starts; they
 * confirm that a button lies under the coming tap and that the game has reached the expected
 * state. After a run, the report lines are compared for order, and a second launch on the same
 * save folder shows what was kept. The process state is restarted between launches, so the second
 * one has to rely on the save. Frames and coordinates in the checks must agree with those in the
 * scripts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "host/SkyreaveCommand.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SelectLevelPanel.h"
#include "meta/CardNode.h"
#include "meta/CardsLayer.h"
#include "meta/ChestConveyorBelt.h"
#include "run/WorldState.h"
#include "runscreens/NextGlobalLevelLayer.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/FrameChecks.h"
#include "tests/support/SessionLines.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ScalableItem.h"

namespace {

using morvane::MenuScene;
using morvane::MenuTopLayer;

using testsupport::inOrder;
using testsupport::reportedLines;

std::string run(const std::vector<std::string>& args) {
    // Keeps the log quiet until the command returns. A nonzero exit code is recorded as a failure
    // with the error text, yet the output is still returned, so the caller's checks run as well.
    testsupport::LogCapture quiet;
    std::ostringstream out, err;
    EXPECT_EQ(host::SkyreaveCommand::run(args, out, err), 0) << err.str();
    return out.str();
}

MenuTopLayer* topBar() {
    MenuScene* menu = MenuScene::searchMenuScene();
    return menu ? menu->getTopLayer() : nullptr;
}

morvane::SelectLevelLayer* storyMap() {
    // A cast of null gives null, so no menu, no open modal and a modal of another type all come
    // back as nullptr.
    return dynamic_cast<morvane::SelectLevelLayer*>(topBar() ? topBar()->getMainMenuModalLayer() : nullptr);
}

template <typename Screen>
Screen* overMenu() {
    MenuScene* menu = MenuScene::searchMenuScene();
    if (!menu) return nullptr;
    // Looks at the menu scene's direct children and not deeper; the first one of the wanted type
    // is returned.
    for (engine::Node* child : menu->getChildren()) {
        if (auto* screen = dynamic_cast<Screen*>(child)) return screen;
    }
    return nullptr;
}

morvane::NextGlobalLevelLayer* levelUpScreen() { return overMenu<morvane::NextGlobalLevelLayer>(); }

// The card reveal anywhere on the running scene, as it opens on the won level's results.
morvane::CardsLayer* revealIn(engine::Node* node) {
    // Depth first: the node itself is tried, then its children in order, and the first reveal
    // found ends the search.
    if (auto* reveal = dynamic_cast<morvane::CardsLayer*>(node)) return reveal;
    for (engine::Node* child : node->getChildren()) {
        if (morvane::CardsLayer* reveal = revealIn(child)) return reveal;
    }
    return nullptr;
}

morvane::CardsLayer* revealOnResults() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // Null while a menu scene is found, so a reveal opened over the menu cannot pass for the one
    // on a level's results.
    return scene && !MenuScene::searchMenuScene() ? revealIn(scene) : nullptr;
}

// Each tap of the script lands on the button it means: checked on the live screen the frame before.
void expectUnder(engine::Node* button, const engine::Vec2& tap) {
    // The assertion leaves this helper alone; the check that called it carries on with its next
    // line.
    ASSERT_NE(button, nullptr);
    const engine::Size size = button->getContentSize();
    // Two opposite corners of the content area are converted to world space, so the position and
    // scale of the parents count. The rectangle built from them fits a button that is not rotated.
    const engine::Vec2 low = button->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = button->convertToWorldSpace(engine::Vec2(size.width, size.height));
    EXPECT_TRUE(engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y).containsPoint(tap)) << tap.x << " " << tap.y;
}

// The state as a plain number, to compare with what the save holds. The tests expect 2 for a level
// that was won and 1 for the one opened after it.
int storyState(const std::string& level) {
    return static_cast<int>(
        morvane::WorldState::getInstance()->getLevelData(morvane::LevelLoader::Info::PRIMARY_MODE, "1", level).state);
}

// What a later launch reads of the player's progress from the save folder.
struct Progress {
    // A value of -1 means that nothing was stored, which keeps a missing entry apart from a real
    // state or an xp of 0.
    int level12 = -1, level13 = -1, xp = -1;
    std::string levelUpsToShow;
    bool operator==(const Progress& other) const {
        return level12 == other.level12 && level13 == other.level13 && xp == other.xp &&
               levelUpsToShow == other.levelUpsToShow;
    }
};

// Reads the save between two restarts: the first drops what the session held in memory, so the
// values come from the folder, and the second keeps this reading from leaking into the next
// launch. The writable path has to be set before the data manager is asked for.
Progress progressIn(const std::string& save) {
    testsupport::restartProcess();
    engine::FileUtils::getInstance()->setWritablePath(save);
    morvane::DataManager* data = morvane::DataManager::getInstance();
    auto state = [data](const char* level) {
        // A level without an entry, or with one that lacks the state, gives -1 here.
        const engine::ValueMap stored = data->getValueMapForKey(
            morvane::WorldState::levelStoredKey(morvane::LevelLoader::Info::PRIMARY_MODE, "1", level));
        auto found = stored.find("state");
        return found == stored.end() ? -1 : found->second.asInt();
    };
    Progress progress;
    progress.level12 = state("2");
    progress.level13 = state("3");
    progress.xp = data->getIntegerForKey(morvane::PlayerData::xpKey(), -1);
    progress.levelUpsToShow = data->getStringForKey(morvane::PlayerData::animationLevelKey());
    testsupport::restartProcess();
    return progress;
}

}  // namespace

// From a player past the basics, level 1-1 and the menu's tutorials: the menu, the story map, level
// 1-2 started from its panel and won by taps, one of its reward cards picked on the results, and back
// in the menu the shop's unlock, then the player level-up screen; a second launch on the same save finds the same
// progress and nothing left to show.
TEST(LevelTwoSession, LevelTwoWonFromTheMapComesBackToTheUnlockAndTheLevelUpAndStaysWon) {
    const std::string script = testsupport::resourceRoot() + "/scripts/level-two.txt";
    const std::string profile = testsupport::resourceRoot() + "/scripts/past-menu-tutorials.plist";
    const std::string save = testsupport::saveFolder() + "/save";

    testsupport::restartProcess();
    testsupport::FrameChecks checks;
    checks.at(239, [] {
        ASSERT_NE(topBar(), nullptr);
        expectUnder(topBar()->getStoryButton(), {145, 702});
    });
    checks.at(329, [] {
        ASSERT_NE(storyMap(), nullptr);
        // The size is asserted before the second button, index 1, is used for level 1-2.
        ASSERT_GE(storyMap()->getLevelButtons().size(), 2u);
        expectUnder(storyMap()->getLevelButtons()[1], {217, 154});
    });
    checks.at(399, [] {
        ASSERT_NE(storyMap(), nullptr);
        ASSERT_TRUE(storyMap()->getPanel()->isOpen());
        expectUnder(storyMap()->getPanel()->getPlayButton(), {880, 110});
    });
    checks.at(1119, [] {
        morvane::CardsLayer* reveal = revealOnResults();
        ASSERT_NE(reveal, nullptr) << "the reward cards on the results";
        ASSERT_EQ(reveal->getCardNodes().size(), 3u);
        expectUnder(reveal->getCardNodes()[1], {512, 423});
    });
    checks.at(1289, [] {
        morvane::CardsLayer* reveal = revealOnResults();
        ASSERT_NE(reveal, nullptr);
        // One pick is already counted here, so the tap of the earlier check did turn a card and
        // the continue button comes next.
        EXPECT_EQ(reveal->getPicks(), 1);
        expectUnder(reveal->getContinueButton(), {510, 140});
    });
    checks.at(1459, [] {
        ASSERT_NE(topBar(), nullptr) << "back in the menu";
        EXPECT_EQ(storyState("2"), 2);
        EXPECT_FALSE(topBar()->isLocked(MenuTopLayer::SHOP)) << "the shop opens with level 1-3";
        // This check and the one 200 frames later fix the order: the shop is unlocked first while
        // no level-up screen exists, and then that screen is up.
        EXPECT_EQ(levelUpScreen(), nullptr) << "the unlock's bubble comes first";
        EXPECT_FALSE(morvane::TutorialManager::getInstance()->running);
    });
    checks.at(1659, [] {
        ASSERT_NE(levelUpScreen(), nullptr);
        EXPECT_TRUE(MenuScene::searchMenuScene()->isLevelUpRunning());
        EXPECT_EQ(MenuScene::searchMenuScene()->getCurrentModal(), MenuScene::STORY)
            << "the map of the last level, under the level-up";
    });
    checks.at(1759, [] {
        EXPECT_EQ(levelUpScreen(), nullptr);
        EXPECT_FALSE(MenuScene::searchMenuScene()->isLevelUpRunning());
        // The level-up counts as shown once the screen has closed, which is what keeps the second
        // launch from showing it again.
        EXPECT_EQ(morvane::PlayerData::getInstance()->nextAnimateGlobalLevel(), -1) << "nothing left to show";
    });
    const std::vector<std::string> first =
        reportedLines(run({"--script", script, "--save", save, "--profile", profile}));
    // Eight checks are registered above. A session that ended early would skip the later ones
    // without a failure, so the number that ran is compared too.
    EXPECT_EQ(checks.ran(), 8);
    // The menu scene is listed twice, before and after the level, so coming back to it is part of
    // the order. The level-up dialog has to follow that second entry.
    EXPECT_TRUE(inOrder(
        first, {"scene InitScene", "scene MenuScene", "scene GameScene", "run result 1 - 1 - 2 won (first clear)",
                "dialog closed results", "scene MenuScene", "dialog shown level_up", "dialog closed level_up"}))
        << ::testing::PrintToString(first);
    const Progress won = progressIn(save);
    // Level 1-2 is stored as won (2) and 1-3 as open (1). The xp must be above 0, which also rules
    // out the -1 of a missing value.
    EXPECT_EQ(won.level12, 2);
    EXPECT_EQ(won.level13, 1);
    EXPECT_GT(won.xp, 0);

    testsupport::restartProcess();
    testsupport::FrameChecks again;
    // Frame 300 lies within the 400 frames this launch plays without a script.
    again.at(300, [] {
        ASSERT_NE(topBar(), nullptr);
        EXPECT_EQ(storyState("2"), 2);
        EXPECT_EQ(storyState("3"), 1);
        EXPECT_FALSE(topBar()->isLocked(MenuTopLayer::SHOP));
        EXPECT_EQ(levelUpScreen(), nullptr);
        EXPECT_GE(morvane::PlayerData::getInstance()->getGlobalLevel(), 2);
    });
    // The profile is passed again on purpose: if it seeded a save that already exists, the win
    // would be lost and the comparison of progress at the end would fail.
    const std::vector<std::string> second =
        reportedLines(run({"--script", "none", "--frames", "400", "--save", save, "--profile", profile}));
    EXPECT_EQ(again.ran(), 1);
    EXPECT_TRUE(inOrder(second, {"scene InitScene", "scene MenuScene"})) << ::testing::PrintToString(second);
    // With a single line to look for, the order check becomes a plain test of absence.
    EXPECT_FALSE(inOrder(second, {"dialog shown level_up"})) << "shown once";
    // The comparison covers both level states, the xp and the list of level-ups still to show.
    EXPECT_TRUE(progressIn(save) == won) << "the same progress";
}

namespace {

// The bundled session up to the shop's unlock bubble, then the belt's front chest.
std::string chestTutorialScript() {
    std::string text;
    std::ifstream in(testsupport::resourceRoot() + "/scripts/level-two.txt");
    for (std::string line; std::getline(in, line);) {
        // Copying stops at the first line whose leading number is above 1460: a step at 1460 is
        // kept, one at 1461 ends the copy. Comments and blank lines have no number and are copied
        // until then. A line starting with other text would make stoi throw, and the steps must be
        // in ascending order for the cut to be right.
        if (!line.empty() && line[0] != '#' && std::stoi(line) > 1460) break;
        text += line + "\n";
    }
    const std::string script = testsupport::saveFolder() + "/chest-tutorial.txt";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before its path is returned.
    std::ofstream(script)
        << text << "# The belt's front chest, which the chest tutorial points at.\n1500 tap 587 268\n1660 end\n";
    return script;
}

}  // namespace

// Without the menu's tutorials done, the shop's unlock after level 1-2 starts the chest tutorial on the
// belt: its front chest opens for free into the card reveal, and the level-up screen waits while a
// tutorial runs. A second launch reopens the reveal of the cards not yet taken before anything else.
TEST(LevelTwoSession, TheShopsUnlockStartsTheChestTutorialOnTheBeltAndTheLevelUpWaits) {
    const std::string profile = testsupport::resourceRoot() + "/scripts/after-basics.plist";
    const std::string save = testsupport::saveFolder() + "/save";
    const std::string script = chestTutorialScript();

    testsupport::restartProcess();
    testsupport::FrameChecks checks;
    // One frame before the added tap at 1500, so the tutorial must already be running and the
    // chest must lie under that tap.
    checks.at(1499, [] {
        morvane::TutorialManager* tutorials = morvane::TutorialManager::getInstance();
        EXPECT_TRUE(tutorials->running);
        EXPECT_EQ(tutorials->currentId, morvane::TutorialManager::CHESTS);
        ASSERT_NE(MenuScene::searchMenuScene(), nullptr);
        expectUnder(MenuScene::searchMenuScene()->getBottomLayer()->getChestBelt()->getFrontChestButton(), {587, 268});
        EXPECT_EQ(levelUpScreen(), nullptr) << "no level-up while a tutorial runs";
    });
    // Sixty frames after the tap and before the script ends at 1660. The tutorial counts as done
    // while the reveal it led to is still open.
    checks.at(1560, [] {
        EXPECT_TRUE(morvane::TutorialManager::getInstance()->isTutorialDone(morvane::TutorialManager::CHESTS));
        EXPECT_NE(overMenu<morvane::CardsLayer>(), nullptr) << "the chest's cards are revealed";
        EXPECT_EQ(levelUpScreen(), nullptr);
        // A next level of 2 or more means that a level-up is still to be shown; the first test
        // expects -1 once there is none.
        EXPECT_GE(morvane::PlayerData::getInstance()->nextAnimateGlobalLevel(), 2) << "the level-up waits";
    });
    const std::vector<std::string> first =
        reportedLines(run({"--script", script, "--save", save, "--profile", profile}));
    EXPECT_EQ(checks.ran(), 2);
    EXPECT_TRUE(inOrder(first, {"run result 1 - 1 - 2 won (first clear)", "scene MenuScene"}))
        << ::testing::PrintToString(first);
    EXPECT_FALSE(inOrder(first, {"dialog shown level_up"}));

    // The first session ended with the reveal open, so its cards were not taken. This launch must
    // bring them back from the save.
    testsupport::restartProcess();
    testsupport::FrameChecks again;
    again.at(300, [] {
        EXPECT_NE(overMenu<morvane::CardsLayer>(), nullptr) << "the cards not yet taken come back first";
        EXPECT_EQ(levelUpScreen(), nullptr);
        EXPECT_EQ(storyState("2"), 2);
        EXPECT_TRUE(morvane::TutorialManager::getInstance()->isTutorialDone(morvane::TutorialManager::CHESTS));
    });
    // The report is not needed here, as run() checks the exit code and the frame check looks at
    // the screens.
    run({"--script", "none", "--frames", "400", "--save", save, "--profile", profile});
    EXPECT_EQ(again.ran(), 1);
}
