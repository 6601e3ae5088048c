/*
 * Moves an inner container behind a fixed view, by touch or by a timed scroll. Touch moves pass
 * through handleMoveLogic to moveInnerContainer; on release, releaseTouch may start a timed
 * scroll, which update then advances frame by frame. Both paths set the position in moveTo, which
 * sends the events, while setInnerContainerSize places the container directly and sends none. init
 * has to create the container before children are added or a percentage is asked for, and timed
 * scrolls need onEnter to have scheduled update.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr size_t kGatheredMoves = 5;
constexpr float kInertiaSeconds = 1.0f;
constexpr float kInertiaReach = 0.5f;  // seconds of the release speed the inertia travels
constexpr float kBounceBackSeconds = 0.3f;
constexpr float kOvershootResistance = 0.5f;
constexpr float kTimeTolerance = 1e-4f;

float easeOutQuintic(float t) { return 1 - std::pow(1 - t, 5.0f); }

}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    if (!Node::init()) return false;
    _inner = Node::create();
    if (!_inner) return false;
    _inner->setAnchorPoint(Vec2::ZERO);
    // The call names Node because this class's own addChild would put the container into itself.
    Node::addChild(_inner, 1);
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    // The callbacks go through the virtual handlers, so a subclass's override receives the
    // touches.
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    Node::eventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    return true;
}

void ScrollView::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ScrollView::setSwallowTouches(bool swallow) { _listener->setSwallowTouches(swallow); }

void ScrollView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    // The size can be set before init has made the container. Afterwards the container is fitted
    // again, as it may now be smaller than the view.
    if (_inner) setInnerContainerSize(_inner->getContentSize());
}

void ScrollView::setInnerContainerSize(const Size& size) {
    const Size& view = getContentSize();
    const Size inner(std::max(size.width, view.width), std::max(size.height, view.height));
    _inner->setContentSize(inner);
    // The y aligns the tops: a view 200 high with a container 500 high gives -300. The x is kept
    // as far as the new bounds allow.
    _inner->setPosition(clampToBounds(Vec2(_inner->getPositionX(), view.height - inner.height)));
}

const Size& ScrollView::getInnerContainerSize() const { return _inner->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { moveTo(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return _inner->getPosition(); }

void ScrollView::addChild(Node* child) { _inner->addChild(child); }
void ScrollView::addChild(Node* child, int localZOrder) { _inner->addChild(child, localZOrder); }
void ScrollView::addChild(Node* child, int localZOrder, int tag) { _inner->addChild(child, localZOrder, tag); }
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    _inner->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    // Children live in the container, so they must be removed there; a node with another parent,
    // or null, goes to the base class.
    if (child && child->getParent() == _inner) _inner->removeChild(child, cleanup);
    else Node::removeChild(child, cleanup);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { _inner->removeAllChildrenWithCleanup(cleanup); }

ScrollView::Bounds ScrollView::bounds() const {
    const Size& view = getContentSize();
    const Size& inner = _inner->getContentSize();
    // The minimum is held at 0 or below, so clamping never gets a minimum above its maximum, even
    // if the container is smaller than the view.
    return {Vec2(std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)), Vec2::ZERO};
}

Vec2 ScrollView::clampToBounds(const Vec2& position) const {
    const Bounds b = bounds();
    return Vec2(clampf(position.x, b.min.x, b.max.x), clampf(position.y, b.min.y, b.max.y));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    // Vertical percentages run against y: with a minimum of -300, 0 % gives -300, 25 % gives -225
    // and 100 % gives 0.
    const Vec2 target(_inner->getPositionX(), bounds().min.y * (1 - percent / 100));
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    const Vec2 target(bounds().min.x * percent / 100, _inner->getPositionY());
    startAutoScroll(target, seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    const Bounds b = bounds();
    startAutoScroll(Vec2(b.min.x * percent.x / 100, b.min.y * (1 - percent.y / 100)), seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const {
    const float minY = bounds().min.y;
    // A minimum of 0 means there is nothing to scroll, and returning 0 avoids dividing by it. Past
    // an end the result leaves the range 0 to 100: -330 against a minimum of -300 gives -10.
    return minY == 0 ? 0 : (1 - _inner->getPositionY() / minY) * 100;
}

float ScrollView::getScrolledPercentHorizontal() const {
    const float minX = bounds().min.x;
    return minX == 0 ? 0 : _inner->getPositionX() / minX * 100;
}

void ScrollView::startAutoScroll(const Vec2& target, float seconds, bool attenuated) {
    _autoStart = _inner->getPosition();
    _autoTarget = clampToBounds(target);
    _autoDuration = seconds;
    _autoElapsed = 0;
    _autoAttenuated = attenuated;
    // A new scroll replaces a running one. With no duration it jumps within this call and still
    // reports AUTOSCROLL_ENDED, even if the container was already there.
    _autoScrolling = seconds > 0;
    if (!_autoScrolling) {
        moveTo(_autoTarget);
        notify(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::update(float dt) {
    if (!_autoScrolling) return;
    _autoElapsed += dt;
    // Frames of 1/60 s add up to a hair under whole seconds: a scroll of n frames ends on frame n.
    const float t = _autoElapsed >= _autoDuration - kTimeTolerance ? 1.0f : _autoElapsed / _autoDuration;
    const float progress = _autoAttenuated ? easeOutQuintic(t) : t;
    // The last step uses the target itself, so rounding cannot leave the container just short of
    // an end and lose its edge event. Halfway through an attenuated scroll, progress is already 1
    // - 0.5^5, about 0.97.
    moveTo(t >= 1 ? _autoTarget : _autoStart + (_autoTarget - _autoStart) * progress);
    if (t >= 1) {
        // Cleared before the event, so that a callback which starts the next scroll does not have
        // it cancelled here.
        _autoScrolling = false;
        notify(EventType::AUTOSCROLL_ENDED);
    }
}

void ScrollView::moveTo(const Vec2& position) {
    const Vec2 previous = _inner->getPosition();
    if (position == previous) return;
    _inner->setPosition(position);
    notify(EventType::CONTAINER_MOVED);
    notify(EventType::SCROLLING);
    const Bounds b = bounds();
    // An edge is reported on arrival, not while the container stays at or beyond it: with a
    // minimum of -300, moving from -290 to -300 sends SCROLL_TO_TOP, and going on to -320 does not
    // send it again.
    struct Edge {
        bool reached;
        EventType event;
    } edges[] = {{position.y <= b.min.y && previous.y > b.min.y, EventType::SCROLL_TO_TOP},
                 {position.y >= b.max.y && previous.y < b.max.y, EventType::SCROLL_TO_BOTTOM},
                 {position.x >= b.max.x && previous.x < b.max.x, EventType::SCROLL_TO_LEFT},
                 {position.x <= b.min.x && previous.x > b.min.x, EventType::SCROLL_TO_RIGHT}};
    for (const Edge& edge : edges)
        if (edge.reached) notify(edge.event);
}

void ScrollView::notify(EventType type) {
    if (_eventCallback) _eventCallback(this, type);
}

bool ScrollView::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    if (!_touchEnabled || !isVisible() || !isRunning() || !hitTest(touch->getLocation())) return false;
    // A new touch halts a timed scroll without AUTOSCROLL_ENDED, and moves left from an earlier
    // drag must not feed this one's inertia.
    _autoScrolling = false;
    _moves.clear();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) { handleMoveLogic(touch); }

void ScrollView::handleMoveLogic(Touch* touch) {
    // Both points are converted before subtracting, so the drag follows the finger under scaling:
    // at scale 2, 20 points on screen move the container by 10.
    const Vec2 delta = convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    moveInnerContainer(delta, true);
    gatherTouchMove(delta);
}

void ScrollView::moveInnerContainer(const Vec2& delta, bool) {
    Vec2 step(_direction == Direction::VERTICAL ? 0 : delta.x, _direction == Direction::HORIZONTAL ? 0 : delta.y);
    if (_direction == Direction::NONE) return;
    Vec2 next = _inner->getPosition() + step;
    if (!_bounceEnabled) {
        next = clampToBounds(next);
    } else {
        const Vec2 inside = clampToBounds(next);
        // The whole overshoot is halved on each move, not just its new part: from an end at 0, a
        // drag of 20 lands at 10, and another 20 gives 30, halved to 15.
        next = inside + (next - inside) * kOvershootResistance;
    }
    moveTo(next);
}

void ScrollView::gatherTouchMove(const Vec2& delta) {
    _moves.push_back({delta, Director::getInstance()->getElapsedTime()});
    while (_moves.size() > kGatheredMoves) _moves.pop_front();
}

void ScrollView::onTouchEnded(Touch*, Event*) { releaseTouch(); }

void ScrollView::onTouchCancelled(Touch*, Event*) { releaseTouch(); }

void ScrollView::releaseTouch() {
    const Vec2 position = _inner->getPosition();
    const Vec2 inside = clampToBounds(position);
    // Returning to the bounds comes before inertia and does not depend on the bounce setting,
    // since setInnerContainerPosition can also leave the container outside.
    if (inside != position) {
        startAutoScroll(inside, kBounceBackSeconds, true);
    } else if (_inertiaEnabled && _moves.size() >= 2) {
        Vec2 travelled;
        for (const Move& move : _moves) travelled += move.delta;
        // The floor of 1/60 s keeps moves with equal times from dividing by zero. Five moves of 6
        // points, 1/60 s apart, make 30 points in 4/60 s, a speed of 450, so the inertia aims 225
        // points further; startAutoScroll stops it at the bounds.
        const double seconds = std::max(_moves.back().time - _moves.front().time, 1.0 / 60);
        const Vec2 speed = travelled / static_cast<float>(seconds);
        startAutoScroll(position + speed * kInertiaReach, kInertiaSeconds, true);
    }
    _moves.clear();
}

void ScrollView::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_backgroundType == BackGroundColorType::NONE) return;
    RenderCommand command = RenderCommand::forNode(RenderCommandKind::ColorRect, this, transform);
    command.quad = Quad::rectangle(Rect(Vec2::ZERO, getContentSize()), Color4B(_backgroundColor, _backgroundOpacity))
                       .transformed(transform);
    renderer->addCommand(std::move(command));
}

}  // namespace engine
