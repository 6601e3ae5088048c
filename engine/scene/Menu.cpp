/*
 * Turns touches into selection and activation of menu items, following one touch at a time.
 * onTouchBegan goes from Waiting to TrackingTouch and selects the item under the touch, and
 * onTouchMoved shifts the selection as the touch slides. An end, a cancel or leaving the scene
 * returns to Waiting through dropSelection. An item is activated only when the touch ends over the
 * item selected at that moment.
 */
#include "engine/scene/Menu.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"

namespace engine {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    return createAutoreleasedWith<Menu>(&Menu::initWithArray, items);
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Layer::init()) return false;
    Size window = Director::getInstance()->getWinSize();
    // Puts the menu's origin at the window centre, so item positions, including those set by the
    // align methods, are relative to that centre.
    setPosition(window.width / 2, window.height / 2);
    int z = 0;
    for (MenuItem* item : items) {
        if (item) addChild(item, z++);
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The handlers capture a plain pointer. The menu holds the listener, so an owning reference
    // back would form a cycle and neither would be freed.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    eventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    _touchListener = listener;
    return true;
}

bool Menu::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) {
    const std::vector<Node*>& children = getChildren();
    // Searched from the last child back, so of two overlapping items the later one in the list
    // wins.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A touch the listener no longer claims may never deliver its end or cancel. Without this the
    // menu would stay in TrackingTouch and refuse every later touch.
    if (_state == State::TrackingTouch && lostTrackedTouch()) dropSelection();
    if (_state != State::Waiting || !_enabled || !isShownWithAncestors()) return false;
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    setTrackingItem(item, touch);
    return true;
}

void Menu::setTrackingItem(MenuItem* item, Touch* touch) {
    if (!item) {
        dropSelection();
        return;
    }
    _selectedItem = item;
    _trackedTouch = touch;
    _state = State::TrackingTouch;
    item->selected();
}

void Menu::replaceTouchListener(EventListenerTouchOneByOne* listener) {
    if (_touchListener) eventDispatcher()->removeEventListener(_touchListener.get());
    // The new listener is only stored; registering it is left to the caller.
    _touchListener = listener;
}

bool Menu::lostTrackedTouch() const {
    // An unregistered listener's claims prove nothing, so the touch counts as lost only while the
    // listener is registered.
    return _trackedTouch && _touchListener && _touchListener->isRegistered() &&
           !_touchListener->getClaimedTouches().contains(_trackedTouch.get());
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (_state != State::TrackingTouch) return;
    MenuItem* current = getItemForTouch(touch);
    if (current == _selectedItem.get()) return;
    if (_selectedItem) _selectedItem->unselected();
    // May become null when the touch slides off the items. The state stays TrackingTouch, so
    // sliding back onto an item selects it again.
    _selectedItem = current;
    if (_selectedItem) _selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (_state != State::TrackingTouch) return;
    // Activation may release the menu or the item, so both are held until this method returns.
    RefPtr<Menu> keepMenu(this);
    RefPtr<MenuItem> item = _selectedItem;
    bool over = item && getItemForTouch(touch) == item.get();
    // Done before activate, so the menu is already back in Waiting if the activation leads back
    // into it.
    dropSelection();
    if (over) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (_state == State::TrackingTouch) dropSelection();
}

void Menu::dropSelection() {
    if (_selectedItem) _selectedItem->unselected();
    _selectedItem.reset();
    _trackedTouch.reset();
    _state = State::Waiting;
}

void Menu::onExit() {
    // Leaving the scene in mid-touch would otherwise keep the item selected and the menu tracking
    // when it is shown again.
    if (_state == State::TrackingTouch) dropSelection();
    Layer::onExit();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one padding too many that the loop adds. Two items 40 high
    // with padding 10 give 90, so y starts at 45 and the items land at 25 and -25.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getContentSize().height * child->getScaleY() + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) width += child->getContentSize().width * child->getScaleX() + padding;
    // Runs from the left edge rightwards: two items 60 wide with padding 10 make 130, so x starts
    // at -65 and the items land at -35 and 35.
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine
