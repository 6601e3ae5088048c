/*
 * Runs the headless host inside the test process for a few frames and checks its exit code,
 * printed summary, log lines and snapshot files. Where no game logic matters the application is
 * null; a small one with a preset launch result covers the refused launch. Several checks read the
 * engine's global state after the run, so they depend on nothing else touching it in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/scene/Application.h"

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "host/HeadlessHost.h"
#include "tests/support/TestEnvironment.h"

TEST(HeadlessHost, SeedsEveryStreamAndUsesTheSaveFolder) {
    host::HostOptions options;
    options.resourceFolder = testsupport::saveFolder();
    options.saveFolder = testsupport::saveFolder() + "/save";
    options.frames = 2;
    options.seed = 12345;
    std::ostringstream out;
    ASSERT_EQ(host::HeadlessHost(options).run(nullptr, out), 0);
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), options.saveFolder);
    // The run must leave both generators exactly where seeding with 12345 puts them: these first
    // draws are repeated below after seeding by hand. A draw made during the two frames would
    // shift the sequence and fail the comparison.
    const uint32_t drawn = engine::random::next32();
    const int32_t drawn48 = engine::random::rand48().nextLong();

    engine::random::seedAll(12345);
    EXPECT_EQ(drawn, engine::random::next32());
    EXPECT_EQ(drawn48, engine::random::rand48().nextLong());
}

namespace {

class LaunchAnswer : public engine::Application {
public:
    explicit LaunchAnswer(bool accepts) : _accepts(accepts) {}
    bool applicationDidFinishLaunching() override { return _accepts; }

private:
    bool _accepts;
};

host::HostOptions optionsInTheSaveFolder() {
    host::HostOptions options;
    options.resourceFolder = testsupport::saveFolder();
    options.saveFolder = testsupport::saveFolder() + "/save";
    return options;
}

}  // namespace

TEST(HeadlessHost, RunsTheAskedSecondsOfFramesAndPrintsItsSummary) {
    host::HostOptions options = optionsInTheSaveFolder();
    options.seconds = 0.5;
    // 0.5 s at 30 frames a second is 15 frames. The run below prints 30 for the same half second,
    // since without an application it steps at 60 a second.
    EXPECT_EQ(host::HeadlessHost(options).framesToRun(1.0f / 30), 15u);
    std::ostringstream out;
    ASSERT_EQ(host::HeadlessHost(options).run(nullptr, out), 0);
    EXPECT_NE(out.str().find("ran 30 frames"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("save folder: " + options.saveFolder), std::string::npos) << out.str();
}

TEST(HeadlessHost, AMissingResourceFolderOrARefusedLaunchEndsWithOneLogLine) {
    // Each case has one cause of failure: the first would accept the launch but lacks the folder,
    // the second has the folder but refuses.
    struct Case {
        std::string resourceFolder;
        bool launchAccepted;
        std::string logged;
    } cases[] = {
        {testsupport::saveFolder() + "/nowhere", true, "no resource folder"},
        {testsupport::saveFolder(), false, "refused to launch"},
    };
    for (const Case& c : cases) {
        host::HostOptions options = optionsInTheSaveFolder();
        options.resourceFolder = c.resourceFolder;
        LaunchAnswer application(c.launchAccepted);
        testsupport::LogCapture log;
        std::ostringstream out;
        EXPECT_EQ(host::HeadlessHost(options).run(&application, out), 1) << c.logged;
        // One line in total and one match together mean that the expected line is the only one
        // logged.
        EXPECT_EQ(log.lines().size(), 1u) << c.logged;
        EXPECT_EQ(log.count(c.logged), 1u);
        // A failed start prints no summary, so the output stays empty.
        EXPECT_EQ(out.str(), "") << c.logged;
    }
}

TEST(HeadlessHost, WritesASnapshotEveryNFrames) {
    host::HostOptions options;
    options.resourceFolder = testsupport::saveFolder();
    options.saveFolder = testsupport::saveFolder() + "/save";
    // Seven frames with a snapshot every third give frames 3 and 6; the last frame gets no extra
    // one.
    options.frames = 7;
    options.snapshotFolder = testsupport::saveFolder() + "/shots";
    options.snapshotEvery = 3;
    std::ostringstream out;
    ASSERT_EQ(host::HeadlessHost(options).run(nullptr, out), 0);
    EXPECT_TRUE(std::filesystem::exists(options.snapshotFolder + "/frame_000003.png"));
    EXPECT_TRUE(std::filesystem::exists(options.snapshotFolder + "/frame_000006.png"));
    EXPECT_FALSE(std::filesystem::exists(options.snapshotFolder + "/frame_000007.png"));
    EXPECT_NE(out.str().find("snapshots: 2"), std::string::npos);
}
