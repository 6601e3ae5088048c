/*
 * Drives a two-position switch with injected touches and reads back the knob's position and icon,
 * the callback values and the sounds. A touch that starts on the knob either stays a tap, which
 * toggles, or becomes a drag, whose side is decided when the finger lifts or the touch is
 * cancelled. A switch made by touch gives one sound and one callback, while a state set from code
 * with a null callback gives neither. Touches are in window coordinates, knob positions are
 * relative to the slider.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"
#include "ui/OptionsSlider.h"

namespace morvane {
namespace {

using engine::Vec2;

// Track "modal_hole.png" 160 x 60 at scale 2 (320 wide), knobs 150 wide, the slider at (500, 300):
// the stops lie at 500 ± (160 − 75 + 6).
constexpr float kLeftStop = -91;
// 160 - 75 + 6 = 91 lets the knob's outer edge stand 6 beyond the track. In the window its centre
// rests at x = 409 or 591.
constexpr float kRightStop = 91;
const Vec2 kOrigin(500, 300);

class OptionsSliderTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_modal.plist");
        scene = testsupport::runEmptyScene();
        // Keeps the callback's arguments in order; true means the knob went to the left, which is
        // OFF.
        slider = OptionsSlider::create("modal_sound_icon", [this](bool onLeft) { calls.push_back(onLeft); });
        ASSERT_NE(slider, nullptr);
        slider->setPosition(kOrigin);
        scene->addChild(slider);
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // Goes down at `from` (window x, on the slider's line), moves through `path` and lifts at the last point.
    void drag(float from, const std::vector<float>& path) {
        dispatcher()->injectTouchBegan(0, Vec2(from, kOrigin.y));
        for (float x : path) dispatcher()->injectTouchMoved(0, Vec2(x, kOrigin.y));
        dispatcher()->injectTouchEnded(0, Vec2(path.empty() ? from : path.back(), kOrigin.y));
    }
    float knobX() const { return slider->getKnob()->getPositionX(); }
    std::string knobFrame() const { return slider->getKnob()->getSpriteFrameName(); }

    engine::Scene* scene = nullptr;
    OptionsSlider* slider = nullptr;
    std::vector<bool> calls;
};

TEST_F(OptionsSliderTest, StartsOnTheRightShowingOnBetweenItsLabels) {
    EXPECT_FALSE(slider->isOnLeft());
    EXPECT_FLOAT_EQ(slider->getLeftStopX(), kLeftStop);
    EXPECT_FLOAT_EQ(slider->getRightStopX(), kRightStop);
    EXPECT_FLOAT_EQ(knobX(), kRightStop);
    EXPECT_EQ(knobFrame(), "modal_sound_icon_on.png");
    EXPECT_FLOAT_EQ(slider->getTrack()->getScale(), 2.0f);
    struct Side {
        GameLabel* label;
        const char* text;
        engine::Color3B fill;
        float x;
    };
    // On the right the knob spans x 16 to 166, across the OFF label at 80, and leaves ON at -80
    // clear.
    for (const Side& side : {Side{slider->getOnLabel(), "ON", {106, 252, 6}, -80},
                             Side{slider->getOffLabel(), "OFF", {230, 185, 84}, 80}}) {
        EXPECT_EQ(side.label->getString(), side.text);
        EXPECT_EQ(side.label->getConfig().fillColor, side.fill);
        EXPECT_FALSE(side.label->getConfig().stroke);
        EXPECT_FLOAT_EQ(side.label->getConfig().scale, 0.62f);
        EXPECT_EQ(side.label->getPosition(), Vec2(side.x, 0)) << side.text;
    }
}

TEST_F(OptionsSliderTest, ATapOnTheKnobTogglesWithOneSoundAndOneCall) {
    // 60 to the right of the knob's centre is still inside its half width of 75, so the tap need
    // not hit the middle.
    testsupport::tapAt(kOrigin + Vec2(kRightStop + 60, 40));
    EXPECT_EQ(calls, std::vector<bool>{true}) << "true: the switch went OFF";
    EXPECT_TRUE(slider->isOnLeft());
    EXPECT_FLOAT_EQ(knobX(), kLeftStop);
    EXPECT_EQ(knobFrame(), "modal_sound_icon_off.png");
    EXPECT_EQ(playedSounds(), std::vector<std::string>{"sfx_button_slider.ogg"});
    // A wobble of less than 5 % of the knob's width is still a tap.
    drag(kOrigin.x + kLeftStop, {kOrigin.x + kLeftStop + 3, kOrigin.x + kLeftStop});
    // The wobble of 3 stays under 5 % of 150, which is 7.5, so the switch toggles back.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(knobFrame(), "modal_sound_icon_on.png");
    EXPECT_EQ(playedSounds().size(), 2u);
}

TEST_F(OptionsSliderTest, ADragSwitchesOnReleaseOnlyWhenItEndsPastTheMiddle) {
    struct Case {
        const char* name;
        std::vector<float> path;  // window x, from the knob's centre on the right
        bool onLeftAfter;
        size_t calls;
    };
    // Window x 591. The first row ends at 501, with the knob at +1, and springs back. The second
    // goes 20 away, more than the 7.5 allowed for a tap, so coming back does not toggle. The third
    // ends at 500, with the knob at exactly 0, which already counts as left.
    const float start = kOrigin.x + kRightStop;
    const Case cases[] = {
        {"short of the middle", {start - 40, start - 90}, false, 0},
        {"out and back, no tap", {start - 20, start}, false, 0},
        {"to the middle", {start - 60, start - kRightStop}, true, 1},
    };
    for (const Case& c : cases) {
        calls.clear();
        // Puts the knob back silently, since an earlier row may have left it on the other side.
        // Sounds pile up across rows, hence the count taken next.
        slider->setOnLeft(false, nullptr);
        const size_t sounds = playedSounds().size();
        drag(start, c.path);
        EXPECT_EQ(slider->isOnLeft(), c.onLeftAfter) << c.name;
        EXPECT_FLOAT_EQ(knobX(), c.onLeftAfter ? kLeftStop : kRightStop) << c.name;
        EXPECT_EQ(calls.size(), c.calls) << c.name;
        EXPECT_EQ(playedSounds().size(), sounds + c.calls) << c.name;
    }
}

TEST_F(OptionsSliderTest, TheKnobFollowsTheFingerBetweenTheStopsAndSwitchesOnlyWhenLifted) {
    const float start = kOrigin.x + kRightStop;
    dispatcher()->injectTouchBegan(0, Vec2(start, kOrigin.y));
    dispatcher()->injectTouchMoved(0, Vec2(start + 200, kOrigin.y));
    EXPECT_FLOAT_EQ(knobX(), kRightStop) << "not past the right stop";
    dispatcher()->injectTouchMoved(0, Vec2(start - 150, kOrigin.y));
    // The knob follows the finger's place, not a sum of clamped steps: 91 - 150 = -59, whereas
    // adding the step of -350 from the right stop would end at the left one.
    EXPECT_FLOAT_EQ(knobX(), kRightStop - 150);
    dispatcher()->injectTouchMoved(0, Vec2(start - 400, kOrigin.y));
    EXPECT_FLOAT_EQ(knobX(), kLeftStop) << "not past the left stop";
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(slider->isOnLeft());
    EXPECT_EQ(knobFrame(), "modal_sound_icon_on.png");
    dispatcher()->injectTouchCancelled(0, Vec2(start - 400, kOrigin.y));
    EXPECT_EQ(calls, std::vector<bool>{true}) << "a cancelled drag ends like a release";
    // From the left the knob is dragged back by the same rule.
    drag(kOrigin.x + kLeftStop, {kOrigin.x + 10});
    // The finger moves 101 to the right, so the knob ends at +10, on the right half, and the
    // switch is ON again.
    EXPECT_EQ(calls, (std::vector<bool>{true, false}));
}

TEST_F(OptionsSliderTest, ATouchOnTheTrackBesideTheKnobReachesWhatLiesBelow) {
    std::vector<std::string> journal;
    testsupport::addTouchProbeBeneath(scene, &journal);
    // Window x 511 lies 5 outside the knob's left edge at 516, so the slider lets the touch
    // through; the second tap hits the knob and does not reach the probe.
    testsupport::tapAt(kOrigin + Vec2(kRightStop - 80, 0));
    testsupport::tapAt(kOrigin + Vec2(kRightStop, 0));
    EXPECT_EQ(journal, std::vector<std::string>{"beneath"});
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(OptionsSliderTest, AStoredStateIsShownWithoutSoundOrCall) {
    slider->setOnLeft(true, nullptr);
    EXPECT_TRUE(slider->isOnLeft());
    EXPECT_EQ(knobFrame(), "modal_sound_icon_off.png");
    EXPECT_FLOAT_EQ(knobX(), kLeftStop);
    EXPECT_TRUE(playedSounds().empty());
    EXPECT_TRUE(calls.empty());
}

TEST_F(OptionsSliderTest, PressingScalesTheKnobDownAndReleasingBack) {
    dispatcher()->injectTouchBegan(0, kOrigin + Vec2(kRightStop, 0));
    // Half a second gives the scaling time to finish, so its end value can be compared.
    testsupport::stepFrames(30);
    EXPECT_FLOAT_EQ(slider->getKnob()->getScale(), 0.85f);
    dispatcher()->injectTouchEnded(0, kOrigin + Vec2(kRightStop, 0));
    testsupport::stepFrames(30);
    EXPECT_FLOAT_EQ(slider->getKnob()->getScale(), 1.0f);
    // Creation fails when the icon's frames are not loaded. The log line this causes on purpose is
    // cleared below so that it does not outlast the test body.
    EXPECT_EQ(OptionsSlider::create("modal_missing_icon", nullptr), nullptr);
    EXPECT_EQ(log.count("modal_missing_icon_on.png"), 1u);
    log.clear();
}

}  // namespace
}  // namespace morvane
