/*
 * Sizes a scroll view's content from its items, hides what lies outside the window and takes
 * touches that land on content scrolled out of it. After items are added or removed,
 * recalculateInnerSizeBasedOnChildren has to run: it resizes the container, switches touch
 * scrolling, starts culling when the content overflows and refits the swallow layer. Two flags,
 * wanted and active, decide together whether cull stays scheduled. The swallow layer lives in the
 * same container as the items, so getItems filters it out before anything is measured or moved.
 */
#include "ui/Scroll.h"

#include <algorithm>
#include <cfloat>
#include <deque>

#include "characters/SpineSkeleton.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "meta/CardNode.h"
#include "meta/UpgradeNotificator.h"
#include "ui/WorldBox.h"

namespace morvane {

using engine::Node;
using engine::Size;
using engine::Vec2;

namespace {

// Culled as one: never looked into.
bool isCullingUnit(const Node* node) {
    return dynamic_cast<const CardNode*>(node) || dynamic_cast<const UpgradeNotificator*>(node);
}

// Left as they are, though their children are culled.
bool isNeverCulled(const Node* node) {
    return dynamic_cast<const engine::Menu*>(node) || dynamic_cast<const SpineSkeleton*>(node);
}

}  // namespace

// ---- swallow layer ----

Scroll::SwallowLayer* Scroll::SwallowLayer::create(Scroll* scroll) {
    return engine::createAutoreleasedWith<SwallowLayer>([&](SwallowLayer* layer) { return layer->init(scroll); });
}

bool Scroll::SwallowLayer::init(Scroll* scroll) {
    if (!Layer::init() || !scroll) return false;
    _scroll = scroll;
    _listener = engine::EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    // A claimed touch has no further effect; claiming it in onTouchBegan is the whole job.
    _listener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    _listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    _listener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    // The dispatcher drops the listener together with the layer.
    eventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    recalculateSizeAndPosition();
    return true;
}

void Scroll::SwallowLayer::recalculateSizeAndPosition() {
    // Once the scroll is gone the layer keeps its last size, and onTouchBegan declines every
    // touch.
    if (Scroll* scroll = _scroll.get()) setContentSize(scroll->getInnerContainerSize());
    setPosition(Vec2::ZERO);
}

bool Scroll::SwallowLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    Scroll* scroll = _scroll.get();
    if (!scroll) return false;
    const Vec2 location = touch->getLocation();
    // A touch on an item scrolled out above the window is inside this layer but outside the
    // window, so it is claimed; inside the window the answer is false and the items get their
    // turn.
    return boundingBoxInWorld(this).containsPoint(location) && !scroll->getViewWindow().containsPoint(location);
}

// ---- scroll ----

Scroll* Scroll::create(bool withSwallowLayer) {
    return engine::createAutoreleasedWith<Scroll>([&](Scroll* scroll) { return scroll->init(withSwallowLayer); });
}

bool Scroll::init(bool withSwallowLayer) {
    if (!ScrollView::init()) return false;
    if (withSwallowLayer) {
        _swallowLayer = SwallowLayer::create(this);
        if (!_swallowLayer) return false;
        // The inner container comes from ScrollView::init, so the layer can be added only after
        // that has succeeded.
        getInnerContainer()->addChild(_swallowLayer, SWALLOW_LAYER_Z_ORDER);
    }
    // Culling is wanted from the start but stays idle until a size calculation finds overflow or
    // forceAutoculling is called.
    _autocullingWanted = true;
    _autocullingActive = false;
    return true;
}

void Scroll::handleMoveLogic(engine::Touch* touch) {
    const Vec2 delta = touch->getLocation() - touch->getPreviousLocation();
    moveInnerContainer(delta, true);
    gatherTouchMove(delta);
}

std::vector<Node*> Scroll::getItems() const {
    std::vector<Node*> items;
    for (Node* child : getInnerContainer()->getChildren())
        if (child != _swallowLayer) items.push_back(child);
    return items;
}

engine::Rect Scroll::getViewWindow() const { return boundingBoxInWorld(this); }

void Scroll::recalculateInnerSizeBasedOnChildren(bool scrollToStart) {
    const std::vector<Node*> items = getItems();
    const Size& view = getContentSize();
    if (isVertical()) {
        // Back to the view's height, the items keeping their distance from the top.
        const float grown = getInnerContainerSize().height - view.height;
        // With a view of 400 and a container of 1000, an item top at 1000 comes down by 600 to
        // 400. If the items then span 700, growToItems lifts them by 300 and that top is at the
        // container's edge again.
        setInnerContainerSize(view);
        moveItemsUp(items, -grown);
    }
    if (items.empty()) {
        setInnerContainerSize(view);
        // Clearing the active flag makes the next call unschedule culling while the caller's wish
        // is kept for later.
        _autocullingActive = false;
        enableAutoculling(_autocullingWanted);
    } else {
        growToItems(items);
    }
    enableTouchWhenScrollable(scrollToStart);
    const Size& inner = getInnerContainerSize();
    if (view.width < inner.width || view.height < inner.height) {
        _autocullingActive = true;
        // This sets the wanted flag as well, so overflowing content overrides an earlier
        // enableAutoculling(false).
        enableAutoculling(true);
    }
    // Comes last because the layer copies the container's final size.
    if (_swallowLayer) _swallowLayer->recalculateSizeAndPosition();
}

