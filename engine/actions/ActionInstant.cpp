/*
 * Implements actions that take effect in a single moment. The shared step delivers update(1) once
 * per start, and each subclass puts its whole effect in update and ignores the progress value.
 * Starting again rearms the action.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/scene/Node.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float) {
    // Only step consults _done. Code that calls update(1) directly, as a composite does, runs the
    // effect on each call.
    if (_done) return;
    // Set before update, so a step re-entered from inside the effect, for example by a callback,
    // returns instead of firing twice.
    _done = true;
    update(1);
}

CallFunc* CallFunc::create(std::function<void()> function) { return createAutoreleased<CallFunc>(std::move(function)); }

bool CallFunc::init(std::function<void()> function) {
    _function = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const { return create(_function); }

void CallFunc::update(float) {
    if (_function) _function();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    _function = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const { return create(_function); }

void CallFuncN::update(float) {
    // The target is passed on unchecked, so the function has to cope with null if there is none.
    if (_function) _function(_target);
}

Show* Show::create() { return createAutoreleased<Show>(); }
ActionInstant* Show::reverse() const { return Hide::create(); }
void Show::update(float) {
    if (_target) _target->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
ActionInstant* Hide::reverse() const { return Show::create(); }
void Hide::update(float) {
    if (_target) _target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return createAutoreleased<ToggleVisibility>(); }
void ToggleVisibility::update(float) {
    // Reads the visibility at the moment it runs, so two toggles in a row cancel out.
    if (_target) _target->setVisible(!_target->isVisible());
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }

bool RemoveSelf::init(bool cleanup) {
    _cleanup = cleanup;
    return true;
}

void RemoveSelf::update(float) {
    if (_target) _target->removeFromParentAndCleanup(_cleanup);
}

Place* Place::create(const Vec2& position) { return createAutoreleased<Place>(position); }

bool Place::init(const Vec2& position) {
    _position = position;
    return true;
}

void Place::update(float) {
    if (_target) _target->setPosition(_position);
}

}  // namespace engine
