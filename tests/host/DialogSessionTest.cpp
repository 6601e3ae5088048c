#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/IdleData.h"
#include "data/PlayerData.h"
#include "engine/io/FileUtils.h"
#include "host/SkyreaveCommand.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The session's report lines ("frame N: ..."), in order.
std::vector<std::string> reported(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("frame ", 0) == 0) lines.push_back(line.substr(line.find(": ") + 2));
    }
    return lines;
}

std::string run(const std::string& save, const std::string& scriptText) {
    const std::string script = testsupport::saveFolder() + "/dialogs.txt";
    std::ofstream(script) << scriptText;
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
