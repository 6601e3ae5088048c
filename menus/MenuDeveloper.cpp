/*
 * Gives a menu its own fixed-priority touch listener and its own hit test. The listener is built
 * in initWithArray, registered in onEnter and removed in onExit, so it follows the menu's time in
 * the running scene. A touch is first checked against the state of the main menu, then handled by
 * the base Menu.
 */
#include "menus/MenuDeveloper.h"

#include "engine/input/EventDispatcher.h"
#include "menus/DeveloperLayer.h"
#include "menus/MenuScene.h"

namespace morvane {

MenuDeveloper* MenuDeveloper::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return engine::createAutoreleasedWith<MenuDeveloper>(&MenuDeveloper::initWithArray, items);
}

bool MenuDeveloper::initWithArray(const std::vector<engine::MenuItem*>& items) {
    if (!Menu::initWithArray(items)) return false;
    _listener = engine::EventListenerTouchOneByOne::create();
    // Touches taken here still reach the listeners behind this one.
    _listener->setSwallowTouches(false);
    _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
    replaceTouchListener(_listener.get());
    return true;
}

// The listener's callbacks hold a raw this, so it must not stay registered past the menu's life.
MenuDeveloper::~MenuDeveloper() { removeListener(); }

void MenuDeveloper::onEnter() {
    Menu::onEnter();
    if (!_listener->isRegistered())
        eventDispatcher()->addEventListenerWithFixedPriority(_listener.get(), LISTENER_PRIORITY);
}

void MenuDeveloper::onExit() {
    removeListener();
    Menu::onExit();
}

void MenuDeveloper::removeListener() {
    // The null test covers a menu whose init failed before the listener was made; the registration
    // test makes a second call harmless.
    if (_listener && _listener->isRegistered()) eventDispatcher()->removeEventListener(_listener.get());
}

bool MenuDeveloper::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!MenuScene::searchMenuScene() || DeveloperLayer::isOpened()) return false;
    return Menu::onTouchBegan(touch, event);
}

engine::MenuItem* MenuDeveloper::getItemForTouch(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    for (engine::Node* child : getChildren()) {
        auto* item = dynamic_cast<engine::MenuItem*>(child);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        const engine::Size size = item->getBoundingBox().size;
        // The corners are in the menu's space, so the menu converts them. An item at (100, 50)
        // with a 40 by 20 box spans (80, 40) to (120, 60) before conversion. Edges count as hits.
        const engine::Vec2 corner = item->getPosition() - engine::Vec2(size.width / 2, size.height / 2);
        const engine::Vec2 low = convertToWorldSpace(corner);
        const engine::Vec2 high = convertToWorldSpace(corner + engine::Vec2(size.width, size.height));
        if (location.x >= low.x && location.x <= high.x && location.y >= low.y && location.y <= high.y) return item;
    }
    return nullptr;
}

}  // namespace morvane
