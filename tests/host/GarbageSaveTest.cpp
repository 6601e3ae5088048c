#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/CloudDictionary.h"
#include "data/DataManager.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "gamekit/SavedGameFolder.h"
#include "tests/support/SkyreaveProgram.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// Past the basics and signed in to the game services by itself, its copy in the cloud, so a launch
// reads the cloud copy too.
std::string signedInProfile() {
    std::ifstream in(testsupport::resourceRoot() + "/scripts/after-basics.plist");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t dict = text.find("<dict>");
    text.insert(dict + 6, "<key>" + morvane::DataManager::autoSignKey() + "</key><true/><key>" +
                              morvane::DataManager::validCloudSaveKey() + "</key><true/>");
    const std::string path = testsupport::saveFolder() + "/signed-in.plist";
    std::ofstream(path) << text;
    return path;
}

struct Launch {
    std::string out;
    // The log's lines (every line but the session's), the folder's own path written SAVE.
    std::vector<std::string> log;
};

// One launch to the menu on `folder`, in a process of its own.
Launch launch(const std::string& folder, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"--save", folder, "--script", "none", "--frames", "300"};
    args.insert(args.end(), extra.begin(), extra.end());
    const testsupport::ProgramRun run = testsupport::runSkyreave(args);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Launch launched{run.output, {}};
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("frame ", 0) == 0 || line.rfind("  ", 0) == 0 || line.rfind("skyreave: ran", 0) == 0) continue;
        for (size_t at; (at = line.find(folder)) != std::string::npos;) line.replace(at, folder.size(), "SAVE");
        launched.log.push_back(line);
    }
    return launched;
}

// The cloud copy of the player stored in `folder`, as a cloud save of the options leaves it, into
// `cloud`. Read from a copy: the store, once opened and closed here, leaves no journal behind.
void saveTheCloudCopy(const std::string& folder, const std::string& cloud) {
    const std::string reader = testsupport::saveFolder() + "/reader";
    testsupport::copyFolder(folder, reader);
    testsupport::restartProcess();
    engine::FileUtils::getInstance()->setWritablePath(reader);
    // The device's own identifier, whatever this process's stand-in would make up.
    const std::string id = engine::KeyValueStore::getInstance()->getStringForKey(morvane::DataManager::cloudIdKey());
    engine::ValueMap copy = morvane::CloudDictionary::build();
    copy[morvane::CloudDictionary::CLOUD_ID] = id;
    std::string error;
    EXPECT_TRUE(gamekit::SavedGameFolder(cloud).save(morvane::DataManager::cloudName(),
                                                     morvane::DataManager::rawSaveDataFromValueMap(copy).bytes, error))
        << error;
    testsupport::restartProcess();
}

std::string clockAtTheEnd(const std::string& out) {
    const size_t at = out.find("  clock: ");
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

enum class Damage { CutInHalf, Emptied, Garbage };

void damage(const fs::path& file, Damage how) {
    const uintmax_t size = fs::file_size(file);
    if (how != Damage::Garbage) return fs::resize_file(file, how == Damage::CutInHalf ? size / 2 : 0);
    engine::random::MinStd bytes(uint32_t(size) + 1);
    std::string garbage;
    for (uintmax_t i = 0; i < size; ++i) garbage += char(bytes.uniformInt(0, 255));
    std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
}

}  // namespace

