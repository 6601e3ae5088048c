/*
 * Checks the lightning bolt, whose seeded strike turns two end points into a jagged polyline,
 * widens it into a triangle strip and then shows, holds, fades and hides the node as frames are
 * stepped. Tests set displacement, width or split first, then strike, then read the points and
 * vertices. Drawing is checked through the commands and state changes recorded by the renderer,
 * and the colour flicker is stepped frame by frame on a bolt.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/base/Random.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/UiTest.h"
#include "ui/Lightning.h"
#include "ui/LightningAction.h"
#include "ui/ThunderStrike.h"

namespace morvane {
namespace {

using engine::Vec2;

class LightningTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runEmptyScene();
    }
    // The default bolt runs straight down from the origin, so the x of a point is its sideways
    // displacement.
    Lightning* bolt(Vec2 from = {0, 0}, Vec2 to = {0, -768}) {
        Lightning* made = Lightning::create(from, to, 0.4f, 1.2f, ThunderStrike::BOLT_TEXTURE);
        scene->addChild(made);
        return made;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(LightningTest, TheSameSeedGivesTheSamePolylineAndLeavesTheSharedStreamsAlone) {
    Lightning* first = bolt();
    Lightning* second = bolt();
    // Copies the whole generator state, because comparing states reveals even a single number
    // drawn from it.
    const std::mt19937 sharedBefore = engine::random::sharedEngine();
    const uint64_t rand48Before = engine::random::rand48().state();
    first->strikeWithSeed(1234567);
    second->strikeWithSeed(1234567);
    EXPECT_EQ(engine::random::rand48().state(), rand48Before) << "the bolt never reseeds the game's stream";
    EXPECT_TRUE(engine::random::sharedEngine() == sharedBefore);

    ASSERT_EQ(first->getPointCount(), 33) << "120 halved to 60, 30, 15, 7, 3: 32 segments";
    EXPECT_EQ(first->getVertices().size(), 66u);
    EXPECT_EQ(first->getPoints(), second->getPoints());
    EXPECT_EQ(first->getPoints().front(), Vec2(0, 0));
    EXPECT_EQ(first->getPoints().back(), Vec2(0, -768));
    bool jagged = false;
    // Both ends lie at x = 0, so any other x shows that points in between were pushed sideways.
    for (const Vec2& point : first->getPoints()) jagged |= point.x != 0;
    EXPECT_TRUE(jagged);

    second->strikeWithSeed(7654321);
    EXPECT_NE(first->getPoints(), second->getPoints());
    second->strikeWithSeed(1234567);
    EXPECT_EQ(first->getPoints(), second->getPoints()) << "a re-strike with the seed repeats the bolt";
}

TEST_F(LightningTest, PointCountsFollowTheHalvingsOfTheDisplacement) {
    // The displacement is halved in whole numbers, and every halving splits all segments until it
    // falls below the minimum. 8 with minimum 4 splits at 8 and at 4 and stops at 2: four
    // segments, five points. 120 with 16 splits at 120, 60 and 30 and stops at 15, giving nine. 3
    // with 4 does not split and keeps the two ends.
    const struct {
        int displacement;
        int minimum;
        int points;
    } cases[] = {{120, 4, 33}, {3, 4, 2}, {4, 4, 3}, {8, 4, 5}, {240, 4, 65}, {120, 16, 9}};
    for (const auto& c : cases) {
        Lightning* shape = bolt();
        shape->setDisplacement(c.displacement);
        shape->setMinDisplacement(c.minimum);
        shape->strikeWithSeed(42);
        EXPECT_EQ(shape->getPointCount(), c.points) << c.displacement << "/" << c.minimum;
        EXPECT_EQ(static_cast<int>(shape->getVertices().size()), 2 * c.points);
        EXPECT_GE(shape->getVertexCapacity(), 2 * c.points);
    }
}

TEST_F(LightningTest, TheStripIsTheWidenedPolylineWithTextureRunningAlongIt) {
    Lightning* straight = bolt({0, 0}, {0, -100});
    // A displacement this small causes no split, so the strip is just two points with two vertices
    // each, at predictable places.
    straight->setDisplacement(1);
    straight->setLightningWidth(6);
    straight->strikeWithSeed(1);
    const std::vector<Lightning::Vertex> strip = straight->getVertices();
    ASSERT_EQ(strip.size(), 4u);
    EXPECT_FLOAT_EQ(std::abs(strip[0].position.x - strip[1].position.x), 6) << "half the width each side";
    EXPECT_EQ(strip[0].texCoord, Vec2(0, 0));
    EXPECT_EQ(strip[1].texCoord, Vec2(1, 0));
    EXPECT_EQ(strip[2].texCoord, Vec2(0, 0.5f));
    EXPECT_EQ(strip[3].texCoord, Vec2(1, 0.5f));

    Lightning* reused = bolt();
    reused->strikeWithSeed(5);
    const int capacity = reused->getVertexCapacity();
    // 30, 15 and 7 split three times, which gives 9 points and 18 vertices; they fit into the
    // buffer already made for 66.
    reused->setDisplacement(30);
    reused->strikeWithSeed(5);
    EXPECT_EQ(reused->getVertexCapacity(), capacity) << "fewer points allocate nothing";
}

TEST_F(LightningTest, AStrikeShowsHoldsFadesAndHidesReadyForTheNext) {
    Lightning* flash = bolt();
    flash->setColor(engine::Color3B(200, 220, 255));
    flash->strikeWithSeed(9);
    // The strike builds the shape at once, but the node becomes visible only with the next stepped
    // frame.
    EXPECT_FALSE(flash->isVisible());
    testsupport::stepFrames(1);
    EXPECT_TRUE(flash->isVisible());
    // The hold of 0.4 s is 24 frames and the fade of 1.2 s is 72, so 36 frames beyond the hold is
    // about halfway through the fade.
    testsupport::stepFrames(24 + 36);
    EXPECT_LT(flash->getOpacity(), 255);
    testsupport::stepFrames(60);
    EXPECT_FALSE(flash->isVisible()) << "hidden between strikes";
    EXPECT_EQ(flash->getOpacity(), 255);
    EXPECT_EQ(flash->getColor(), engine::Color3B(200, 220, 255));
    flash->strikeWithSeed(10);
    testsupport::stepFrames(1);
    EXPECT_TRUE(flash->isVisible());

    Lightning* once = bolt();
    // The extra reference keeps the bolt alive after the scene lets go of it, so its parent can
    // still be read.
    engine::RefPtr<Lightning> keep(once);
    once->setAutoRemoveFromParent(true);
    once->strikeRandom();
    // Hold and fade take 24 + 72 = 96 frames, so the bolt is still attached after 90 and gone
    // after 100.
    testsupport::stepFrames(90);
    EXPECT_EQ(once->getParent(), scene);
    testsupport::stepFrames(10);
    EXPECT_EQ(once->getParent(), nullptr) << "gone at the end of its fade";
}

TEST_F(LightningTest, ASplitStrikeForksABranchFromTheMiddleAlongTheSamePath) {
    Lightning* forked = bolt();
    forked->setSplit(true);
    forked->setStrikeSplitDestination({300, -700});
    forked->strikeWithSeed(77);
    Lightning* branch = forked->getBranch();
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->getParent(), forked);
    EXPECT_EQ(branch->getLocalZOrder(), -1);
    // Half of the trunk's 120; together with the shared seed this lets the branch repeat the
    // trunk's path.
    EXPECT_EQ(branch->getDisplacement(), 60);
    EXPECT_EQ(branch->getSeed(), 77u);
    const std::vector<Vec2> trunk = forked->getPoints();
    const std::vector<Vec2> fork = branch->getPoints();
    ASSERT_GT(fork.size(), 17u);
    // The middle of the trunk's 33 points is index 16, so indices 0 to 16 are common to both.
    for (size_t i = 0; i < 17; ++i) EXPECT_EQ(fork[i], trunk[i]) << i;
    EXPECT_EQ(fork.back(), Vec2(300, -700));
    forked->strikeWithSeed(78);
    EXPECT_EQ(forked->getBranch(), branch) << "made once, struck again with every strike";
}

TEST_F(LightningTest, DrawingIsOneAdditiveStripInTheNodesColour) {
    Lightning* shown = bolt();
    shown->setColor(engine::Color3B(51, 102, 255));
    shown->strikeWithSeed(3);
    testsupport::stepFrames(1);
    engine::Renderer* renderer = engine::Director::getInstance()->getRenderer();
    int strips = 0;
    for (const engine::RenderCommand& command : renderer->getFrameCommands())
        if (command.node == shown) {
            ++strips;
            EXPECT_EQ(command.kind, engine::RenderCommandKind::Strip);
            EXPECT_EQ(command.strip.size(), 66u);
        }
    EXPECT_EQ(strips, 1);
    using What = engine::RendererStateChange::What;
    std::vector<engine::RendererStateChange> log;
    for (const auto& change : renderer->getStateLog()) log.push_back(change);
    // The order matters: program, blend mode, texture and colour must be in place when the draw
    // comes last, as a draw uses the state set before it.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].what, What::UseProgram);
    EXPECT_EQ(log[0].name, engine::ProgramCache::POSITION_TEXTURE_U_COLOR);
    EXPECT_EQ(log[1].what, What::BlendFunc);
    EXPECT_EQ(engine::BlendFunc({log[1].first, log[1].second}), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(log[2].name, ThunderStrike::BOLT_TEXTURE);
    EXPECT_EQ(log[3].name, "u_color");
    // Colour bytes become fractions of 255: 51 / 255 = 0.2 and 102 / 255 = 0.4.
    EXPECT_FLOAT_EQ(log[3].value.x, 0.2f);
    EXPECT_FLOAT_EQ(log[3].value.y, 0.4f);
    EXPECT_FLOAT_EQ(log[3].value.w, 1);
    EXPECT_EQ(log[4].what, What::DrawArrays);
    EXPECT_EQ(log[4].first, engine::gl::TRIANGLE_STRIP);
    EXPECT_EQ(log[4].second, 66u);
}

TEST_F(LightningTest, TheFlickerTurnsColdThenRisesToWhite) {
    Lightning* target = bolt();
    target->runAction(LightningAction::create(1.0f, 0.2f));
    // 44 frames are about 0.73 s of the one-second action, still in its cold part; by 48 frames,
    // 0.8 s, red and green have reached 0.8 x 255 = 204.
    for (int frame = 1; frame <= 44; ++frame) {
        testsupport::stepFrames(1);
        EXPECT_EQ(target->getColor().b, 255);
        EXPECT_LT(target->getColor().r, 100);
        EXPECT_LT(target->getColor().g, 100);
    }
    testsupport::stepFrames(4);
    EXPECT_EQ(target->getColor(), engine::Color3B(204, 204, 255)) << "at 0.8 s";
    testsupport::stepFrames(12);
    EXPECT_EQ(target->getColor(), engine::Color3B(255, 255, 255)) << "at 1 s";

    LightningAction* action = LightningAction::create(2, 0.5f);
    engine::RefPtr<LightningAction> copy(action->clone());
    engine::RefPtr<LightningAction> reversed(action->reverse());
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
    EXPECT_FLOAT_EQ(reversed->getExtra(), 0.5f);
}

}  // namespace
}  // namespace morvane
