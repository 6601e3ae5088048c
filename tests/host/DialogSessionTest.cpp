#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/GameApplication.h"
#include "data/DailyMissionData.h"
#include "data/DataManager.h"
#include "data/IdleData.h"
#include "data/OptionsData.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "host/HeadlessHost.h"
#include "host/HostOptions.h"
#include "host/SkyreaveCommand.h"
#include "menus/MenuBottomLayer.h"
#include "menus/MenuScene.h"
#include "tests/support/SessionLines.h"
#include "tests/support/TestEnvironment.h"
#include "ui/OptionsSlider.h"
#include "ui/ScalableItem.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> reported(const std::string& out) { return testsupport::reportedLines(out); }

std::string writeScript(const std::string& scriptText) {
    const std::string script = testsupport::saveFolder() + "/dialogs.txt";
    std::ofstream(script) << scriptText;
    return script;
}

std::string run(const std::string& save, const std::string& scriptText) {
    const std::string script = writeScript(scriptText);
    testsupport::restartProcess();
    testsupport::LogCapture quiet;
    std::ostringstream out, err;
    EXPECT_EQ(host::SkyreaveCommand::run({"--script", script, "--save", save}, out, err), 0) << err.str();
    return out.str();
}

// Opens the installation's store in `save` for `work`, as another launch would see it.
template <typename Work>
void withStore(const std::string& save, Work work) {
    testsupport::restartProcess();
    fs::create_directories(save);
    engine::FileUtils::getInstance()->setWritablePath(save);
    work(morvane::DataManager::getInstance());
    testsupport::restartProcess();
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Away for an hour from the menu: the welcome-back dialog offers the coins and CLAIM keeps them.
const char* const kIdlePrize =
    "300 background\n"
    "301 clock +3600\n"
    "302 foreground\n"
    "# CLAIM, the left button of the dialog\n"
    "380 tap 458 228\n"
    "420 end\n";

}  // namespace

