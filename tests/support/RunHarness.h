#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "host/EventAssembler.h"
#include "host/InputScript.h"
#include "host/ScriptRunner.h"
#include "host/SessionReport.h"
#include "host/TraceWriter.h"
#include "host/VirtualClock.h"
#include "tests/support/RunRecorders.h"

namespace morvane {
class GameScene;
}

namespace testsupport {

// Plays a run headless: loads the levels (and the sample balance tables), sets the navigation state,
// opens the run scene through the scene manager, then plays frames of exactly 1/60 s the way the
// `skyreave` host does: the input script's steps of each frame (the host's script text and runner),
// then one main loop. Frame 0 is the first, in which the run scene enters. Its trace is the host's
// session trace (a line per scene switch and per simulation step of the run), hashed the same way,
// and it records the sounds, analytics events, daily-mission progress and bridge calls made from
// the start of the run.
class RunHarness {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr uint32_t kHarnessSeed = 20240601;

    // A 1024 x 768 window on the bundled resources; every random stream seeded with `seed`.
    explicit RunHarness(uint32_t seed = kHarnessSeed);
    ~RunHarness();
    RunHarness(const RunHarness&) = delete;
    RunHarness& operator=(const RunHarness&) = delete;

    // The stage catalogue, the level catalogue (with its progress) and the sample data file's balance
    // tables.
    void loadLevels(const std::vector<engine::ValueMap>& levels);
    // The level to play, as the menus choose it.
    void chooseLevel(const std::string& mode, const std::string& world, const std::string& level);
    // The input of the session in the host's script format ("FRAME VERB ARGS" lines); false with
    // the refusal in `error` for a bad script, which then plays nothing.
    bool useScript(const std::string& text, std::string& error);
    // The run scene, switched to at once (it enters in frame 0); the records start here.
    morvane::GameScene* openRun();

    // For a test that brings a piece of the run of its own: the run scene's dialogue before the level
    // does not open, and its own display (`display`) and hero (`hero`) go.
    void makeRoomFor(bool display, bool hero);
    // Something a test does before the frame of that index, before the script's steps of it.
    void at(uint64_t frame, std::function<void()> action);
    // Plays that many frames.
    void run(int frames);

    morvane::GameScene* scene() const;
    uint64_t frame() const;
    // Every line of the session trace so far, and only its step lines.
    const std::vector<std::string>& trace() const { return _trace.lines(); }
    std::vector<std::string> stepLines() const;
    uint64_t traceHash() const { return _trace.hash(); }
    size_t scriptStepsPlayed() const;

    // The audio engine's journal lines since the run opened.
    std::vector<std::string> sounds() const;
    std::vector<host::AssembledEvent> analytics() const;
    const DailyMissionRecorder& dailyMissions() const { return *_dailyMissions; }
    // The bridge calls since the run opened, described.
    std::vector<std::string> bridgeCalls() const;

private:
    std::ostringstream _out;
    host::TraceWriter _trace;
    host::SessionReport _report;
    host::VirtualClock _clock;
    host::InputScript _script;
    std::unique_ptr<host::ScriptRunner> _runner;
    std::multimap<uint64_t, std::function<void()>> _actions;
    size_t _soundsAtStart = 0;
    size_t _bridgeCallsAtStart = 0;
    size_t _eventsAtStart = 0;
    std::unique_ptr<DailyMissionRecorder> _dailyMissions;
};

}  // namespace testsupport
