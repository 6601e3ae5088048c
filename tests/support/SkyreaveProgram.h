#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// One launch of the built `skyreave` program in a process of its own.
struct ProgramRun {
    // The exit code, or 128 plus the signal that ended it.
    int exitCode = -1;
    // Its output and log, interleaved as written.
    std::string output;

    bool printed(const std::string& needle) const { return output.find(needle) != std::string::npos; }
    // The frame of the first "frame N: scene NAME" line; nothing when it never switched there.
    std::optional<uint64_t> frameOfScene(const std::string& name) const;
};

// Runs the program with `args`, its output and log gathered in a file of the test's folder.
ProgramRun runSkyreave(const std::vector<std::string>& args);
// The same with the optimised build of the program when the build was told of one
// (`SKYREAVE_FAST_PROGRAM`), for launches that only bring a save folder to a state; else the same
// program as `runSkyreave`.
ProgramRun runFastSkyreave(const std::vector<std::string>& args);
// Launches of the program running at the same time, each with its own arguments; answers when all
// have ended, in the order given.
std::vector<ProgramRun> runSkyreaveSideBySide(const std::vector<std::vector<std::string>>& launches);

// Every value of the store in a save folder, key to "KIND QUOTED" (the value as an SQL literal), read
// from a copy so the folder stays as it is; empty when there is no readable store.
std::map<std::string, std::string> storedRows(const std::string& saveFolder);

// Copies the files of `from` (folders included) into `to`, which is made.
void copyFolder(const std::string& from, const std::string& to);

}  // namespace testsupport