void Scroll::moveItemsUp(const std::vector<Node*>& items, float distance) {
    for (Node* item : items) item->setPositionY(item->getPositionY() + distance);
}

// The extent is measured from 0 at least: items all below or left of the origin still reach it.
void Scroll::growToItems(const std::vector<Node*>& items) {
    const Size inner = getInnerContainerSize();
    float high = FLT_MIN, low = FLT_MAX;
    for (Node* item : items) {
        const engine::Rect box = item->getBoundingBox();
        high = std::max(high, isVertical() ? box.getMaxY() : box.getMaxX());
        low = std::min(low, isVertical() ? box.getMinY() : box.getMinX());
    }
    const float extent = high - low;
    if (isVertical()) {
        const float growth = extent - inner.height;
        // Items that fit leave the container at the view's height, set by the caller just before.
        if (growth <= 0) return;
        setInnerContainerSize(Size(inner.width, extent));
        moveItemsUp(items, growth);
    } else if (extent > inner.width) {
        setInnerContainerSize(Size(extent, inner.height));
    }
}

void Scroll::enableTouchWhenScrollable(bool scrollToStart) {
    const Size& view = getContentSize();
    const Size& inner = getInnerContainerSize();
    const float viewLength = isVertical() ? view.height : view.width;
    const float innerLength = isVertical() ? inner.height : inner.width;
    // The slide starts at most one view length away from the current position. For a view of 400,
    // a container of 1000 gives min(600, 400) = 400 and one of 500 gives 100; zero or less means
    // the content fits.
    const float scrollable = std::min(innerLength - viewLength, viewLength);
    setTouchEnabled(scrollable > 0);
    if (scrollable <= 0 || !scrollToStart) return;
    // View 400 and container 1000 give -500 * 400 / 1000 = -200 percent.
    const float percent = START_SCROLL_PERCENT * viewLength / innerLength;
    const Vec2 start = getInnerContainerPosition();
    if (isVertical()) {
        setInnerContainerPosition(start + Vec2(0, scrollable));
        scrollToPercentVertical(percent, START_SCROLL_SECONDS, true);
    } else {
        setInnerContainerPosition(start - Vec2(scrollable, 0));
        scrollToPercentHorizontal(percent, START_SCROLL_SECONDS, true);
    }
}

void Scroll::clear() {
    // getItems returns a separate vector, so removing children does not disturb this loop. The
    // swallow layer stays.
    for (Node* item : getItems()) getInnerContainer()->removeChild(item, true);
    recalculateInnerSizeBasedOnChildren(false);
}

void Scroll::scrollToNode(Node* node) {
    const float scrollable = getInnerContainerSize().width - getContentSize().width;
    if (!node || scrollable <= 0) return;
    const engine::Rect box = node->getBoundingBox();
    const Vec2 middle(box.getMidX(), box.getMidY());
    const Node* parent = node->getParent();
    // The box is in the parent's coordinates, and the node may sit deeper than the container's
    // direct children, so its middle goes through world space.
    const Vec2 inContent =
        getInnerContainer()->convertToNodeSpace(parent ? parent->convertToWorldSpace(middle) : middle);
    // With content 1000 wide, a view of 400 and a middle at 500, this is (500 - 200) / 600 * 100 =
    // 50. A middle closer to the left edge than half a view gives a negative percentage.
    const float percent = (inContent.x - getContentSize().width / 2) / scrollable * 100;
    scrollToPercentHorizontal(percent, NODE_SCROLL_SECONDS, true);
}

void Scroll::enableAutoculling(bool wanted) {
    _autocullingWanted = wanted;
    if (_autocullingActive && wanted) {
        // The key check keeps repeated calls from scheduling the job again.
        if (!isScheduled(CULLING_KEY)) schedule([this](float) { cull(); }, CULLING_KEY);
    } else {
        unschedule(CULLING_KEY);
    }
}

void Scroll::forceAutoculling() {
    _autocullingActive = true;
    enableAutoculling(true);
}

void Scroll::cull() {
    const engine::Rect window = getViewWindow();
    // Walks the tree breadth first. Children of a hidden node are still visited, so their own
    // flags stay current.
    std::deque<Node*> queue(getInnerContainer()->getChildren().begin(), getInnerContainer()->getChildren().end());
    while (!queue.empty()) {
        Node* node = queue.front();
        queue.pop_front();
        // This overwrites visibility on each run: a node hidden by other code reappears here if
        // its box meets the window.
        if (!isNeverCulled(node)) node->setVisible(boxAtWorldOrigin(node).intersectsRect(window));
        // Children of a unit are not queued, so the visibility they set for themselves survives.
        if (isCullingUnit(node)) continue;
        for (Node* child : node->getChildren()) queue.push_back(child);
    }
}

}  // namespace morvane
