#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// What the `skyreave` program was asked to do.
struct HostOptions {
    std::string resourceFolder;
    std::string saveFolder;
    uint64_t frames = 600;  // ten seconds at 60 frames a second
    std::optional<double> seconds;
    uint32_t seed = 1;
    bool help = false;
    // When set, a PNG of the running scene is written there every `snapshotEvery` frames.
    std::string snapshotFolder;
    uint64_t snapshotEvery = 60;

    // Null-free parse: on a bad argument returns nullopt and fills `error`.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args, std::string& error);
    static std::string usage();
    // `$XDG_DATA_HOME/skyreave`, else `~/.local/share/skyreave`.
    static std::string defaultSaveFolder();
};

}  // namespace host
