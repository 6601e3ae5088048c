/*
 * Keeps a callback with enabled and selected flags, runs the callback with the item as sender, and
 * tests world points against the item's content.
 */
#include "engine/scene/MenuItem.h"

namespace engine {

MenuItem* MenuItem::create() { return createAutoreleased<MenuItem>(); }

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleasedWith<MenuItem>(&MenuItem::initWithCallback, std::move(callback));
}

bool MenuItem::initWithCallback(Callback callback) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = std::move(callback);
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may drop the last reference the tree has.
    RefPtr<MenuItem> keep(this);
    // Runs a copy, so a callback that calls setCallback does not destroy the function object it is
    // executing in.
    Callback callback = _callback;
    callback(this);
}

void MenuItem::selected() { _selected = true; }
void MenuItem::unselected() { _selected = false; }
void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    // Tested in node space, so rotation and scale of the item or its ancestors are accounted for.
    return Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace engine
