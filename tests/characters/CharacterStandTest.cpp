/*
 * Checks the menu's hero stand by building real stands in a running scene, stepping whole frames
 * and reading back their children, animations, sounds and render passes. The fixture loads the
 * game data and the menu resources before each test, and its helper attaches new stands to the
 * scene so that stepped frames reach them. Time advances only through stepped frames of 1/60 s, so
 * delays and tweens are asserted as frame counts. Log lines left at the end of a test fail it, so
 * a test that expects a complaint has to clear the log itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStand.h"
#include "data/PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

// The menu's resources on a 1024 x 768 screen at the high performance level.
class CharacterStandTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* view = engine::GLView::create("test");
        view->setFrameSize(1024, 768);
        engine::Director::getInstance()->setOpenGLView(view);
        GraphicsManager* graphics = GraphicsManager::getInstance();
        graphics->setResourcesQuality();
        // The bloom test depends on this level: at LOW the stand draws no bloom passes.
        graphics->setPerformance(GraphicsManager::HIGH);
        GameData::getInstance()->load(engine::FileUtils::getInstance()->getValueMapFromFile("data.plist"));
        PlayerData::getInstance()->load();
        graphics->preloadResources(ResourcesManager::MENU, true);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
    }
    void TearDown() override {
        // Reports each leftover line as its own failure, so all of them show up in one run.
        for (const std::string& line : log.lines()) ADD_FAILURE() << line;
    }
    // Returns null, with nothing attached, when the stand cannot be created; callers that use the
    // result directly rely on a valid hero id.
    CharacterStand* add(Card::Id id, CharacterStand::Animation animation = CharacterStand::ANIMATION_MENU_IDLE) {
        CharacterStand* stand = CharacterStand::create(id, animation);
        if (stand) scene->addChild(stand);
        return stand;
    }
    // Counts over the whole journal, so a second swap in the same test gives 2, not 1.
    static int soundsPlayed(const std::string& name) {
        int count = 0;
        // Searching backwards from position 0 can only match at the start of the line. Whatever
        // follows the name is ignored, so a sound whose name begins with this one would be counted
        // too.
        for (const std::string& line : engine::AudioEngine::getInstance()->getJournal())
            if (line.rfind("play " + name, 0) == 0) ++count;
        return count;
    }
    // Children that are smoke puffs.
    static std::vector<engine::Node*> puffs(CharacterStand* stand) {
        std::vector<engine::Node*> found;
        // Puffs are recognised by their z-order of 1 alone; another child of the stand placed at
        // that order would be counted as a puff.
        for (engine::Node* child : stand->getChildren())
            if (child->getLocalZOrder() == 1) found.push_back(child);
        return found;
    }

    // Built with the fixture, hence before SetUp, so messages from loading the resources count
    // against the test as well.
    testsupport::LogCapture log;
    engine::Scene* scene = nullptr;
};

TEST_F(CharacterStandTest, TheHeroStandsOnItsPedestalBeforeItsHaloWithItsShadowBelow) {
    CharacterStand* stand = add(3);
    ASSERT_NE(stand, nullptr);
    engine::Sprite* halo = stand->getHalo();
    CharacterSkeleton* hero = stand->getSkeleton();
    ASSERT_TRUE(halo && hero);
    EXPECT_EQ(hero->getCardId(), 3);
    EXPECT_FLOAT_EQ(hero->getScaleX(), 1.5f * hero->getInnerScale());
    EXPECT_NE(hero->getProgram(), nullptr) << "in the hero's colours";
    EXPECT_NE(halo->getProgram(), nullptr) << "in the hero's colours";

    const engine::Rect haloBox = halo->getBoundingBox();
    // Turns fractions of the halo's box into a point: (0, 0) is its bottom left corner and (1, 1)
    // its top right. With a box 200 wide starting at x = 100, rx = 0.5 gives 200.
    auto onHalo = [&](float rx, float ry) {
        return engine::Vec2(haloBox.getMinX() + rx * haloBox.size.width, haloBox.getMinY() + ry * haloBox.size.height);
    };
    EXPECT_EQ(stand->getStand()->getPosition(), onHalo(0.5f, 0.05f));
    EXPECT_EQ(hero->getPosition(), onHalo(0.5f, 0.16f));

    engine::Sprite* shadow = stand->getShadow();
    EXPECT_EQ(shadow->getColor(), engine::Color3B(22, 22, 22));
    EXPECT_EQ(shadow->getOpacity(), 100);
    EXPECT_TRUE(shadow->isCascadeOpacityEnabled());
    const engine::Rect shadowBox = shadow->getBoundingBox();
    EXPECT_FLOAT_EQ(shadowBox.getMidX(), hero->getPositionX());
    // The hero's position lies 0.6 of the way up the shadow: for a shadow 50 high, its lower edge
    // is 30 below the hero.
    EXPECT_NEAR(shadowBox.getMinY(), hero->getPositionY() - 0.6f * shadowBox.size.height, 0.01f);

    const auto sizeOf = [](engine::RenderTexture* texture) { return texture->getSprite()->getContentSize(); };
    EXPECT_EQ(sizeOf(stand->getFullTexture()), engine::Size(716, 614));
    // An eighth of the full texture on each side, fractions dropped: 716 / 8 = 89.5 gives 89 and
    // 614 / 8 = 76.75 gives 76.
    EXPECT_EQ(sizeOf(stand->getSmallTextureA()), engine::Size(89, 76));
    EXPECT_EQ(sizeOf(stand->getSmallTextureB()), engine::Size(89, 76));
    EXPECT_EQ(stand->getFullTexture()->getDepthStencilFormat(), engine::gl::DEPTH24_STENCIL8);
    for (engine::RenderTexture* texture :
         {stand->getFullTexture(), stand->getSmallTextureA(), stand->getSmallTextureB()}) {
        // Anchored by its corner at the origin, each sprite covers its area from (0, 0) upwards
        // with no offset.
        EXPECT_EQ(texture->getSprite()->getAnchorPoint(), engine::Vec2::ANCHOR_BOTTOM_LEFT);
        EXPECT_EQ(texture->getSprite()->getPosition(), engine::Vec2::ZERO);
    }
}

TEST_F(CharacterStandTest, IdlesOrWalksOnTheBodyTrackWithTheScarfIdle) {
    CharacterStand* stand = add(3, CharacterStand::ANIMATION_WALK);
    CharacterSkeleton* hero = stand->getSkeleton();
    EXPECT_EQ(hero->getCurrentAnimation(0), "SLOW RUN NO SCARF");
    EXPECT_EQ(hero->getCurrentAnimation(2), "SCARF IDLE");
    // Only the body track changes here; the scarf has a track of its own and keeps idling.
    stand->setAnimation(CharacterStand::ANIMATION_MENU_IDLE);
    EXPECT_EQ(hero->getCurrentAnimation(0), "IDLE NO SCARF");
    EXPECT_EQ(hero->getCurrentAnimation(2), "SCARF IDLE");
    EXPECT_TRUE(hero->getCurrent(0)->getLoop());

    // A value outside the known animations is stored but starts nothing, so the previous body
    // animation stays on track 0.
    stand->setAnimation(static_cast<CharacterStand::Animation>(7));
    EXPECT_EQ(stand->getAnimation(), 7);
    EXPECT_EQ(hero->getCurrentAnimation(0), "IDLE NO SCARF") << "plays nothing";

    CharacterStand* saiwoman = add(6);
    EXPECT_EQ(saiwoman->getSkeleton()->getCurrentAnimation(0), "VICTORY 01");
    EXPECT_EQ(saiwoman->getSkeleton()->getCurrentAnimation(2), "") << "only the swordman has a scarf";
}

TEST_F(CharacterStandTest, TheSwapPuffsFourTimesAndTellsWhenToSwap) {
    CharacterStand* stand = add(9);
    const float delay = stand->smoke();
    // 0.08 s is when the third puff starts; half of 13 x 0.03 = 0.39 s is added, which makes 0.275
    // s.
    EXPECT_FLOAT_EQ(delay, 0.08f + 13 * 0.03f * 0.5f);
    EXPECT_EQ(soundsPlayed(CharacterStand::SWAP_SOUND), 1);

    std::vector<size_t> counts;
    for (int frame = 0; frame < 9; ++frame) {
        testsupport::stepFrames(1);
        counts.push_back(puffs(stand).size());
    }
    // Puffs after 0, 0.04, 0.08 and 0.12 s: in the frames reaching 1/60, 3/60, 5/60 and 8/60 s.
    EXPECT_EQ(counts, (std::vector<size_t>{1, 1, 2, 2, 3, 3, 3, 4, 4}));
    const engine::Rect standBox = stand->getStand()->getBoundingBox();
    for (engine::Node* puff : puffs(stand)) {
        EXPECT_GE(puff->getScaleX(), 3.8f);
        EXPECT_LT(puff->getScaleX(), 4.2f);
        // Positions are checked as fractions of the pedestal's box, within bounds rather than at
        // exact points. An ry near 2 is one pedestal height above its top: for a pedestal 100
        // high, 190 to 210 above its bottom.
        const float rx = (puff->getPositionX() - standBox.getMinX()) / standBox.size.width;
        const float ry = (puff->getPositionY() - standBox.getMinY()) / standBox.size.height;
        EXPECT_GE(rx, 0.3f);
        EXPECT_LT(rx, 0.7f);
        EXPECT_GE(ry, 1.9f);
        EXPECT_LT(ry, 2.1f);
        EXPECT_NE(puff->getProgram(), nullptr) << "in the hero's colours";
    }
    // 39 frames, or 0.65 s, have now passed. The last puff appeared in the eighth, at about 0.13
    // s, so it has had more than the 0.39 s it needs.
    testsupport::stepFrames(30);
    EXPECT_TRUE(puffs(stand).empty()) << "each puff goes when its animation ends";
}

TEST_F(CharacterStandTest, ChangingTheHeroSwapsTheSkeletonAfterThePuff) {
    CharacterStand* stand = add(3, CharacterStand::ANIMATION_WALK);
    // Set before the change, so that the new skeleton has to take over an opacity other than the
    // default.
    stand->setOpacity(180);
    // Once the swap has happened this pointer is only compared, never followed.
    CharacterSkeleton* old = stand->getSkeleton();
    const engine::Vec2 at = old->getPosition();
    stand->changeCharacter(10);
    // The id changes at once, while the skeleton follows only after the delay.
    EXPECT_EQ(stand->getHeroId(), 10);

    // 0.08 + 0.5 x 0.39 s: still the old hero on the frame before, the new one after.
    const float delay = 0.08f + 0.5f * 13 * 0.03f;
    int frames = 0;
    float elapsed = 0;
    // The limit of 60 frames ends the loop if the swap never comes; the checks below then fail
    // instead of the test hanging.
    while (stand->getSkeleton() == old && frames < 60) {
        testsupport::stepFrames(1);
        elapsed += 1.0f / 60.0f;
        ++frames;
    }
    // Together these two bounds pin the swap to one frame: 0.275 s is 16.5 frames, so it falls in
    // the 17th, at 0.283 s, and not in the 16th, at 0.267 s.
    EXPECT_GE(elapsed, delay);
    EXPECT_LT(elapsed - 1.0f / 60.0f, delay);
    CharacterSkeleton* hero = stand->getSkeleton();
    ASSERT_NE(hero, old);
    EXPECT_EQ(hero->getCardId(), 10);
    EXPECT_EQ(hero->getParent(), stand);
    EXPECT_EQ(hero->getPosition(), at);
    EXPECT_FLOAT_EQ(hero->getScaleX(), 1.5f * hero->getInnerScale());
    EXPECT_EQ(hero->getOpacity(), 180);
    EXPECT_EQ(hero->getCurrentAnimation(0), "RUNNER") << "the boroller's walk";

    // The same hero again still puffs and rebuilds.
    stand->changeCharacter(10);
    // Half a second, well past the 0.275 s delay.
    testsupport::stepFrames(30);
    EXPECT_NE(stand->getSkeleton(), hero);
    EXPECT_EQ(stand->getSkeleton()->getCardId(), 10);
    EXPECT_EQ(soundsPlayed(CharacterStand::SWAP_SOUND), 2);
}

TEST_F(CharacterStandTest, OpacityReachesEverythingButTheShadow) {
    CharacterStand* stand = add(7);
    stand->setOpacity(0);
    EXPECT_EQ(stand->getHalo()->getOpacity(), 0);
    EXPECT_EQ(stand->getStand()->getOpacity(), 0);
    EXPECT_EQ(stand->getSkeleton()->getOpacity(), 0);
    EXPECT_EQ(stand->getShadow()->getOpacity(), 100);
}

// The passes drawn into each texture during the last frame, by texture.
uint64_t passesOf(engine::RenderTexture* texture) { return texture->getPassCount(); }

TEST_F(CharacterStandTest, BloomDrawsItsPassesOnlyWhileOnAndNeverAtLowPerformance) {
    CharacterStand* stand = add(4);
    stand->setPosition(300, 200);
    testsupport::stepFrames(1);
    EXPECT_EQ(passesOf(stand->getFullTexture()), 0u) << "no bloom yet";

    // A duration of 0 applies the full intensity within the call, before any frame is stepped.
    stand->setActiveBloom(true, 0);
    EXPECT_FLOAT_EQ(stand->getBloomIntensity(), 1.0f);
    testsupport::stepFrames(1);
    EXPECT_EQ(passesOf(stand->getFullTexture()), 1u);
    EXPECT_EQ(passesOf(stand->getSmallTextureA()), 2u);
    EXPECT_EQ(passesOf(stand->getSmallTextureB()), 2u);
    const auto& full = stand->getFullTexture()->getPasses().back();
    // Clearing to transparent black keeps the previous frame's picture out and leaves the area
    // around the stand see-through.
    EXPECT_TRUE(full.cleared);
    EXPECT_EQ(full.clearColor, engine::Color4F(0, 0, 0, 0));
    const std::vector<engine::Node*> drawn = full.drawnNodes();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), stand->getSkeleton()), drawn.end()) << "the hero is in it";

    // The last pass of B is the vertical blur of A; the light and horizontal blur come before.
    engine::Sprite* a = stand->getSmallTextureA()->getSprite();
    engine::Sprite* b = stand->getSmallTextureB()->getSprite();
    // The two small textures feed each other: B's sprite carries the horizontal blur and is drawn
    // into A, then A's sprite carries the vertical blur and is drawn into B. Each shader's unit is
    // one pixel of the small texture along its own direction.
    EXPECT_EQ(a->getProgram()->getName(), "shader_blur_v");
    EXPECT_FLOAT_EQ(*a->getProgramState()->getUniformFloat("u_heightUnit"), 1.0f / 76);
    EXPECT_EQ(b->getProgram()->getName(), "shader_blur_h");
    EXPECT_FLOAT_EQ(*b->getProgramState()->getUniformFloat("u_widthUnit"), 1.0f / 89);
    engine::Sprite* picture = stand->getFullTexture()->getSprite();
    EXPECT_EQ(picture->getProgram()->getName(), "shader_menu_low");
    EXPECT_FLOAT_EQ(*picture->getProgramState()->getUniformFloat("u_bloomIntensity"), 1.0f);
    // The composing shader reads the glow from B, because B holds the finished blur.
    EXPECT_EQ(picture->getProgramState()->getUniformTexture("u_bloomTexture"), stand->getSmallTextureB()->getTexture());
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f);
    const auto& frame = engine::Director::getInstance()->getRenderer()->getFrameCommands();
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.back().program, "shader_menu_low") << "the screen shows the composed picture";

    // The level is looked up while drawing, so the bloom stays switched on and resumes by itself.
    // Pass counts add up over frames: 1 stays 1 through the LOW frame and becomes 2 at MEDIUM.
    GraphicsManager::getInstance()->setPerformance(GraphicsManager::LOW);
    testsupport::stepFrames(1);
    EXPECT_EQ(passesOf(stand->getFullTexture()), 1u) << "no bloom at the low level";
    GraphicsManager::getInstance()->setPerformance(GraphicsManager::MEDIUM);
    testsupport::stepFrames(1);
    EXPECT_EQ(passesOf(stand->getFullTexture()), 2u);

    // Switching off stops the passes straight away, though the intensity still takes its 0.5 s to
    // reach 0.
    stand->setActiveBloom(false, 0.5f);
    testsupport::stepFrames(1);
    EXPECT_EQ(passesOf(stand->getFullTexture()), 2u) << "off from the next frame";
    EXPECT_GT(stand->getBloomIntensity(), 0.0f);
    EXPECT_LT(stand->getBloomIntensity(), 1.0f);
    // With the frame above this makes 31 frames, about 0.517 s, just over the tween's length.
    testsupport::stepFrames(30);
    EXPECT_FLOAT_EQ(stand->getBloomIntensity(), 0.0f);
}

TEST_F(CharacterStandTest, ANewBloomTweenReplacesTheOneRunning) {
    CharacterStand* stand = add(3);
    stand->setActiveBloom(true, 1.0f);
    // A quarter of the way through the one-second tween, so it is still running when the next call
    // arrives.
    testsupport::stepFrames(15);
    stand->setActiveBloom(false, 0);
    EXPECT_FLOAT_EQ(stand->getBloomIntensity(), 0.0f);
    testsupport::stepFrames(10);
    EXPECT_FLOAT_EQ(stand->getBloomIntensity(), 0.0f) << "the earlier tween no longer pulls it up";
    // A value arriving under a key the stand does not know must leave the intensity alone.
    stand->updateTweenAction(0.7f, "other");
    EXPECT_FLOAT_EQ(stand->getBloomIntensity(), 0.0f);
}

TEST_F(CharacterStandTest, AStandIsNotMadeForACardThatIsNoHero) {
    EXPECT_EQ(CharacterStand::create(20, CharacterStand::ANIMATION_MENU_IDLE), nullptr);
    // Drops whatever the refused creation logged; otherwise TearDown would turn it into a failure.
    log.clear();
}

}  // namespace
}  // namespace morvane
