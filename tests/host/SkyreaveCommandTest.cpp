/*
 * Runs the command's entry point inside the test process and checks its exit code, both output
 * streams, the log and the files it leaves. A test writes a small script into the save folder,
 * hands its path to `skyreave`, and picks values out of the captured text with `lineAfter`.
 * Launches whose results are compared have `restartProcess()` between them, so that the later one
 * stands for a new process. The expected frame counts, event counts and clock times follow from
 * `kSession`, so a change to that script changes them too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/SkyreaveCommand.h"
#include "tests/support/TestEnvironment.h"

namespace {

struct Outcome {
    int code = 0;
    std::string out;
    std::string err;
};

// The `skyreave` program as `main` runs it.
Outcome skyreave(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome outcome;
    outcome.code = host::SkyreaveCommand::run(args, out, err);
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = testsupport::saveFolder() + "/" + name;
    // The temporary stream dies at the end of this statement, which flushes and closes the file
    // before the path is handed out. Binary mode keeps each newline a single byte.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The text after `label` up to the end of its line.
std::string lineAfter(const std::string& text, const std::string& label) {
    const size_t at = text.find(label);
    if (at == std::string::npos) return "";
    const size_t begin = at + label.size();
    // On a last line without a newline `find` gives npos; the length is then still larger than the
    // text, and `substr` stops at its end.
    return text.substr(begin, text.find('\n', begin) - begin);
}

// The frame of `end` is itself run, so frames 0 to 120 make 121. The six commands count as 18
// events because a gesture line expands into several.
const char* const kSession =
    "# a short session\n"
    "0 tap 512 384\n"
    "30 swipe 100 100 400 100 10\n"
    "60 background\n"
    "90 foreground\n"
    "100 clock +3600\n"
    "120 end\n";

}  // namespace

TEST(SkyreaveCommand, PlaysAScriptedSessionAndPrintsTheSameTraceHashForTheSameRun) {
    const std::string script = writeFile("session.txt", kSession);
    std::vector<std::string> hashes;
    // Each run gets its own save folder; with a shared one the second would go on from the first's
    // record.
    for (const char* save : {"/first", "/second"}) {
        testsupport::restartProcess();
        const std::string trace = testsupport::saveFolder() + save + ".trace";
        const Outcome run =
            skyreave({"--script", script, "--save", testsupport::saveFolder() + save, "--trace", trace});
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("skyreave: ran 121 frames"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("script: " + script + " (18 of 18 events played)"), std::string::npos) << run.out;
        EXPECT_TRUE(std::filesystem::exists(trace));
        // Position 0 means that the trace path follows directly after the first " in " of the
        // output.
        EXPECT_EQ(lineAfter(run.out, " in ").find(trace), 0u) << run.out;
        hashes.push_back(lineAfter(run.out, "hash ").substr(0, 16));
    }
    EXPECT_EQ(hashes[0].find_first_not_of("0123456789abcdef"), std::string::npos) << hashes[0];
    EXPECT_EQ(hashes[0], hashes[1]);
}

TEST(SkyreaveCommand, ASecondLaunchWithTheSameSaveFolderGoesOnFromTheFirstsClock) {
    const std::string script = writeFile("session.txt", kSession);
    const std::string save = testsupport::saveFolder() + "/save";
    const Outcome first = skyreave({"--script", script, "--save", save});
    ASSERT_EQ(first.code, 0);
    // 121 frames of 1/30 s (a fresh install's) and an hour after the start.
    EXPECT_EQ(lineAfter(first.out, "clock: "), "2024-01-01T13:00:04Z at the end");
    testsupport::restartProcess();
    const Outcome second = skyreave({"--script", script, "--save", save});
    ASSERT_EQ(second.code, 0);
    // One hour and five seconds past the first run's end: the script's clock jump and its 121
    // frames are added to the stored time, not to the fresh start.
    EXPECT_EQ(lineAfter(second.out, "clock: "), "2024-01-01T14:00:09Z at the end");
    // A later date wins over the record.
    testsupport::restartProcess();
    const Outcome dated = skyreave({"--script", script, "--save", save, "--date", "2030-01-01"});
    // Counted from midnight of the given date: 3600 s from the script and 121 / 30, about 4 s, of
    // frames.
    EXPECT_EQ(lineAfter(dated.out, "clock: "), "2030-01-01T01:00:04Z at the end");
}

TEST(SkyreaveCommand, ABadScriptLineIsRefusedWithItsNumberAndNothingRuns) {
    const std::string script = writeFile("bad.txt", "0 tap 1 1\n10 tap 2000 1\n20 end\n");
    const std::string save = testsupport::saveFolder() + "/never";
    testsupport::LogCapture log;
    const Outcome run = skyreave({"--script", script, "--save", save, "--trace", save + ".trace"});
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "skyreave: script refused, nothing run: " + script +
                                  ", line 2: the point 2000 1 lies outside the window of 1024x768 points");
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_FALSE(std::filesystem::exists(save + ".trace"));
    // The same line fits a wider window.
    testsupport::restartProcess();
    EXPECT_EQ(skyreave({"--script", script, "--save", save, "--window", "2048x768"}).code, 0);
}

TEST(SkyreaveCommand, WithoutAScriptTheBundledOnePlaysToItsEndAndNonePlaysNothing) {
    const std::string save = testsupport::saveFolder() + "/save";
    const Outcome bundled = skyreave({"--save", save});
    ASSERT_EQ(bundled.code, 0) << bundled.err;
    const std::string played =
        lineAfter(bundled.out, "script: " + testsupport::resourceRoot() + "/scripts/default.txt (");
    const size_t of = played.find(" of ");
    ASSERT_NE(of, std::string::npos) << bundled.out;
    // Compares the two counts without fixing their value, so the bundled script may grow. With "18
    // of 18 events played)" `of` is 2, and both sides become "18 events played)".
    EXPECT_EQ(played.substr(0, of) + " events played)", played.substr(of + 4)) << played;
    testsupport::restartProcess();
    const Outcome none = skyreave({"--save", save, "--script", "none", "--frames", "3"});
    ASSERT_EQ(none.code, 0);
    EXPECT_NE(none.out.find("script: none (0 of 0 events played)"), std::string::npos) << none.out;
    const Outcome usage = skyreave({"--script"});
    EXPECT_EQ(usage.code, 2);
    EXPECT_NE(usage.err.find("option --script needs a value"), std::string::npos);
}
