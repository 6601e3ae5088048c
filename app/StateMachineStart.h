#pragma once
#include "app/State.h"

namespace morvane {

// The state a new machine starts in: its first update switches the machine to the first state
// and gives that state its first step in the same frame.
class StateMachineStart : public State {
public:
    static StateMachineStart* createWithActor(StateMachineProtocol* actor);

    void start() override {}
    void finish() override {}
    void update(float dt) override;
};

}  // namespace morvane
