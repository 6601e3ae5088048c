/*
 * Checks the stack that lays shader programs over the one a node already has. A push puts a
 * program state on the node and returns a handle; popping that handle takes the entry out,
 * wherever it lies in the stack. The node ends with its first state once the stack is empty,
 * whatever the order of the pops. The tests also count references, since the stack keeps states
 * alive while its entries need them.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Node.h"
#include "tests/support/TestEnvironment.h"
#include "ui/ShaderState.h"

namespace morvane {
namespace {

// The sources are empty because the tests compare programs by identity and draw nothing with them.
engine::ProgramState* stateOf(const char* name) {
    return engine::ProgramState::create(engine::Program::createWithSources(name, "", ""));
}

TEST(ShaderState, PopsInAnyOrderLeaveTheNodeWithWhatItHadBefore) {
    engine::Node* node = engine::Node::create();
    engine::ProgramState* original = stateOf("original");
    node->setProgramState(original);
    ShaderState* stack = ShaderState::create(node);
    engine::ProgramState* a = stateOf("a");
    engine::ProgramState* b = stateOf("b");

    // Bottom first, then top.
    const int first = stack->pushShader(a->getProgram(), a);
    const int second = stack->pushShader(b->getProgram(), b);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(node->getProgramState(), b);
    // Once a is gone from below, b has to give back what a had covered. Were b still to restore a,
    // the next pop would leave the node with a state already popped.
    stack->popShader(first);
    EXPECT_EQ(node->getProgramState(), b) << "a buried entry leaves the node alone";
    stack->popShader(second);
    EXPECT_EQ(node->getProgramState(), original);
    EXPECT_EQ(stack->size(), 0u);

    // Top first, then bottom; numbering starts again once the stack emptied.
    EXPECT_EQ(stack->pushShader(a->getProgram(), a), 1);
    EXPECT_EQ(stack->pushShader(b->getProgram(), nullptr), 2);
    EXPECT_EQ(node->getProgram(), b->getProgram()) << "a state is made for a program pushed alone";
    stack->popShader(2);
    EXPECT_EQ(node->getProgramState(), a);
    stack->popShader(1);
    EXPECT_EQ(node->getProgramState(), original);
}

TEST(ShaderState, EveryPairItKeptIsReleasedOnceTheStackEmptiesOrGoes) {
    // The pool is emptied further down, so this test holds its objects itself and can count the
    // references left.
    engine::RefPtr<engine::Node> node(engine::Node::create());
    engine::RefPtr<engine::ProgramState> original(stateOf("original"));
    engine::RefPtr<engine::ProgramState> a(stateOf("a"));
    engine::RefPtr<engine::ProgramState> b(stateOf("b"));
    node->setProgramState(original.get());
    // Taken before the first push, these counts include what the node and the autorelease pool
    // hold, so a difference later comes from the stack.
    const unsigned originalHeld = original->getReferenceCount();
    const unsigned aHeld = a->getReferenceCount();
    {
        engine::RefPtr<ShaderState> stack(ShaderState::create(node.get()));
        stack->popShader(stack->pushShader(a->getProgram(), a.get()));
        EXPECT_EQ(stack->pushShader(b->getProgram(), b.get()), 1) << "numbering starts again";
        stack->pushShader(a->getProgram(), a.get());
        stack->popShader(1);
        stack->popShader(2);
        EXPECT_EQ(node->getProgramState(), original.get());
        EXPECT_EQ(original->getReferenceCount(), originalHeld);
        EXPECT_EQ(a->getReferenceCount(), aHeld);

        stack->pushShader(a->getProgram(), a.get());
        stack->pushShader(b->getProgram(), b.get());
    }
    // A shader state that goes with entries left lets go of what it kept and leaves the node alone.
    engine::AutoreleasePool::getInstance()->clear();
    // Only the node still shows b here. Taking it off leaves original and a with the single
    // reference of their RefPtr, which proves that the two unpopped entries let go.
    EXPECT_EQ(node->getProgramState(), b.get());
    node->setProgramState(nullptr);
    EXPECT_EQ(original->getReferenceCount(), 1u);
    EXPECT_EQ(a->getReferenceCount(), 1u);
}

TEST(ShaderState, ANodeWithoutAProgramGetsNoneBackAndUnknownHandlesAreRefused) {
    engine::Node* node = engine::Node::create();
    ShaderState* stack = ShaderState::create(node);
    const int handle = stack->pushShader(nullptr, stateOf("a"));
    stack->popShader(handle);
    EXPECT_EQ(node->getProgramState(), nullptr);

    // Capturing starts after the valid pop, so the two lines belong to the handle popped twice and
    // to 7, which was not given out.
    testsupport::LogCapture log;
    stack->popShader(handle);
    stack->popShader(7);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(ShaderState::create(nullptr), nullptr);
}

}  // namespace
}  // namespace morvane