TEST(DialogSession, BackFromAnHourAwayTheMenuOffersTheIdlePrizeAndTheClaimIsKept) {
    const std::string save = testsupport::saveFolder() + "/save";
    // Every tutorial done: the launch goes to the menu and nothing guides the player there; the
    // player last played long ago.
    withStore(save, [](morvane::DataManager* data) {
        for (int id = 1; id <= 8; ++id) data->setBoolForKey("TUTORIALMANAGER_" + std::to_string(id) + "_DONE", true);
        data->setDoubleForKey(morvane::IdleData::timestampKey(), 1000.0);
    });
    const std::vector<std::string> lines = reported(run(save, kIdlePrize));
    EXPECT_TRUE(has(lines, "scene MenuScene")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has(lines, "dialog shown idlePrize")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(has(lines, "dialog closed idlePrize")) << ::testing::PrintToString(lines);
    withStore(save, [](morvane::DataManager* data) {
        EXPECT_GT(data->getIntegerForKey(morvane::PlayerData::mainCurrencyKey(), 0),
                  morvane::PlayerData::DEFAULT_MAIN_CURRENCY);
    });
}

namespace {

// The game, with a look at its screens between two frames: the work due at host frame N runs once
// the script's steps of frame N are in, before the frame after it is stepped.
class WatchedGame : public morvane::GameApplication {
public:
    bool applicationDidFinishLaunching() override {
        if (!morvane::GameApplication::applicationDidFinishLaunching()) return false;
        engine::Director::getInstance()->addBetweenFramesHook([this] {
            const auto due = atFrame.equal_range(engine::Director::getInstance()->getTotalFrames());
            for (auto work = due.first; work != due.second; ++work) work->second();
        });
        return true;
    }
    std::multimap<uint64_t, std::function<void()>> atFrame;
};

// The `skyreave --script` session of `run`, with the game watched.
std::string runWatched(const std::string& save, const std::string& scriptText, WatchedGame& game) {
    const std::string script = writeScript(scriptText);
    testsupport::restartProcess();
    testsupport::LogCapture quiet;
    std::string error;
    auto options = host::HostOptions::parse({"--script", script, "--save", save}, error);
    EXPECT_TRUE(options) << error;
    if (!options) return "";
    host::HeadlessHost headless(*options);
    std::ostringstream out;
    EXPECT_EQ(headless.run(&game, out), 0) << out.str();
    return out.str();
}

// The node's own rectangle on the window.
engine::Rect onWindow(engine::Node* node) {
    if (!node) return engine::Rect(-1, -1, 0, 0);
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                        std::abs(high.y - low.y));
}

std::string describe(const engine::Rect& box) {
    std::ostringstream text;
    text << "(" << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY() << ")";
    return text.str();
}

// The bar's buttons from left to right: options, chest, daily missions.
morvane::ScalableItem* barButton(size_t index) {
    morvane::MenuScene* menu = morvane::MenuScene::searchMenuScene();
    if (!menu || !menu->getBottomLayer() || !menu->getBottomLayer()->getBarHost()) return nullptr;
    for (engine::Node* child : menu->getBottomLayer()->getBarHost()->getChildren()) {
        auto* buttons = dynamic_cast<engine::Menu*>(child);
        if (buttons && index < buttons->getChildren().size())
            return dynamic_cast<morvane::ScalableItem*>(buttons->getChildren().at(index));
    }
    return nullptr;
}

morvane::OptionsSlider* musicSwitch() {
    morvane::Popup* popup = morvane::Popup::getTopPopup();
    if (!popup || popup->getConfig().type != morvane::Popup::OPTIONS) return nullptr;
    // The switches from left to right: sound, music, reminders.
    std::vector<morvane::OptionsSlider*> found;
    for (engine::Node* child : popup->getDescriptionBackground()->getChildren()) {
        if (auto* slider = dynamic_cast<morvane::OptionsSlider*>(child)) found.push_back(slider);
    }
    return found.size() == 3 ? found[1] : nullptr;
}

// A player past the shop's unlock (story levels 1-1 to 1-3 won), so the bar's daily button answers.
void seedPlayerPastTheShopUnlock(const std::string& save) {
    withStore(save, [](morvane::DataManager* data) {
        for (int id = 1; id <= 8; ++id) data->setBoolForKey("TUTORIALMANAGER_" + std::to_string(id) + "_DONE", true);
        for (const char* level : {"1", "2", "3"}) {
            data->setValueMapForKey(
                std::string("WORLDSTATE_1 - 1 - ") + level,
                engine::ValueMap{
                    {"state", 2}, {"unlocked", false}, {"completed", true}, {"rank", 1}, {"rank_updated", false}});
        }
    });
}

std::vector<std::string> dialogLines(const std::vector<std::string>& lines) {
    std::vector<std::string> dialogs;
    for (const std::string& line : lines) {
        if (line.rfind("dialog ", 0) == 0) dialogs.push_back(line);
    }
    return dialogs;
}

// Where the script taps, and what must be right there the frame before.
struct Tap {
    uint64_t frame;
    engine::Vec2 point;
    const char* what;
    std::function<engine::Node*()> target;
};

engine::Node* claimButton(int ident) {
    morvane::Popup* popup = morvane::Popup::getTopPopup();
    if (!popup || popup->getConfig().type != morvane::Popup::DAILY_MISSION) return nullptr;
    engine::Node* row = popup->getDailyMissionRow(ident);
    engine::Node* holder = row ? dynamic_cast<engine::Node*>(row->getUserObject()) : nullptr;
    return holder ? dynamic_cast<engine::Node*>(holder->getUserObject()) : nullptr;
}

engine::Node* exitButton() {
    morvane::Popup* popup = morvane::Popup::getTopPopup();
    engine::Menu* menu = popup ? popup->getModalLayerMenu() : nullptr;
    return menu && !menu->getChildren().empty() ? menu->getChildren().at(0) : nullptr;
}

std::string script(const std::vector<Tap>& taps, uint64_t end) {
    std::ostringstream text;
    for (const Tap& tap : taps) text << tap.frame << " tap " << tap.point.x << " " << tap.point.y << "\n";
    text << end << " end\n";
    return text.str();
}

// Before each tap: the intended button covers the point (the claim and exit buttons overlap, so do
// the switches' knobs; the points avoid the overlaps).
void checkTargets(WatchedGame& game, const std::vector<Tap>& taps) {
    for (const Tap& tap : taps) {
        game.atFrame.emplace(tap.frame - 1, [tap] {
            const engine::Rect box = onWindow(tap.target());
            EXPECT_TRUE(box.containsPoint(tap.point))
                << tap.what << " at frame " << tap.frame << " is at " << describe(box);
        });
    }
}

constexpr int kUpgradeMission = 1;

}  // namespace

