/*
 * Sets up a modal without intro, strips its event listeners and leaves the back key to the
 * callback.
 */
#include "runscreens/DummyAndroidPauseLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace morvane {

DummyAndroidPauseLayer* DummyAndroidPauseLayer::create(std::function<bool()> pauseCallback) {
    // The callback is captured by reference and moved on into the field without a copy.
    return engine::createAutoreleasedWith<DummyAndroidPauseLayer>(
        [&](DummyAndroidPauseLayer* layer) { return layer->init(std::move(pauseCallback)); });
}

bool DummyAndroidPauseLayer::init(std::function<bool()> pauseCallback) {
    if (!initWithType(BARE)) return false;
    enableModalMenu(false, false, 0.0f);
    setIntroDuration(0.0f);
    _pauseCallback = std::move(pauseCallback);
    // Without the modal's swallowing listener the touches reach the run beneath.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    return true;
}

// With an empty callback it answers false, so the key is not consumed.
bool DummyAndroidPauseLayer::didTapAndroidBackButton() { return _pauseCallback && _pauseCallback(); }

}  // namespace morvane
