#pragma once
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "engine/widgets/ScrollView.h"

namespace morvane {

// The scroll view of every menu list. On top of the engine's view it sizes its scrollable area from
// the extent of its items, hides every frame what lies outside the window (culling) so long lists
// stay cheap to draw, catches with a transparent layer the touches on items scrolled out of sight,
// and scrolls to a node. Card nodes and upgrade badges are culled as whole units; menus and
// skeletons are never hidden by culling, though what they hold is.
class Scroll : public engine::ScrollView {
public:
    static constexpr const char* CULLING_KEY = "CULLING";
    static constexpr int SWALLOW_LAYER_Z_ORDER = 2147483647;
    static constexpr float START_SCROLL_SECONDS = 10.0f;
    // Of the view's length over the inner length: far past the start, where the view stops.
    static constexpr float START_SCROLL_PERCENT = -500.0f;
    static constexpr float NODE_SCROLL_SECONDS = 2.0f;

    // A transparent layer over the whole content that swallows the touches falling on content
    // outside the scroll's window; touches on the visible part go through to the items.
    class SwallowLayer : public engine::Layer {
    public:
        static SwallowLayer* create(Scroll* scroll);
        virtual bool init(Scroll* scroll);

        // Takes the scroll's inner container size.
        void recalculateSizeAndPosition();
        bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    private:
        // The scroll holds the layer, not the other way round.
        engine::WeakRef<Scroll> _scroll;
        engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
    };

    static Scroll* create(bool withSwallowLayer);
    virtual bool init(bool withSwallowLayer);
    using engine::ScrollView::init;

    // Drags move the content by the touch's own movement in window points.
    void handleMoveLogic(engine::Touch* touch) override;

    // Sizes the inner container from the items (the content's children but the swallow layer): a
    // vertical list keeps its items' distance from the top and grows downwards to their extent, a
    // horizontal one grows rightwards. Touch scrolling is on only when there is something to scroll;
    // `scrollToStart` then shows the list sliding back to its start.
    void recalculateInnerSizeBasedOnChildren(bool scrollToStart);
    // Removes every item (with clean-up) and sizes the container again.
    void clear();
    // Scrolls horizontally in 2 s, eased, until the node's box is in the middle of the view (or the
    // content's end is reached).
    void scrollToNode(engine::Node* node);
    // Culling runs every frame while it is both wanted and active (the content is larger than the view).
    void enableAutoculling(bool wanted);
    // Culls from now on, whatever the sizes.
    void forceAutoculling();

    // The content's children but the swallow layer, in drawing order.
    std::vector<engine::Node*> getItems() const;
    SwallowLayer* getSwallowLayer() const { return _swallowLayer; }
    bool isAutocullingWanted() const { return _autocullingWanted; }
    bool isAutocullingActive() const { return _autocullingActive; }
    // The part of the world the view shows.
    engine::Rect getViewWindow() const;
    // Shows what meets the window and hides the rest, once.
    void cull();

private:
    bool isVertical() const { return getDirection() == Direction::VERTICAL; }
    void moveItemsUp(const std::vector<engine::Node*>& items, float distance);
    void growToItems(const std::vector<engine::Node*>& items);
    void enableTouchWhenScrollable(bool scrollToStart);

    SwallowLayer* _swallowLayer = nullptr;  // a child of the content
    bool _autocullingWanted = true;
    bool _autocullingActive = false;
};

}  // namespace morvane
