/*
 * Checks how a Scroll sizes its content to its items, hides items outside its window, swallows
 * taps out there and moves its content. The tests put items into the inner container and then call
 * recalculateInnerSizeBasedOnChildren, which sets the inner size and decides whether touch and
 * culling are on. Culling is a scheduled pass, so visibility is read only after a stepped frame.
 * Moving the content to the right or up means a larger container position, so a list scrolled
 * along horizontally has a negative x.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "data/Card.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Scene.h"
#include "meta/CardNode.h"
#include "meta/UpgradeNotificator.h"
#include "tests/support/UiTest.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;

// A plain item: a node of `size` with its origin at `position` (anchor bottom left).
Node* itemAt(Node* parent, const Vec2& position, const Size& size = {100, 50}) {
    Node* item = Node::create();
    item->setContentSize(size);
    item->setPosition(position);
    parent->addChild(item);
    return item;
}

// The view is 400 x 400 at (100, 100) of the scene, so its window is (100, 100) to (500, 500).
class ScrollTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runEmptyScene();
        scroll = addScroll(true, engine::ScrollView::Direction::HORIZONTAL);
    }
    // The direction and the view size are set before any sizing, which depends on both: the
    // direction picks the axis and the view size is the least the content can be. Views added
    // later lie exactly over the fixture's own.
    Scroll* addScroll(bool withSwallowLayer, engine::ScrollView::Direction direction) {
        Scroll* view = Scroll::create(withSwallowLayer);
        view->setDirection(direction);
        view->setContentSize(Size(400, 400));
        view->setPosition(100, 100);
        scene->addChild(view);
        return view;
    }
    // Items that tests place by content coordinates go in here, beside the swallow layer that
    // shares this container.
    Node* content() const { return scroll->getInnerContainer(); }
    static engine::EventDispatcher* events() { return engine::Director::getInstance()->getEventDispatcher(); }
    void tap(const Vec2& at) {
        events()->injectTouchBegan(1, at);
        events()->injectTouchEnded(1, at);
    }

    engine::Scene* scene = nullptr;
    Scroll* scroll = nullptr;
};

// Wanted and active are separate: culling is allowed from the start, but it becomes active only
// once sizing finds a list longer than the view, or when it is forced.
TEST_F(ScrollTest, NewScrollHasItsSwallowLayerOnTopAndNoCulling) {
    Scroll::SwallowLayer* layer = scroll->getSwallowLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), content());
    EXPECT_EQ(layer->getLocalZOrder(), Scroll::SWALLOW_LAYER_Z_ORDER);
    EXPECT_TRUE(scroll->getItems().empty());
    EXPECT_TRUE(scroll->isAutocullingWanted());
    EXPECT_FALSE(scroll->isAutocullingActive());
    EXPECT_EQ(Scroll::create(false)->getSwallowLayer(), nullptr);
}

TEST_F(ScrollTest, ListThatFitsTheViewNeitherScrollsNorCulls) {
    for (Scroll* view : {scroll, addScroll(true, engine::ScrollView::Direction::VERTICAL)}) {
        itemAt(view->getInnerContainer(), {0, 0});
        // The item ends at 300 + 100 = 400 across and 350 + 50 = 400 up. It fills the view
        // exactly, and an exact fit still counts as fitting in both directions.
        itemAt(view->getInnerContainer(), {300, 350});
        view->recalculateInnerSizeBasedOnChildren(true);
        EXPECT_EQ(view->getInnerContainerSize(), Size(400, 400));
        EXPECT_FALSE(view->isTouchEnabled());
        EXPECT_FALSE(view->isAutocullingActive());
        EXPECT_FALSE(view->isScheduled(Scroll::CULLING_KEY));
        EXPECT_EQ(view->getSwallowLayer()->getContentSize(), Size(400, 400));
    }
}

TEST_F(ScrollTest, VerticalListGrowsToItsItemsAndSlidesBackToItsTop) {
    Scroll* view = addScroll(true, engine::ScrollView::Direction::VERTICAL);
    Node* low = itemAt(view->getInnerContainer(), {0, 50});
    Node* high = itemAt(view->getInnerContainer(), {0, 850});  // top edge 900
    view->recalculateInnerSizeBasedOnChildren(true);
    // The list runs from the lowest edge, 50, to the top edge, 900, which makes 850. Both items
    // are moved up by 850 - 400 = 450, the growth over the view, so 50 becomes 500 and 850 becomes
    // 1300.
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 850));
    EXPECT_FLOAT_EQ(low->getPositionY(), 500);
    EXPECT_FLOAT_EQ(high->getPositionY(), 1300);
    EXPECT_TRUE(view->isTouchEnabled());
    EXPECT_TRUE(view->isAutocullingActive());
    EXPECT_TRUE(view->isScheduled(Scroll::CULLING_KEY));
    EXPECT_EQ(view->getSwallowLayer()->getContentSize(), Size(400, 850));
    // Offset by one view length (the most it may be), then back to the top (y = -450) over 10 s.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -50);
    testsupport::stepFrames(60);
    const float afterOne = view->getInnerContainerPosition().y;
    // Only the bounds are checked in the middle of the slide, so the test does not depend on its
    // easing; the exact end is read after 600 frames in all, which is 10 s.
    EXPECT_LT(afterOne, -50);
    EXPECT_GT(afterOne, -450);
    testsupport::stepFrames(540);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -450);

    // Sized again without scroll-to-start: the items keep their place from the top.
    view->recalculateInnerSizeBasedOnChildren(false);
    EXPECT_EQ(view->getInnerContainerSize(), Size(400, 850));
    EXPECT_FLOAT_EQ(low->getPositionY(), 500);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -450);
}

// The right end counts from 0 at least, the left end from the leftmost item.
TEST_F(ScrollTest, HorizontalExtentIsMeasuredFromZeroAtLeast) {
    // The width is the greater of 0 and the right end, minus the left end, and at least 400. For
    // -300 and 200 the right end is -100 and counts as 0, giving 300 and so 400; for -200 and 1000
    // it is 800 + 200 = 1000. A list starting at 500 does not count the gap before it: 700 - 500 =
    // 200, so again 400.
    const struct {
        float left, width;
        float inner;
    } rows[] = {{-300, 200, 400}, {-600, 200, 600}, {0, 900, 900}, {500, 200, 400}, {-200, 1000, 1000}};
    for (const auto& row : rows) {
        // Without this, the items of earlier rows would still count towards the extent.
        scroll->clear();
        Node* item = itemAt(content(), {row.left, 0}, {row.width, 50});
        scroll->recalculateInnerSizeBasedOnChildren(false);
        EXPECT_FLOAT_EQ(scroll->getInnerContainerSize().width, row.inner) << row.left;
        EXPECT_FLOAT_EQ(item->getPositionX(), row.left) << "horizontal items stay";
        EXPECT_EQ(scroll->isTouchEnabled(), row.inner > 400) << row.left;
    }
}

TEST_F(ScrollTest, HorizontalScrollToStartComesBackFromTheRight) {
    itemAt(content(), {0, 0}, {1000, 50});
    scroll->recalculateInnerSizeBasedOnChildren(true);
    // The start of a horizontal list is x 0, and the slide begins one view length away from it, at
    // -400, before any frame is stepped.
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().x, -400);
    testsupport::stepFrames(600);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().x, 0);
}

TEST_F(ScrollTest, ClearLeavesOnlyTheSwallowLayerAndStopsCulling) {
    // The last item starts at 11 * 120 = 1320 and ends at 1420, far beyond 400, so culling is
    // running before clear and its stop can be seen.
    for (int i = 0; i < 12; ++i) itemAt(content(), {i * 120.0f, 0});
    scroll->recalculateInnerSizeBasedOnChildren(false);
    ASSERT_TRUE(scroll->isScheduled(Scroll::CULLING_KEY));
    scroll->clear();
    // clear has to spare the swallow layer, which is a child of the same container as the items,
    // and shrink it back to the view along with the content.
    ASSERT_EQ(content()->getChildrenCount(), 1u);
    EXPECT_EQ(content()->getChildren().front(), scroll->getSwallowLayer());
    EXPECT_EQ(scroll->getInnerContainerSize(), Size(400, 400));
    EXPECT_FALSE(scroll->isAutocullingActive());
    EXPECT_FALSE(scroll->isScheduled(Scroll::CULLING_KEY));
    EXPECT_FALSE(scroll->isTouchEnabled());
    EXPECT_EQ(scroll->getSwallowLayer()->getContentSize(), Size(400, 400));
}

// Items of 100 x 50 along a horizontal list; the window shows content x 0 to 400 at first.
TEST_F(ScrollTest, CullingShowsWhatMeetsTheWindowAndHidesTheRest) {
    // The rows sit on the edges of the window: an item at 400 touches it and is shown, one at 401
    // is hidden, and one at -101 ends at -1 and is hidden. The item at y 401 is above the window,
    // so it stays hidden wherever the list is scrolled sideways.
    const struct {
        Vec2 position;
        bool visibleAtStart, visibleScrolled;  // scrolled: the window shows content x 300 to 700
    } rows[] = {
        {{0, 0}, true, false},     {{250, 100}, true, true},  {{390, 0}, true, true},
        {{400, 0}, true, true},  // touching edges meet
        {{401, 0}, false, true},   {{650, 380}, false, true}, {{0, 401}, false, false},
        {{-101, 0}, false, false}, {{1100, 0}, false, false},
    };
    std::vector<Node*> items;
    for (const auto& row : rows) items.push_back(itemAt(content(), row.position));
    itemAt(content(), {1300, 0});  // the list runs from -101 to 1400
    scroll->recalculateInnerSizeBasedOnChildren(false);
    // 1400 - (-101) = 1501, which confirms that the item left of 0 was counted.
    ASSERT_EQ(scroll->getInnerContainerSize().width, 1501);
    testsupport::stepFrames(1);
    for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(items[i]->isVisible(), rows[i].visibleAtStart) << "item " << i;

    // Moving the container to -300 only takes effect on visibility at the next culling pass, hence
    // another frame.
    scroll->setInnerContainerPosition(Vec2(-300, 0));
    testsupport::stepFrames(1);
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i]->isVisible(), rows[i].visibleScrolled) << "item " << i << " scrolled";
}

// Culling treats node types differently. Cards and badges are shown or hidden as one and their
// children are not visited, while menus and skeletons stay visible themselves and have their
// children culled one by one.
TEST_F(ScrollTest, CardsAndBadgesAreCulledWholeAndMenusAndSkeletonsNever) {
    readSpineInnerScale(false, false);
    ASSERT_TRUE(SpineCache::getInstance()->addSkeletonData("spine_box", ""));
    // The reference is kept here for the whole test, because the card nodes are given only the raw
    // pointer.
    engine::RefPtr<Card> card(Card::createDefault(Card::CHARACTER_C1_01));
    CardNode* inside = CardNode::create(card.get(), CardNode::FULL);
    CardNode* outside = CardNode::create(card.get(), CardNode::FULL);
    UpgradeNotificator* badge = UpgradeNotificator::create(UpgradeNotificator::Config{});
    engine::Menu* menu = engine::Menu::create();
    SpineSkeleton* skeleton = SpineSkeleton::createWithName("spine_box");
    ASSERT_NE(skeleton, nullptr);
    // Fixed sizes make the outcome depend on the positions alone, whatever the cards and the badge
    // would measure by themselves.
    for (Node* node : {static_cast<Node*>(inside), static_cast<Node*>(outside), static_cast<Node*>(badge)})
        node->setContentSize(Size(100, 140));
    inside->setPosition(50, 50);
    outside->setPosition(700, 50);
    badge->setPosition(800, 50);
    menu->setPosition(900, 0);
    skeleton->setPosition(1000, 0);
    for (Node* node : {static_cast<Node*>(inside), static_cast<Node*>(outside), static_cast<Node*>(badge),
                       static_cast<Node*>(menu), static_cast<Node*>(skeleton)})
        content()->addChild(node);
    // Children far out of the window: inside a card they are left as they are.
    Node* cardChild = itemAt(inside, {2000, 0});
    // Lies within the window but was hidden by its owner. A pass that went into the card would
    // show it again.
    Node* hiddenCardChild = itemAt(inside, {0, 0});
    hiddenCardChild->setVisible(false);
    // In content terms this is at 800 - 800 = 0, inside the window, so it would turn visible if
    // culling looked into the badge.
    Node* badgeChild = itemAt(badge, {-800, 0});
    badgeChild->setVisible(false);
    // The menu is at 900, so this item is at 900 and out of the window, while the next one is at
    // 900 - 800 = 100 and in it. Children are judged by where they end up in the content, not by
    // their position in the menu.
    Node* menuItemOut = itemAt(menu, {0, 0});
    Node* menuItemIn = itemAt(menu, {-800, 0});
    Node* skeletonChild = itemAt(skeleton, {0, 0});
    // Makes the list reach 1500, longer than the view, since culling would not start otherwise.
    itemAt(content(), {1400, 0});
    scroll->recalculateInnerSizeBasedOnChildren(false);
    testsupport::stepFrames(1);

    EXPECT_TRUE(inside->isVisible());
    EXPECT_TRUE(cardChild->isVisible());
    EXPECT_FALSE(hiddenCardChild->isVisible());
    EXPECT_FALSE(outside->isVisible());
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(badgeChild->isVisible()) << "left hidden by its badge";
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menuItemOut->isVisible());
    EXPECT_TRUE(menuItemIn->isVisible());
    EXPECT_TRUE(skeleton->isVisible());
    EXPECT_FALSE(skeletonChild->isVisible());
}

// The pass sets visibility both ways on every run, so setVisible(false) on an item in the window
// lasts only until the next frame. Code that wants to keep such an item hidden has to turn culling
// off first.
TEST_F(ScrollTest, CullingOverridesWhatScreensHideInsideTheWindow) {
    Node* item = itemAt(content(), {10, 10});
    itemAt(content(), {900, 0});
    scroll->recalculateInnerSizeBasedOnChildren(false);
    item->setVisible(false);
    testsupport::stepFrames(1);
    EXPECT_TRUE(item->isVisible());

    // Takes the pass off the schedule at once, so the item hidden below stays hidden until culling
    // is enabled again.
    scroll->enableAutoculling(false);
    EXPECT_FALSE(scroll->isScheduled(Scroll::CULLING_KEY));
    item->setVisible(false);
    testsupport::stepFrames(1);
    EXPECT_FALSE(item->isVisible());
    scroll->enableAutoculling(true);
    testsupport::stepFrames(1);
    EXPECT_TRUE(item->isVisible());
}

TEST_F(ScrollTest, ForcedCullingRunsOnAListThatFits) {
    Node* item = itemAt(content(), {10, 10});
    scroll->recalculateInnerSizeBasedOnChildren(false);
    ASSERT_FALSE(scroll->isScheduled(Scroll::CULLING_KEY));
    // Starts the pass although sizing left it off because the list fits. Nothing is sized again
    // afterwards.
    scroll->forceAutoculling();
    EXPECT_TRUE(scroll->isAutocullingActive());
    EXPECT_TRUE(scroll->isScheduled(Scroll::CULLING_KEY));
    // From 500 the item is beyond the window's right edge at 400. It was moved after sizing, so
    // the pass must work from current positions.
    item->setPosition(500, 0);
    testsupport::stepFrames(1);
    EXPECT_FALSE(item->isVisible());
}

// Buttons at content x 50 (visible) and 600 (scrolled out of the window); culling off so both
// stay touchable as far as the menu knows.
TEST_F(ScrollTest, TapsOnContentOutOfTheWindowAreSwallowed) {
    // Without the swallow layer the tap outside the window still reaches its button, so the second
    // row shows that it is the layer that stops it in the first.
    const struct {
        bool swallowLayer;
        int visibleTaps, hiddenTaps;
    } rows[] = {{true, 1, 0}, {false, 1, 1}};
    for (const auto& row : rows) {
        Scroll* view = addScroll(row.swallowLayer, engine::ScrollView::Direction::HORIZONTAL);
        int visibleTaps = 0, hiddenTaps = 0;
        engine::MenuItem* visibleItem = engine::MenuItem::create([&](engine::Ref*) { ++visibleTaps; });
        engine::MenuItem* hiddenItem = engine::MenuItem::create([&](engine::Ref*) { ++hiddenTaps; });
        for (engine::MenuItem* item : {visibleItem, hiddenItem}) item->setContentSize(Size(100, 100));
        visibleItem->setPosition(50, 50);
        hiddenItem->setPosition(600, 50);
        engine::Menu* menu = engine::Menu::create(visibleItem, hiddenItem);
        menu->setPosition(0, 0);
        view->addChild(menu);
        itemAt(view->getInnerContainer(), {1000, 0});
        view->recalculateInnerSizeBasedOnChildren(false);
        // Has to follow the sizing, which starts culling for this long list; otherwise the far
        // button could be hidden and the tap would prove nothing about the layer.
        view->enableAutoculling(false);
        tap({160, 160});  // world point of content (60, 60)
        // The view starts at 100, so 710 - 100 = 610 falls on the far button, while the window
        // ends at 500.
        tap({710, 160});  // content (610, 60), right of the window
        EXPECT_EQ(visibleTaps, row.visibleTaps) << row.swallowLayer;
        EXPECT_EQ(hiddenTaps, row.hiddenTaps) << row.swallowLayer;
        // The next row's view takes the same place, so this one must not stay to catch its taps.
        // Its buttons also refer to counters that end with this pass of the loop.
        view->removeFromParent();
    }
}

// The touch goes from 600 to 530 and the content moves by the full -70, not by -35, although the
// view is scaled by 2. The 10 upwards is ignored because the list is horizontal.
TEST_F(ScrollTest, DragMovesTheContentByTheTouchsOwnMovement) {
    itemAt(content(), {0, 0}, {1200, 50});
    scroll->recalculateInnerSizeBasedOnChildren(false);
    scroll->setScale(2);  // the window is now (100, 100) to (900, 900)
    // x 600 is inside the window only because of the scale; unscaled, the window would end at 500.
    events()->injectTouchBegan(1, {600, 300});
    events()->injectTouchMoved(1, {570, 300});
    events()->injectTouchMoved(1, {530, 310});
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().x, -70);
    EXPECT_FLOAT_EQ(scroll->getInnerContainerPosition().y, 0);
    events()->injectTouchEnded(1, {530, 310});
}

TEST_F(ScrollTest, ScrollToNodeBringsTheNodeToTheMiddleOfTheView) {
    itemAt(content(), {0, 0}, {1200, 50});
    // The target is 200, the middle of the view, minus the node's middle, kept between -800 (400 -
    // 1200) and 0. For x 550 that is 200 - 600 = -400 from either start; x 50 gives 100, held at
    // 0; x 1100 gives -950, held at -800; x 400 gives -250.
    const struct {
        float x;           // the node's left edge in the content (it is 100 wide)
        float startX;      // where the content is when asked
        float containerX;  // after 2 s
    } rows[] = {
        {550, 0, -400}, {550, -700, -400}, {50, -300, 0}, {1100, 0, -800}, {400, -800, -250},
    };
    scroll->recalculateInnerSizeBasedOnChildren(false);
    for (const auto& row : rows) {
        // The holder's offset of -20 and the node's 20 add up to row.x, so the result is right
        // only if the node's position is converted through its parent.
        Node* holder = itemAt(content(), {row.x - 20, 0}, {0, 0});  // the node sits inside a holder
        Node* node = itemAt(holder, {20, 0});
        scroll->setInnerContainerPosition(Vec2(row.startX, 0));
        scroll->scrollToNode(node);
        // One frame more than 2 s, so the movement has surely ended.
        testsupport::stepFrames(121);
        EXPECT_NEAR(scroll->getInnerContainerPosition().x, row.containerX, 1e-3) << row.x;
        holder->removeFromParent();
    }
    // A list that fits has nowhere to go.
    Scroll* small = addScroll(true, engine::ScrollView::Direction::HORIZONTAL);
    Node* node = itemAt(small->getInnerContainer(), {100, 0});
    small->recalculateInnerSizeBasedOnChildren(false);
    // Centring this node would need x 200 - 150 = 50, but content as wide as the view can only be
    // at 0.
    small->scrollToNode(node);
    testsupport::stepFrames(121);
    EXPECT_EQ(small->getInnerContainerPosition(), Vec2::ZERO);
}

}  // namespace
}  // namespace morvane
