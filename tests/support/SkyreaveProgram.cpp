/*
 * Starts the program as a child process, collects its output and exit status, and reads the store
 * in a save folder. Spawning and waiting are separate halves, which lets several children run at
 * once. Output goes to a file, so a child that prints a lot cannot block on a full pipe while
 * another is being waited for. Running numbers in the names keep the outputs and store copies of
 * one test process apart.
 */
#include "tests/support/SkyreaveProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "tests/support/TestEnvironment.h"

extern char** environ;

namespace testsupport {
namespace fs = std::filesystem;

std::optional<uint64_t> ProgramRun::frameOfScene(const std::string& name) const {
    // The name goes into the pattern unescaped, so regex characters in it act as such. The newline
    // makes it match to its end: "Menu" does not find "MenuScene". The first match wins.
    const std::regex line("frame ([0-9]+): scene " + name + "\n");
    std::smatch match;
    if (!std::regex_search(output, match, line)) return std::nullopt;
    return std::stoull(match[1]);
}

namespace {

// A pid of 0 means the launch failed, and waitFor then returns a default ProgramRun.
struct Launched {
    pid_t pid = 0;
    std::string outputPath;
};

Launched spawnSkyreave(const std::vector<std::string>& args, const char* program = SKYREAVE_PROGRAM) {
    static int launches = 0;
    Launched launched;
    launched.outputPath = saveFolder() + "/program-" + std::to_string(++launches) + ".out";
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of `words`, so that vector must be complete before this loop
    // and outlive the spawn. posix_spawn needs the closing null.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, launched.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // The actions run in the order added, so stderr joins stdout after it has been redirected;
    // both share one file offset and do not overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // posix_spawn returns the error number itself, and the pid is unspecified on failure, hence
    // the reset to 0.
    if (posix_spawn(&launched.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) launched.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return launched;
}

ProgramRun waitFor(const Launched& launched) {
    ProgramRun run;
    if (launched.pid == 0) return run;
    int status = 0;
    // A signal can interrupt the wait before the child ends; only that case is tried again.
    while (waitpid(launched.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Death by a signal is reported the way shells do it: signal 9 gives 137, while a plain exit
    // with 3 gives 3.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(launched.outputPath, std::ios::binary);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

}  // namespace

ProgramRun runSkyreave(const std::vector<std::string>& args) { return waitFor(spawnSkyreave(args)); }

ProgramRun runFastSkyreave(const std::vector<std::string>& args) {
    const std::string fast = SKYREAVE_FAST_PROGRAM;
    // Falls back to the ordinary program when no fast one is configured or its file does not
    // exist.
    if (fast.empty() || !fs::exists(fast)) return runSkyreave(args);
    return waitFor(spawnSkyreave(args, fast.c_str()));
}

std::vector<ProgramRun> runSkyreaveSideBySide(const std::vector<std::vector<std::string>>& launches) {
    std::vector<Launched> started;
    // Every child is started before the first wait; the results keep the order of `launches`,
    // whichever child ends first.
    for (const std::vector<std::string>& args : launches) started.push_back(spawnSkyreave(args));
    std::vector<ProgramRun> runs;
    for (const Launched& launched : started) runs.push_back(waitFor(launched));
    return runs;
}

void copyFolder(const std::string& from, const std::string& to) {
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::map<std::string, std::string> storedRows(const std::string& saveFolder) {
    static int copies = 0;
    // The parameter hides the function of the same name, hence the qualified call. Reading a copy
    // keeps the read-write open below away from the original store.
    const std::string copy = testsupport::saveFolder() + "/store-copy-" + std::to_string(++copies);
    copyFolder(saveFolder, copy);
    std::map<std::string, std::string> rows;
    sqlite3* db = nullptr;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_open_v2((copy + "/store.sqlite").c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT key, kind || ' ' || quote(value) FROM entries", -1, &select, nullptr) ==
            SQLITE_OK) {
        while (sqlite3_step(select) == SQLITE_ROW) {
            rows[reinterpret_cast<const char*>(sqlite3_column_text(select, 0))] =
                reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        }
    }
    // Reached after failures as well, when the map comes back empty; both calls accept null. The
    // statement goes first because sqlite3_close refuses a connection that still has one.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return rows;
}

}  // namespace testsupport
