#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "host/EventAssembler.h"
#include "tests/support/RunRecorders.h"

namespace morvane {
class GameScene;
}

namespace testsupport {

// One touch of a script, delivered between two frames.
struct ScriptedTouch {
    enum Phase { DOWN, MOVE, UP, CANCEL };

    int frame;
    Phase phase;
    int id;
    engine::Vec2 at;
};

// Plays a run headless: loads the levels (and the sample balance tables), sets the navigation state,
// opens the run scene through the scene manager, then steps frames of exactly 1/60 s with scripted
// touches and actions delivered before the frame of their index (frame 0 is the first, in which the
// run scene enters). It writes one trace line per simulation step ("FRAME step N ...", the words of RunTrace)
// and records the sounds, analytics events, daily-mission progress and bridge calls made from the
// start of the run. The trace hash (64-bit FNV-1a over every line and its newline) is the value two
// runs compare by.
class RunHarness {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    // A 1024 x 768 window on the bundled resources; every random stream seeded with `seed`.
    explicit RunHarness(uint32_t seed = kHarnessSeed);
    ~RunHarness();
    RunHarness(const RunHarness&) = delete;
    RunHarness& operator=(const RunHarness&) = delete;

    static constexpr uint32_t kHarnessSeed = 20240601;

    // The level catalogue (with its progress) and the sample data file's balance tables.
    void loadLevels(const std::vector<engine::ValueMap>& levels);
    // The level to play, as the menus choose it.
    void chooseLevel(const std::string& mode, const std::string& world, const std::string& level);
    // The run scene, switched to at once (it enters in the next frame); the records start here.
    morvane::GameScene* openRun();

    void addTouches(const std::vector<ScriptedTouch>& touches);
    void at(int frame, std::function<void()> action);
    // Steps that many frames.
    void run(int frames);

    morvane::GameScene* scene() const;
    int frame() const { return _frame; }
    const std::vector<std::string>& trace() const { return _trace; }
    uint64_t traceHash() const { return _hash; }
    static std::string hashText(uint64_t hash);

    // The audio engine's journal lines since the run opened.
    std::vector<std::string> sounds() const;
    std::vector<host::AssembledEvent> analytics() const;
    const DailyMissionRecorder& dailyMissions() const { return *_dailyMissions; }
    // The bridge calls since the run opened, described.
    std::vector<std::string> bridgeCalls() const;
    // The touches delivered so far, as "FRAME down|move|up|cancel ID X Y".
    const std::vector<std::string>& deliveredTouches() const { return _delivered; }

private:
    void deliver(const ScriptedTouch& touch);
    void write(const std::string& line);

    std::multimap<int, ScriptedTouch> _touches;
    std::multimap<int, std::function<void()>> _actions;
    std::vector<std::string> _delivered;
    std::vector<std::string> _trace;
    uint64_t _hash;
    int _frame = 0;
    size_t _soundsAtStart = 0;
    size_t _bridgeCallsAtStart = 0;
    size_t _eventsAtStart = 0;
    std::unique_ptr<DailyMissionRecorder> _dailyMissions;
};

}  // namespace testsupport
