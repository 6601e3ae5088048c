/*
 * Exercises a vertical scroll view by jumping, animated scrolling, dragging and touching an item
 * inside it. The fixture builds a 400 high view on a 1000 high inner container, which leaves 600
 * to scroll. Positions are those of the inner container within the view, so y runs from -600 at
 * the top to 0 at the bottom. Animated tests step frames, 60 to a second, while touches are
 * injected straight into the dispatcher.
 */
#include <gtest/gtest.h>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/ScrollView.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::ScrollView;
using engine::Vec2;

class ScrollViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = testsupport::runEmptyScene();
        view = ScrollView::create();
        view->setContentSize(engine::Size(200, 400));
        view->setPosition(50, 100);
        // Set after the content size, because the view's own size is the lower limit for the inner
        // container.
        view->setInnerContainerSize(engine::Size(200, 1000));
        scene->addChild(view);
    }
    engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
    engine::Scene* scene = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, InnerContainerStartsAtTheTopAndPercentagesMapToItsEnds) {
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));  // top of 1000 at the top of the 400 view
    EXPECT_EQ(view->getScrolledPercentVertical(), 0);
    view->jumpToPercentVertical(50);
    // Half of the 600 range: -600 + 300.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -300));
    view->jumpToBottom();
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    view->jumpToPercentVertical(-500);  // stops at the end
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -600));
    view->setInnerContainerSize(engine::Size(100, 100));  // never smaller than the view
    EXPECT_EQ(view->getInnerContainerSize(), engine::Size(200, 400));
}

// An eased scroll must land exactly on the end, and its closing event must come last.
TEST_F(ScrollViewTest, ScrollsToOneHundredPercentOverTwoSecondsOfFrames) {
    std::vector<ScrollView::EventType> events;
    view->addEventListener([&](engine::Ref*, ScrollView::EventType type) { events.push_back(type); });
    view->scrollToPercentVertical(100, 2.0f, true);
    EXPECT_TRUE(view->isAutoScrolling());
    testsupport::stepFrames(60);
    const float halfway = view->getInnerContainerPosition().y;
    // The ease-out leaves (1 - 0.5) to the fifth power, or 1/32, of the way at half time, so y
    // should be near -18.75.
    EXPECT_NEAR(halfway, -600 + 600 * (1 - 1 / 32.0f), 1.0f);  // eased out: 97 % of the way at half time
    testsupport::stepFrames(60);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_EQ(view->getScrolledPercentVertical(), 100);
    EXPECT_EQ(events.back(), ScrollView::EventType::AUTOSCROLL_ENDED);
    EXPECT_EQ(std::count(events.begin(), events.end(), ScrollView::EventType::SCROLL_TO_BOTTOM), 1);

    // Without easing, half the time covers half the way, back up to -300.
    view->scrollToPercentVertical(0, 1.0f, false);  // linear
    testsupport::stepFrames(30);
    EXPECT_NEAR(view->getInnerContainerPosition().y, -300, 0.5f);
}

TEST_F(ScrollViewTest, ATouchOnAnItemInsideTheMovedContainerHitsIt) {
    auto* item = engine::Node::create();
    item->setContentSize(engine::Size(100, 50));
    item->setPosition(20, 30);  // near the bottom of the inner container: out of view at first
    view->addChild(item);
    // A child added to the view is moved into the inner container, so it scrolls along with it.
    EXPECT_EQ(item->getParent(), view->getInnerContainer());
    int hits = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [item, &hits](engine::Touch* touch, engine::Event*) {
        // Converting at the time of the touch takes the container's current offset into account. A
        // fixed rectangle would go stale after scrolling.
        Vec2 local = item->convertToNodeSpace(touch->getLocation());
        bool inside = engine::Rect(engine::Vec2::ZERO, item->getContentSize()).containsPoint(local);
        hits += inside;
        // Returning true claims the touch for this listener, so a miss leaves it free.
        return inside;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, item);

    const Vec2 shownAt(50 + 20 + 50, 100 + 30 + 25);  // the item's centre once scrolled to the bottom
    dispatcher()->injectTouchBegan(1, shownAt);
    dispatcher()->injectTouchEnded(1, shownAt);
    // Before scrolling the item's lower edge is at 100 - 600 + 30 = -470. A touch at y 155 is thus
    // 625 above it, far beyond its height of 50.
    EXPECT_EQ(hits, 0);  // the item is 600 lower before scrolling

    view->scrollToPercentVertical(100, 2.0f, true);
    testsupport::stepFrames(120);
    dispatcher()->injectTouchBegan(2, shownAt);
    dispatcher()->injectTouchEnded(2, shownAt);
    EXPECT_EQ(hits, 1);
}

TEST_F(ScrollViewTest, DraggingMovesAlongTheDirectionAndStopsAtTheEndsWithoutBounce) {
    dispatcher()->injectTouchBegan(1, Vec2(100, 300));
    dispatcher()->injectTouchMoved(1, Vec2(130, 350));
    // The finger moved by (30, 50), but only the 50 counts: -600 + 50 = -550.
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, -550));  // vertical only
    dispatcher()->injectTouchMoved(1, Vec2(130, 1350));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));
    dispatcher()->injectTouchEnded(1, Vec2(130, 1350));

    // The container already stands at the bottom from the first drag, so the next 40 upwards are
    // all overshoot and show as 20.
    view->setBounceEnabled(true);
    dispatcher()->injectTouchBegan(2, Vec2(100, 300));
    dispatcher()->injectTouchMoved(2, Vec2(100, 340));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 20));  // half the overshoot
    dispatcher()->injectTouchEnded(2, Vec2(100, 340));
    testsupport::stepFrames(30);
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(0, 0));  // bounced back
}

TEST_F(ScrollViewTest, KeepsItsLookSettings) {
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setBackGroundColorType(ScrollView::BackGroundColorType::NONE);
    view->setScrollBarColor(engine::Color3B(10, 20, 30));
    view->setScrollBarOpacity(0);
    view->setScrollBarWidth(6);
    // Pins the number behind the enumerator, so reordering the enumeration fails here.
    EXPECT_EQ(static_cast<int>(view->getDirection()), 2);
    EXPECT_EQ(view->getScrollBarColor(), engine::Color3B(10, 20, 30));
    EXPECT_EQ(view->getScrollBarOpacity(), 0);
    EXPECT_EQ(view->getScrollBarWidth(), 6);
    // The extra width gives a horizontal range of 600. Here 0 percent is x 0 and 100 percent is x
    // -600, the reverse of the vertical signs.
    view->setInnerContainerSize(engine::Size(800, 400));
    view->scrollToPercentHorizontal(-20, 0.5f, true);  // already at the left end
    testsupport::stepFrames(40);
    EXPECT_EQ(view->getInnerContainerPosition().x, 0);
    view->jumpToPercentHorizontal(100);
    EXPECT_EQ(view->getInnerContainerPosition().x, -600);
}

}  // namespace
