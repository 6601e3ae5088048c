/*
 * Starts the headless host for one frame with a probe as the game and checks that the folders from
 * the options are in force at launch and still after the run.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/io/FileUtils.h"
#include "engine/scene/Application.h"
#include "host/HeadlessHost.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Records where the files were when the game started.
class FolderProbe : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        resourceRoot = engine::FileUtils::getInstance()->getResourceRoot();
        writablePath = engine::FileUtils::getInstance()->getWritablePath();
        return true;
    }
    // Copied during launch, so the checks see what the game finds at its start, not what the run
    // leaves behind.
    std::string resourceRoot;
    std::string writablePath;
};

}  // namespace

TEST(HeadlessHost, GameStartsWithTheChosenResourceAndSaveFolders) {
    host::HostOptions options;
    options.resourceFolder = testsupport::fixturePath("plist");
    options.saveFolder = testsupport::saveFolder() + "/saves";
    options.frames = 1;
    FolderProbe probe;
    std::ostringstream out;
    ASSERT_EQ(host::HeadlessHost(options).run(&probe, out), 0);
    EXPECT_EQ(probe.resourceRoot, options.resourceFolder);
    EXPECT_EQ(probe.writablePath, options.saveFolder);
    // The bare name resolves against the fixture folder because the file utilities keep the run's
    // resource root.
    EXPECT_EQ(engine::FileUtils::getInstance()->getValueMapFromFile("nested.plist").at("count").asInt(), 42);
}
