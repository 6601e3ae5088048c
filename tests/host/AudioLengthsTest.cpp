/*
 * Checks that a table of sound lengths reaches the audio engine, both when loaded directly and
 * when the headless host runs. Each length is read back by playing the sound and asking the engine
 * for its duration.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "host/AudioLengths.h"
#include "host/HeadlessHost.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::AudioEngine;

// The duration belongs to a playing sound, so the file is started to get an id and stopped again
// once the length is read.
float lengthOf(const std::string& file) {
    const int id = AudioEngine::getInstance()->play(file);
    const float seconds = AudioEngine::getInstance()->getDuration(id);
    AudioEngine::getInstance()->stop(id);
    return seconds;
}

TEST(AudioLengths, TheBundledTableGivesTheSampleSoundsTheirLengths) {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourceRoot());
    // Lets the sounds below be named without their folders.
    engine::FileUtils::getInstance()->setSearchPaths({"bgm", "sfx"});
    testsupport::LogCapture log;
    EXPECT_GT(host::AudioLengths::load(), 0u);
    EXPECT_FLOAT_EQ(lengthOf("bgm_pre_stage.ogg"), 4.0f);
    EXPECT_FLOAT_EQ(lengthOf("sfx_text.ogg"), 0.05f);
    EXPECT_FLOAT_EQ(lengthOf("sfx_go.ogg"), AudioEngine::DEFAULT_DURATION);
    EXPECT_TRUE(log.lines().empty());
}

TEST(AudioLengths, EntriesThatAreNoNumbersAreSkippedAndAMissingTableChangesNothing) {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::saveFolder());
    testsupport::LogCapture log;
    // A table that does not exist counts as 0 entries and logs nothing.
    EXPECT_EQ(host::AudioLengths::load("lengths.plist"), 0u);
    EXPECT_TRUE(log.lines().empty());
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(testsupport::saveFolder() + "/lengths.plist")
        << "<plist><dict><key>a.ogg</key><real>2.5</real><key>b.ogg</key><string>long</string>"
           "<key>c.ogg</key><integer>3</integer></dict></plist>";
    // The real and the integer count; the string entry is logged and b.ogg keeps the default
    // length.
    EXPECT_EQ(host::AudioLengths::load("lengths.plist"), 2u);
    EXPECT_EQ(log.count("b.ogg"), 1u);
    EXPECT_FLOAT_EQ(lengthOf("a.ogg"), 2.5f);
    EXPECT_FLOAT_EQ(lengthOf("b.ogg"), AudioEngine::DEFAULT_DURATION);
    EXPECT_FLOAT_EQ(lengthOf("c.ogg"), 3.0f);
}

TEST(AudioLengths, TheHostHandsTheTableToTheEngineBeforeTheGameStarts) {
    host::HostOptions options;
    options.resourceFolder = testsupport::resourceRoot();
    options.saveFolder = testsupport::saveFolder() + "/save";
    options.frames = 1;
    std::ostringstream out;
    ASSERT_EQ(host::HeadlessHost(options).run(nullptr, out), 0);
    // Set after the run, so that the bare file name below is found.
    engine::FileUtils::getInstance()->setSearchPaths({"bgm"});
    EXPECT_FLOAT_EQ(lengthOf("bgm_intro.ogg"), 12.0f);
}

}  // namespace
