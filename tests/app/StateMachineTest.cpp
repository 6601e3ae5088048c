/*
 * Checks how a StateMachine moves between states and how long it keeps them. RecordingState writes
 * its start, finish, update and destruction into the global journal, and the tests compare that
 * list with the expected order. An Actor owns the machine; states are autoreleased, so draining
 * the pool leaves only the references held by the machine or by the test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StateMachine.h"
#include "app/StateMachineStart.h"
#include "engine/base/AutoreleasePool.h"

namespace morvane {
namespace {

std::vector<std::string> journal;

class RecordingState : public State {
public:
    static RecordingState* create(StateMachineProtocol* actor, const std::string& name) {
        // The name is set only after the init, so nothing that runs during the init can use it.
        RecordingState* state = engine::createAutoreleasedWith<RecordingState>(&RecordingState::initWithActor, actor);
        state->_name = name;
        return state;
    }
    ~RecordingState() override { journal.push_back(_name + ".destroyed"); }
    void start() override { journal.push_back(_name + ".start"); }
    void finish() override { journal.push_back(_name + ".finish"); }
    // Notes the step in whole milliseconds, cut off rather than rounded: 0.016 s is written as 16.
    void update(float dt) override { journal.push_back(_name + ".update " + std::to_string(int(dt * 1000))); }

private:
    std::string _name;
};

class Actor : public StateMachineProtocol {
public:
    // The actor takes its own reference, so the machine survives a drain of the pool; the
    // destructor gives it back.
    Actor() : machine(StateMachine::createWithActor(this)) { machine->retain(); }
    ~Actor() override { machine->release(); }
    StateMachine* getStateMachine() override { return machine; }
    StateMachine* machine;
};

// Ends the frame's ownership of autoreleased objects, as a frame would.
void drainPool() { engine::AutoreleasePool::getInstance()->clear(); }

class StateMachineTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    // Frees leftover states now, so that their destruction isn't written into the journal of the
    // next test.
    void TearDown() override { drainPool(); }
};

// Setting the first state only stores it. Until the first update the machine stays in a
// StateMachineStart, and the journal is empty.
TEST_F(StateMachineTest, StartsInTheStartStateWithoutStartingTheFirstState) {
    Actor actor;
    actor.machine->setFirstState(RecordingState::create(&actor, "idle"));
    EXPECT_NE(dynamic_cast<StateMachineStart*>(actor.machine->getCurrentState()), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(StateMachineTest, FirstUpdateStartsTheFirstStateAndStepsItOnce) {
    Actor actor;
    State* idle = RecordingState::create(&actor, "idle");
    actor.machine->setFirstState(idle);
    // Only the machine holds the start state now, so the switch frees it mid-update.
    drainPool();
    // The update is called on the start state, which switches to "idle" and hands it the same
    // step, so "idle" starts and is updated within one call. `idle` is still valid after the drain
    // because the machine holds it as its first state.
    actor.machine->getCurrentState()->update(0.016f);
    EXPECT_EQ(journal, (std::vector<std::string>{"idle.start", "idle.update 16"}));
    EXPECT_EQ(actor.machine->getCurrentState(), idle);
}

TEST_F(StateMachineTest, ChangeOfStateFinishesTheOldBeforeStartingTheNew) {
    Actor actor;
    actor.machine->setFirstState(RecordingState::create(&actor, "idle"));
    actor.machine->getCurrentState()->update(0.0f);
    State* idle = actor.machine->getCurrentState();
    // An extra reference, so that the old state can be asked for its actor after the switch,
    // whatever the machine does with it.
    idle->retain();
    journal.clear();

    actor.machine->setState(RecordingState::create(&actor, "run"));
    EXPECT_EQ(journal, (std::vector<std::string>{"idle.finish", "run.start"}));
    // A state that has been left loses its actor, so it can't act on it any more.
    EXPECT_EQ(idle->getActor(), nullptr);
    EXPECT_EQ(actor.machine->getCurrentState()->getActor(), &actor);
    idle->release();
}

TEST_F(StateMachineTest, MachineDropsItsStatesWhenDestroyed) {
    {
        Actor actor;
        actor.machine->setFirstState(RecordingState::create(&actor, "idle"));
        actor.machine->getCurrentState()->update(0.0f);
        actor.machine->setState(RecordingState::create(&actor, "run"));
        // Drained inside the block, so the machine alone holds both states. "idle" lives on
        // although it was left, and goes only with the machine, after the current state.
        drainPool();
        journal.clear();
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"run.destroyed", "idle.destroyed"}));
}

// Setting the current state again isn't skipped: the same object is finished, then started, and no
// destruction is noted in between.
TEST_F(StateMachineTest, SettingTheStateInForceAgainKeepsItAlive) {
    Actor actor;
    State* run = RecordingState::create(&actor, "run");
    actor.machine->setState(run);
    journal.clear();
    actor.machine->setState(run);
    EXPECT_EQ(journal, (std::vector<std::string>{"run.finish", "run.start"}));
    EXPECT_EQ(actor.machine->getCurrentState(), run);
}

TEST_F(StateMachineTest, StatesCarryATimeFactorOfOne) {
    Actor actor;
    State* run = RecordingState::create(&actor, "run");
    EXPECT_FLOAT_EQ(run->getTimeFactor(), 1.0f);
    run->setTimeFactor(1.12f);
    // A second init puts the factor back from 1.12 to 1, so it must be set after the init, not
    // before.
    run->initWithActor(&actor);
    EXPECT_FLOAT_EQ(run->getTimeFactor(), 1.0f);
}

}  // namespace
}  // namespace morvane
