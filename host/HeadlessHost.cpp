/*
 * Runs one whole session of the game in a fixed order: script check, save folder, write hook,
 * journal, profile, seed, resources, trace, clock, window, scripted services, launch, frames,
 * summary. The stages share the parsed options, and the script's answers sit in one book from
 * which the network, the cloud and the Java side are served. Objects that refer to that book or to
 * the output stream are locals of the run, so their order of declaration decides what is still
 * alive when it returns. A stage that fails before the frames start ends the run with a nonzero
 * code.
 */
#include "host/HeadlessHost.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>
#include <system_error>

#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/scene/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "gamekit/GameServices.h"
#include "host/AudioLengths.h"
#include "host/FrameSync.h"
#include "host/HeadlessNetwork.h"
#include "host/SaveProfile.h"
#include "host/ScriptRunner.h"
#include "host/ScriptedCloud.h"
#include "host/SessionReport.h"
#include "host/SnapshotIndex.h"
#include "host/StoreJournal.h"
#include "host/TraceWriter.h"
#include "host/VirtualClock.h"

namespace host {
namespace {
constexpr uint64_t kCountryRequestFrames = 5;
constexpr int kScriptRefused = 2;
// As a shell reports a process killed by SIGKILL.
constexpr int kEndedAbruptly = 137;

// The hook captures the host and the output stream by reference, so it must not outlive the run; a
// destructor clears it on every return path.
struct WriteHookRemoval {
    ~WriteHookRemoval() { engine::FileUtils::setWriteHook(nullptr); }
};

std::string utcText(int64_t nanoseconds) {
    const std::time_t seconds = static_cast<std::time_t>(nanoseconds / 1000000000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

// Seconds win over frames, and frames over the script. Rounding matters because the interval is a
// float: 10 s at 1/60 s divides to about 599.99997, which truncation would turn into 599 instead
// of 600. Frames count from 0, so a script whose last step is at frame 240 needs 241 of them.
uint64_t HeadlessHost::framesToRun(float frameInterval, const InputScript* script) const {
    if (_options.seconds) return static_cast<uint64_t>(std::llround(*_options.seconds / frameInterval));
    if (_options.frames) return *_options.frames;
    if (script && !script->empty()) return script->lastFrame() + 1;
    return HostOptions::kDefaultFrames;
}

// Null means refused; a run without a script gets an empty one, so the caller can tell the two
// apart.
std::optional<InputScript> HeadlessHost::loadScript() const {
    if (_options.scriptPath.empty()) return InputScript();
    std::string error;
    std::optional<InputScript> script =
        InputScript::load(_options.scriptPath, engine::Size(_options.windowWidth, _options.windowHeight), error);
    if (!script) engine::Log::line("skyreave: script refused, nothing run: " + error);
    return script;
}

bool HeadlessHost::prepareSaveFolder() const {
    std::error_code error;
    std::filesystem::create_directories(_options.saveFolder, error);
    if (error) {
        engine::Log::line("skyreave: cannot create the save folder " + _options.saveFolder + ": " + error.message());
        return false;
    }
    engine::FileUtils::getInstance()->setWritablePath(_options.saveFolder);
    return true;
}

bool HeadlessHost::prepareResources() const {
    if (!std::filesystem::is_directory(_options.resourceFolder)) {
        engine::Log::line("skyreave: no resource folder at " + _options.resourceFolder);
        return false;
    }
    engine::FileUtils::getInstance()->setResourceRoot(_options.resourceFolder);
    // The sample sounds are empty stand-ins; their lengths come from a table.
    AudioLengths::load();
    return true;
}

// The window is the host's: the game makes one only where the host has none.
void HeadlessHost::makeWindow() const {
    const engine::Rect frame(0, 0, _options.windowWidth, _options.windowHeight);
    engine::Director::getInstance()->setOpenGLView(engine::GLView::createWithRect("Skyreave", frame));
}

bool HeadlessHost::writeSnapshot(uint64_t frame, SnapshotIndex& index) const {
    std::error_code error;
    std::filesystem::create_directories(_options.snapshotFolder, error);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06llu.png", static_cast<unsigned long long>(frame));
    if (!engine::SceneSnapshot::writeLastFrame((std::filesystem::path(_options.snapshotFolder) / name).string()))
        return false;
    index.addPicture(name);
    return true;
}

// Like a kill: no destructor runs and nothing is closed; only the session lines printed so far are
// let out, for whoever watches.
void HeadlessHost::endAbruptly(std::ostream& out) {
    // _exit flushes no stream, so whatever still sits in this one would be lost with the process.
    out.flush();
    ::_exit(kEndedAbruptly);
}

void HeadlessHost::interruptWrites(std::ostream& out) const {
    if (!_options.exitInWrite) return engine::FileUtils::setWriteHook(nullptr);
    auto count = std::make_shared<std::atomic<uint64_t>>(0);
    engine::FileUtils::setWriteHook(
        [this, count, &out](const std::string& path, size_t size, const std::function<void(size_t)>& writeFirst) {
            // The order of the two tests matters: a write outside the save folder returns before
            // the counter moves. With 3 asked for, two writes pass untouched and the third puts
            // down half its bytes, 50 of 101, before the process ends.
            if (path.rfind(_options.saveFolder, 0) != 0 || ++*count != *_options.exitInWrite) return;
            writeFirst(size / 2);
            endAbruptly(out);
        });
}

// A picture every `snapshotEvery` frames and one of each frame that printed a session line, on the
// page under the line printed last.
uint64_t HeadlessHost::playFrames(ScriptRunner& runner, uint64_t frames, const SessionReport& report,
                                  std::ostream& out) const {
    const bool snapshots = !_options.snapshotFolder.empty();
    SnapshotIndex index;
    // Starts at zero, so lines printed during the launch go to the first frame played.
    size_t linesSeen = 0;
    for (uint64_t i = 0; i < frames; ++i) {
        // Tested before the step, with frames counted from 0: 0 ends the process before anything
        // is played, and a number at or past the frame count never comes up.
        if (_options.exitAtFrame && i == *_options.exitAtFrame) endAbruptly(out);
        runner.step();
        if (!snapshots) continue;
        // Must be taken before the loop below catches up with the report. Lines go on the page
        // ahead of the picture, so the picture stands under them.
        const bool printed = report.printed().size() > linesSeen;
        for (; linesSeen < report.printed().size(); ++linesSeen) index.addLine(report.printed()[linesSeen]);
        // Pictures count from 1: with 60 frames between them the first periodic one is taken at i
        // = 59 and named for frame 60. A frame that is due for both reasons gets one picture.
        if (printed || (i + 1) % _options.snapshotEvery == 0) writeSnapshot(i + 1, index);
    }
    std::string error;
    if (snapshots && !index.write(_options.snapshotFolder, error)) engine::Log::line("skyreave: " + error);
    return index.pictureCount();
}

int HeadlessHost::run(engine::Application* application, std::ostream& out) {
    // Checked first: a refused script leaves no trace anywhere.
    const std::optional<InputScript> script = loadScript();
    if (!script) return kScriptRefused;
    if (!prepareSaveFolder()) return 1;
    // Before the store opens: its writes are counted too. Whatever way the run ends, the hook goes.
    interruptWrites(out);
    const WriteHookRemoval removal;
    StoreJournal journal;
    std::string journalError;
    if (!_options.journalPath.empty() && !journal.open(_options.journalPath, journalError)) {
        engine::Log::line("skyreave: " + journalError);
        return 1;
    }
    if (!_options.profilePath.empty() && !SaveProfile::seed(_options.profilePath, _options.saveFolder)) return 1;
    engine::random::seedAll(_options.seed);
    if (!prepareResources()) return 1;
    TraceWriter trace;
    std::string traceError;
    if (!_options.tracePath.empty() && !trace.open(_options.tracePath, traceError)) {
        engine::Log::line("skyreave: " + traceError);
        return 1;
    }
    VirtualClock clock(_options.saveFolder);
    clock.start(_options.dateSeconds);
    makeWindow();

    AnswerBook book;
    // All answers are in the book before the launch, each with its own frame, so a request made
    // ahead of an answer's frame can still be matched with it.
    for (const ScriptedAnswer& answer : script->answers()) book.add(answer);
    engine::Director* director = engine::Director::getInstance();
    // The device's identifiers repeat with the session's seed, as everything else does.
    JavaSideSettings settings = _javaSide.settings();
    settings.uuidMode = JavaSideSettings::UuidMode::Seeded;
    settings.uuidSeed = _options.seed;
    _javaSide.setSettings(settings);
    _javaSide.install();
    // The book is a local and the Java side is a member that outlives it, so both ways out below
    // must hand back a null.
    _javaSide.answerFrom(&book);
    // Both are declared after the book they refer to and so are destroyed before it.
    HeadlessNetwork network(book, _javaSide.answers());
    ScriptedCloud cloud(book, _javaSide.answers());
    FrameSync sync;
    // The kit answers by itself here; only tests release its answers by hand.
    gamekit::GameServices::getInstance()->thread().setManualRelease(false);
    // Like the app's other side, ask for the country a little after the start.
    _javaSide.requestCountry(kCountryRequestFrames);
    SessionReport report(out, trace);
    if (application && !application->applicationDidFinishLaunching()) {
        engine::Log::line("skyreave: the application refused to launch");
        _javaSide.answerFrom(nullptr);
        return 1;
    }

    ScriptRunner runner(*script, application, clock, report);
    // The interval is read after the launch, since the application may set it there.
    const uint64_t frames = framesToRun(director->getAnimationInterval(), &*script);
    const uint64_t snapshots = playFrames(runner, frames, report, out);
    clock.finish();
    _javaSide.answerFrom(nullptr);
    // An incomplete trace is logged but leaves the exit code at 0.
    if (!trace.close()) engine::Log::line("skyreave: the trace " + _options.tracePath + " is incomplete");

    printSummary(out, *script, runner.eventsPlayed(), clock, trace, book);
    if (!_options.snapshotFolder.empty())
        out << "  snapshots: " << snapshots << " in " << _options.snapshotFolder << ", shown in order on "
            << SnapshotIndex::FILE_NAME << "\n";
    return 0;
}

void HeadlessHost::printSummary(std::ostream& out, const InputScript& script, size_t eventsPlayed,
                                const VirtualClock& clock, const TraceWriter& trace, const AnswerBook& book) const {
    engine::Director* director = engine::Director::getInstance();
    out << "skyreave: ran " << director->getTotalFrames() << " frames (" << director->getElapsedTime()
        << " s of virtual time at " << director->getAnimationInterval() << " s a frame)\n"
        << "  resources: " << _options.resourceFolder << "\n"
        << "  save folder: " << _options.saveFolder << "\n"
        << "  seed: " << _options.seed << "\n"
        << "  script: " << (_options.scriptPath.empty() ? "none" : _options.scriptPath) << " (" << eventsPlayed
        << " of " << script.events().size() << " events played)\n"
        << "  clock: " << utcText(clock.now()) << " at the end\n";
    for (const ScriptedAnswer& unused : book.unused()) {
        out << "  never asked for: answer " << answerKindName(unused.kind) << " " << unused.value << " (line "
            << unused.line << ")\n";
    }
    // The hash is printed with or without a trace file, so two runs can be compared by this line
    // alone.
    out << "  trace: " << trace.lineCount() << " lines, hash " << TraceWriter::hashText(trace.hash());
    if (!_options.tracePath.empty()) out << " in " << _options.tracePath;
    out << "\n";
}

}  // namespace host
