#pragma once
#include <functional>

#include "engine/scene/Node.h"

namespace engine {

// A touchable entry of a Menu. `activate` runs the callback (with the item as sender) when the
// item is enabled; subclasses override selected, unselected and activate for their looks.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref*)>;

    static MenuItem* create();
    static MenuItem* create(Callback callback);
    bool init() override { return initWithCallback(nullptr); }
    virtual bool initWithCallback(Callback callback);

    virtual void activate();
    virtual void selected();
    virtual void unselected();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    bool isSelected() const { return _selected; }
    void setCallback(Callback callback) { _callback = std::move(callback); }
    const Callback& getCallback() const { return _callback; }

    // The item's box in its parent's space, for hit tests.
    Rect rect() const { return getBoundingBox(); }
    // Whether a point in world space lies on the item's content.
    bool containsWorldPoint(const Vec2& worldPoint) const;

private:
    Callback _callback;
    bool _enabled = true;
    bool _selected = false;
};

}  // namespace engine
