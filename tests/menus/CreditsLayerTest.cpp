/*
 * Checks the credits roll: its bundled entries, how its lines are laid out, how long it runs, and
 * the ways it can end. Each test opens a layer as a modal on a fresh UI scene, steps frames or
 * injects touches, then reads the layer's state and the record of currency bar calls. That record
 * is the main evidence for a single ending: one hide on opening and one show on dismissal,
 * whichever of the roll's end, a tap or the back key comes first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "menus/CreditsLayer.h"
#include "meta/BottomBar.h"
#include "tests/support/BundledGame.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"

namespace morvane {
namespace {

using Entry = CreditsLayer::Entry;

// The centre of the 1024 by 768 screen on which the layout figures below are based.
const engine::Vec2 kMiddle(512, 384);

// A roll that notes every change of the currency bar's visibility.
class NotingCreditsLayer : public CreditsLayer {
public:
    static NotingCreditsLayer* createWith(const std::vector<Entry>& entries) {
        return engine::createAutoreleasedWith<NotingCreditsLayer>(
            [&](NotingCreditsLayer* layer) { return layer->initWithEntries(entries); });
    }
    // One entry for each call, even a repeated one, so a second dismissal would show up as an
    // extra true.
    std::vector<bool> barShown;

protected:
    // The base is not called, so the real bar stays untouched; the test of the real bar uses a
    // plain CreditsLayer instead.
    void setCurrencyBarVisible(bool visible) override { barShown.push_back(visible); }
};

class CreditsLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::useBundledGame();
        scene = testsupport::runUiScene({"texture_modal.plist"});
    }
    // Applies to each test of the fixture: a missing image or frame logged at any point fails it,
    // unless the test clears the log first.
    void TearDown() override { EXPECT_EQ(log.count("not found"), 0u); }

    NotingCreditsLayer* open(const std::vector<Entry>& entries = CreditsLayer::entries()) {
        NotingCreditsLayer* layer = NotingCreditsLayer::createWith(entries);
        if (layer) layer->addAsModal(scene);
        return layer;
    }
    // Compares pointers without following them, so it can still be asked after the layer has been
    // released.
    bool isShown(engine::Node* layer) const {
        for (engine::Node* child : scene->getChildren()) {
            if (child == layer) return true;
        }
        return false;
    }
    // Steps frames until the layer has left the scene, at most `limit`; the frames it took.
    int framesUntilGone(engine::Node* layer, int limit) {
        // Reaching the limit returns the limit itself, so callers check that the result is below
        // it.
        int frames = 0;
        while (frames < limit && isShown(layer)) {
            testsupport::stepFrames(1);
            ++frames;
        }
        return frames;
    }
    static engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    // Edges in the layer from the line's position and anchor (a label's box keeps its text's origin).
    static float top(engine::Node* line) {
        // With y at 100, an anchor of 0.5 and a height of 40, the top edge is 120 and the bottom
        // edge 80.
        return line->getPositionY() + (1 - line->getAnchorPoint().y) * line->getBoundingBox().size.height;
    }
    static float bottom(engine::Node* line) {
        return line->getPositionY() - line->getAnchorPoint().y * line->getBoundingBox().size.height;
    }

    // Being a member, the capture begins before SetUp and still holds its messages in TearDown.
    testsupport::LogCapture log;
    engine::Scene* scene = nullptr;
};

TEST_F(CreditsLayerTest, TheRollHasTheLogoThenFourHeadingsAndTwentyFiveNames) {
    const std::vector<Entry>& roll = CreditsLayer::entries();
    ASSERT_EQ(roll.size(), 30u);
    EXPECT_EQ(roll[0].type, Entry::SPRITE);
    EXPECT_EQ(roll[0].text, "modal_logo.png");
    struct Group {
        size_t heading;
        const char* text;
        float gap;
        size_t names;
    };
    // Each heading's names follow it directly: 2 plus 4 names ends at 6, 7 plus 11 at 18, and 19
    // plus 10 at 29, the last index. With the logo and the "developed by" line, that accounts for
    // the 30 entries.
    const Group groups[] = {{2, "Morvane", 0.0f, 4}, {7, "Quillet", 1.2f, 11}, {19, "SPECIAL THANKS", 1.2f, 10}};
    EXPECT_EQ(roll[1].text, "developed by");
    EXPECT_FLOAT_EQ(roll[1].gap, 0.2f);
    for (const Group& group : groups) {
        SCOPED_TRACE(group.text);
        const Entry& heading = roll[group.heading];
        EXPECT_EQ(heading.text, group.text);
        EXPECT_FLOAT_EQ(heading.gap, group.gap);
        EXPECT_FLOAT_EQ(heading.size, 0.28f);
        EXPECT_EQ(heading.opacity, 120);
        for (size_t i = 1; i <= group.names; ++i) {
            const Entry& name = roll[group.heading + i];
            EXPECT_EQ(name.type, Entry::TEXT);
            EXPECT_FLOAT_EQ(name.size, 0.35f);
            EXPECT_FLOAT_EQ(name.gap, 0.0f);
            EXPECT_EQ(name.opacity, 255);
        }
    }
}

TEST_F(CreditsLayerTest, LinesStartBelowTheScreenEachHangingUnderTheOneAbove) {
    NotingCreditsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    const std::vector<engine::Node*>& lines = layer->getLines();
    const std::vector<Entry>& roll = CreditsLayer::entries();
    ASSERT_EQ(lines.size(), roll.size());
    // The first line's top edge sits exactly on the bottom of the screen, so nothing shows before
    // the roll moves.
    EXPECT_NEAR(top(lines[0]), 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(lines[0]->getPositionX(), 512.0f);
    for (size_t i = 1; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const float above = lines[i - 1]->getBoundingBox().size.height;
        EXPECT_NEAR(top(lines[i]), bottom(lines[i - 1]) - roll[i].gap * above, 1e-3f);
        EXPECT_FLOAT_EQ(lines[i]->getPositionX(), lines[i - 1]->getPositionX());
        EXPECT_EQ(lines[i]->getOpacity(), roll[i].opacity);
    }
    EXPECT_EQ(layer->barShown, std::vector<bool>{false});
}

TEST_F(CreditsLayerTest, TheRollEndsWhenTheLastLineHasLeftTheTop) {
    NotingCreditsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    // The layer leaves the scene during the test; this reference keeps it alive so that its record
    // can still be read.
    engine::RefPtr<NotingCreditsLayer> keep(layer);
    const std::vector<engine::Node*>& lines = layer->getLines();
    // The roll must climb its own full height plus the height of the screen before its last line
    // is out at the top.
    const float distance = top(lines.front()) - bottom(lines.back()) + 768.0f;
    EXPECT_NEAR(layer->getDistance(), distance, 1e-2f);
    EXPECT_NEAR(layer->getDuration(), distance * 0.2f / lines.back()->getContentSize().height, 1e-3f);

    // At 60 frames a second, one frame short of the rounded-down duration is still before the end,
    // and two more frames pass it. The test thus pins the end to within a couple of frames.
    const int rollFrames = static_cast<int>(std::floor(layer->getDuration() * 60));
    testsupport::stepFrames(rollFrames - 1);
    EXPECT_TRUE(isShown(layer));
    EXPECT_FALSE(layer->isDismissingRoll());
    EXPECT_GT(top(lines.back()), 0.0f);
    testsupport::stepFrames(2);
    EXPECT_TRUE(layer->isDismissingRoll());
    // The last line has cleared the top when the dismissal starts, and the layer itself goes some
    // frames later.
    EXPECT_GE(bottom(lines.back()), 768.0f - 1e-2f);
    EXPECT_LT(framesUntilGone(layer, 120), 120);
    EXPECT_EQ(layer->barShown, (std::vector<bool>{false, true}));
}

TEST_F(CreditsLayerTest, MoreLinesRollLongerAtTheSameSpeed) {
    NotingCreditsLayer* shorter = open();
    std::vector<Entry> longer = CreditsLayer::entries();
    // Inserted before the last entry, because the last line's height sets the pace; a new last
    // line could change the speed as well as the length.
    longer.insert(longer.end() - 1, {"One more name", Entry::TEXT, 0.35f, 0.0f, 255});
    NotingCreditsLayer* longerLayer = open(longer);
    ASSERT_NE(shorter, nullptr);
    ASSERT_NE(longerLayer, nullptr);
    EXPECT_GT(longerLayer->getDuration(), shorter->getDuration());
    EXPECT_NEAR(longerLayer->getDistance() / longerLayer->getDuration(),
                shorter->getDistance() / shorter->getDuration(), 1e-2f);
}

TEST_F(CreditsLayerTest, ATapEndsTheRollOnceWhateverFollows) {
    NotingCreditsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<NotingCreditsLayer> keep(layer);
    testsupport::stepFrames(30);
    // Touching down only starts a tap; lifting the finger is what dismisses the roll.
    dispatcher()->injectTouchBegan(0, kMiddle);
    EXPECT_TRUE(layer->isTapInProgress());
    EXPECT_FALSE(layer->isDismissingRoll());
    dispatcher()->injectTouchEnded(0, kMiddle);
    EXPECT_TRUE(layer->isDismissingRoll());
    // The roll's own end, the back key and further taps change nothing.
    layer->customDismiss();
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    testsupport::tapAt(kMiddle);
    // Steps past the roll's full length, so that its scheduled end would have come and shown the
    // bar a second time if it still counted.
    testsupport::stepFrames(static_cast<int>(layer->getDuration() * 60) + 60);
    EXPECT_FALSE(isShown(layer));
    EXPECT_EQ(layer->barShown, (std::vector<bool>{false, true}));
}

TEST_F(CreditsLayerTest, TheMenusCurrencyBarIsHiddenWhileTheRollPlays) {
    BottomBar* bar = BottomBar::getInstance();
    ASSERT_NE(bar, nullptr);
    // The bar is a shared instance. It gets a node here so that there is something to hide, and is
    // emptied at the end so that later tests do not inherit it.
    bar->pushNode(scene, 5);
    CreditsLayer* layer = CreditsLayer::create();
    ASSERT_NE(layer, nullptr);
    layer->addAsModal(scene);
    testsupport::stepFrames(30);
    EXPECT_FALSE(bar->isVisible());
    testsupport::tapAt(kMiddle);
    // The bar is back as soon as the tap ends, with no frame stepped in between.
    EXPECT_TRUE(bar->isVisible());
    bar->popAllNodes();
}

TEST_F(CreditsLayerTest, TheBackKeyWhileATouchIsHeldIsTakenButEndsNothing) {
    NotingCreditsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    dispatcher()->injectTouchBegan(0, kMiddle);
    // The key is reported as handled even though it does nothing, and the held touch still ends
    // the roll when it is lifted.
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    EXPECT_FALSE(layer->isDismissingRoll());
    dispatcher()->injectTouchEnded(0, kMiddle);
    EXPECT_TRUE(layer->isDismissingRoll());
}

TEST_F(CreditsLayerTest, TheBackKeyEndsTheRollWhenNoTouchIsHeld) {
    NotingCreditsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->didTapAndroidBackButton());
    EXPECT_TRUE(layer->isDismissingRoll());
    EXPECT_EQ(layer->barShown, (std::vector<bool>{false, true}));
}

TEST_F(CreditsLayerTest, ACancelledTouchGivesTapsBackAndTheNextTapEndsTheRoll) {
    NotingCreditsLayer* layer = open();
    ASSERT_NE(layer, nullptr);
    dispatcher()->injectTouchBegan(0, kMiddle);
    // A cancelled touch must clear the tap in progress without counting as a tap; otherwise the
    // roll would either end here or ignore the next one.
    dispatcher()->injectTouchCancelled(0, kMiddle);
    EXPECT_TRUE(layer->isTapEnabled());
    EXPECT_FALSE(layer->isTapInProgress());
    EXPECT_FALSE(layer->isDismissingRoll());
    testsupport::tapAt(kMiddle);
    EXPECT_TRUE(layer->isDismissingRoll());
    EXPECT_EQ(layer->barShown, (std::vector<bool>{false, true}));
}

TEST_F(CreditsLayerTest, TouchesDoNotReachWhatLiesBeneath) {
    std::vector<std::string> beneath;
    testsupport::addTouchProbeBeneath(scene, &beneath);
    ASSERT_NE(open(), nullptr);
    // The tap lands at a point the layer covers, and the probe beneath would have noted it had it
    // passed through.
    testsupport::tapAt(kMiddle);
    EXPECT_TRUE(beneath.empty());
}

TEST_F(CreditsLayerTest, AnEmptyLastLineRollsAtThePaceOfTheLastLineWithAHeight) {
    std::vector<Entry> roll = CreditsLayer::entries();
    // An empty label has no height, and dividing by that would give an endless duration. The pace
    // is expected to come from the line before it instead.
    roll.push_back({"", Entry::TEXT, 0.35f, 0.0f, 255});
    NotingCreditsLayer* layer = open(roll);
    ASSERT_NE(layer, nullptr);
    engine::RefPtr<NotingCreditsLayer> keep(layer);
    const std::vector<engine::Node*>& lines = layer->getLines();
    ASSERT_EQ(lines.back()->getContentSize().height, 0.0f);
    const float pace = lines[lines.size() - 2]->getContentSize().height;
    EXPECT_TRUE(std::isfinite(layer->getDuration()));
    EXPECT_NEAR(layer->getDuration(), layer->getDistance() * 0.2f / pace, 1e-3f);
    // 7200 frames are two minutes at 60 a second, an upper bound that shows the roll really does
    // finish.
    EXPECT_LT(framesUntilGone(layer, 60 * 120), 60 * 120);
}

TEST_F(CreditsLayerTest, ARollWithNothingToShowEndsAtOnce) {
    // Two ways to end up with no lines: no entries, and a single sprite whose frame does not
    // exist. In both the bar must still be hidden and shown once, so the menu gets it back.
    const std::vector<std::vector<Entry>> rolls = {{}, {{"missing_logo.png", Entry::SPRITE, 1.0f, 0.0f, 255}}};
    for (const std::vector<Entry>& roll : rolls) {
        SCOPED_TRACE(roll.size());
        NotingCreditsLayer* layer = open(roll);
        ASSERT_NE(layer, nullptr);
        engine::RefPtr<NotingCreditsLayer> keep(layer);
        EXPECT_LT(framesUntilGone(layer, 120), 120);
        EXPECT_EQ(layer->barShown, (std::vector<bool>{false, true}));
    }
    // Exactly one message: the empty roll has nothing to complain about, and the missing sprite is
    // named once.
    EXPECT_EQ(log.count("\"missing_logo.png\" cannot be shown"), 1u);
    // The engine's own note of the missing frame is expected here.
    log.clear();
}

}  // namespace
}  // namespace morvane
