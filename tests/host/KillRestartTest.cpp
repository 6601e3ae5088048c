#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "host/InputScript.h"
#include "host/VirtualClock.h"
#include "tests/support/SkyreaveProgram.h"
#include "tests/support/TestEnvironment.h"

namespace {

namespace fs = std::filesystem;

// The bundled menu session (`make play-menu`): a player past the basics, so every launch opens the menu.
const std::string kScript = "scripts/menu.txt";
const std::string kProfile = "scripts/after-basics.plist";
// A launch shows the menu by this frame (its first tap is there).
constexpr uint64_t kMenuBy = 240;
constexpr int64_t kFrameNanoseconds = 1000000000LL / 30;
constexpr int kChains = 5;
constexpr int kKillsPerChain = 10;
// After every fifth kill at a frame, one in the middle of a write of a save file: the profile's, the
// clock record's or one of the store's, of the first this many a launch makes.
constexpr int kWriteKillEvery = 5;
constexpr int kWritesALaunchMakes = 15;
constexpr int kEndedAbruptly = 137;

// What the store holds, as the journals of the launches told it: key to kind ("-" when deleted) and text.
using Stored = std::map<std::string, std::pair<std::string, std::string>>;

std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

void applyJournal(const std::string& path, Stored& stored) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find('\t');
        const size_t second = line.find('\t', first + 1);
        ASSERT_NE(second, std::string::npos) << line;
        stored[line.substr(0, first)] = {line.substr(first + 1, second - first - 1), fromHex(line.substr(second + 1))};
    }
}

// Temporary files of clock records whose replacement never finished.
size_t leftovers(const std::string& folder) {
    size_t found = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        found += engine::FileUtils::targetOfTemporary(entry.path().filename().string()) ==
                 std::string(host::VirtualClock::RECORD_FILE);
    return found;
}

std::optional<int64_t> clockRecord(const std::string& folder) {
    std::ifstream in(fs::path(folder) / host::VirtualClock::RECORD_FILE);
    int64_t value = 0;
    if (!(in >> value)) return std::nullopt;
    return value;
}

// The save opens as the game opens it, without a word, and holds every value committed so far; read
// from a copy, so the folder stays as the kill left it for the next launch.
void expectTheSaveHolds(const std::string& folder, const Stored& stored, const std::string& when) {
    static int copies = 0;
    const std::string copy = testsupport::saveFolder() + "/opened-" + std::to_string(++copies);
    testsupport::copyFolder(folder, copy);
    testsupport::LogCapture log;
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    ASSERT_TRUE(store->open(copy + "/" + engine::KeyValueStore::kFileName)) << when;
    EXPECT_FALSE(store->isReadOnly()) << when;
    size_t wrong = 0;
    for (const auto& [key, value] : stored) {
        const std::optional<engine::KeyValueStore::Kind> kind = store->kindForKey(key);
        const std::string kindText = kind ? std::to_string(int(*kind)) : "-";
        const std::string text = store->textForKey(key).value_or("");
        if (kindText == value.first && text == value.second) continue;
        ADD_FAILURE() << when << ": " << key << " holds " << kindText << " '" << text << "', committed " << value.first
                      << " '" << value.second << "'";
        if (++wrong > 3) break;
    }
    store->close();
    EXPECT_TRUE(log.lines().empty()) << when << ": " << log.lines().front();
    fs::remove_all(copy);
}

