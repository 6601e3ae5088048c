#pragma once
#include <iosfwd>
#include <optional>

#include "host/HostOptions.h"
#include "host/InputScript.h"
#include "host/JavaSideStandIn.h"

namespace engine {
class Application;
}

namespace host {

class ScriptRunner;
class SessionReport;
class SnapshotIndex;
class TraceWriter;
class VirtualClock;

// Drives the game without a screen: checks the input script, prepares the folders, the window and
// the virtual clock, launches the application, plays the script frame by frame at the director's
// interval and reports what happened.
class HeadlessHost {
public:
    explicit HeadlessHost(HostOptions options) : _options(std::move(options)) {}

    // Returns the process exit code (2 for a refused script, before anything ran); the session and
    // its summary go to `out`, problems to the log.
    int run(engine::Application* application, std::ostream& out);

    // The asked length, else to the script's last step, else the default length.
    uint64_t framesToRun(float frameInterval, const InputScript* script = nullptr) const;

    // The app's other side that this host stands in for; registered with the bridge by `run`.
    JavaSideStandIn& javaSide() { return _javaSide; }

private:
    std::optional<InputScript> loadScript() const;
    bool prepareSaveFolder() const;
    bool prepareResources() const;
    void makeWindow() const;
    // Plays the frames; returns the pictures taken. Ends the process before the frame asked to.
    uint64_t playFrames(ScriptRunner& runner, uint64_t frames, const SessionReport& report, std::ostream& out) const;
    // The picture of the frame just drawn, as frame_NNNNNN.png in the snapshot folder, on the page.
    bool writeSnapshot(uint64_t frame, SnapshotIndex& index) const;
    [[noreturn]] static void endAbruptly(std::ostream& out);
    // With `exitInWrite`: counts the writes of files in the save folder and ends the process halfway
    // through the one asked for.
    void interruptWrites(std::ostream& out) const;
    void printSummary(std::ostream& out, const InputScript& script, size_t eventsPlayed, const VirtualClock& clock,
                      const TraceWriter& trace, const AnswerBook& book) const;

    HostOptions _options;
    JavaSideStandIn _javaSide;
};

}  // namespace host
