#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/ResourcesManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "tests/support/TestEnvironment.h"

namespace testsupport {

// The bundled fonts and sounds, with the hero names of the ui fixture folder in front of the
// bundled texts. A test fails on any missing file.
class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(resourceRoot());
        morvane::ResourcesManager::loadSearchPaths(true);
        std::vector<std::string> paths = files->getSearchPaths();
        paths.insert(paths.begin(), fixturePath("ui"));
        files->setSearchPaths(paths);
    }
    void TearDown() override { EXPECT_EQ(log.count("not found"), 0u); }

    // Bundled sprite sheets by file name ("texture_modal.plist").
    static void loadSheets(std::initializer_list<const char*> sheets) {
        for (const char* sheet : sheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }

    // The sounds started so far, by file name, oldest first.
    static std::vector<std::string> playedSounds() {
        std::vector<std::string> names;
        for (const std::string& line : engine::AudioEngine::getInstance()->getJournal()) {
            const std::string play = "play ";
            if (line.compare(0, play.size(), play) != 0) continue;
            std::string rest = line.substr(play.size());
            names.push_back(rest.substr(0, rest.find(' ')));
        }
        return names;
    }

    LogCapture log;
};

}  // namespace testsupport
