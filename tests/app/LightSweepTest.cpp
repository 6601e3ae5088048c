/*
 * Checks the band of light that sweeps over a sprite: a clipping node shaped by a copy of the
 * sprite, with a light image moving inside it. Sweeps can start at once, after a delay or again
 * and again, and each one removes itself when it ends. The other tests cover cancelling, pausing,
 * fading and refused input. Frames are stepped by hand at 60 a second, so positions and start
 * times can be worked out beforehand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/Utilities.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::ClippingNode;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using testsupport::stepFrames;
using Type = Utilities::ReflexType;

constexpr float kWidth = 40, kHeight = 20;  // the swept sprite
constexpr float kSweepSize = 10;            // the square sweep image

// Makes a frame that covers the whole of its own texture and registers it by name, so the sprites
// need no image file and have exactly known sizes.
void addFrame(const std::string& name, float width, float height) {
    engine::Texture2D* texture = engine::Texture2D::create(name, int(width), int(height));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, width, height)), name);
}

class LightSweepTest : public ::testing::Test {
protected:
    // The frames are registered first, because the sprite looks its frame up by name as it is
    // created.
    void SetUp() override {
        addFrame("button.png", kWidth, kHeight);
        addFrame("modal_reflex.png", kSweepSize, kSweepSize);
        scene = testsupport::runEmptyScene();
        sprite = addSprite(scene, Vec2(100, 50));
    }

    Sprite* addSprite(Node* parent, const Vec2& at) {
        Sprite* made = Sprite::createWithSpriteFrameName("button.png");
        made->setPosition(at);
        parent->addChild(made);
        return made;
    }

    // The fixed arguments come back in the checks: 200 is the peak opacity, 7 the clip's z-order
    // and 0.05 its alpha threshold.
    void sweep(Type type, float duration = 1.0f, float scale = 1.0f) {
        Utilities::reflex(sprite, scene, "modal_reflex.png", type, 200, 7, duration, 0.05f, scale);
    }

    std::vector<ClippingNode*> sweepsIn(Node* parent) const {
        std::vector<ClippingNode*> found;
        for (Node* child : parent->getChildren()) {
            auto* clip = dynamic_cast<ClippingNode*>(child);
            // Both the type and the name must match, and only direct children are searched, so
            // other nodes in the scene are not counted.
            if (clip && clip->getName() == Utilities::REFLEX_NAME) found.push_back(clip);
        }
        return found;
    }

    Node* sweepSprite(ClippingNode* clip) const { return clip->getChildren().at(0); }

    engine::Scene* scene = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(LightSweepTest, ClipIsShapedLikeTheSpriteAndCoversIt) {
    // The sprite hangs in a moved holder while the clip goes straight into the scene, so its
    // position has to be converted: (100, 50) in a holder at (30, 12) is (130, 62) in the scene.
    // Copying the position unchanged would put the stencil beside the sprite.
    Node* holder = Node::create();
    holder->setPosition(Vec2(30, 12));
    scene->addChild(holder);
    Sprite* held = addSprite(holder, Vec2(100, 50));
    held->setScaleX(1.5f);
    held->setRotation(10);
    Utilities::reflex(held, scene, "modal_reflex.png", Type::DIAGONAL, 200, 7, 1.0f, 0.05f, 1.0f);

    std::vector<ClippingNode*> clips = sweepsIn(scene);
    ASSERT_EQ(clips.size(), 1u);
    ClippingNode* clip = clips[0];
    auto* stencil = dynamic_cast<Sprite*>(clip->getStencil());
    ASSERT_NE(stencil, nullptr);
    // The stencil's user data points back at the swept sprite; this is how the tests tell whose
    // sweep a clip is.
    EXPECT_EQ(stencil->getUserData(), held);
    EXPECT_EQ(stencil->getSpriteFrame(), held->getSpriteFrame());
    EXPECT_FLOAT_EQ(stencil->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(stencil->getRotation(), 10.0f);
    EXPECT_EQ(clip->getLocalZOrder(), 7);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.05f);
    Vec2 stencilOnScreen = clip->convertToWorldSpace(stencil->getPosition());
    Vec2 spriteOnScreen = holder->convertToWorldSpace(held->getPosition());
    EXPECT_NEAR(stencilOnScreen.x, spriteOnScreen.x, 1e-3);
    EXPECT_NEAR(stencilOnScreen.y, spriteOnScreen.y, 1e-3);
}

TEST_F(LightSweepTest, SweepsCrossTheSpriteAndRemoveThemselves) {
    // The image is stretched to the sprite's width: 40 / 10 is 4. The height scale is then 12
    // throughout, while the width scale grows from 0 to 8 for the diagonal or 24 for the
    // horizontal sweep and shrinks to 0 again.
    const float g = kWidth / kSweepSize;
    struct Case {
        Type type;
        Vec2 start, middle, end;  // relative to the sprite's position
        float peakScaleX, rotation;
    };
    // With the sprite at (100, 50), the diagonal light runs from (76, 62) to (124, 38) and the
    // horizontal one from (52, 50) to (148, 50). The last row shows that type 5 moves just as
    // HORIZONTAL does.
    const Case cases[] = {
        {Type::DIAGONAL, Vec2(-0.6f * kWidth, 0.6f * kHeight), Vec2(0, 0), Vec2(0.6f * kWidth, -0.6f * kHeight), 2 * g,
         30},
        {Type::HORIZONTAL, Vec2(-1.2f * kWidth, 0), Vec2(0, 0), Vec2(1.2f * kWidth, 0), 2 * 3 * g, 0},
        {Type(5), Vec2(-1.2f * kWidth, 0), Vec2(0, 0), Vec2(1.2f * kWidth, 0), 2 * 3 * g, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        sweep(c.type);
        ASSERT_EQ(sweepsIn(scene).size(), 1u);
        // The reference keeps the light alive after its clip has left the scene, so its final
        // values can still be read.
        engine::RefPtr<Node> light(sweepSprite(sweepsIn(scene)[0]));
        const Vec2 at = sprite->getPosition();
        EXPECT_EQ(light->getOpacity(), 0);
        EXPECT_FLOAT_EQ(light->getScaleX(), 0.0f);
        EXPECT_FLOAT_EQ(light->getScaleY(), 3.0f * g);
        EXPECT_FLOAT_EQ(light->getRotation(), c.rotation);
        EXPECT_NEAR(light->getPosition().x, at.x + c.start.x, 1e-3);
        EXPECT_NEAR(light->getPosition().y, at.y + c.start.y, 1e-3);

        // Thirty frames are half of the one-second sweep, where the light is over the sprite's
        // position at its widest and brightest.
        stepFrames(30);
        EXPECT_NEAR(light->getPosition().x, at.x + c.middle.x, 1e-2);
        EXPECT_NEAR(light->getPosition().y, at.y + c.middle.y, 1e-2);
        EXPECT_NEAR(light->getScaleX(), c.peakScaleX, 1e-3);
        EXPECT_NEAR(light->getOpacity(), 200, 1);

        // One frame more than the other half, so that the removal after the last step has run as
        // well.
        stepFrames(31);
        EXPECT_NEAR(light->getPosition().x, at.x + c.end.x, 1e-2);
        EXPECT_NEAR(light->getPosition().y, at.y + c.end.y, 1e-2);
        EXPECT_FLOAT_EQ(light->getScaleX(), 0.0f);
        EXPECT_FLOAT_EQ(light->getScaleY(), 3.0f * g);
        EXPECT_EQ(light->getOpacity(), 0);
        EXPECT_TRUE(sweepsIn(scene).empty());
        EXPECT_EQ(light->getParent(), nullptr);
    }
}

TEST_F(LightSweepTest, ClipTakesTheGivenScale) {
    sweep(Type::DIAGONAL, 1.0f, 0.5f);
    EXPECT_FLOAT_EQ(sweepsIn(scene).at(0)->getScale(), 0.5f);
}

TEST_F(LightSweepTest, CancelStopsPendingSweepsAndRemovesRunningOnesOfThatSpriteOnly) {
    Sprite* other = addSprite(scene, Vec2(300, 50));
    sweep(Type::DIAGONAL);
    sweep(Type::HORIZONTAL);
    Utilities::reflex(other, scene, "modal_reflex.png", Type::DIAGONAL, 200, 7, 1.0f, 0.05f, 1.0f);
    // The delayed and the periodic sweep are still waiting, so only the three started directly are
    // counted below.
    Utilities::singleReflex(sprite, scene, "modal_reflex.png", Type::DIAGONAL, 200, 7, 0.2f, 1.0f, 0.05f, 1.0f);
    Utilities::periodicReflex(sprite, scene, "modal_reflex.png", Type::DIAGONAL, 200, 7, 0.2f, 0.4f, 1.0f, 0.05f, 1.0f);
    ASSERT_EQ(sweepsIn(scene).size(), 3u);

    Utilities::cancelReflex(sprite, scene);
    std::vector<ClippingNode*> left = sweepsIn(scene);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->getStencil()->getUserData(), other);
    EXPECT_EQ(sprite->getActionByTag(Utilities::SINGLE_REFLEX_TAG), nullptr);
    EXPECT_EQ(sprite->getActionByTag(Utilities::PERIODIC_REFLEX_TAG), nullptr);
    // Forty frames are about 0.67 s, longer than the waits of 0.2 to 0.4 s, so a timer that
    // survived the cancel would have started a sweep by now. The other sprite's sweep lasts a
    // second and is still running.
    stepFrames(40);
    for (ClippingNode* clip : sweepsIn(scene)) EXPECT_EQ(clip->getStencil()->getUserData(), other);
}

TEST_F(LightSweepTest, SingleSweepWaitsForItsDelay) {
    Utilities::singleReflex(sprite, scene, "modal_reflex.png", Type::DIAGONAL, 200, 7, 0.5f, 1.0f, 0.05f, 1.0f);
    EXPECT_NE(sprite->getActionByTag(Utilities::SINGLE_REFLEX_TAG), nullptr);
    // The delay of 0.5 s is 30 frames; looking at 28 and again at 32 leaves two frames of rounding
    // on either side.
    stepFrames(28);
    EXPECT_TRUE(sweepsIn(scene).empty());
    stepFrames(4);
    EXPECT_EQ(sweepsIn(scene).size(), 1u);
    EXPECT_EQ(sprite->getActionByTag(Utilities::SINGLE_REFLEX_TAG), nullptr);
}

TEST_F(LightSweepTest, PeriodicSweepRearmsAfterEachDrawnWait) {
    // Seeding twice with the same number lets the test draw the wait first and the sweep draw the
    // same one afterwards. Nothing else may draw in between, or the two would differ.
    engine::random::seed(11);
    const float wait = 1.0f + engine::random::random01() * 2.0f;
    engine::random::seed(11);
    Utilities::periodicReflex(sprite, scene, "modal_reflex.png", Type::HORIZONTAL, 200, 7, 1.0f, 3.0f, 0.5f, 0.05f,
                              1.0f);
    const int framesToFirst = int(wait * 60.0f);
    // The sweep must be missing two frames before the predicted one and present two frames after
    // it.
    stepFrames(framesToFirst - 2);
    EXPECT_TRUE(sweepsIn(scene).empty());
    stepFrames(4);
    EXPECT_EQ(sweepsIn(scene).size(), 1u);
    // Unlike the single sweep, the periodic one keeps its tagged action after it has fired, since
    // the next wait is already running.
    EXPECT_NE(sprite->getActionByTag(Utilities::PERIODIC_REFLEX_TAG), nullptr);

    // Each wait is at least a second and a sweep lasts half a second: sweeps keep coming, one at a time.
    int sweepsSeen = 1;
    bool wasSweeping = true;
    for (int frame = 0; frame < 60 * 12; ++frame) {
        stepFrames(1);
        size_t running = sweepsIn(scene).size();
        EXPECT_LE(running, 1u);
        // Counts only the change from no sweep to one, so a sweep that lasts many frames adds one.
        // The first is already running and is counted beforehand.
        if (running == 1 && !wasSweeping) ++sweepsSeen;
        wasSweeping = running == 1;
    }
    EXPECT_GE(sweepsSeen, 4);  // 12 s of waits of at most 3 s
    // Waits of at least a second allow 12 more sweeps in 12 s, 13 with the first.
    EXPECT_LE(sweepsSeen, 13);
}

TEST_F(LightSweepTest, PeriodicSweepWithEqualDelaysComesOncePerDelay) {
    Utilities::periodicReflex(sprite, scene, "modal_reflex.png", Type::DIAGONAL, 200, 7, 1.0f, 1.0f, 0.5f, 0.05f, 1.0f);
    std::vector<int> starts;
    ClippingNode* last = nullptr;
    // 270 frames hold the starts near 60, 120, 180 and 240; the fifth would come near 300.
    for (int frame = 1; frame <= 60 * 4 + 30; ++frame) {
        stepFrames(1);
        std::vector<ClippingNode*> clips = sweepsIn(scene);
        ASSERT_LE(clips.size(), 1u);
        // A new sweep is told from a running one by its node, so a start is noticed even without
        // an empty frame before it.
        if (!clips.empty() && clips[0] != last) starts.push_back(frame);
        last = clips.empty() ? nullptr : clips[0];
    }
    ASSERT_EQ(starts.size(), 4u);
    EXPECT_NEAR(starts[0], 60, 1);
    for (size_t i = 1; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - starts[i - 1], 60, 1) << i;
}

TEST_F(LightSweepTest, PausingTheTreePausesStencilsOutsideExceptions) {
    sweep(Type::HORIZONTAL, 2.0f);
    sweep(Type::DIAGONAL, 2.0f);
    std::vector<ClippingNode*> clips = sweepsIn(scene);
    ASSERT_EQ(clips.size(), 2u);
    ClippingNode* paused = clips[0];
    ClippingNode* excepted = clips[1];
    std::vector<Vec2> stencilsAt;
    for (ClippingNode* clip : clips) {
        // The stencil is not one of the clip's children, so a walk over children alone would miss
        // it. Its own movement of 60 points a second shows whether it was paused.
        clip->getStencil()->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
        stencilsAt.push_back(clip->getStencil()->getPosition());
    }
    const Vec2 lightAt = sweepSprite(paused)->getPosition();

    Utilities::pauseTreeWithExceptions(scene, {excepted});
    stepFrames(30);
    EXPECT_EQ(paused->getStencil()->getPosition(), stencilsAt[0]);
    EXPECT_EQ(sweepSprite(paused)->getPosition(), lightAt);
    // Thirty frames at 60 points a second are 30 points, for the excepted clip only.
    EXPECT_NEAR(excepted->getStencil()->getPosition().x, stencilsAt[1].x + 30, 1e-2);

    Utilities::resumeTree(scene);
    stepFrames(30);
    // The paused stencil moves its first 30 points only now, so the movement goes on from where it
    // stopped and does not skip the time spent paused.
    EXPECT_NEAR(paused->getStencil()->getPosition().x, stencilsAt[0].x + 30, 1e-2);
    EXPECT_NE(sweepSprite(paused)->getPosition(), lightAt);
}

TEST_F(LightSweepTest, FadeAllLeavesStencilsAlone) {
    sweep(Type::DIAGONAL);
    // Fetched before the fade so that its opacity can be compared: the sprite goes to 40 while the
    // stencil stays at 255.
    Node* stencil = sweepsIn(scene).at(0)->getStencil();
    Utilities::fadeAll(scene, 40);
    EXPECT_EQ(stencil->getOpacity(), 255);
    EXPECT_EQ(sprite->getOpacity(), 40);
}

TEST_F(LightSweepTest, NothingToSweepIsRefusedWithOneLogLine) {
    Sprite* plain = Sprite::create();
    // The size is set so that the missing sprite frame is the only thing that separates this
    // sprite from one that can be swept.
    plain->setContentSize(engine::Size(kWidth, kHeight));
    scene->addChild(plain);
    struct Case {
        Sprite* swept;
        std::string sweepFrame;
    };
    for (const Case& c : {Case{plain, "modal_reflex.png"}, Case{sprite, "no_such_reflex.png"}}) {
        SCOPED_TRACE(c.sweepFrame);
        testsupport::LogCapture log;
        // Counted anew in each round; an unchanged number afterwards shows that the refusal left
        // no empty clip in the scene.
        const size_t children = scene->getChildrenCount();
        Utilities::reflex(c.swept, scene, c.sweepFrame, Type::DIAGONAL, 200, 7, 1.0f, 0.05f, 1.0f);
        EXPECT_EQ(scene->getChildrenCount(), children);
        EXPECT_EQ(log.lines().size(), 1u);
        stepFrames(2);
    }
}

}  // namespace
}  // namespace morvane
