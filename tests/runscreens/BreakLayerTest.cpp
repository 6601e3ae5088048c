/*
 * Drives a BreakLayer on a 1024 by 768 scene with stepped frames and taps, and checks its layout,
 * when it starts to accept a tap and the order in which it closes. The fixture hands the layer two
 * callbacks: one reports that the panel is being filled and answers how long taps must wait, the
 * other reports the end. Both write to fixture fields that the tests read afterwards. The panel
 * callback runs only once the intro is over, so a test has to step past that before it reads those
 * fields.
 */
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "runscreens/BreakLayer.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

constexpr float W = 1024;
constexpr float H = 768;

class BreakLayerTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_misc.plist", "texture_flares.plist", "texture_finish.plist"}, W, H);
        for (const char* name :
             {"particles_break.plist", "particles_break_flames.plist", "particles_break_binary.plist"}) {
            ParticlesCache::getInstance()->preloadParticlesWithName(name);
        }
    }

    // The raw pointer is for use while the layer is known to be up. The weak reference kept beside
    // it lets a test ask about the layer after it has closed.
    BreakLayer* open(int hero, float panelSeconds) {
        BreakLayer* layer = BreakLayer::create(
            hero,
            [this, panelSeconds](BreakLayer* opened, bool unmirrored) {
                ++panels;
                panelUnmirrored = unmirrored;
                EXPECT_NE(opened->topPanelNode, nullptr);
                return panelSeconds;
            },
            [this] {
                ++done;
                // Noted at the moment of the call, because the layer has already gone by the time
                // the test can look.
                doneWhileOpen = layerOpen();
            });
        EXPECT_NE(layer, nullptr);
        layer->addAsModal(scene);
        opened = layer;
        return layer;
    }

    // A destroyed layer and one that is merely detached from its parent both count as closed.
    bool layerOpen() const { return opened.get() && opened->getParent(); }

    engine::Scene* scene = nullptr;
    engine::WeakRef<BreakLayer> opened;
    int panels = 0;
    int done = 0;
    bool panelUnmirrored = false;
    bool doneWhileOpen = false;
};

TEST_F(BreakLayerTest, TheHeroDecidesTheMirroringTheSlotsAndThePromptCorner) {
    struct Case {
        int hero;
        float flipX, flipY;
        bool topLeft;
        bool promptRight;
    };
    // Hero 4 is mirrored on both axes, hero 3 only vertically and hero 7 not at all. Only the sign
    // of each scale is compared, so the sprite may have any size.
    for (const Case& c : {Case{4, -1, -1, true, false}, Case{3, 1, -1, false, true}, Case{7, 1, 1, true, false}}) {
        BreakLayer* layer = open(c.hero, 0.0f);
        engine::Sprite* intro = layer->getIntroSprite();
        EXPECT_EQ(intro->getScaleX() > 0, c.flipX > 0) << c.hero;
        EXPECT_EQ(intro->getScaleY() > 0, c.flipY > 0) << c.hero;
        const engine::Rect top = layer->topPanelNode->getBoundingBox();
        const engine::Rect bottom = layer->bottomPanelNode->getBoundingBox();
        // On this scene each panel is 512 wide and the top one 268.8 high. They sit in opposite
        // halves, so one starts at x = 0 and the other at 512.
        EXPECT_FLOAT_EQ(top.size.width, 0.5f * W);
        EXPECT_FLOAT_EQ(top.size.height, 0.35f * H);
        EXPECT_FLOAT_EQ(top.getMaxY(), H);
        EXPECT_FLOAT_EQ(bottom.getMinY(), 0);
        EXPECT_FLOAT_EQ(top.getMinX(), c.topLeft ? 0 : 0.5f * W) << c.hero;
        EXPECT_FLOAT_EQ(bottom.getMinX(), c.topLeft ? 0.5f * W : 0) << c.hero;
        // Twenty frames are a third of a second, longer than the 0.25 s intro, so the panel
        // callback has run and the prompt exists.
        testsupport::stepFrames(20);
        EXPECT_EQ(panelUnmirrored, c.topLeft) << c.hero;
        ASSERT_NE(layer->getPrompt(), nullptr);
        EXPECT_EQ(layer->getPrompt()->getPositionX() > 0.5f * W, c.promptRight) << c.hero;
        layer->removeFromParentAndCleanup(true);
    }
}

TEST_F(BreakLayerTest, ATapCountsOnlyOnceThePanelHasPlayedAndClosesAfterTheDoneCallback) {
    std::vector<std::string> beneath;
    testsupport::addTouchProbeBeneath(scene, &beneath);
    BreakLayer* layer = open(9, 2.5f);
    EXPECT_EQ(playedSounds().back(), "sfx_break_layer_intro.ogg");
    EXPECT_TRUE(layer->didTapAndroidBackButton()) << "consumed during the intro";
    testsupport::tapAt({100, 100});
    testsupport::stepFrames(16);  // the intro's five frames of 0.05 s
    EXPECT_EQ(panels, 1);
    // Now 164 frames have passed, about 2.73 s. Taps open at 0.25 + 2.5 = 2.75 s, or 165 frames,
    // so this tap comes just too early and the two frames stepped below cross the limit.
    testsupport::stepFrames(148);
    testsupport::tapAt({100, 100});
    EXPECT_FALSE(layer->canTap()) << "2.5 s after the intro";
    EXPECT_FALSE(layer->isLeaving());
    testsupport::stepFrames(2);
    ASSERT_TRUE(layer->canTap());
    testsupport::tapAt({100, 100});
    EXPECT_TRUE(layer->isLeaving());
    EXPECT_EQ(playedSounds().back(), "sfx_break_layer_outro.ogg");
    EXPECT_EQ(layer->topPanelNode->getChildrenCount(), 0u);
    // The layer is already leaving, so this tap and the back key are swallowed. Neither may start
    // a second exit, which is why the done count must still be 1 at the end.
    testsupport::tapAt({100, 100});
    EXPECT_TRUE(GameApplication::walkBackButton(scene));
    testsupport::stepFrames(30);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(doneWhileOpen) << "the done callback runs before the layer closes";
    EXPECT_FALSE(layerOpen());
    EXPECT_EQ(panels, 1);
    EXPECT_TRUE(beneath.empty()) << "every touch was the layer's";
}

TEST_F(BreakLayerTest, AHeroWithoutArtStillCelebratesAndTheBackKeyClosesOnceReady) {
    BreakLayer* layer = BreakLayer::create(5, nullptr, nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(log.count("no break art for card 5"), 1u);
    log.clear();
    layer->addAsModal(scene);
    opened = layer;
    testsupport::stepFrames(16);
    ASSERT_TRUE(layer->canTap()) << "no panel waits nothing";
    // The key is consumed in either state, but only a layer that can be tapped starts to leave on
    // it. Leaving must also work here with no done callback to run.
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    EXPECT_TRUE(layer->isLeaving());
    testsupport::stepFrames(30);
    EXPECT_FALSE(layerOpen());
}

}  // namespace
}  // namespace morvane
