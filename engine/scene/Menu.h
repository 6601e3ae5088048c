#pragma once
#include <vector>

#include "engine/input/EventListenerTouch.h"
#include "engine/input/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

// Holds menu items and turns touches into their selection and activation, through its own
// swallowing touch listener at scene-graph priority (which a caller may remove and replace; the
// handlers are public so another listener can forward to them):
// - began: if the menu is enabled, it and its ancestors are visible and the touch lands on an
//   enabled, visible item (the top-most first), the item is selected and the touch claimed;
// - moved: the item under the touch becomes the selected one (or none);
// - ended: the selection is dropped, and the item is activated if the touch ended on it;
// - cancelled: the selection is dropped without activation.
// The menu and the item stay alive while the item's callback runs, even if it removes them.
// Like the engine's window-sized layers, a new menu sits at the window's centre.
class Menu : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    static Menu* create() { return createWithArray({}); }
    template <typename... Items>
    static Menu* create(Items... items) {
        return createWithArray(std::vector<MenuItem*>{static_cast<MenuItem*>(items)...});
    }
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    virtual bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    State getState() const { return _state; }
    MenuItem* getSelectedItem() const { return _selectedItem.get(); }
    EventListenerTouchOneByOne* getTouchListener() const { return _touchListener.get(); }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The top-most enabled, visible item under the touch, or null.
    virtual MenuItem* getItemForTouch(Touch* touch);

    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

    void onExit() override;

protected:
    bool isShownWithAncestors() const;
    // For subclasses with their own touch handling: select `item` and track `touch` (the touch
    // may be null), or go back to waiting when `item` is null.
    void setTrackingItem(MenuItem* item, Touch* touch);
    void dropSelection();
    // For subclasses that route touches through a listener of their own: the menu's listener is
    // unregistered and `listener` (registered by the caller) is the one whose held touches count.
    void replaceTouchListener(EventListenerTouchOneByOne* listener);

private:
    // A touch let go of while events were dropped never ends here; the next one starts afresh.
    bool lostTrackedTouch() const;

    bool _enabled = true;
    State _state = State::Waiting;
    RefPtr<MenuItem> _selectedItem;
    RefPtr<Touch> _trackedTouch;
    RefPtr<EventListenerTouchOneByOne> _touchListener;
};

}  // namespace engine
