#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/ActionManager.h"
#include "menus/StoryLayer.h"
#include "run/GUILayer.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TouchProbe.h"

namespace morvane {
namespace {

using testsupport::RunHarness;
using Message = StoryLayer::Message;

const engine::Vec2 kMiddle(512, 384);

StoryLayer* dialogueOf(GameScene* scene) {
    for (engine::Node* child : scene->getChildren()) {
        if (auto* dialogue = dynamic_cast<StoryLayer*>(child)) return dialogue;
    }
    return nullptr;
}

bool paused(engine::Node* node) { return engine::Node::actionManager()->isTargetPaused(node); }

// Whether the node and everything under it is held.
bool heldWithAllBelow(engine::Node* node) {
    if (!paused(node)) return false;
    for (engine::Node* child : node->getChildren()) {
        if (!heldWithAllBelow(child)) return false;
    }
    return true;
}

// Story level 1-1 in the real run scene: its dialogue before the level comes by itself.
class StoryLayerRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness.loadLevels({testsupport::runLevel("PRIMARY_MODE", "1", "1")});
        harness.chooseLevel("PRIMARY_MODE", "1", "1");
        scene = harness.openRun();
        ASSERT_NE(scene, nullptr);
        harness.run(1);
        ASSERT_NE(scene->getGameState(), nullptr);
    }
    // Taps (after the opening moment) until the dialogue has gone; false when it stays.
    bool tapToTheEnd(StoryLayer* dialogue) {
        harness.run(20);
        for (int taps = 0; taps < 40 && dialogueOf(scene) == dialogue; ++taps) {
            testsupport::tapAt(kMiddle);
            harness.run(1);
        }
        return dialogueOf(scene) != dialogue;
    }

    RunHarness harness;
    GameScene* scene = nullptr;
};

// While the dialogue is read the world, the layer above the display and, before the level, the
// display are held with all they hold; the world is blurred, the display hidden, the phase paused and
// no step is taken. Once it has gone the run goes on in the phase it had.
TEST_F(StoryLayerRunTest, TheDialogueHoldsTheRunStillAndTheRunGoesOnInThePhaseItHad) {
    struct Case {
        const char* name;
        StoryLayer::Type type;
        bool displayHeld;
    };
    const Case cases[] = {{"before the level", StoryLayer::BEFORE_LEVEL, true},
                          {"after the win", StoryLayer::AFTER_LEVEL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoryLayer* dialogue = nullptr;
        if (c.type == StoryLayer::BEFORE_LEVEL) {
            for (int frame = 0; frame < 120 && !dialogue; ++frame) {
                harness.run(1);
                dialogue = dialogueOf(scene);
            }
        } else {
            scene->getGameState()->setState(RUNNING);
            harness.run(1);
            dialogue = StoryLayer::createWithMessages(
                c.type, {Message("One", Message::HERO, Message::LEFT, Message::AS_DRAWN, Message::NORMAL, 0),
                         Message("Two", Message::DRAGON, Message::RIGHT, Message::MIRRORED, Message::HIT, 0)});
            ASSERT_NE(dialogue, nullptr);
            dialogue->addAsModal(scene);
        }
        ASSERT_NE(dialogue, nullptr);
        EXPECT_EQ(dialogue->getType(), c.type);
        const int phaseBefore = c.type == StoryLayer::BEFORE_LEVEL ? BEFORE_START : RUNNING;
        GameState* state = scene->getGameState();
        EXPECT_EQ(state->getPhase(), PAUSED);
        EXPECT_TRUE(heldWithAllBelow(scene->getGameLayer()));
        EXPECT_TRUE(heldWithAllBelow(scene->getOverlayLayer()));
        EXPECT_EQ(paused(scene->getGUILayer()), c.displayHeld);
        EXPECT_EQ(scene->getGameLayer()->getBlurRequests(), 1);
        EXPECT_FALSE(scene->getGUILayer()->isInterfaceVisible());
        const uint64_t steps = scene->getStepCount();
        harness.run(30);
        EXPECT_EQ(scene->getStepCount(), steps);

        ASSERT_TRUE(tapToTheEnd(dialogue));
        EXPECT_EQ(state->getPhase(), phaseBefore);
        EXPECT_FALSE(paused(scene->getGameLayer()));
        EXPECT_FALSE(paused(scene->getOverlayLayer()));
        EXPECT_FALSE(paused(scene->getGUILayer()));
        EXPECT_EQ(scene->getGameLayer()->getBlurRequests(), 0);
    }
    // The run steps again once the dialogue after the win has gone.
    const uint64_t steps = scene->getStepCount();
    harness.run(10);
    EXPECT_GT(scene->getStepCount(), steps);
}

}  // namespace
}  // namespace morvane
