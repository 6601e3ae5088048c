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

// The bundled session (`make play`) from a fresh install. A launch after a kill shows the menu by
// this frame, or the first tutorial level while the basics are not yet done.
constexpr uint64_t kMenuBy = 240;
const std::string kBasicsDone = "TUTORIALMANAGER_1_DONE";
constexpr int64_t kFrameNanoseconds = 1000000000LL / 30;
// Each kill replays the session from its start up to the kill, so the kills are spread over chains
// that ctest runs side by side, each a few kills at frames its own seeded stream draws over the
// whole session: 25 chains of two kills at a frame and one in the middle of a write.
constexpr int kChains = 25;
constexpr int kKillsPerChain = 2;
// The write killed: the profile's, the clock record's or one of the store's, of the first this many
// a launch makes.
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
// A kill in the store's first write of its journal may leave that journal without a whole header:
// the store then says so in one line and holds nothing of it, as nothing of it was committed.
void expectTheSaveHolds(const std::string& folder, const Stored& stored, const std::string& when,
                        size_t linesAllowed = 0) {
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
    EXPECT_LE(log.lines().size(), linesAllowed) << when << ": " << log.lines().front();
    fs::remove_all(copy);
}

class KillRestart : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        std::string error;
        const auto script = host::InputScript::load(testsupport::resourceRoot() + "/scripts/default.txt",
                                                    engine::Size(1024, 768), error);
        ASSERT_TRUE(script) << error;
        _sessionFrames = script->lastFrame() + 1;
    }

    // One launch on the kill's save folder (the bundled session unless `extra` says otherwise), ended
    // abruptly before `exitAt` when given. The killed launch only brings the folder to where the kill
    // leaves it, so it may run optimised (many times faster than under the sanitizers); the launch
    // after it, which opens what the kill left, always runs sanitized.
    testsupport::ProgramRun launch(std::optional<uint64_t> exitAt, const std::vector<std::string>& extra = {},
                                   bool killed = false) {
        const std::string journal = testsupport::saveFolder() + "/journal-" + std::to_string(++_launches);
        std::vector<std::string> args{"--save", _folder, "--journal", journal};
        if (exitAt) args.insert(args.end(), {"--exit-at", std::to_string(*exitAt)});
        args.insert(args.end(), extra.begin(), extra.end());
        _runStart = std::max<int64_t>(host::VirtualClock::kDefaultStartSeconds * 1000000000LL,
                                      clockRecord(_folder).value_or(0) + 1000000000LL);
        testsupport::ProgramRun run = killed ? testsupport::runFastSkyreave(args) : testsupport::runSkyreave(args);
        applyJournal(journal, _stored);
        return run;
    }

    // A launch after a kill: the save opens and the menu comes, or the first tutorial level when the
    // basics were not done.
    void expectTheFirstScene(const testsupport::ProgramRun& run, const std::string& when, bool writeCut) {
        const bool basicsDone = _stored.count(kBasicsDone) && _stored[kBasicsDone].first != "-";
        const std::optional<uint64_t> shown = run.frameOfScene(basicsDone ? "MenuScene" : "GameScene");
        ASSERT_TRUE(shown) << when << "\n" << run.output;
        EXPECT_LE(*shown, kMenuBy) << when;
        for (const char* complaint : {"KeyValueStore:", "is broken", "refused"}) {
            if (writeCut && std::string(complaint) == "KeyValueStore:") continue;
            EXPECT_FALSE(run.printed(complaint)) << when << "\n" << run.output;
        }
    }

    std::string _folder;
    uint64_t _sessionFrames = 0;
    int _launches = 0;
    int64_t _runStart = 0;
    Stored _stored;
};

// The session killed at frames a seeded stream picks, and once halfway through a write of a save
// file it picks (the store's, the clock record's), each kill on a fresh save folder and followed by a
// launch on that folder: the save opens and holds every value the killed launch's journal says was
// committed, the clock's record is not behind the time reached, no half-written file stays, and the
// launch comes to the menu (to the first tutorial level before the basics are done).
TEST_P(KillRestart, TheSaveSurvivesEveryKillAndTheMenuComesAgain) {
    struct Kill {
        uint64_t frame = 0;
        // Halfway through the n-th write of a save file, counted from 1; 0: at the frame.
        uint64_t write = 0;
    };
    engine::random::MinStd frames(uint32_t(7919 * (GetParam() + 1)));
    std::vector<Kill> kills;
    for (int i = 0; i < kKillsPerChain; ++i)
        kills.push_back(Kill{uint64_t(frames.uniformInt(0, int32_t(_sessionFrames) - 1)), 0});
    kills.push_back(Kill{0, uint64_t(frames.uniformInt(1, kWritesALaunchMakes))});

    for (size_t i = 0; i < kills.size(); ++i) {
        const Kill& kill = kills[i];
        const bool inWrite = kill.write > 0;
        const std::string when =
            "kill " + std::to_string(i) +
            (inWrite ? " in write " + std::to_string(kill.write) : " at frame " + std::to_string(kill.frame));
        _folder = testsupport::saveFolder() + "/save-" + std::to_string(i);
        _stored.clear();
        const testsupport::ProgramRun killed =
            inWrite ? launch(std::nullopt, {"--exit-in-write", std::to_string(kill.write)}, true)
                    : launch(kill.frame, {}, true);
        ASSERT_EQ(killed.exitCode, kEndedAbruptly) << when << "\n" << killed.output;
        expectTheSaveHolds(_folder, _stored, when, inWrite ? 1 : 0);
        // Only a kill in the clock record's own write leaves its temporary file.
        EXPECT_LE(leftovers(_folder), inWrite ? 1u : 0u) << when;
        const std::optional<int64_t> record = clockRecord(_folder);
        if (!inWrite || record) {
            ASSERT_TRUE(record) << when;
            if (!inWrite) {
                EXPECT_GE(*record, _runStart + int64_t(kill.frame) * kFrameNanoseconds) << when;
            }
        }

        const testsupport::ProgramRun restart =
            launch(std::nullopt, {"--script", "none", "--frames", std::to_string(kMenuBy + 1)});
        EXPECT_EQ(restart.exitCode, 0) << restart.output;
        expectTheFirstScene(restart, "the restart after " + when, inWrite);
        expectTheSaveHolds(_folder, _stored, "the restart after " + when);
        EXPECT_EQ(leftovers(_folder), 0u) << when;
        if (record) {
            EXPECT_GE(clockRecord(_folder).value_or(0), *record) << when;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Chains, KillRestart, ::testing::Range(0, kChains));

}  // namespace
