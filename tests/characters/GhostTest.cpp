/*
 * Runs a Ghost beside the skeleton it copies and checks when copies appear, where they stand, how
 * they look and when they go. The fixture puts the ghost and the skeleton under one moving node,
 * and copies are found through the ghost's child list. Time passes on two paths: update() on the
 * ghost runs the copy timer by hand, while stepFrames() runs the engine's frame, in which
 * skeletons animate and copies fade. Keeping the two apart lets a test look at a copy before its
 * source moves on.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/ScreenMetrics.h"
#include "app/UtilitiesColor.h"
#include "characters/Ghost.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

constexpr float kStep = 1.0f / 60.0f;

// A hero stand-in on the fixture skeleton "fixture_hero" (inner scale 0.5): a node holding the
// ghost and, above it, the skeleton it copies, stepped as the hero steps it (one update a frame).
class GhostTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath("skeleton"));
        readSpineInnerScale(false, false);
        ASSERT_TRUE(SpineCache::getInstance()->addSkeletonData("fixture_hero", ""));
        // The program has to be cached before Ghost::create(), which returns null without it and
        // would end SetUp at the assertion below.
        engine::ProgramCache::getInstance()->addProgram(
            engine::Program::createWithSources(Ghost::PROGRAM, "", "uniform vec4 u_blinkColor;"), Ghost::PROGRAM);
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        hero = engine::Node::create();
        hero->setPosition(100, 50);
        scene->addChild(hero);
        ghost = Ghost::create();
        ASSERT_NE(ghost, nullptr);
        hero->addChild(ghost);
        skeleton = SpineSkeleton::createWithName("fixture_hero");
        hero->addChild(skeleton);
        ghost->setSpineSkeleton(skeleton);
        testsupport::stepFrames(1);
    }
    // One frame: the owner's step (moving by `move` first), then the engine's frame.
    void step(const engine::Vec2& move = engine::Vec2::ZERO) {
        // The move comes before the update, so a copy made in this step stands at the hero's new
        // position.
        hero->setPosition(hero->getPosition() + move);
        ghost->update(kStep);
        testsupport::stepFrames(1);
    }
    // The cast is unchecked: it relies on the ghost having no children other than its copies.
    SpineSkeleton* copyAt(size_t index) const { return static_cast<SpineSkeleton*>(ghost->getChildren().at(index)); }

    engine::Scene* scene = nullptr;
    engine::Node* hero = nullptr;
    Ghost* ghost = nullptr;
    SpineSkeleton* skeleton = nullptr;
};

TEST_F(GhostTest, StartsWithItsDefaults) {
    EXPECT_FALSE(ghost->isActive());
    EXPECT_EQ(ghost->getGhostColor(), engine::Color3B(255, 255, 255));
    EXPECT_EQ(ghost->getGhostOpacity(), 50);
    EXPECT_FLOAT_EQ(ghost->getGhostTime(), 0.07f);
    EXPECT_FLOAT_EQ(ghost->getFadeTime(), 0.3f);
    EXPECT_FALSE(ghost->isCharacterSkeleton());
    EXPECT_EQ(ghost->getCharacterIdent(), 3);
    EXPECT_EQ(ghost->getShiftedColor(), engine::Color4F(1, 1, 1, 1));
    EXPECT_EQ(ghost->getTintState()->getProgram()->getName(), Ghost::PROGRAM);
}

// Four steps take 0.0667 s off the 0.07 s and leave 0.0033 s; the fifth goes below zero and makes
// the copy.
TEST_F(GhostTest, CopiesOnTheFirstStepPastTheGhostTimeThenEveryGhostTime) {
    ghost->setActive(true);
    // Expected in the ghost's own float arithmetic: a copy when the time left drops below 0.
    std::vector<int> expected, made;
    float left = 0.07f;
    for (int frame = 1; frame <= 40; ++frame) {
        left -= kStep;
        if (left < 0) {
            expected.push_back(frame);
            // The timer restarts at the full ghost time and drops the overshoot. Carrying it over
            // would bring the average spacing down to 4.2 steps instead of a steady five.
            left = 0.07f;
        }
        // Counted around update() alone, because the engine's frame may remove a faded copy and so
        // hide a new one in the count.
        const size_t before = ghost->getChildrenCount();
        ghost->update(kStep);
        if (ghost->getChildrenCount() > before) made.push_back(frame);
        testsupport::stepFrames(1);
    }
    EXPECT_EQ(made, expected);
    EXPECT_EQ(made.front(), 5) << "0.07 s is passed on the fifth 1/60 s step";
    EXPECT_EQ(made[1] - made[0], 5);
}

// Copies are children of the ghost, which moves with the hero, so their local positions have to
// make up for that movement if their world positions are to hold.
TEST_F(GhostTest, CopiesStayWhereTheyWereMadeInTheWorld) {
    ghost->setActive(true);
    while (ghost->getChildrenCount() == 0) step(engine::Vec2(10, 0));
    SpineSkeleton* first = copyAt(0);
    const engine::Vec2 madeAt = first->convertToWorldSpace(engine::Vec2::ZERO);
    EXPECT_EQ(madeAt, hero->convertToWorldSpace(engine::Vec2::ZERO)) << "made at the ghost's origin";
    // Six steps pass the next five-step ghost time, so a second copy appears, yet stay well short
    // of the 18 frames after which the first would have faded out.
    for (int frame = 0; frame < 6; ++frame) {
        step(engine::Vec2(10, 3));
        EXPECT_EQ(first->convertToWorldSpace(engine::Vec2::ZERO), madeAt) << frame;
    }
    EXPECT_EQ(ghost->getChildrenCount(), 2u);
    EXPECT_NE(copyAt(1)->convertToWorldSpace(engine::Vec2::ZERO), madeAt);
}

TEST_F(GhostTest, WithoutSkeletonOrSwitchedOffItMakesNoCopiesButKeepsOldOnesStill) {
    ghost->setActive(true);
    while (ghost->getChildrenCount() == 0) step();
    SpineSkeleton* first = copyAt(0);
    const engine::Vec2 madeAt = first->convertToWorldSpace(engine::Vec2::ZERO);

    ghost->setActive(false);
    // Eight steps are more than one ghost time, so a timer that still made copies would show here.
    // The first copy is 9 frames old afterwards, and 15 after the six steps further down, still
    // inside its 18-frame fade.
    for (int frame = 0; frame < 8; ++frame) step(engine::Vec2(-7, 0));
    EXPECT_EQ(ghost->getChildrenCount(), 1u);
    EXPECT_EQ(first->convertToWorldSpace(engine::Vec2::ZERO), madeAt);

    ghost->setActive(true);
    ghost->setSpineSkeleton(nullptr);
    for (int frame = 0; frame < 6; ++frame) step(engine::Vec2(-7, 0));
    EXPECT_EQ(ghost->getChildrenCount(), 1u);
    EXPECT_EQ(first->convertToWorldSpace(engine::Vec2::ZERO), madeAt);
}

TEST_F(GhostTest, ASkeletonThatGoesAwayLeavesTheGhostWithoutOne) {
    ghost->setActive(true);
    // The hero node was what kept the skeleton alive. The ghost holds no ownership and has to
    // forget the pointer by itself, or the updates below would use a destroyed node.
    skeleton->removeFromParent();
    testsupport::stepFrames(1);  // the pool lets it go
    EXPECT_EQ(ghost->getSpineSkeleton(), nullptr);
    for (int frame = 0; frame < 10; ++frame) step();
    EXPECT_EQ(ghost->getChildrenCount(), 0u);
}

TEST_F(GhostTest, ACopyIsTheFrozenPoseDrawnAdditiveThatFadesAndGoes) {
    skeleton->setSkin("RED");
    skeleton->setScale(1.5f, -1.5f);
    skeleton->runAnimation(0, "RUN", true);
    skeleton->setAttachment("HAND", "");
    ghost->setActive(true);
    for (int frame = 0; frame < 20; ++frame) step();  // the RUN loop is a third of the way through
    // Clears the copies made during the 20 steps. The updates that follow run without an engine
    // frame, so the source stands still and its bones can be compared with those of the fresh
    // copy.
    ghost->clean();
    while (ghost->getChildrenCount() == 0) ghost->update(kStep);
    SpineSkeleton* copy = copyAt(0);
    for (size_t i = 0; i < skeleton->getBones().size(); ++i) {
        EXPECT_EQ(copy->getBones()[i].getLocal(), skeleton->getBones()[i].getLocal()) << i;
        EXPECT_EQ(copy->getBones()[i].getApplied(), skeleton->getBones()[i].getApplied()) << i;
        EXPECT_FLOAT_EQ(copy->getBones()[i].getWorldX(), skeleton->getBones()[i].getWorldX()) << i;
        EXPECT_FLOAT_EQ(copy->getBones()[i].getWorldY(), skeleton->getBones()[i].getWorldY()) << i;
    }
    testsupport::stepFrames(1);

    EXPECT_EQ(copy->getSkeletonName(), "fixture_hero");
    EXPECT_EQ(copy->getSkinName(), "RED");
    // Equal to the source's stored scale, 1.5 * 0.5 = 0.75. The scale setters fold in the inner
    // scale, so handing them 0.75 unchanged would give 0.375.
    EXPECT_FLOAT_EQ(copy->getScaleX(), skeleton->getScaleX());
    EXPECT_FLOAT_EQ(copy->getScaleY(), skeleton->getScaleY());
    EXPECT_EQ(copy->getTimeScale(), 0.0f);
    EXPECT_EQ(copy->getCurrentAnimation(0), "");
    EXPECT_EQ(copy->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(copy->getProgramState(), ghost->getTintState());
    // The pose of the step the copy was made in: the source has moved on since.
    const std::vector<skeleton::Bone>& posed = copy->getBones();
    const skeleton::Bone* arm = copy->findBone("ARM");
    const float armRotation = arm->getLocal().rotation;
    // A rotation equal to the setup pose would let the frozen check below pass on a copy that was
    // never posed.
    EXPECT_NE(armRotation, copy->getSkeletonData().bones[arm->getData().index].setup.rotation);
    EXPECT_EQ(posed.size(), skeleton->getBones().size());
    EXPECT_EQ(copy->findSlot("HAND")->getAttachmentName(), "");
    EXPECT_EQ(copy->findSlot("BODY")->getAttachmentName(), "body");
    step();
    step();
    EXPECT_EQ(copy->findBone("ARM")->getLocal().rotation, armRotation) << "frozen";
    EXPECT_NE(skeleton->findBone("ARM")->getLocal().rotation, armRotation);

    // Holds the copy past its removal from the ghost, so that its parent and opacity can still be
    // read once the fade is over.
    engine::RefPtr<SpineSkeleton> kept(copy);
    ghost->setActive(false);
    int frames = 3;  // the frame it was made in and the two above
    // The limit of 60 ends the loop if the copy is never removed; the expected end is 0.3 s * 60 =
    // 18 frames.
    while (copy->getParent() && frames < 60) {
        step();
        ++frames;
    }
    EXPECT_EQ(copy->getOpacity(), 0);
    EXPECT_EQ(frames, 18) << "gone with the 0.3 s fade";
}

TEST_F(GhostTest, AllCopiesShareTheLatestTint) {
    ghost->setActive(true);
    // The opacity is a byte and the uniform a fraction: 102 / 255 = 0.4.
    ghost->setGhostOpacity(102);
    while (ghost->getChildrenCount() == 0) step();
    EXPECT_EQ(*ghost->getTintState()->getUniformVec4(Ghost::TINT_UNIFORM), engine::Vec4(1, 1, 1, 0.4f));

    ghost->setGhostColor(engine::Color3B(41, 97, 148));
    ghost->setCharacterIdent(4);
    ghost->setCharacterSkeleton(true);
    using Color = Utilities::Color;
    // The expected colour is worked out by hand: one matrix row for each channel, multiplied with
    // the ghost colour as fractions of 255.
    const Color::ShiftMatrix m = Color::getShiftMatrix(Color::getHueShift(4), Color::getSaturationShift(4));
    const float r = 41 / 255.0f, g = 97 / 255.0f, b = 148 / 255.0f;
    const engine::Color4F shifted(m.red.x * r + m.red.y * g + m.red.z * b,
                                  m.green.x * r + m.green.y * g + m.green.z * b,
                                  m.blue.x * r + m.blue.y * g + m.blue.z * b, 1.0f);
    EXPECT_EQ(ghost->getShiftedColor(), shifted);
    EXPECT_NE(shifted, engine::Color4F(engine::Color3B(41, 97, 148))) << "hero 4 has a colour shift";
    // The setters change getShiftedColor() at once, but the uniform is written when a copy is
    // made. White still stands in it here, where the new red would be below 1.
    EXPECT_EQ(ghost->getTintState()->getUniformVec4(Ghost::TINT_UNIFORM)->x, 1.0f) << "until the next copy";

    const size_t before = ghost->getChildrenCount();
    while (ghost->getChildrenCount() == before) step();
    EXPECT_EQ(*ghost->getTintState()->getUniformVec4(Ghost::TINT_UNIFORM),
              engine::Vec4(shifted.r, shifted.g, shifted.b, 0.4f));
    // Copies share one program state, so a new tint also recolours those already on screen.
    for (engine::Node* copy : ghost->getChildren()) EXPECT_EQ(copy->getProgramState(), ghost->getTintState());

    // With the shift off the next copy writes the plain colour. It is the third copy, ten steps
    // after the first, so none has faded yet and the child count still only grows.
    ghost->setCharacterSkeleton(false);
    while (ghost->getChildrenCount() == before + 1) step();
    EXPECT_EQ(*ghost->getTintState()->getUniformVec4(Ghost::TINT_UNIFORM), engine::Vec4(r, g, b, 0.4f))
        << "the plain ghost colour";
}

TEST_F(GhostTest, CleanRemovesEveryCopyAtOnce) {
    ghost->setActive(true);
    // Twelve steps cover the copies of steps 5 and 10.
    for (int frame = 0; frame < 12; ++frame) step();
    EXPECT_EQ(ghost->getChildrenCount(), 2u);
    ghost->clean();
    EXPECT_EQ(ghost->getChildrenCount(), 0u);
}

// Uses no fixture, so the SetUp that caches the program does not run for it.
TEST(GhostWithoutProgram, IsNotMade) {
    testsupport::LogCapture log;
    EXPECT_EQ(Ghost::create(), nullptr);
    EXPECT_EQ(log.count(Ghost::PROGRAM), 1u);
}

}  // namespace
}  // namespace morvane
