#include <gtest/gtest.h>

#include "app/UtilitiesColor.h"
#include "data/ShopData.h"
#include "engine/render/MotionStreak.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/widgets/ProgressTimer.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiTest.h"
#include "ui/ClippingBar.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using Color = Utilities::Color;

TEST(NodeColorShift, PutsTheHueShiftProgramWithTheMatrixRowsOnTheNode) {
    // The source only declares the three uniforms, which is all the tint needs in order to write
    // its rows.
    engine::Program* hueShift = engine::Program::createWithSources(
        "shader_hueshift", "", "uniform vec3 u_rt;\nuniform vec3 u_gt;\nuniform vec3 u_bt;\n");
    engine::ProgramCache::getInstance()->addProgram(hueShift, "shader_hueshift");
    engine::Node* node = engine::Node::create();

    Color::nodeColorShift(node, 7);
    // Ends the test if no program was set, since the state is dereferenced next.
    ASSERT_EQ(node->getProgram(), hueShift);
    const Color::ShiftMatrix expected = Color::getShiftMatrix(Color::getHueShift(7), Color::getSaturationShift(7));
    engine::ProgramState* state = node->getProgramState();
    // One component of each row is compared, on the diagonal, so swapped rows would show up.
    EXPECT_FLOAT_EQ(state->getUniformVec3("u_rt")->x, expected.red.x);
    EXPECT_FLOAT_EQ(state->getUniformVec3("u_gt")->y, expected.green.y);
    EXPECT_FLOAT_EQ(state->getUniformVec3("u_bt")->z, expected.blue.z);

    // This overload takes hue and saturation directly. Hue 0 with saturation 1 leaves colours
    // unchanged, so the red row starts with 1.
    Color::nodeColorShift(node, 0.0f, 1.0f);
    // Tinting again reuses the state, which is why the pointer fetched earlier shows the new value
    // on the next line.
    EXPECT_EQ(node->getProgramState(), state) << "the node keeps its state for the same program";
    EXPECT_FLOAT_EQ(state->getUniformVec3("u_rt")->x, 1.0f);
    // A null node is accepted and ignored; the check is simply that the call returns.
    Color::nodeColorShift(nullptr, 7);
}

TEST(NodeColorShift, AChestKindTintsWithTheChestsShiftNotACardsOne) {
    engine::ProgramCache::getInstance()->addProgram(
        engine::Program::createWithSources("shader_hueshift", "",
                                           "uniform vec3 u_rt;\nuniform vec3 u_gt;\nuniform vec3 u_bt;\n"),
        "shader_hueshift");
    const ShopData::ChestType normal = ShopData::ChestType::NORMAL;
    engine::Node* node = engine::Node::create();
    Color::nodeColorShift(node, normal);
    // The hue is 150 degrees in radians. Literals are used instead of the chest getters, so a
    // change to the shift of the normal chest makes this test fail.
    const Color::ShiftMatrix expected = Color::getShiftMatrix(2.6179938f, 1.0f);
    ASSERT_NE(node->getProgramState(), nullptr);
    // These entries lie off the diagonal, where the direction of the hue turn shows: opposite
    // turns would share the same diagonal values.
    EXPECT_FLOAT_EQ(node->getProgramState()->getUniformVec3("u_rt")->y, expected.red.y);
    EXPECT_FLOAT_EQ(node->getProgramState()->getUniformVec3("u_bt")->x, expected.blue.x);
}

TEST(NodeColorShift, WithoutTheProgramTheNodeStaysAsItIs) {
    engine::Node* node = engine::Node::create();
    testsupport::LogCapture log;
    Color::nodeColorShift(node, 7);
    // No program state is created at all, so the node keeps drawing as before, and one log line
    // names the program that was not found.
    EXPECT_EQ(node->getProgramState(), nullptr);
    EXPECT_EQ(log.count("shader_hueshift"), 1u);
}

