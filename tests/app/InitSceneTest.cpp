/*
 * Runs the first scene on a fixed window and checks its camera zoom, its intro and its loading
 * hints against numbers worked out from the window size and the frame rate. The fixture loads the
 * resources and puts the scene up; the tests then step frames by hand, so time passes only as they
 * ask. A log capture spans each test, and a missing file or sprite frame fails it at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/InitScene.h"
#include "app/InitText.h"
#include "app/IntroSequence.h"
#include "app/LocalizableManager.h"
#include "app/ResourcesManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "tests/support/TestEnvironment.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using engine::Director;
using engine::Vec2;

// The reference window (1024 x 768), an exact multiple of the 256-point background tile.
class InitSceneTest : public ::testing::Test {
protected:
    // The view and the search paths are set and the first scene's resources preloaded before the
    // scene is created; the one frame stepped at the end lets the director run it before a test
    // looks at it.
    void SetUp() override {
        Director::getInstance()->setOpenGLView(engine::GLView::createWithRect("test", engine::Rect(0, 0, 1024, 768)));
        ResourcesManager::loadSearchPaths(true);
        GraphicsManager::getInstance()->preloadResources(ResourcesManager::INIT, false);
        scene = InitScene::create(false);
        Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
    }
    // The capture is a member, built before SetUp, so these counts cover the loading there as well
    // as the test body.
    void TearDown() override {
        EXPECT_EQ(log.count("not found"), 0u);
        EXPECT_EQ(log.count("no sprite frame"), 0u);
    }

    engine::Camera* camera() const { return scene->getDefaultCamera(); }

    testsupport::LogCapture log;
    InitScene* scene = nullptr;
};

TEST_F(InitSceneTest, TheZoomKeepsTheViewInsideTheSceneAndSwapsTheRangeBelowOne) {
    const struct {
        float zoom;
        Vec2 point;
        Vec2 expected;
    } cases[] = {
        {4.0f, {10, 10}, {128, 96}},      // a quarter view from the lower-left corner
        {4.0f, {1020, 760}, {896, 672}},  // and from the upper-right one
        {2.0f, {500, 400}, {500, 400}},   // inside the range: unchanged
        {0.5f, {500, 400}, {500, 400}},   // below 1 the ends swap: the whole scene is the range
        {0.5f, {2000, -50}, {1024, 0}},
    };
    // At zoom 4 the view is 256 x 192, so its centre may go from 128 to 896 across and from 96 to
    // 672 up. At zoom 0.5 half the view is 1024 x 768, which puts the low end at 1024 and the high
    // end at 0; swapped, they give 0 to 1024, and 2000 is held at 1024.
    for (const auto& c : cases) {
        scene->setZoom(c.zoom, c.point, 0.0f);
        EXPECT_FLOAT_EQ(camera()->getPositionX(), c.expected.x) << c.zoom;
        EXPECT_FLOAT_EQ(camera()->getPositionY(), c.expected.y) << c.zoom;
        EXPECT_FLOAT_EQ(camera()->getScaleZ(), c.zoom);
    }
}

TEST_F(InitSceneTest, AZoomOverTimeEasesThereAndTheDefaultZoomWithoutTimeSnapsBack) {
    const float eye = camera()->getPositionZ();
    scene->setZoom(4.0f, Vec2(512, 400), 1.6f);
    EXPECT_EQ(camera()->getNumberOfRunningActions(), 2u);
    testsupport::stepFrames(2);
    EXPECT_GT(camera()->getScaleZ(), 1.0f);
    EXPECT_LT(camera()->getScaleZ(), 4.0f);
    // The zoom is two frames into its 1.6 s here. The snap back has to stop both running actions,
    // or they would move the camera again on the next frame.
    scene->setDefaultZoom(0.0f);
    EXPECT_EQ(camera()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(camera()->getPositionX(), 512.0f);
    EXPECT_FLOAT_EQ(camera()->getPositionY(), 384.0f);
    EXPECT_FLOAT_EQ(camera()->getPositionZ(), eye);
    EXPECT_FLOAT_EQ(camera()->getScaleZ(), 1.0f);
}

TEST_F(InitSceneTest, TheIntroTilesOneExtraColumnAndRowAndEndsWithTheSpinnerAndHints) {
    bool loadingShown = false;
    IntroSequence intro(scene, [&loadingShown] { loadingShown = true; });
    intro.start();
    int tiles = 0;
    for (engine::Node* child : scene->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        tiles += sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getName() == "intro_background.png";
    }
    // 1024 / 256 is 4 columns and 768 / 256 is 3 rows, plus one extra of each.
    EXPECT_EQ(tiles, 5 * 4);

    // Logos 1.5 s, board 0.2 s, throw 0.5 s, flash 0.5 s, smoke 0.5 s, kanji 1.0 s, its smoke 0.65 s.
    int frames = 0;
    // The bound of 600 frames, ten seconds, ends the loop if the intro never calls back.
    while (!loadingShown && frames < 600) {
        testsupport::stepFrames(1);
        ++frames;
    }
    // The steps add up to 4.85 s, which is 291 frames at 60 a second; the upper bound leaves nine
    // frames for the joins between steps.
    EXPECT_GE(frames, 291);
    EXPECT_LE(frames, 300);
    std::vector<std::string> sounds;
    for (const std::string& line : engine::AudioEngine::getInstance()->getJournal()) {
        // Takes the file name out of a journal line: it starts after the five characters of "play
        // " and runs to the next space.
        if (line.rfind("play sfx_intro", 0) == 0) sounds.push_back(line.substr(5, line.find(' ', 5) - 5));
    }
    EXPECT_EQ(sounds,
              (std::vector<std::string>{"sfx_intro_zoom.ogg", "sfx_intro_nail_shuriken.ogg", "sfx_intro_big_smoke.ogg",
                                        "sfx_intro_smoke.ogg", "sfx_intro_hit.ogg"}));
    // The camera came back for the smoke; the board stands where the zoom framed it.
    EXPECT_FLOAT_EQ(camera()->getScaleZ(), 1.0f);
    ASSERT_NE(intro.getKanji(), nullptr);
    EXPECT_FLOAT_EQ(intro.getKanji()->getScale(), 1.0f);
    bool hints = false;
    for (engine::Node* child : scene->getChildren()) hints |= dynamic_cast<InitText*>(child) != nullptr;
    EXPECT_TRUE(hints);
}

std::vector<std::string> hintTexts() {
    std::vector<std::string> texts;
    for (const char* key : {"INIT_TEXT_01", "INIT_TEXT_02", "INIT_TEXT_03", "INIT_TEXT_04", "INIT_TEXT_05"}) {
        texts.push_back(LocalizableManager::getInstance()->getStringForKey(key));
    }
    return texts;
}

TEST_F(InitSceneTest, HintsFollowAShuffledOrderThatChangesFromLaunchToLaunch) {
    // Low 32 bits twice the modulus: the generator's seed is 1.
    engine::random::setSeedSource([] { return (uint64_t{5} << 32) | 4294967294u; });
    InitText* hints = InitText::create();
    ASSERT_NE(hints, nullptr);
    std::vector<std::string> expected = hintTexts();
    // 4294967294 leaves no remainder by 2147483647, and a multiplicative generator would stay at
    // zero for ever, hence the seed of 1. Shuffling the texts in key order with that seed must
    // give the order the hints chose.
    engine::random::MinStd seedOne(1);
    engine::random::shuffle(expected, seedOne);
    EXPECT_EQ(hints->getTexts(), expected);

    scene->addChild(hints);
    std::vector<std::string> shown;
    // Each text is read before its 1.2 s pass, so the sixth reading shows the first hint again.
    for (int i = 0; i < 6; ++i) {
        shown.push_back(hints->getLabel()->getString());
        testsupport::stepFrames(72);  // 1.2 s
    }
    EXPECT_EQ(shown,
              (std::vector<std::string>{expected[0], expected[1], expected[2], expected[3], expected[4], expected[0]}));

    // Five hints have 120 orders, so another seed may happen to give the same one; two matches out
    // of eight are allowed.
    int differing = 0;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        engine::random::setSeedSource([seed] { return seed * 7919u + 12345u; });
        InitText* other = InitText::create();
        differing += other->getTexts() != expected;
    }
    EXPECT_GE(differing, 6);
    engine::random::setSeedSource(nullptr);
}

}  // namespace
}  // namespace morvane
