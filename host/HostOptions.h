#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/VirtualClock.h"

namespace host {

// What the `skyreave` program was asked to do.
struct HostOptions {
    // Ten seconds at 60 frames a second: the run without a script or a length.
    static constexpr uint64_t kDefaultFrames = 600;
    // In the resource folder: played when no script is named.
    static constexpr const char* DEFAULT_SCRIPT = "scripts/default.txt";

    std::string resourceFolder;
    std::string saveFolder;
    // Without frames or seconds the run lasts to the script's last step.
    std::optional<uint64_t> frames;
    std::optional<double> seconds;
    uint32_t seed = 1;
    bool help = false;
    // When set, a PNG of the running scene is written there every `snapshotEvery` frames.
    std::string snapshotFolder;
    uint64_t snapshotEvery = 60;
    // The input script to play; empty: none.
    std::string scriptPath;
    // A prepared player written into a save folder without a save; empty: none.
    std::string profilePath;
    // Where the trace is written; empty: it is only hashed.
    std::string tracePath;
    // Where every committed stored value is journaled; empty: nowhere.
    std::string journalPath;
    // The process ends abruptly, as if killed, just before this frame would be played.
    std::optional<uint64_t> exitAtFrame;
    // The process ends abruptly halfway through the n-th write of a file in the save folder (the
    // store's files and every file replaced there), counted from 1.
    std::optional<uint64_t> exitInWrite;
    // The window in points.
    float windowWidth = 1024;
    float windowHeight = 768;
    // Where the virtual clock starts, unless the save folder has seen a later time.
    int64_t dateSeconds = VirtualClock::kDefaultStartSeconds;

    // Null-free parse: on a bad argument returns nullopt and fills `error`.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    // `$XDG_DATA_HOME/skyreave`, else `~/.local/share/skyreave`.
    static std::string defaultSaveFolder();
};

}  // namespace host
