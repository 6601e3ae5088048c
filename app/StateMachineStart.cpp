#include "app/StateMachineStart.h"

#include "app/StateMachine.h"

namespace morvane {

StateMachineStart* StateMachineStart::createWithActor(StateMachineProtocol* actor) {
    return engine::createAutoreleasedWith<StateMachineStart>(&StateMachineStart::initWithActor, actor);
}

void StateMachineStart::update(float dt) {
    if (!getActor()) return;
    StateMachine* machine = getActor()->getStateMachine();
    if (!machine || !machine->getFirstState()) return;
    // The switch drops the last reference to this state: touch only the machine afterwards.
    machine->setState(machine->getFirstState());
    if (State* first = machine->getCurrentState()) first->update(dt);
}

}  // namespace morvane
