/*
 * Checks the size, place and tail of speech bubbles. The label decides the size of the body when a
 * bubble is created; setting the position or the tail configuration then chooses a tail, moves the
 * body off it and keeps the body inside the window. Most placement tests give the body a round
 * size by hand so that the expected coordinates can be worked out. Label wrapping and the shake
 * effect are tested on bubbles as create() leaves them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Scale9Sprite.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"
#include "ui/SpeechBubble.h"

namespace morvane {
namespace {

using engine::Vec2;
using Tail = SpeechBubble::Config::Tail;

// Body frame 120 x 80, tails 40 x 30.
class SpeechBubbleTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_modal.plist"});
    }
    static GameLabel* label(const std::string& text) { return GameLabel::create(text, GameLabel::Config(0.5f)); }
    // A bubble in the scene whose body is `width` x `height`, placed at `at`.
    SpeechBubble* bubbleOfSize(const SpeechBubble::Config& config, float width, float height, const Vec2& at) {
        // The size is overwritten after creation, and the position is set last because that is the
        // step that places body and tail for the size they have by then.
        SpeechBubble* bubble = SpeechBubble::create(label("Hi"), config);
        bubble->getBody()->setContentSize(engine::Size(width, height));
        bubble->setContentSize(engine::Size(width, height));
        scene->addChild(bubble);
        bubble->setPosition(at);
        return bubble;
    }
    // World coordinates are needed because the body is shifted inside the bubble while the bubble
    // itself stays at its position.
    static Vec2 bodyCentre(SpeechBubble* bubble) { return bubble->getBody()->convertToWorldSpaceAR(Vec2::ZERO); }

    engine::Scene* scene = nullptr;
};

TEST_F(SpeechBubbleTest, BubblesArePlacedForTheirTargetAndSideAndKeptInsideTheWindow) {
    struct Case {
        const char* name;
        Vec2 at;
        Tail tail;
        bool keepOff;
        Vec2 body;  // world centre
        const char* tailFrame;
        Vec2 tailAt;  // in the body
        float skew;
    };
    // 1024 x 768 window, body 300 x 100: the body moves 50 + 30 off its tail; the margin is 20.48.
    const Case cases[] = {
        {"under, lower half",
         {512, 200},
         {true, 1, 2},
         true,
         {512, 280},
         "speech_bubble_bottom_tail.png",
         {150, 2.7f},
         0},
        {"under, upper half",
         {512, 600},
         {true, 1, 2},
         true,
         {512, 520},
         "speech_bubble_top_tail.png",
         {150, 90.4f},
         0},
        {"left edge",
         {10, 200},
         {true, 1, 1},
         true,
         {170.48f, 280},
         "speech_bubble_bottom_tail.png",
         {-10.48f, 2.7f},
         0},
        {"right edge, right tail on top",
         {1000, 600},
         {true, 2, 0},
         true,
         {853.52f, 520},
         "speech_bubble_top_tail.png",
         {240, 90.4f},
         -30},
        {"left tail, body on the point",
         {300, 300},
         {true, 0, 1},
         false,
         {300, 300},
         "speech_bubble_bottom_tail.png",
         {60, 2.7f},
         30},
        {"other modes: top tail in the middle",
         {512, 200},
         {true, 5, 7},
         true,
         {512, 120},
         "speech_bubble_top_tail.png",
         {150, 90.4f},
         0},
    };
    for (const Case& c : cases) {
        SpeechBubble::Config config(400);
        config.tail = c.tail;
        config.keepBodyOffTail = c.keepOff;
        SpeechBubble* bubble = bubbleOfSize(config, 300, 100, c.at);
        EXPECT_NEAR(bodyCentre(bubble).x, c.body.x, 1e-3) << c.name;
        EXPECT_NEAR(bodyCentre(bubble).y, c.body.y, 1e-3) << c.name;
        engine::Sprite* tail = bubble->getTail();
        ASSERT_NE(tail, nullptr) << c.name;
        EXPECT_EQ(tail->getParent(), bubble->getBody());
        EXPECT_EQ(tail->getSpriteFrameName(), c.tailFrame) << c.name;
        EXPECT_NEAR(tail->getPositionX(), c.tailAt.x, 1e-3) << c.name;
        EXPECT_NEAR(tail->getPositionY(), c.tailAt.y, 1e-3) << c.name;
        EXPECT_FLOAT_EQ(tail->getSkewX(), c.skew) << c.name;
        bubble->removeFromParent();
    }
}

TEST_F(SpeechBubbleTest, APushedBodyLeavesAnUnderTailAtTheBubblesPosition) {
    // The margin follows the window width, 2 % of it: 20 here. The centre thus stops at 20 + 150 =
    // 170, which is 160 from the bubble's 10.
    testsupport::useWindowSize(1000, 768);
    SpeechBubble::Config config(400);
    config.tail = {true, 1, 1};
    SpeechBubble* bubble = bubbleOfSize(config, 300, 100, {10, 200});
    EXPECT_NEAR(bodyCentre(bubble).x, 10 + 160, 1e-3) << "moved right by 160";
    EXPECT_NEAR(bubble->getTail()->convertToWorldSpaceAR(Vec2::ZERO).x, 10, 1e-3);
    // Moving again places a new tail and puts the body back first.
    bubble->setPosition(500, 200);
    EXPECT_NEAR(bodyCentre(bubble).x, 500, 1e-3);
    // A second tail left over from the first placement would make this 3.
    EXPECT_EQ(bubble->getBody()->getChildrenCount(), 2u) << "the label and one tail";
}

TEST_F(SpeechBubbleTest, TheTailFollowsTheWindowHalfAndCanBeHiddenOrChanged) {
    SpeechBubble::Config config(400);
    // The middle of the 768 high window is 384. One point below it counts as the lower half, and
    // 384 itself already as the upper one.
    SpeechBubble* bubble = bubbleOfSize(config, 300, 100, {512, 383});
    EXPECT_EQ(bubble->getTail()->getSpriteFrameName(), "speech_bubble_bottom_tail.png");
    bubble->setPosition(512, 384);
    EXPECT_EQ(bubble->getTail()->getSpriteFrameName(), "speech_bubble_top_tail.png");
    bubble->setTailConfig({false, 1, 2});
    EXPECT_EQ(bubble->getTail(), nullptr);
    EXPECT_EQ(bubble->getBody()->getChildrenCount(), 1u);
    EXPECT_EQ(bodyCentre(bubble), Vec2(512, 384)) << "no tail, nothing to keep off";
    bubble->setTailConfig({true, 0, 1});
    EXPECT_EQ(bubble->getTail()->getSpriteFrameName(), "speech_bubble_bottom_tail.png");
    EXPECT_FLOAT_EQ(bubble->getTail()->getSkewX(), 30);
}

TEST_F(SpeechBubbleTest, ANarrowLabelKeepsItsLinesAndAShortTextGetsTheWholeFrame) {
    GameLabel* text = label("Hi");
    // Read before create(), which may change the label it is given.
    const float lineHeight = text->getFillLabel()->getLineHeight();
    SpeechBubble* bubble = SpeechBubble::create(text, SpeechBubble::Config(400));
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(text->getWidthSet().has_value());
    EXPECT_FLOAT_EQ(text->getFillLabel()->getLineHeight(), lineHeight);
    const engine::Size body = bubble->getBody()->getContentSize();
    EXPECT_GE(body.width, 120);
    EXPECT_GE(body.height, 80);
    // The body is the label plus 60 in width, but not smaller than its frame of 120 x 80, so a
    // short text gets the frame's own size.
    EXPECT_FLOAT_EQ(body.width, std::max(120.0f, text->getContentSize().width + 60));
    EXPECT_EQ(bubble->getContentSize(), body);
    EXPECT_EQ(bubble->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(text->getParent(), bubble->getBody());
    EXPECT_EQ(text->getPosition(), Vec2(body.width / 2, body.height / 2)) << "no raise";
    EXPECT_EQ(SpeechBubble::create(nullptr, SpeechBubble::Config(400)), nullptr);
}

TEST_F(SpeechBubbleTest, AWideLabelIsWrappedWithTighterLinesAndRaised) {
    GameLabel* text = label("A rather long explanation that cannot fit on one short line");
    // The height on one line is kept, since the raise depends on how much the label grows when it
    // is wrapped.
    const float oldHeight = text->getContentSize().height;
    const float lineHeight = text->getFillLabel()->getLineHeight();
    // Without this the label would fit and the wrapping would not be tested at all.
    ASSERT_GT(text->getContentSize().width, 150);
    SpeechBubble* bubble = SpeechBubble::create(text, SpeechBubble::Config(150));
    ASSERT_TRUE(text->getWidthSet().has_value());
    EXPECT_FLOAT_EQ(*text->getWidthSet(), 150);
    EXPECT_LE(text->getContentSize().width, 150);
    EXPECT_FLOAT_EQ(text->getFillLabel()->getLineHeight(), lineHeight * 0.7f);
    // The raise is an eighth of the growth: a label that became 40 higher would sit 5 above the
    // middle of the body.
    const float raise = (text->getContentSize().height - oldHeight) * 0.125f;
    EXPECT_GT(raise, 0);
    const engine::Size body = bubble->getBody()->getContentSize();
    EXPECT_FLOAT_EQ(body.height, std::max(80.0f, text->getContentSize().height + 40));
    EXPECT_FLOAT_EQ(text->getPositionY(), body.height / 2 + raise);
}

TEST_F(SpeechBubbleTest, TheShakeEffectShakesTheBodyForOneSecond) {
    SpeechBubble::Config config(400);
    config.effects = {3, SpeechBubble::Config::SHAKE};
    // Without a tail the body rests exactly at the bubble's position, so any distance from it
    // comes from the shake.
    config.tail.shown = false;
    SpeechBubble* bubble = SpeechBubble::create(label("Hey"), config);
    scene->addChild(bubble);
    bubble->setPosition(400, 400);
    EXPECT_EQ(bubble->getBody()->getNumberOfRunningActions(), 1u) << "only effect 0 does something";
    testsupport::stepFrames(30);
    EXPECT_NE(bodyCentre(bubble), Vec2(400, 400));
    // This makes 61 frames, one more than the second the shake lasts, after which the body has to
    // be back where it was.
    testsupport::stepFrames(31);
    EXPECT_EQ(bubble->getBody()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(bodyCentre(bubble), Vec2(400, 400));
}

}  // namespace
}  // namespace morvane
