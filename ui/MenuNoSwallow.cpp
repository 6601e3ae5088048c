#include "ui/MenuNoSwallow.h"

#include "engine/input/Event.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "ui/TouchListener.h"

namespace morvane {

MenuNoSwallow* MenuNoSwallow::createWithArray(const std::vector<engine::MenuItem*>& items) {
    return engine::createAutoreleasedWith<MenuNoSwallow>(&MenuNoSwallow::initWithArray, items);
}

bool MenuNoSwallow::initWithArray(const std::vector<engine::MenuItem*>& items) {
    if (!engine::Menu::initWithArray(items)) return false;
    replaceTouchListener(addTouchListener(this, false));
    return true;
}

float MenuNoSwallow::handOverDistance() { return engine::Director::getInstance()->getWinSize().width / 40.0f; }

bool MenuNoSwallow::touchBegan(engine::Touch* touch, engine::Event* event) {
    if (_handedOver.contains(touch)) {
        // The fresh start of a touch this menu gave away: it goes to those below.
        _handedOver.eraseObject(touch);
        return false;
    }
    return engine::Menu::onTouchBegan(touch, event);
}

void MenuNoSwallow::touchMoved(engine::Touch* touch, engine::Event* event) {
    if (touch->getLocation().distance(touch->getStartLocation()) > handOverDistance()) {
        handOver(touch);
        return;
    }
    engine::Menu::onTouchMoved(touch, event);
}

void MenuNoSwallow::touchEnded(engine::Touch* touch, engine::Event* event) { engine::Menu::onTouchEnded(touch, event); }

void MenuNoSwallow::touchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::Menu::onTouchCancelled(touch, event);
}

// Every holder lets go of the touch (this menu unselects its button), then the touch is offered
// afresh to every listener in order; this menu refuses it.
void MenuNoSwallow::handOver(engine::Touch* touch) {
    engine::RefPtr<MenuNoSwallow> keep(this);
    _handedOver.pushBack(touch);
    engine::EventDispatcher* dispatcher = eventDispatcher();
    dispatcher->dispatchEvent(engine::EventTouch::create(engine::EventTouch::EventCode::Cancelled, {touch}));
    dispatcher->dispatchEvent(engine::EventTouch::create(engine::EventTouch::EventCode::Began, {touch}));
}

}  // namespace morvane