TEST(NodeColorShift, StreaksTimersAndColourLayersTakeTheirOwnVariant) {
    engine::ProgramCache* cache = engine::ProgramCache::getInstance();
    // All three variants are registered, so a wrong choice shows up as a wrong name and not as a
    // failed lookup.
    for (const char* name : {"shader_hueshift", "shader_hueshift_mvp", "shader_hueshift_no_texture"}) {
        cache->addProgram(engine::Program::createWithSources(
                              name, "", "uniform vec3 u_rt;\nuniform vec3 u_gt;\nuniform vec3 u_bt;\n"),
                          name);
    }
    struct Case {
        engine::Node* node;
        const char* program;
    };
    // The variant depends on the class of the node: streaks and timers share one, colour layers
    // have another, and a plain sprite takes the default. The cast gives the null pointer a type,
    // so that the texture overload of create is chosen.
    const Case cases[] = {
        {engine::MotionStreak::create(1, 1, 10, engine::Color3B::WHITE, static_cast<engine::Texture2D*>(nullptr)),
         "shader_hueshift_mvp"},
        {engine::ProgressTimer::create(engine::Sprite::create()), "shader_hueshift_mvp"},
        {engine::LayerColor::create(), "shader_hueshift_no_texture"},
        {engine::Sprite::create(), "shader_hueshift"},
    };
    for (const Case& c : cases) {
        // Checked first because a failed create would otherwise be dereferenced below.
        ASSERT_NE(c.node, nullptr) << c.program;
        Color::nodeColorShift(c.node, 7);
        ASSERT_NE(c.node->getProgram(), nullptr) << c.program;
        EXPECT_EQ(c.node->getProgram()->getName(), c.program);
        EXPECT_TRUE(c.node->getProgramState()->getUniformVec3("u_bt").has_value()) << c.program;
    }
}

// Uses the real hue shift program and modal sprite frames, because the widgets need images to
// build their inner nodes.
class WidgetColorShift : public testsupport::UiTest {
protected:
    void SetUp() override {
        // The base fixture has to be set up before anything is loaded into the caches.
        UiTest::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_modal.plist");
        engine::ProgramCache::getInstance()->loadProgram("shader_hueshift");
    }
    // The node must already be tinted: both the program state and the uniform are dereferenced
    // without a check.
    static float redRowX(engine::Node* node) { return node->getProgramState()->getUniformVec3("u_rt")->x; }
};

TEST_F(WidgetColorShift, ButtonsAndBarsAreTintedThroughTheirInnerNode) {
    ScalableItem* button = ScalableItem::create("modal_exit_button.png", nullptr);
    Color::nodeColorShift(button, 7);
    // The widget itself gets no program state; the tint goes to its content node, and for a bar to
    // its fill sprite.
    EXPECT_EQ(button->getProgramState(), nullptr);
    ASSERT_NE(button->getContentNode()->getProgramState(), nullptr);
    EXPECT_EQ(button->getContentNode()->getProgram()->getName(), "shader_hueshift");

    ClippingBar* bar = ClippingBar::create("modal_reflex.png");
    Color::nodeColorShift(bar, 7);
    EXPECT_EQ(bar->getProgramState(), nullptr);
    ASSERT_NE(bar->getFillSprite()->getProgramState(), nullptr);
    EXPECT_EQ(bar->getFillSprite()->getProgram()->getName(), "shader_hueshift");
}

TEST_F(WidgetColorShift, InverseShiftsTurnTheHueHalfWayRoundAndChestsHaveTheirOwn) {
    const float pi = 3.14159265358979f;
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. They also give
        // functions with different names and parameters one common signature.
        void (*shift)(engine::Node*);
        float hue, saturation;
    };
    // An inverse shift adds pi to the hue, half a turn, and keeps the card's saturation. The
    // desaturated inverse adds the same half turn but uses 0.2 whatever the card's saturation is.
    // The chest row takes both values from the chest getters.
    const Case cases[] = {
        {"card", [](engine::Node* n) { Color::nodeColorShift(n, 7); }, Color::getHueShift(7),
         Color::getSaturationShift(7)},
        {"inverse", [](engine::Node* n) { Color::nodeColorShiftInverse(n, 7); }, Color::getHueShift(7) + pi,
         Color::getSaturationShift(7)},
        {"desaturated inverse", [](engine::Node* n) { Color::nodeColorShiftDesaturatedInverse(n, 7); },
         Color::getHueShift(7) + pi, 0.2f},
        {"chest", [](engine::Node* n) { Color::nodeColorShift(n, ShopData::ChestType::LEGENDARY); },
         Color::getChestHueShift(ShopData::ChestType::LEGENDARY),
         Color::getChestSaturationShift(ShopData::ChestType::LEGENDARY)},
    };
    for (const Case& c : cases) {
        engine::Node* node = engine::Node::create();
        c.shift(node);
        EXPECT_FLOAT_EQ(redRowX(node), Color::getShiftMatrix(c.hue, c.saturation).red.x) << c.name;
    }
    // Guards the cases above: if half a turn did not change red.x for card 7, comparing that one
    // value could not tell an inverse shift from a normal one.
    EXPECT_NE(Color::getShiftMatrix(Color::getHueShift(7) + pi, 0.2f).red.x,
              Color::getShiftMatrix(Color::getHueShift(7), 0.2f).red.x);
}

}  // namespace
}  // namespace morvane
