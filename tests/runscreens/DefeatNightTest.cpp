/*
 * Builds the defeat scenery on a plain layer and examines the resulting node tree, with no finish
 * screen around it. Sprites are found by their frame and skeletons by their type, then counted or
 * compared by position. Animation is checked at chosen moments by stepping frames, 60 to the
 * second.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/GraphicsManager.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "runscreens/DefeatNight.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

constexpr float W = 1024;

class DefeatNightTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Scene* scene =
            testsupport::runUiScene({"texture_misc.plist", "texture_finish.plist", "texture_modal.plist"});
        for (const char* name : {"spine_character_swordman", "spine_character_boroller"}) {
            SpineCache::getInstance()->addSkeletonData(name, "");
        }
        GraphicsManager::getInstance()->preloadSpine("spine_monk", "", false);
        ParticlesCache::getInstance()->preloadParticlesWithName("particles_fireflies_death.plist");
        screen = engine::Layer::create();
        scene->addChild(screen);
    }

    // Compares frames by pointer, so it relies on the cache handing out the same object that the
    // sprite holds. The walk goes depth first in child order, and the fog test depends on that
    // order when it indexes the result.
    std::vector<engine::Sprite*> sprites(const char* frame) const {
        std::vector<engine::Sprite*> found;
        engine::SpriteFrame* wanted = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
        // The lambda needs a named std::function, captured by reference, to be able to call
        // itself.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            for (engine::Node* child : node->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(child);
                if (sprite && sprite->getSpriteFrame() == wanted) found.push_back(sprite);
                walk(child);
            }
        };
        walk(screen);
        return found;
    }

    // How far left of the monk the hero lies.
    float heroGap(Card::Id hero) {
        // Removes the previous build, so that two calls in one test don't see each other's
        // skeletons.
        screen->removeAllChildren();
        SpineSkeleton* monk = DefeatNight::build(screen, hero, "CONTINUE?", nullptr);
        EXPECT_NE(monk, nullptr);
        float heroX = 0;
        for (engine::Node* child : screen->getChildren()) {
            auto* skeleton = dynamic_cast<SpineSkeleton*>(child);
            // The hero is found by exclusion: not the returned monk, not another skeleton of the
            // monk's name, and not one flipped vertically. If several remain, the last one counts.
            if (skeleton && skeleton != monk && skeleton->getScaleY() > 0 &&
                skeleton->getSkeletonName() != "spine_monk") {
                heroX = skeleton->getPositionX();
            }
        }
        return monk ? monk->getPositionX() - heroX : 0;
    }

    engine::Layer* screen = nullptr;
};

TEST_F(DefeatNightTest, AHeroOfTheThirdClassLiesCloserToTheMonk) { EXPECT_LT(heroGap(9), heroGap(3)); }

TEST_F(DefeatNightTest, EveryClangOfThePrayerFlashesTheGroundForFourSeconds) {
    DefeatNight::build(screen, 3, "CONTINUE?", nullptr);
    EXPECT_TRUE(sprites(DefeatNight::FLASH_FRAME).empty());
    testsupport::stepFrames(78);  // 1.3 s: the prayer rang once
    EXPECT_EQ(sprites(DefeatNight::FLASH_FRAME).size(), 1u);
    testsupport::stepFrames(120);  // 3.3 s: the second ring
    EXPECT_EQ(sprites(DefeatNight::FLASH_FRAME).size(), 2u);
    // By now 318 frames have run. Rings come about two seconds apart and a flash lasts four, so
    // two flashes are alive at a time.
    testsupport::stepFrames(120);  // 5.3 s: the first flash has gone
    EXPECT_EQ(sprites(DefeatNight::FLASH_FRAME).size(), 2u) << "the third ring came as the first went";
    // Three more seconds, 8.3 s in all, show that old flashes keep going as new ones come and do
    // not pile up.
    testsupport::stepFrames(180);
    EXPECT_EQ(sprites(DefeatNight::FLASH_FRAME).size(), 2u);
}

TEST_F(DefeatNightTest, FogDriftsBothWaysAndComesRoundAtTheEdges) {
    DefeatNight::build(screen, 3, "DEFEATED", nullptr);
    std::vector<engine::Sprite*> fog = sprites(DefeatNight::FOG_FRAME);
    // Three bands of fog, listed one after another, so indexes 0 to 6 below are the first band.
    ASSERT_EQ(fog.size(), 7u + 4u + 2u);
    std::vector<float> before;
    for (engine::Sprite* sprite : fog) before.push_back(sprite->getPositionX());
    testsupport::stepFrames(1);
    // Within a band the odd sprites drift right and the even ones left.
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(fog[i]->getPositionX() > before[i], i % 2 == 1) << i;
    testsupport::stepFrames(60 * 60);
    for (engine::Sprite* sprite : fog) {
        // A sprite may lie half its width outside either edge before it comes round, with 2 units
        // to spare for the step of a frame. One 200 wide may range from -102 to 1126.
        const float half = 0.5f * sprite->getBoundingBox().size.width;
        EXPECT_GE(sprite->getPositionX(), -half - 2);
        EXPECT_LE(sprite->getPositionX(), W + half + 2);
    }
}

}  // namespace
}  // namespace morvane