class KillRestart : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        _folder = testsupport::saveFolder() + "/save";
        std::string error;
        const auto script =
            host::InputScript::load(testsupport::resourceRoot() + "/" + kScript, engine::Size(1024, 768), error);
        ASSERT_TRUE(script) << error;
        _sessionFrames = script->lastFrame() + 1;
    }

    // One launch of the session on the save folder, ended abruptly before `exitAt` when given.
    testsupport::ProgramRun launch(std::optional<uint64_t> exitAt, const std::vector<std::string>& extra = {}) {
        const std::string journal = testsupport::saveFolder() + "/journal-" + std::to_string(++_launches);
        std::vector<std::string> args{"--save",    _folder, "--profile", testsupport::resourceRoot() + "/" + kProfile,
                                      "--journal", journal};
        if (exitAt) args.insert(args.end(), {"--exit-at", std::to_string(*exitAt)});
        args.insert(args.end(), extra.begin(), extra.end());
        _runStart = std::max<int64_t>(host::VirtualClock::kDefaultStartSeconds * 1000000000LL,
                                      clockRecord(_folder).value_or(0) + 1000000000LL);
        testsupport::ProgramRun run = testsupport::runSkyreave(args);
        applyJournal(journal, _stored);
        return run;
    }

    // A launch after a kill: the save opens and the menu comes.
    void expectTheMenu(const testsupport::ProgramRun& run, const std::string& when) {
        const std::optional<uint64_t> menu = run.frameOfScene("MenuScene");
        ASSERT_TRUE(menu) << when << "\n" << run.output;
        EXPECT_LE(*menu, kMenuBy) << when;
        for (const char* complaint : {"KeyValueStore:", "is broken", "refused"})
            EXPECT_FALSE(run.printed(complaint)) << when << "\n" << run.output;
    }

    std::string _folder;
    uint64_t _sessionFrames = 0;
    int _launches = 0;
    int64_t _runStart = 0;
    Stored _stored;
};

// The session killed at frames a seeded stream picks, and now and then halfway through a write of a
// save file it picks (the store's, the clock record's), each time launched again on the same save folder: the save
// opens, holds every value committed before the kill, the clock's record is not behind the time reached, no
// half-written file stays, and the next launch comes to the menu.
TEST_P(KillRestart, TheSaveSurvivesEveryKillAndTheMenuComesAgain) {
    struct Kill {
        uint64_t frame = 0;
        // Halfway through the n-th write of a save file, counted from 1; 0: at the frame.
        uint64_t write = 0;
    };
    engine::random::MinStd frames(uint32_t(7919 * (GetParam() + 1)));
    std::vector<Kill> kills;
    for (int i = 0; i < kKillsPerChain; ++i) {
        kills.push_back(Kill{uint64_t(frames.uniformInt(0, int32_t(_sessionFrames) - 1)), 0});
        if (i % kWriteKillEvery == kWriteKillEvery - 1)
            kills.push_back(Kill{0, uint64_t(frames.uniformInt(1, kWritesALaunchMakes))});
    }

    std::optional<int64_t> lastRecord;
    for (size_t i = 0; i < kills.size(); ++i) {
        const Kill& kill = kills[i];
        const bool inWrite = kill.write > 0;
        const std::string when =
            "kill " + std::to_string(i) +
            (inWrite ? " in write " + std::to_string(kill.write) : " at frame " + std::to_string(kill.frame));
        const testsupport::ProgramRun killed =
            inWrite ? launch(std::nullopt, {"--exit-in-write", std::to_string(kill.write)}) : launch(kill.frame);
        ASSERT_EQ(killed.exitCode, kEndedAbruptly) << when << "\n" << killed.output;
        if (i > 0 && !inWrite && kill.frame > kMenuBy) {
            expectTheMenu(killed, "the launch of " + when);
        }
        expectTheSaveHolds(_folder, _stored, when);
        // Only a kill in the clock record's own write leaves its temporary file.
        EXPECT_LE(leftovers(_folder), inWrite ? 1u : 0u) << when;

        const std::optional<int64_t> record = clockRecord(_folder);
        ASSERT_TRUE(record) << when;
        if (!inWrite) {
            EXPECT_GE(*record, _runStart + int64_t(kill.frame) * kFrameNanoseconds) << when;
        }
        if (lastRecord) {
            EXPECT_GE(*record, *lastRecord) << when;
        }
        lastRecord = record;

        // The next launch is the restart; one that is killed before the menu is shown gets a launch
        // of its own first.
        const bool nextShowsTheMenu = i + 1 < kills.size() && kills[i + 1].write == 0 && kills[i + 1].frame > kMenuBy;
        if (nextShowsTheMenu) continue;
        const testsupport::ProgramRun restart =
            launch(std::nullopt, {"--script", "none", "--frames", std::to_string(kMenuBy + 1)});
        EXPECT_EQ(restart.exitCode, 0) << restart.output;
        expectTheMenu(restart, "the restart after " + when);
        expectTheSaveHolds(_folder, _stored, "the restart after " + when);
        EXPECT_EQ(leftovers(_folder), 0u) << when;
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, KillRestart, ::testing::Range(0, kChains));

}  // namespace
