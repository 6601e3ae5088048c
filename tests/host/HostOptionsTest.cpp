/*
 * Feeds argument lists to the options parser and checks the parsed fields, the defaults and the
 * refusals. A successful parse yields a value; a refused one yields none and puts the reason in
 * the error string, which the tests share between calls and clear before each refusal.
 */
#include <gtest/gtest.h>

#include "host/HostOptions.h"

TEST(HostOptions, ParsesEveryOptionAndRefusesBadValues) {
    std::string error;
    auto options = host::HostOptions::parse({"--frames", "12", "--seed", "7", "--save", "/tmp/x"}, error);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->frames, 12u);
    EXPECT_EQ(options->seed, 7u);
    EXPECT_EQ(options->saveFolder, "/tmp/x");
    EXPECT_TRUE(options->snapshotFolder.empty());
    auto snapshots = host::HostOptions::parse({"--snapshot", "/tmp/shots", "--every", "30"}, error);
    ASSERT_TRUE(snapshots);
    EXPECT_EQ(snapshots->snapshotFolder, "/tmp/shots");
    EXPECT_EQ(snapshots->snapshotEvery, 30u);

    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The refusals cover a negative count, a zero duration, a seed too large for 32 bits, an
    // option at the end with no value after it, a zero snapshot interval and an unknown name.
    for (const Case& c : std::vector<Case>{{{"--frames", "-3"}, "bad value"},
                                           {{"--seconds", "0"}, "bad value"},
                                           {{"--seed", "99999999999"}, "bad value"},
                                           {{"--frames"}, "needs a value"},
                                           {{"--every", "0"}, "bad value"},
                                           {{"--bogus"}, "unknown option"}}) {
        // Without clearing, the message of the case before could satisfy the search below.
        error.clear();
        EXPECT_FALSE(host::HostOptions::parse(c.args, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(HostOptions, ScriptTraceWindowAndDate) {
    std::string error;
    auto options = host::HostOptions::parse(
        {"--script", "s.txt", "--trace", "t.txt", "--window", "640x480", "--date", "2025-06-01T08:30:00"}, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->scriptPath, "s.txt");
    EXPECT_EQ(options->tracePath, "t.txt");
    EXPECT_EQ(options->windowWidth, 640.0f);
    EXPECT_EQ(options->windowHeight, 480.0f);
    // The date is read as UTC whatever the machine's time zone: midnight of 2025-06-01 is
    // 1748736000, and 08:30 adds 30600 seconds.
    EXPECT_EQ(options->dateSeconds, 1748766600);
    // Options not given stay unset rather than zero, which matters for the exit frame: 0 is a
    // valid value there, as the next parse shows.
    EXPECT_FALSE(options->frames);
    EXPECT_FALSE(options->exitAtFrame);
    auto killed = host::HostOptions::parse({"--journal", "j.txt", "--exit-at", "0", "--exit-in-write", "2"}, error);
    ASSERT_TRUE(killed) << error;
    EXPECT_EQ(killed->journalPath, "j.txt");
    EXPECT_EQ(killed->exitAtFrame, 0u);
    // Writes are counted from 1, unlike frames: 0 is among the refused values below.
    EXPECT_EQ(killed->exitInWrite, 2u);

    // Without --script the resources' default one; "none" plays nothing.
    auto bundled = host::HostOptions::parse({}, error);
    ASSERT_TRUE(bundled);
    // The default path is built from the resource folder in use, so changing that folder also
    // changes where the script is looked for.
    EXPECT_EQ(bundled->scriptPath, bundled->resourceFolder + "/" + host::HostOptions::DEFAULT_SCRIPT);
    EXPECT_EQ(bundled->windowWidth, 1024.0f);
    EXPECT_EQ(bundled->windowHeight, 768.0f);
    EXPECT_EQ(bundled->dateSeconds, host::VirtualClock::kDefaultStartSeconds);
    // An empty path is the parsed form of "none"; passing an empty string to --script is refused
    // instead.
    EXPECT_EQ(host::HostOptions::parse({"--script", "none"}, error)->scriptPath, "");
    // A resource folder without a default script plays nothing.
    EXPECT_EQ(host::HostOptions::parse({"--resources", "/nowhere"}, error)->scriptPath, "");

    // Each entry is an option and its value, and the failure message reads both, so an entry needs
    // two strings. Among the values are a size without a height, a zero or negative side, a day
    // that February lacks, and empty paths.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{{"--window", "640"},
                                                                                     {"--window", "0x480"},
                                                                                     {"--window", "640x-1"},
                                                                                     {"--window", "99999x480"},
                                                                                     {"--date", "2025-02-30"},
                                                                                     {"--date", "yesterday"},
                                                                                     {"--trace", ""},
                                                                                     {"--journal", ""},
                                                                                     {"--exit-at", "-1"},
                                                                                     {"--exit-in-write", "0"},
                                                                                     {"--script", ""}}) {
        error.clear();
        EXPECT_FALSE(host::HostOptions::parse(bad, error)) << bad[0] << " " << bad[1];
        EXPECT_NE(error.find("bad value"), std::string::npos) << error;
    }
}
