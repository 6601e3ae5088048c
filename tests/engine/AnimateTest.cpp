/*
 * Steps a sprite through a three-picture animation at 1/60 s a frame and compares the sprite frame
 * names seen along the way with expected lists. The fixture fills the shared sprite frame and
 * animation caches, then puts a sprite showing an unrelated picture into a running scene; the
 * tests fetch the animation back from the cache by name. A picture lasts 0.1 s, or six frames, so
 * counts such as 3, 9 and 15 fall mid-picture, where rounding of the summed time cannot tip the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionComposite.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace {

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("textures")});
        auto* frames = engine::SpriteFrameCache::getInstance();
        frames->addSpriteFramesWithFile("fixture_sheet.plist");
        engine::RefVector<engine::SpriteFrame*> list;
        for (const char* name : {"hero_idle_01.png", "hero_idle_02.png", "hero_idle_03.png"})
            list.pushBack(frames->getSpriteFrameByName(name));
        engine::AnimationCache::getInstance()->addAnimation(engine::Animation::create(list, 0.1f), "hero_idle");
        scene = testsupport::runEmptyScene();
        sprite = engine::Sprite::createWithSpriteFrameName("coin.png");
        scene->addChild(sprite);
    }
    engine::Animation* idle() { return engine::AnimationCache::getInstance()->getAnimation("hero_idle"); }
    // Frame names shown after stepping to each of the given frame counts (1/60 s each), from now.
    std::vector<std::string> framesAt(std::initializer_list<int> frameCounts) {
        std::vector<std::string> shown;
        // Starts at zero on each call, so counts are relative to the call and must rise within a
        // list: {3, 9} steps 3 frames, then 6 more.
        int stepped = 0;
        for (int count : frameCounts) {
            testsupport::stepFrames(count - stepped);
            stepped = count;
            shown.push_back(sprite->getSpriteFrameName());
        }
        return shown;
    }
    engine::Scene* scene = nullptr;
    engine::Sprite* sprite = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(AnimateTest, AnimationDurationIsFramesTimesDelay) {
    ASSERT_NE(idle(), nullptr);
    EXPECT_FLOAT_EQ(idle()->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(engine::Animate::create(idle())->getDuration(), 0.3f);
    EXPECT_EQ(engine::AnimationCache::getInstance()->getAnimation("other"), nullptr);
    engine::AnimationCache::getInstance()->removeAnimation("hero_idle");
    EXPECT_EQ(idle(), nullptr);
}

TEST_F(AnimateTest, PlaysOnceAndStaysOnTheLastFrame) {
    sprite->runAction(engine::Animate::create(idle()));
    EXPECT_EQ(framesAt({3, 9, 15, 21, 40}), (Names{"hero_idle_01.png", "hero_idle_02.png", "hero_idle_03.png",
                                                   "hero_idle_03.png", "hero_idle_03.png"}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, RepeatedForeverAndReversed) {
    sprite->runAction(engine::Repeat::create(engine::Animate::create(idle()), 2));
    // One pass is 18 frames: 21 is 3 frames into the second pass, 27 is 9 into it, and 45 lies
    // past the end at 36.
    EXPECT_EQ(framesAt({3, 21, 27, 45}),
              (Names{"hero_idle_01.png", "hero_idle_01.png", "hero_idle_02.png", "hero_idle_03.png"}));
    sprite->stopAllActions();

    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(idle())));
    // 63 frames are three passes of 18 plus 9, so the second picture is showing again.
    EXPECT_EQ(framesAt({3, 63, 69}), (Names{"hero_idle_01.png", "hero_idle_02.png", "hero_idle_03.png"}));
    sprite->stopAllActions();

    sprite->runAction(engine::Animate::create(idle())->reverse());
    EXPECT_EQ(framesAt({3, 9, 15}), (Names{"hero_idle_03.png", "hero_idle_02.png", "hero_idle_01.png"}));
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenAsked) {
    // The flag is set on the cached object, which the next line fetches again. The run ends at
    // frame 18, so by 30 the sprite is back to coin.png.
    idle()->setRestoreOriginalFrame(true);
    sprite->runAction(engine::Animate::create(idle()));
    EXPECT_EQ(framesAt({9, 30}), (Names{"hero_idle_02.png", "coin.png"}));
}

}  // namespace
