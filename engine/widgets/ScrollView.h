#pragma once
#include <deque>
#include <functional>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Node.h"

namespace engine {

// A view (its content size) onto a larger inner container that touches drag and that can scroll
// itself to a percentage over a time. Children go into the inner container, so they move with it and
// are hit-tested where they are shown. The inner container's position runs from (view − inner) to 0 on
// each axis: vertically 0 % is the top (y = view height − inner height) and 100 % the bottom (y = 0);
// horizontally 0 % is the left (x = 0) and 100 % the right. Scrolls to a percentage stop at the ends;
// attenuated ones ease out as 1 − (1 − t)^5.
class ScrollView : public Node {
public:
    enum class Direction { NONE = 0, VERTICAL = 1, HORIZONTAL = 2, BOTH = 3 };
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,
        CONTAINER_MOVED,
        AUTOSCROLL_ENDED,
    };
    using EventCallback = std::function<void(Ref*, EventType)>;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    Node* getInnerContainer() const { return _inner; }
    // At least the view's size; the container's top stays at the view's top.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // Not clamped: callers may place the container past its ends.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    // The view's size.
    void setContentSize(const Size& size) override;

    using Node::addChild;
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaEnabled; }

    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    void scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }
    void jumpToPercentVertical(float percent) { scrollToPercentVertical(percent, 0, false); }
    void jumpToPercentHorizontal(float percent) { scrollToPercentHorizontal(percent, 0, false); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    void stopAutoScroll() { _autoScrolling = false; }
    bool isAutoScrolling() const { return _autoScrolling; }
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void setBackGroundColorType(BackGroundColorType type) { _backgroundType = type; }
    BackGroundColorType getBackGroundColorType() const { return _backgroundType; }
    void setBackGroundColor(const Color3B& color) { _backgroundColor = color; }
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { _backgroundOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _backgroundOpacity; }

    void setScrollBarEnabled(bool enabled) { _scrollBarEnabled = enabled; }
    bool isScrollBarEnabled() const { return _scrollBarEnabled; }
    void setScrollBarColor(const Color3B& color) { _scrollBarColor = color; }
    const Color3B& getScrollBarColor() const { return _scrollBarColor; }
    void setScrollBarOpacity(uint8_t opacity) { _scrollBarOpacity = opacity; }
    uint8_t getScrollBarOpacity() const { return _scrollBarOpacity; }
    void setScrollBarWidth(float width) { _scrollBarWidth = width; }
    float getScrollBarWidth() const { return _scrollBarWidth; }
    void setScrollBarAutoHideEnabled(bool enabled) { _scrollBarAutoHide = enabled; }
    bool isScrollBarAutoHideEnabled() const { return _scrollBarAutoHide; }

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    // Touch handling; subclasses may change how a move is applied.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // Moves by the touch's delta in the view's space and gathers it for the inertia.
    virtual void handleMoveLogic(Touch* touch);
    // Moves the container along the scroll direction; past an end only with bounce (at half speed).
    virtual void moveInnerContainer(const Vec2& delta, bool canStartBounceBack);
    // Remembers one move of a drag; the inertia after release follows the last few.
    virtual void gatherTouchMove(const Vec2& delta);
    // Whether a world point lies on the view.
    bool hitTest(const Vec2& worldPoint) const;

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    Bounds bounds() const;
    Vec2 clampToBounds(const Vec2& position) const;
    void startAutoScroll(const Vec2& target, float seconds, bool attenuated);
    void moveTo(const Vec2& position);
    void notify(EventType type);
    void releaseTouch();

    Node* _inner = nullptr;  // child
    RefPtr<EventListenerTouchOneByOne> _listener;
    Direction _direction = Direction::VERTICAL;
    bool _touchEnabled = true;
    bool _bounceEnabled = false;
    bool _inertiaEnabled = true;

    bool _autoScrolling = false;
    bool _autoAttenuated = false;
    Vec2 _autoStart, _autoTarget;
    float _autoDuration = 0;
    float _autoElapsed = 0;

    struct Move {
        Vec2 delta;
        double time;
    };
    std::deque<Move> _moves;

    BackGroundColorType _backgroundType = BackGroundColorType::NONE;
    Color3B _backgroundColor = Color3B::WHITE;
    uint8_t _backgroundOpacity = 255;
    bool _scrollBarEnabled = true;
    Color3B _scrollBarColor = Color3B(52, 65, 87);
    uint8_t _scrollBarOpacity = 100;
    float _scrollBarWidth = 4;
    bool _scrollBarAutoHide = true;
    EventCallback _eventCallback;
};

}  // namespace engine
