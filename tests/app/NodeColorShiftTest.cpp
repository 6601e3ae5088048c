#include <gtest/gtest.h>

#include "app/UtilitiesColor.h"
#include "engine/Node.h"
#include "engine/Program.h"
#include "engine/ProgramCache.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using Color = Utilities::Color;

TEST(NodeColorShift, PutsTheHueShiftProgramWithTheMatrixRowsOnTheNode) {
    engine::Program* hueShift = engine::Program::createWithSources(
        "shader_hueshift", "", "uniform vec3 u_rt;\nuniform vec3 u_gt;\nuniform vec3 u_bt;\n");
    engine::ProgramCache::getInstance()->addProgram(hueShift, "shader_hueshift");
    engine::Node* node = engine::Node::create();

    Color::nodeColorShift(node, 7);
    ASSERT_EQ(node->getProgram(), hueShift);
    const Color::ShiftMatrix expected = Color::getShiftMatrix(Color::getHueShift(7), Color::getSaturationShift(7));
    engine::ProgramState* state = node->getProgramState();
    EXPECT_FLOAT_EQ(state->getUniformVec3("u_rt")->x, expected.red.x);
    EXPECT_FLOAT_EQ(state->getUniformVec3("u_gt")->y, expected.green.y);
    EXPECT_FLOAT_EQ(state->getUniformVec3("u_bt")->z, expected.blue.z);

    Color::nodeColorShift(node, 0.0f, 1.0f);
    EXPECT_EQ(node->getProgramState(), state) << "the node keeps its state for the same program";
    EXPECT_FLOAT_EQ(state->getUniformVec3("u_rt")->x, 1.0f);
    Color::nodeColorShift(nullptr, 7);
}

TEST(NodeColorShift, WithoutTheProgramTheNodeStaysAsItIs) {
    engine::Node* node = engine::Node::create();
    testsupport::LogCapture log;
    Color::nodeColorShift(node, 7);
    EXPECT_EQ(node->getProgramState(), nullptr);
    EXPECT_EQ(log.count("shader_hueshift"), 1u);
}

}  // namespace
}  // namespace morvane
