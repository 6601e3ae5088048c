#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "data/VersionManager.h"
#include "engine/io/FileUtils.h"
#include "gamekit/GameServices.h"
#include "gamekit/SavedGameFolder.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TestEnvironment.h"

namespace testsupport {

// What a cloud load handed to its callback.
struct LoadAnswer {
    bool failed = false;
    bool fromOtherDevice = false;
    bool isNewer = false;
    engine::ValueMap dictionary;

    std::vector<bool> flags() const { return {failed, fromOtherDevice, isNewer}; }
};

// The data holders built as the first scene builds them, the kit initialised with the data manager as
// its listener, answers released by hand.
class CloudSaveFixture : public ::testing::Test {
public:
    void SetUp() override { startProcess(); }

    void startProcess() {
        testsupport::LogCapture quiet;  // the small balance tree lacks tables the profile does not need
        morvane::DataManager::getInstance();
        morvane::LevelLoader::getInstance()->loadLevels(
            testsupport::catalogueRoot({{"TUTORIAL_MODE", "1", "1"}, {"STORY_MODE", "1", "1"}}));
        morvane::WorldState::getInstance()->load();
        testsupport::loadProfileBalance({100, 200, 300, 400});
        morvane::Inventory::getInstance()->load();
        morvane::PlayerData::getInstance()->load();
        morvane::VersionManager::getInstance()->load();
        data()->cloudInit();
    }

    static morvane::DataManager* data() { return morvane::DataManager::getInstance(); }
    static gamekit::GameServices* kit() { return gamekit::GameServices::getInstance(); }

    // Lets the kit answer and the main thread take the answers in, until neither has work left.
    static void settle() {
        for (int round = 0; round < 8; ++round) {
            kit()->thread().releaseAll();
            testsupport::stepFrames(1);
        }
    }

    // Signs in as a player who asks to (the auto-sign-in memory is set on success).
    static std::optional<bool> signIn(bool force = true) {
        std::optional<bool> answer;
        data()->cloudSignIn([&answer](bool connected) { answer = connected; }, force);
        settle();
        return answer;
    }

    static std::optional<bool> save() {
        std::optional<bool> answer;
        data()->cloudSave([&answer](bool saved) { answer = saved; });
        settle();
        return answer;
    }

    static std::optional<LoadAnswer> load() {
        std::optional<LoadAnswer> answer;
        data()->cloudLoad([&answer](bool failed, bool other, bool newer, const engine::ValueMap& dictionary) {
            answer = LoadAnswer{failed, other, newer, dictionary};
        });
        settle();
        return answer;
    }

    // Puts bytes as the cloud saved game, as another device's save would.
    static void putSavedGame(const std::string& bytes) {
        std::string error;
        ASSERT_TRUE(folder().save(morvane::DataManager::cloudName(),
                                  std::vector<unsigned char>(bytes.begin(), bytes.end()), error))
            << error;
    }
    static void putSavedGame(const engine::ValueMap& dictionary) {
        const auto raw = morvane::DataManager::rawSaveDataFromValueMap(dictionary);
        putSavedGame(std::string(raw.bytes.begin(), raw.bytes.end()));
    }
    static std::vector<unsigned char> savedBytes() {
        std::string error;
        return folder().load(morvane::DataManager::cloudName(), error).value_or(std::vector<unsigned char>());
    }

    static gamekit::SavedGameFolder folder() {
        return gamekit::SavedGameFolder(engine::FileUtils::getInstance()->getWritablePath() + "/saved_games");
    }
};

}  // namespace testsupport
