/*
 * Declares the actions that need no time: callbacks, visibility changes, removal and placement.
 * They share one done flag, which startWithTarget clears and step sets, while subclasses supply
 * only update and the copying. Parameters are fixed at creation, so a clone is simply a new action
 * built from the same values.
 */
#pragma once
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Duration 0: its one step delivers update(1).
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    // Already true while the effect itself is running, because step sets the flag first.
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

protected:
    bool _done = false;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunc* clone() const override;
    // A call has no opposite, so the reverse makes the same call again.
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    // Clones copy this function: values it captured are duplicated, but captured pointers still
    // refer to the same objects.
    std::function<void()> _function;
};

// Calls with the target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void(Node*)> _function;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override { return create(); }
    // Returns the common base because Hide is still incomplete here, and a covariant return type
    // must be complete. The reverse hides the node whatever its visibility was before Show ran.
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override { return create(); }
    ActionInstant* reverse() const override;
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override { return create(); }
    // A toggle undoes itself, so its reverse is another toggle.
    ToggleVisibility* reverse() const override { return create(); }
    void update(float t) override;
};

// Removes the target from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override { return create(_cleanup); }
    void update(float t) override;

private:
    bool _cleanup = true;
};

// Jumps to a position without recording the old one, so there is nothing here from which to build
// a way back.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override { return create(_position); }
    void update(float t) override;

private:
    Vec2 _position;
};

}  // namespace engine
