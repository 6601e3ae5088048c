/*
 * Loads the sample resources through the real managers and expects the log to stay empty. One test
 * repeats the series of preloads and unloads that the scenes make, the other opens each particle,
 * shader and skeleton row of the catalogue on its own. Both work on process-wide singletons and
 * set the resource quality before loading anything.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "characters/SpineCache.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/ProgramCache.h"
#include "run/LevelLoader.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

GraphicsManager* graphics() { return GraphicsManager::getInstance(); }

// Turns the captured lines into the message of a failed check, so a failure names what was
// missing. No lines give an empty text.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The loads of the first scene, then of the menu, then of a run of every sample level with a hero of
// each class, as the scenes make them.
void preloadLikeTheScenes() {
    graphics()->preloadTexturesAsync(ResourcesManager::MENU);
    graphics()->preloadTexturesAsync(ResourcesManager::GAME);
    graphics()->preloadTexture("texture_stage_04", true);
    graphics()->preloadTexture("texture_stage_04_texture_displacement", true);
    graphics()->preloadSpine("spine_dummy", "", true);
    graphics()->preloadSpine("spine_character_swordman", "", true);
    graphics()->preloadResources(ResourcesManager::INIT, false);
    graphics()->preloadTexture("texture_cloud", false);
    graphics()->preloadShaders(ResourcesManager::MENU);
    // Lets two frames pass after the first scene's requests, so work put off to a later frame gets
    // a chance to run before the menu's loads begin.
    testsupport::stepFrames(2);

    // The menu's resources are requested before those of the other two contexts are released, the
    // same order as in the runs below.
    graphics()->preloadResources(ResourcesManager::MENU, true);
    graphics()->unloadResources(ResourcesManager::GAME);
    graphics()->unloadResources(ResourcesManager::INIT);

    NavigationManager* navigation = NavigationManager::getInstance();
    // The heroes are dealt out in turn over the levels: the first four levels get 3, 7, 9 and 12,
    // and the fifth starts again with 3.
    const Card::Id oneHeroPerClass[] = {3, 7, 9, 12};
    int run = 0;
    for (const LevelLoader::Info& level : LevelLoader::getInstance()->getLevels()) {
        // Level and hero have to be chosen before the GAME preload of their run, since a choice
        // made afterwards would come too late for it.
        navigation->setLevel(level.mode, level.world, level.name);
        navigation->setCharacter(oneHeroPerClass[run++ % 4]);
        graphics()->preloadResources(ResourcesManager::GAME, true);
        // Only the first run finds the menu's resources still loaded. Later runs release the
        // context again, which must not log anything either.
        graphics()->unloadResources(ResourcesManager::MENU);
        graphics()->unloadResources(ResourcesManager::GAME);
    }
    graphics()->preloadResources(ResourcesManager::SHARED, true);
}

TEST(SampleResources, PreloadingEveryContextLogsNothingMissing) {
    testsupport::runEmptyScene();
    graphics()->setResourcesQuality();
    LevelLoader::getInstance()->loadLevels(engine::FileUtils::getInstance()->getValueMapFromFile("data.plist"));
    // With no levels the loop over the runs would do nothing and the test would pass without
    // loading one, so an empty list ends it here.
    ASSERT_FALSE(LevelLoader::getInstance()->getLevels().empty());

    // Capturing starts after the set-up, so only lines written by the preloads count.
    testsupport::LogCapture log;
    preloadLikeTheScenes();
    EXPECT_TRUE(log.lines().empty()) << joined(log.lines());
    EXPECT_NE(graphics()->getRefractionTexture(), nullptr);
}

// The switch opens just three types; rows of the others are passed over. The null checks are fatal
// because the lines after them use the pointer.
TEST(SampleResources, EveryCatalogueParticleShaderAndSkeletonIsUsable) {
    graphics()->setResourcesQuality();
    testsupport::LogCapture log;
    for (ResourcesManager::Resource* row : graphics()->allResources()) {
        switch (row->type) {
            case ResourcesManager::Resource::PARTICLES: {
                engine::ParticleSystemQuad* particles = engine::ParticleSystemQuad::create(row->name);
                ASSERT_NE(particles, nullptr) << row->name;
                EXPECT_NE(particles->getTexture(), nullptr) << row->name;
                break;
            }
            case ResourcesManager::Resource::SHADER: {
                engine::Program* program = engine::ProgramCache::getInstance()->loadProgram(row->name);
                ASSERT_NE(program, nullptr) << row->name;
                // Getting a program object isn't taken as proof that its shader files were found,
                // so the sources are checked separately.
                EXPECT_TRUE(program->hasSources()) << row->name;
                break;
            }
            case ResourcesManager::Resource::SPINE:
                // The row's text goes along with its name: "_03" for "spine_vegetation_03", empty
                // for "spine_box".
                EXPECT_TRUE(SpineCache::getInstance()->addSkeletonData(row->name, row->stringValue)) << row->name;
                break;
            default:
                break;
        }
    }
    EXPECT_TRUE(log.lines().empty()) << joined(log.lines());
}

}  // namespace
}  // namespace morvane