// Every file a save folder holds, each cut in half, emptied or overwritten with garbage: the game starts
// and comes to a scene, with one log line for the broken file (none where nothing is lost) and what
// the other files hold kept.
TEST(GarbageSave, EachBrokenFileGivesOneLogLineAndTheRestStays) {
    const std::string base = testsupport::saveFolder() + "/base";
    launch(base, {"--profile", signedInProfile()});
    // The device's identifier is kept from the first launch with the app's other side on.
    launch(base);
    saveTheCloudCopy(base, base + "/saved_games");
    const std::string pristine = testsupport::saveFolder() + "/pristine";
    testsupport::copyFolder(base, pristine);
    const std::string cloudName = morvane::DataManager::cloudName();
    const std::string savedGame = "saved_games/" + gamekit::SavedGameFolder::fileNameFor(cloudName);
    for (const char* file : {"store.sqlite", "store.sqlite-wal", "store.sqlite-shm", "virtual_clock.txt"})
        ASSERT_TRUE(fs::exists(fs::path(pristine) / file)) << file;
    ASSERT_TRUE(fs::exists(fs::path(pristine) / savedGame));

    const std::string intact = testsupport::saveFolder() + "/intact";
    testsupport::copyFolder(pristine, intact);
    const Launch baseline = launch(intact);
    ASSERT_NE(baseline.out.find(": scene MenuScene"), std::string::npos) << baseline.out;

    struct Case {
        std::string file;
        Damage damage;
        // The log line's words; empty where no line is due.
        std::string logged;
        // The store is the broken file: its player may be gone, the clock's record stays.
        bool store;
    };
    const std::string cloudRefused = "cloud saved game refused";
    const std::vector<Case> cases = {
        {"store.sqlite", Damage::CutInHalf, "SAVE/store.sqlite ", true},
        {"store.sqlite", Damage::Emptied, "is empty while its journal holds pages", true},
        {"store.sqlite", Damage::Garbage, "SAVE/store.sqlite ", true},
        {"store.sqlite-wal", Damage::CutInHalf, "SAVE/store.sqlite-wal holds fewer whole frames", true},
        {"store.sqlite-wal", Damage::Emptied, "SAVE/store.sqlite-wal holds fewer whole frames", true},
        {"store.sqlite-wal", Damage::Garbage, "SAVE/store.sqlite-wal has no readable header", true},
        // The index is rebuilt from the journal: nothing is lost.
        {"store.sqlite-shm", Damage::CutInHalf, "", false},
        {"store.sqlite-shm", Damage::Emptied, "", false},
        {"store.sqlite-shm", Damage::Garbage, "", false},
        {"virtual_clock.txt", Damage::CutInHalf, "SAVE/virtual_clock.txt is broken", false},
        {"virtual_clock.txt", Damage::Emptied, "SAVE/virtual_clock.txt is broken", false},
        {"virtual_clock.txt", Damage::Garbage, "SAVE/virtual_clock.txt is broken", false},
        {savedGame, Damage::CutInHalf, cloudRefused, false},
        // An empty saved game is how the services answer for a slot with nothing saved.
        {savedGame, Damage::Emptied, "", false},
        {savedGame, Damage::Garbage, cloudRefused, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string what = c.file + " damaged the " + std::to_string(int(c.damage)) + ". way";
        const std::string folder = testsupport::saveFolder() + "/case-" + std::to_string(++n);
        testsupport::copyFolder(pristine, folder);
        damage(fs::path(folder) / c.file, c.damage);
        const Launch broken = launch(folder);

        std::vector<std::string> extra;
        for (const std::string& line : broken.log) {
            if (std::find(baseline.log.begin(), baseline.log.end(), line) == baseline.log.end()) extra.push_back(line);
        }
        ASSERT_EQ(extra.size(), c.logged.empty() ? 0u : 1u) << what << ": " << ::testing::PrintToString(extra);
        if (!c.logged.empty()) {
            EXPECT_NE(extra[0].find(c.logged), std::string::npos) << what << ": " << extra[0];
        }
        const bool menu = broken.out.find(": scene MenuScene") != std::string::npos;
        EXPECT_TRUE(menu || broken.out.find(": scene GameScene") != std::string::npos) << what << "\n" << broken.out;
        if (c.store) {
            EXPECT_EQ(clockAtTheEnd(broken.out), clockAtTheEnd(baseline.out)) << what;
        } else {
            EXPECT_TRUE(menu) << what << "\n" << broken.out;
        }
    }
}
