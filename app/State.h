#pragma once
#include "app/StateMachineProtocol.h"
#include "engine/base/Ref.h"

namespace morvane {

// One state of an actor's state machine. The actor is not owned; a state that has been left has
// none and must not be updated again. The time factor scales the actor's animation while the
// state is in force.
class State : public engine::Ref {
public:
    virtual bool initWithActor(StateMachineProtocol* actor);
    virtual void start() = 0;
    virtual void finish() = 0;
    virtual void update(float dt) = 0;

    void invalidState() { _actor = nullptr; }
    StateMachineProtocol* getActor() const { return _actor; }

    float getTimeFactor() const { return _timeFactor; }
    void setTimeFactor(float factor) { _timeFactor = factor; }

protected:
    State() = default;

private:
    StateMachineProtocol* _actor = nullptr;
    float _timeFactor = 1.0f;
};

}  // namespace morvane
