/*
 * Follows each touch from began to ended and turns it into player actions for the observers. Moves
 * can give swipes, a short touch gives a tap when it ends, and update gives the same tap once a
 * touch is held long enough. The touch's isActionPerformed flag ties these paths together, so a
 * touch that has swiped or been held does not tap as well. Touches are still tracked while the
 * manager is disabled, but nothing is sent.
 */
#include "run/ControlManager.h"

#include <algorithm>

#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"

namespace morvane {
namespace {

ControlManager* instance = nullptr;

// forHalf adds this to left-half taps and swipes alike, so each right-half action has to sit at
// the same distance from its left one in PlayerAction.
constexpr int RIGHT_HALF_OFFSET = TAP_RIGHT - TAP_LEFT;

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

ControlManager* ControlManager::getInstance() {
    if (!instance) {
        instance = new ControlManager();
        engine::registerSingleton(instance, "ControlManager");
    }
    return instance;
}

void ControlManager::addObserver(ControlManagerObserver* observer) {
    if (observer) observers.push_back(observer);
}

void ControlManager::removeObserver(ControlManagerObserver* observer) {
    // addObserver does not look for duplicates, so an observer added twice is told twice; this
    // removes both entries.
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

bool ControlManager::isLeft(const ExtendedTouch* touch) {
    // The start location decides, so a swipe across the middle keeps its half. The exact middle
    // counts as left.
    return touch->touch->getStartLocation().x <= windowSize().width / 2.0f;
}

PlayerAction ControlManager::forHalf(PlayerAction left, const ExtendedTouch* touch) {
    return static_cast<PlayerAction>(isLeft(touch) ? left : left + RIGHT_HALF_OFFSET);
}

void ControlManager::send(PlayerAction action, bool first) const {
    if (!isEnabled) return;
    // An observer may leave while it is told.
    const std::vector<ControlManagerObserver*> listeners = observers;
    for (ControlManagerObserver* observer : listeners) {
        // Checked against the live list before each call, so one that has just left is not called;
        // one that joins meanwhile waits for the next action.
        if (std::find(observers.begin(), observers.end(), observer) != observers.end())
            observer->performAction(action, first);
    }
}

void ControlManager::touchBegan(engine::Touch* touch) {
    ExtendedTouch* tracked = ExtendedTouch::create(touch);
    if (!tracked) return;
    touches.pushBack(tracked);
    if (isEnabled) send(isLeft(tracked) ? TOUCH_BEGAN_LEFT : TOUCH_BEGAN_RIGHT, false);
}

void ControlManager::swipe(ExtendedTouch* touch, float speed, float threshold, PlayerAction negative,
                           PlayerAction positive) const {
    PlayerAction action;
    if (-speed > threshold) {
        action = negative;
    } else if (speed > threshold) {
        action = positive;
    } else {
        return;
    }
    // The flag is read before it is set: only the touch's first action is sent as first.
    send(forHalf(action, touch), !touch->isActionPerformed);
    touch->actionPerformed();
}

void ControlManager::touchMoved(engine::Touch* touch) {
    ExtendedTouch* tracked = touches.getTouch(touch);
    if (!tracked) return;
    const float interval = tracked->timeSinceMove;
    if (interval > MIN_MOVE_INTERVAL && isEnabled) {
        const engine::Vec2 moved = touch->getLocation() - touch->getPreviousLocation();
        // Dividing by the frame time makes this a speed. For a move one frame long the test
        // becomes a distance above height * SWIPE_FACTOR; over two frames it takes twice that
        // distance.
        const float threshold = windowSize().height * SWIPE_FACTOR / engine::Director::getInstance()->getDeltaTime();
        // Both axes are tested, so one diagonal move can send two swipes, the horizontal one
        // first.
        swipe(tracked, moved.x / interval, threshold, SWIPE_LEFT_LEFT, SWIPE_RIGHT_LEFT);
        swipe(tracked, moved.y / interval, threshold, SWIPE_DOWN_LEFT, SWIPE_UP_LEFT);
    }
    tracked->moveEvent();
}

void ControlManager::touchEnded(engine::Touch* touch) {
    ExtendedTouch* tracked = touches.getTouch(touch);
    if (!tracked) return;
    if (isEnabled) {
        const bool tap = !tracked->isActionPerformed &&
                         tracked->getStartDelta().length() < windowSize().height * TAP_DISTANCE_FACTOR;
        if (tap) send(forHalf(TAP_LEFT, tracked), true);
        send(isLeft(tracked) ? TOUCH_ENDED_LEFT : TOUCH_ENDED_RIGHT, false);
    }
    touches.eraseObject(tracked);
}

void ControlManager::update(float dt) {
    // A copy: an observer may clear the touches while it is told.
    const ExtendedTouch::VectorET current = touches;
    for (ExtendedTouch* tracked : current) {
        tracked->update(dt);
        if (tracked->isActionPerformed || tracked->holdTime < HOLD_TIME) continue;
        if (isEnabled) send(forHalf(TAP_LEFT, tracked), true);
        // Marked even while disabled, so a hold that ran out then does not turn into a tap after
        // enabling.
        tracked->actionPerformed();
    }
}

// Forgetting touches here or in clearTouch sends no ended action.
void ControlManager::clearTouches() { touches.clear(); }

void ControlManager::clearTouch(engine::Touch* touch) {
    if (ExtendedTouch* tracked = touches.getTouch(touch)) touches.eraseObject(tracked);
}

}  // namespace morvane
