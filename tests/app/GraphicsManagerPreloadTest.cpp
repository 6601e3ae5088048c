/*
 * Checks which textures, sprite frames, animations, skeletons, particles and shader programs
 * GraphicsManager puts into the engine caches, and which it takes out again. The fixture first
 * loads search paths, fills a small level catalogue and picks a level, because the preloads choose
 * a stage sheet and a hero skeleton from that selection. Each test then runs preloads or unloads
 * and looks at the result through small helpers that query the singleton caches by name. Those
 * caches are state shared by all calls within a test, so the order of loads and unloads is part of
 * what is tested. Background loads become visible only once frames are stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "characters/SpineCache.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "run/LevelLoader.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

using Context = ResourcesManager::Context;
using Mode = LevelLoader::Info::Mode;

GraphicsManager* graphics() { return GraphicsManager::getInstance(); }
// Texture keys are file names with their extension, such as texture_gui.png, while skeletons,
// animations and programs are looked up without one.
bool hasTexture(const std::string& key) { return engine::TextureCache::getInstance()->getTextureForKey(key); }
bool hasFrame(const std::string& name) { return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name); }
engine::Animation* animation(const std::string& name) {
    return engine::AnimationCache::getInstance()->getAnimation(name);
}
bool hasSkeleton(const std::string& name) { return SpineCache::getInstance()->getSkeletonData(name) != nullptr; }
bool hasParticles(const std::string& name) { return ParticlesCache::getInstance()->hasParticlesWithName(name); }
bool hasProgram(const std::string& name) { return engine::ProgramCache::getInstance()->hasProgram(name); }

struct Level {
    const char* mode;
    const char* world;
    const char* name;
    const char* stage;
    bool flying;
};

// Mode, world and name together pick a row, and the note beside a row is the stage it leads to. A
// test that selects a level has to use a combination listed here if it expects a stage sheet.
const std::vector<Level> kLevels = {
    {"TUTORIAL_MODE", "1", "1", "DOJO_DAY", false},             // stage04
    {"PRIMARY_MODE", "1", "1", "DOJO_DAY", true},               // stage04_clouds
    {"PRIMARY_MODE", "1", "2", "MOUNTAINS", false},             // stage01
    {"SECONDARY_MODE", "1", "1", "DOJO", true},                 // stage08_clouds
    {"TOURNAMENT_MODE", "medium", "1", "ROOFS_SUNSET", false},  // stage06
};

// The sample resources, a small level catalogue and the first tutorial level chosen with hero 3.
class GraphicsManagerPreload : public ::testing::Test {
protected:
    void SetUp() override { prepare(); }

    // Static and separate from SetUp so that a test can run it again after restarting the process
    // state. It returns void because ASSERT_EQ leaves the function with a plain return.
    static void prepare() {
        ResourcesManager::loadSearchPaths(true);
        engine::ValueVector levels;
        for (const Level& level : kLevels) {
            levels.emplace_back(engine::ValueMap{{"mode", level.mode},
                                                 {"world", level.world},
                                                 {"name", level.name},
                                                 {"stage", level.stage},
                                                 {"flying", level.flying}});
        }
        LevelLoader::getInstance()->loadLevels({{"levels", levels}});
        // A row dropped while loading is reported here, instead of surfacing later as a puzzling
        // absence of a stage sheet.
        ASSERT_EQ(LevelLoader::getInstance()->getLevels().size(), kLevels.size());
        // Selects the first catalogue row. No hero is set, so tests that expect the swordman
        // skeleton without calling setCharacter rely on the default choice.
        NavigationManager::getInstance()->setLevel(LevelLoader::Info::TUTORIAL_MODE, "1", "1");
    }
};

TEST_F(GraphicsManagerPreload, AContextLoadsItsOwnAndTheSharedRowsOfEveryKind) {
    graphics()->preloadResources(ResourcesManager::GAME, true);

    // The lookups run while the array is being built, so the table is a snapshot taken right after
    // the preload. Rows expected true join their lookups with &&, and the absent sheet and
    // skeleton use ||, so that a single leftover half is enough to fail.
    const struct {
        const char* what;
        bool loaded;
        bool expected;
    } checks[] = {
        {"GAME sheet", hasTexture("texture_gui.png") && hasFrame("coin_copper_01.png"), true},
        {"SHARED sheet", hasTexture("texture_misc.png") && hasFrame("misc_gem_18.png"), true},
        {"MENU sheet", hasTexture("texture_menu.png") || hasFrame("menu_coin_01.png"), false},
        {"GAME skeleton and texture", hasSkeleton("spine_box") && hasTexture("spine_box.png"), true},
        {"MENU skeleton", hasSkeleton("spine_chests") || hasTexture("spine_chests.png"), false},
        {"GAME particles", hasParticles("particles_blood.plist"), true},
        {"SHARED particles", hasParticles("particles_rain.plist"), true},
        {"MENU particles", hasParticles("particles_stars.plist"), false},
        {"SHARED shader", hasProgram("shader_hueshift") && hasProgram("shader_color_adder"), true},
    };
    for (const auto& check : checks) EXPECT_EQ(check.loaded, check.expected) << check.what;

    // Frame names end in a two-digit number that starts at 01. With 18 frames, animation_misc_gem
    // runs from misc_gem_01.png to misc_gem_18.png, and at 0.04 a frame it lasts 0.72.
    const struct {
        const char* name;
        const char* firstFrame;
        size_t frames;
        float delay;
    } animations[] = {
        {"animation_coin_copper", "coin_copper_01.png", 9, 0.05f},
        {"animation_characters_slash_04-3", "cfx_slash_04-3_01.png", 7, 0.02f},
        {"animation_characters_appear_dust", "cfx_appear_dust_01.png", 23, 0.02f},
        {"animation_misc_gem", "misc_gem_01.png", 18, 0.04f},
    };
    for (const auto& expected : animations) {
        engine::Animation* loaded = animation(expected.name);
        // Fatal checks, because the lines below dereference the animation and read its frame 0; a
        // missing or empty animation ends the test here.
        ASSERT_NE(loaded, nullptr) << expected.name;
        ASSERT_EQ(loaded->getFrames().size(), expected.frames) << expected.name;
        EXPECT_EQ(loaded->getFrames().at(0)->getName(), expected.firstFrame);
        EXPECT_FLOAT_EQ(loaded->getDelayPerUnit(), expected.delay) << expected.name;
        EXPECT_EQ(loaded->getLoops(), 1u) << "plays once";
    }
    EXPECT_EQ(animation("animation_menu_coin"), nullptr);

    engine::Program* hueShift = engine::ProgramCache::getInstance()->getProgram("shader_hueshift");
    // Being registered under a name is not enough: the program must also carry its sources and
    // declare the uniform u_rt.
    EXPECT_TRUE(hueShift->hasSources());
    EXPECT_TRUE(hueShift->declaresUniform("u_rt"));
}

TEST_F(GraphicsManagerPreload, WithoutTheSharedRowsOnlyTheContextsOwnAreLoaded) {
    // The capture has to exist before the preload, since it is used to count a message logged
    // during that call.
    testsupport::LogCapture log;
    graphics()->preloadResources(ResourcesManager::GAME, false);
    EXPECT_TRUE(hasTexture("texture_gui.png"));
    EXPECT_FALSE(hasTexture("texture_misc.png"));
    EXPECT_FALSE(hasProgram("shader_hueshift")) << "every shader is shared";
    EXPECT_EQ(graphics()->getRefractionTexture(), nullptr) << "its sheet is a shared one";
    EXPECT_EQ(log.count("refraction.png"), 1u);
    // The first preload found no refraction sheet and left the getter null. That miss must not be
    // remembered as final: the same context loaded again with the shared rows has to fill it in.
    graphics()->preloadResources(ResourcesManager::GAME, true);
    EXPECT_NE(graphics()->getRefractionTexture(), nullptr) << "taken at the next preload";
}

TEST_F(GraphicsManagerPreload, TheRunLoadsTheSheetAndSkeletonsItsLevelAndHeroNeed) {
    // The cases below refer to these by index, and every case also checks that the other three are
    // absent.
    const char* const heroSkeletons[] = {"spine_character_swordman.png", "spine_character_saiwoman.png",
                                         "spine_character_boroller.png", "spine_character_fistbot.png"};
    // The first two rows share texture_stage_04, yet only the tutorial expects the displacement
    // sheet and the dummy. Neither can therefore be derived from the stage sheet alone.
    const struct {
        Mode mode;
        const char* world;
        Card::Id hero;
        const char* sheet;
        bool displacement;
        bool dummy;
        const char* heroSkeleton;
    } cases[] = {
        {LevelLoader::Info::TUTORIAL_MODE, "1", 3, "texture_stage_04", true, true, heroSkeletons[0]},
        {LevelLoader::Info::PRIMARY_MODE, "1", 7, "texture_stage_04", false, false, heroSkeletons[1]},
        {LevelLoader::Info::SECONDARY_MODE, "1", 9, "texture_stage_08", false, false, heroSkeletons[2]},
        {LevelLoader::Info::PRIMARY_MODE, "1", 12, "texture_stage_04", false, false, heroSkeletons[3]},
        // The tournament plays its own hero, 15 unless chosen, whose class has the saiwoman's skeleton.
        {LevelLoader::Info::TOURNAMENT_MODE, "medium", 3, "texture_stage_06", false, false, heroSkeletons[1]},
    };
    for (const auto& c : cases) {
        NavigationManager::getInstance()->setLevel(c.mode, c.world, "1");
        // Set for the tournament as well, where hero 3 would give the swordman; that row expects
        // the saiwoman, which shows that this choice is not used there.
        NavigationManager::getInstance()->setCharacter(c.hero);
        graphics()->additionalPreloading(ResourcesManager::GAME);
        // Goes through all eight stage numbers, so a case fails for an extra sheet as well as for
        // a missing one. For the SECONDARY_MODE row only stage 8 may be present, both as a texture
        // and as frames.
        for (int stage = 1; stage <= 8; ++stage) {
            const std::string sheet = "texture_stage_0" + std::to_string(stage);
            EXPECT_EQ(hasTexture(sheet + ".png"), sheet == c.sheet) << c.mode << " " << sheet;
            EXPECT_EQ(hasFrame("stage0" + std::to_string(stage) + "_layer01_01.png"), sheet == c.sheet) << sheet;
        }
        EXPECT_EQ(hasTexture("texture_stage_04_texture_displacement.png"), c.displacement) << c.mode;
        EXPECT_EQ(hasTexture("spine_dummy.png") && hasSkeleton("spine_dummy"), c.dummy) << c.mode;
        for (const char* skeleton : heroSkeletons) {
            // One side is made a std::string so that the text is compared and not the two
            // pointers.
            EXPECT_EQ(hasTexture(skeleton), skeleton == std::string(c.heroSkeleton)) << c.mode << " " << skeleton;
        }
        // Without a restart the sheets of one case would still be cached in the next:
        // texture_stage_04 from the second row would break the check of the third, which allows
        // only texture_stage_08. The restart also drops what the fixture set up, so prepare has to
        // follow it.
        testsupport::restartProcess();
        prepare();
    }
}

TEST_F(GraphicsManagerPreload, ALevelMissingFromTheCatalogueLoadsNoStageSheet) {
    // No catalogue row has world 9, so the selection is accepted but leads to no level entry.
    NavigationManager::getInstance()->setLevel(LevelLoader::Info::PRIMARY_MODE, "9", "9");
    testsupport::LogCapture log;
    graphics()->additionalPreloading(ResourcesManager::GAME);
    EXPECT_EQ(log.count("no stage sheet"), 1u);
    // Searches the keys for a part of the name instead of trying known sheets, which also catches
    // texture_stage_04_texture_displacement.png.
    for (const std::string& key : engine::TextureCache::getInstance()->keys()) {
        EXPECT_EQ(key.find("texture_stage"), std::string::npos) << key;
    }
    // The missing level costs only the stage sheet; the hero skeleton is still loaded in the same
    // call.
    EXPECT_TRUE(hasTexture("spine_character_swordman.png"));
}

TEST_F(GraphicsManagerPreload, TheMenuLoadsEveryHeroSkeletonAndSuffixedSkeletonsShareTheirOwnersTexture) {
    graphics()->preloadResources(ResourcesManager::MENU, true);
    // A run loads the skeleton of one hero, whereas the menu needs all four, whichever hero is
    // selected.
    for (const char* hero : {"spine_character_swordman", "spine_character_saiwoman", "spine_character_boroller",
                             "spine_character_fistbot"}) {
        EXPECT_TRUE(hasSkeleton(hero) && hasTexture(std::string(hero) + ".png")) << hero;
    }
    EXPECT_TRUE(hasTexture("spine_vegetation.png"));
    // Each suffixed skeleton has its own data but draws from spine_vegetation.png. Looking for a
    // texture under the suffixed name has to find nothing.
    for (const char* suffixed : {"spine_vegetation_02", "spine_vegetation_03", "spine_vegetation_04"}) {
        EXPECT_TRUE(hasSkeleton(suffixed)) << suffixed;
        EXPECT_FALSE(hasTexture(std::string(suffixed) + ".png")) << suffixed;
    }

    // Unloading takes the context alone and has no flag for the shared rows, so texture_misc.png
    // must still be there afterwards.
    graphics()->unloadResources(ResourcesManager::MENU);
    EXPECT_FALSE(hasTexture("spine_vegetation.png"));
    EXPECT_FALSE(hasTexture("texture_menu.png") || hasFrame("menu_coin_01.png"));
    EXPECT_TRUE(hasSkeleton("spine_vegetation")) << "skeleton data stays registered";
    EXPECT_TRUE(hasTexture("spine_character_fistbot.png")) << "not a MENU row";
    EXPECT_TRUE(hasTexture("texture_misc.png"));
}

TEST_F(GraphicsManagerPreload, UnloadingTheRunKeepsSharedChosenAndLiveResources) {
    // A running scene is needed for stepFrames to advance the slash animation further down.
    engine::Scene* scene = testsupport::runEmptyScene();
    // The stage sheet, hero skeleton and dummy checked below come from this call too:
    // additionalPreloading is not called separately here.
    graphics()->preloadResources(ResourcesManager::GAME, true);
    // Sprites and a running animation made from the run's sheets before they go.
    engine::RefPtr<engine::Sprite> coin = engine::Sprite::createWithSpriteFrameName("coin_copper_01.png");
    // A raw pointer is enough because the scene holds the sprite once it is added. It stays valid
    // to the end of the test as long as the sprite remains a child.
    engine::Sprite* slash = engine::Sprite::createWithSpriteFrameName("cfx_slash_01_01.png");
    scene->addChild(coin.get());
    scene->addChild(slash);
    // The action must be running before the unload, so that it alone keeps the animation and its
    // frames in use once the caches let go of them.
    slash->runAction(engine::Animate::create(animation("animation_characters_slash")));

    graphics()->unloadResources(ResourcesManager::GAME);

    // Sorts the resources into those the unload removes and those it keeps. For the skeleton
    // spine_box the two halves part: its texture goes, its data stays.
    const struct {
        const char* what;
        bool loaded;
        bool expected;
    } checks[] = {
        {"GAME sheet", hasTexture("texture_gui.png") || hasFrame("coin_copper_01.png"), false},
        {"GAME animation", animation("animation_coin_copper") != nullptr, false},
        {"GAME skeleton texture", hasTexture("spine_box.png"), false},
        {"GAME skeleton data", hasSkeleton("spine_box"), true},
        {"SHARED sheet", hasTexture("texture_misc.png") && hasFrame("misc_gem_01.png"), true},
        {"SHARED animation", animation("animation_misc_gem") != nullptr, true},
        {"stage sheet", hasTexture("texture_stage_04.png") && hasFrame("stage04_layer01_01.png"), true},
        {"stage displacement sheet", hasTexture("texture_stage_04_texture_displacement.png"), true},
        {"hero skeleton", hasTexture("spine_character_swordman.png"), true},
        {"training dummy", hasTexture("spine_dummy.png"), true},
        {"particles", hasParticles("particles_blood.plist"), true},
        {"shaders", hasProgram("shader_refraction"), true},
    };
    for (const auto& check : checks) EXPECT_EQ(check.loaded, check.expected) << check.what;

    // The sprite must still hold its frame and texture although neither can be found in a cache
    // any more. Fatal, since the next lines dereference the texture.
    ASSERT_NE(coin->getSpriteFrame(), nullptr);
    ASSERT_NE(coin->getTexture(), nullptr);
    EXPECT_EQ(coin->getTexture()->getKey(), "texture_gui.png");
    EXPECT_EQ(coin->getContentSize(), engine::Size(48, 48));
    testsupport::stepFrames(60);  // the slash plays through frames no cache holds any more
    // The sprite started on frame 01. Ending on 09 shows that the animation ran to its end after
    // the unload and stayed on its last frame.
    EXPECT_EQ(slash->getSpriteFrame()->getName(), "cfx_slash_01_09.png");
    EXPECT_EQ(slash->getTexture()->getKey(), "texture_characters_fx.png");
}

TEST_F(GraphicsManagerPreload, BackgroundSheetsShowTheirFramesOnlyAfterTheyArrive) {
    testsupport::runEmptyScene();
    graphics()->preloadTexturesAsync(ResourcesManager::MENU);
    // Frames must not be found before their texture exists, or a sprite could be made with nothing
    // to draw.
    EXPECT_FALSE(hasFrame("menu_coin_01.png") || hasFrame("misc_gem_01.png"));
    EXPECT_FALSE(hasTexture("texture_menu.png") || hasTexture("spine_chests.png"));
    EXPECT_TRUE(hasSkeleton("spine_chests")) << "skeletons are registered at once";

    // A single stepped frame is enough here for all queued textures to arrive, the shared ones
    // included.
    testsupport::stepFrames(1);
    EXPECT_TRUE(hasTexture("texture_menu.png") && hasFrame("menu_coin_01.png"));
    EXPECT_TRUE(hasTexture("texture_misc.png") && hasFrame("misc_gem_01.png")) << "with the shared sheets";
    EXPECT_TRUE(hasTexture("spine_chests.png"));
    EXPECT_FALSE(hasTexture("spine_vegetation_02.png"));
    // Textures only: no animations, particles, shaders or chosen extras.
    EXPECT_EQ(animation("animation_menu_coin"), nullptr);
    EXPECT_FALSE(hasParticles("particles_stars.plist"));
    EXPECT_FALSE(hasProgram("shader_menu"));
    EXPECT_FALSE(hasTexture("spine_character_swordman.png"));
    // The shared sheets have arrived, but taking the refraction texture is a separate step that
    // this path does not run.
    EXPECT_EQ(graphics()->getRefractionTexture(), nullptr);
}

TEST_F(GraphicsManagerPreload, ASheetUnloadedBeforeItsBackgroundLoadArrivesIsLoadedByTheArrival) {
    testsupport::runEmptyScene();
    graphics()->preloadTexture("texture_shop", true);
    // The sheet has not arrived yet, so there is nothing to remove, and the call does not cancel
    // the pending load. A caller that unloads this early must expect the sheet to appear later.
    graphics()->unloadTexture("texture_shop");
    testsupport::stepFrames(1);
    EXPECT_TRUE(hasTexture("texture_shop.png") && hasFrame("shop_chest_smoke_01.png"));
}

TEST_F(GraphicsManagerPreload, ShadersAloneAreBuiltForTheSharedRows) {
    graphics()->preloadShaders(ResourcesManager::MENU);
    // MENU was asked for, yet all of these are present, because the shader rows are shared ones.
    for (const char* shader : {"shader_refraction", "shader_menu", "shader_menu_low", "shader_overlay_low"}) {
        EXPECT_TRUE(hasProgram(shader)) << shader;
    }
    EXPECT_FALSE(hasTexture("texture_menu.png"));
}

TEST_F(GraphicsManagerPreload, TheRefractionTextureIsTakenOnceOutsideTheFirstScene) {
    // Loading the sheet alone does not set the refraction texture; only the extra preloading step
    // takes it from the cache.
    graphics()->preloadTexture("texture_refraction");
    const std::vector<std::string> before = engine::TextureCache::getInstance()->keys();
    graphics()->additionalPreloading(ResourcesManager::INIT);
    EXPECT_EQ(graphics()->getRefractionTexture(), nullptr);
    // Comparing the full key list shows that INIT loads no stage sheet or hero skeleton either,
    // although a level is selected.
    EXPECT_EQ(engine::TextureCache::getInstance()->keys(), before) << "nothing at all";

    graphics()->additionalPreloading(ResourcesManager::SHARED);
    engine::Texture2D* refraction = graphics()->getRefractionTexture();
    ASSERT_NE(refraction, nullptr);
    EXPECT_EQ(refraction->getKey(), "texture_refraction.png");
    // Repeat on both axes makes coordinates outside 0 to 1 wrap around instead of stretching the
    // edge.
    const engine::TexParams repeating{engine::gl::LINEAR, engine::gl::LINEAR, engine::gl::REPEAT, engine::gl::REPEAT};
    EXPECT_EQ(refraction->getTexParameters(), repeating);

    // Removes the cache entry and loads the sheet again, so the cache no longer decides what the
    // getter returns. It must keep handing out the pointer taken earlier, and reading the key
    // through it shows that the object outlived its cache entry.
    graphics()->unloadTexture("texture_refraction");
    graphics()->preloadTexture("texture_refraction");
    graphics()->additionalPreloading(ResourcesManager::MENU);
    EXPECT_EQ(graphics()->getRefractionTexture(), refraction) << "kept, not taken again";
    EXPECT_EQ(refraction->getKey(), "texture_refraction.png");
}

TEST_F(GraphicsManagerPreload, AnAnimationLeavesOutFramesMissingFromTheCache) {
    graphics()->preloadTexture("texture_gui");
    testsupport::LogCapture log;
    // Asks for coin_gold_01.png to coin_gold_11.png, of which the sheet lacks the last two: 11
    // requested less 2 missing leaves 9. Each gap is logged once and does not stop the animation
    // from being registered.
    graphics()->preloadAnimation("coins", "coin_gold", 11, 0.1f);
    ASSERT_NE(animation("coins"), nullptr);
    EXPECT_EQ(animation("coins")->getFrames().size(), 9u);
    EXPECT_EQ(log.count("coin_gold_10.png"), 1u);
    EXPECT_EQ(log.count("coin_gold_11.png"), 1u);
    graphics()->unloadAnimation("coins");
    EXPECT_EQ(animation("coins"), nullptr);
}

}  // namespace
}  // namespace morvane