// From the menu: the daily missions from the bar, one done mission claimed, closed; the options from
// the bar, music switched off, closed. A second launch on the same save keeps the music off and the
// options show it so.
TEST(DialogSession, TheBarOpensTheDailyMissionsAndTheOptionsAndTheMusicStaysOffAfterARestart) {
    const std::string save = testsupport::saveFolder() + "/save";
    seedPlayerPastTheShopUnlock(save);
    const std::vector<Tap> taps = {
        {300, {180, 30}, "the daily missions button", [] { return barButton(2); }},
        {350, {780, 562}, "the upgrade mission's claim button", [] { return claimButton(kUpgradeMission); }},
        {380, {880, 640}, "the daily missions' exit button", exitButton},
        {440, {40, 30}, "the options button", [] { return barButton(0); }},
        {490, {600, 400}, "the music switch's knob", [] { return musicSwitch() ? musicSwitch()->getKnob() : nullptr; }},
        {520, {880, 640}, "the options' exit button", exitButton},
    };
    WatchedGame game;
    checkTargets(game, taps);
    // The player upgrades something just before opening the missions: today's first mission is done.
    game.atFrame.emplace(290, [] {
        morvane::DailyMissionData* missions = morvane::DailyMissionData::getInstance();
        ASSERT_EQ(missions->getMissionByIdent(kUpgradeMission).type, morvane::DailyMission::UPGRADE);
        missions->sendDailyMissionEvent(true, morvane::DailyMission::UPGRADE, 1);
    });
    // The claim pays the mission's coins at once and saves them (the dummies' coins come and go
    // around it, so the frames on either side of the tap tell).
    int coinsBefore = 0, prize = 0;
    game.atFrame.emplace(349, [&coinsBefore, &prize] {
        const morvane::DailyMission mission =
            morvane::DailyMissionData::getInstance()->getMissionByIdent(kUpgradeMission);
        EXPECT_EQ(mission.state, morvane::DailyMission::DONE);
        EXPECT_EQ(mission.prize_type, morvane::DailyMission::COINS);
        prize = mission.prize_count;
        coinsBefore = morvane::PlayerData::getInstance()->getMainCurrency();
    });
    game.atFrame.emplace(350, [&coinsBefore, &prize] {
        const int coins = morvane::PlayerData::getInstance()->getMainCurrency();
        EXPECT_GT(prize, 0);
        EXPECT_EQ(coins, coinsBefore + prize);
        EXPECT_EQ(morvane::DataManager::getInstance()->getIntegerForKey(morvane::PlayerData::mainCurrencyKey(), 0),
                  coins);
    });
    const std::vector<std::string> lines = reported(runWatched(save, script(taps, 580), game));
    EXPECT_EQ(dialogLines(lines), (std::vector<std::string>{"dialog shown dailyMission", "dialog closed dailyMission",
                                                            "dialog shown options", "dialog closed options"}));
    EXPECT_EQ(morvane::DailyMissionData::getInstance()->getMissionByIdent(kUpgradeMission).state,
              morvane::DailyMission::CLAIMED);
    withStore(save, [](morvane::DataManager*) {
        EXPECT_FALSE(morvane::OptionsData::getBGM());
        EXPECT_TRUE(morvane::OptionsData::getSFX());
    });

    // The second launch: the music is off from the start, and the dialog's switch stands on OFF.
    const std::vector<Tap> again = {{300, {40, 30}, "the options button", [] { return barButton(0); }}};
    WatchedGame relaunched;
    checkTargets(relaunched, again);
    bool looked = false;
    relaunched.atFrame.emplace(340, [&looked] {
        looked = true;
        EXPECT_FALSE(morvane::AudioManager::getInstance()->isBGMEnabled());
        morvane::OptionsSlider* music = musicSwitch();
        ASSERT_NE(music, nullptr);
        EXPECT_TRUE(music->isOnLeft()) << "the knob stands on OFF";
    });
    const std::vector<std::string> relaunch = reported(runWatched(save, script(again, 360), relaunched));
    EXPECT_TRUE(looked);
    EXPECT_EQ(dialogLines(relaunch), (std::vector<std::string>{"dialog shown options"}));
}
