/*
 * Runs the director frame by frame and checks what one main loop does and in which order: scene
 * switch, posted work, scheduler, drawing, then release of temporary objects. Scenes and nodes
 * built by the helpers write their events to a shared journal, which the tests compare with the
 * expected sequence. Scene changes are requests that take effect at the next frame, so the tests
 * step a frame after a request before looking at the result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"

TEST(Director, PostedWorkRunsInOrderAndWaitsWhileMainLoopPaused) {
    auto* director = engine::Director::getInstance();
    std::vector<int> order;
    director->pauseMainLoop();
    director->post([&] { order.push_back(1); });
    director->post([&] { order.push_back(2); });
    // The paused loop holds posted work back without dropping it; both entries run, in order, on
    // the first loop after the resume.
    director->mainLoop(1.0f / 60);
    EXPECT_TRUE(order.empty());
    director->resumeMainLoop();
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(Director, FirstFrameAfterRestartHasZeroDelta) {
    auto* director = engine::Director::getInstance();
    director->mainLoop(0.5f);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.5f);
    director->stopAnimation();
    director->startAnimation();
    // The 3 s handed in are discarded because this is the first frame after the restart, so time
    // spent stopped does not reach actions and timers as one huge step.
    director->mainLoop(3.0f);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 0.0f);
    director->mainLoop(1.0f / 60);
    EXPECT_FLOAT_EQ(director->getDeltaTime(), 1.0f / 60);
}

#include <string>

#include "engine/actions/ActionManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TransitionFade.h"
#include "tests/support/TestEnvironment.h"

namespace {

using Journal = std::vector<std::string>;

// A node that notes its life and its draws.
class JournalNode : public engine::Node {
public:
    static JournalNode* create(Journal* journal, const std::string& name) {
        auto* node = new JournalNode();
        node->_journal = journal;
        node->setName(name);
        // Hands the node to the autorelease pool: unless a parent retains it, it is destroyed when
        // the pool is drained at the end of the frame.
        node->autorelease();
        return node;
    }
    ~JournalNode() override {
        if (_journal) _journal->push_back(getName() + ":destroyed");
    }
    void draw(engine::Renderer* renderer, const engine::AffineTransform&, uint32_t) override {
        _journal->push_back(getName() + ":draw");
        // Sends one command per draw, so the length of the renderer's command list tells how many
        // of these nodes were drawn.
        engine::RenderCommand command;
        command.node = this;
        renderer->addCommand(command);
    }

private:
    Journal* _journal = nullptr;
};

engine::Scene* journalScene(Journal* journal, const std::string& name) {
    engine::Scene* scene = engine::Scene::create();
    scene->setName(name);
    // The hooks run in later frames, after this function has returned, so the name is captured by
    // value. The journal is captured as a pointer and must outlive the scene.
    scene->setOnEnterCallback([journal, name] { journal->push_back(name + ":enter"); });
    scene->setOnEnterTransitionDidFinishCallback([journal, name] { journal->push_back(name + ":finished"); });
    scene->setOnExitTransitionDidStartCallback([journal, name] { journal->push_back(name + ":exitStarts"); });
    scene->setOnExitCallback([journal, name] { journal->push_back(name + ":exit"); });
    return scene;
}

// Journals live on the stack of the test: the director goes before them.
class DirectorJournal : public ::testing::Test {
protected:
    // TearDown runs before the fixture's members are destroyed, so scenes and nodes released by
    // the reset can still write to the journal.
    void TearDown() override { engine::ResetRegistry::resetAll(); }
    Journal journal;
};

}  // namespace

TEST_F(DirectorJournal, OneFrameRunsSwitchPostedSchedulerDrawThenDrain) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = journalScene(&journal, "scene");
    scene->addChild(JournalNode::create(&journal, "child"));
    // Nothing enters yet: the switch happens inside mainLoop(), which is why "scene:enter" comes
    // ahead of the work posted afterwards.
    director->runWithScene(scene);
    director->post([&] { journal.push_back("posted"); });
    // Just the address matters, as the key under which the scheduler files the callback.
    int owner = 0;
    director->getScheduler()->scheduleSystemUpdate(&owner, [&](float) { journal.push_back("system"); });
    scene->schedule([&](float) { journal.push_back("timer"); }, "T");
    JournalNode::create(&journal, "temporary");  // only the pool holds it
    director->mainLoop(1.0f / 60);
    EXPECT_EQ(journal, (Journal{"scene:enter", "scene:finished", "posted", "system", "timer", "child:draw",
                                "temporary:destroyed"}));
    // The scene itself adds no command, so the single one is the child's. The temporary node has
    // no parent and is not drawn.
    EXPECT_EQ(director->getRenderer()->getFrameCommands().size(), 1u);
    EXPECT_EQ(director->getRenderer()->getFlushCount(), 1u);
}

TEST(Director, StoppedAnimationSkipsSchedulerAndDraw) {
    auto* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    int ticks = 0;
    int owner = 0;
    director->getScheduler()->scheduleUpdate(&owner, 0, false, [&](float) { ++ticks; });
    director->stopAnimation();
    testsupport::stepFrames(3);
    EXPECT_EQ(ticks, 0);
    // The scene switch does not depend on the animation: the scene is running although no update
    // has been called.
    EXPECT_NE(director->getRunningScene(), nullptr);
    director->startAnimation();
    testsupport::stepFrames(1);
    // The frame after the restart has a zero delta, yet the update is still called.
    EXPECT_EQ(ticks, 1);
}

TEST_F(DirectorJournal, ReplacePushAndPopCallTheSceneHooksAtTheNextFrame) {
    auto* director = engine::Director::getInstance();
    director->runWithScene(journalScene(&journal, "a"));
    testsupport::stepFrames(1);
    engine::Scene* b = journalScene(&journal, "b");
    director->pushScene(b);
    // Shows the delay: until the next frame the old scene is still the running one.
    EXPECT_EQ(director->getRunningScene()->getName(), "a");
    testsupport::stepFrames(1);
    EXPECT_EQ(director->getRunningScene(), b);
    EXPECT_EQ(director->getScenesStack().size(), 2u);
    director->popScene();
    testsupport::stepFrames(1);
    director->replaceScene(journalScene(&journal, "c"));
    testsupport::stepFrames(1);
    // The outgoing scene's two exit hooks come before the incoming scene's two enter hooks, and a
    // scene uncovered by a pop enters again in full. The replace at the end swaps the top of the
    // stack, leaving one scene.
    EXPECT_EQ(journal,
              (Journal{"a:enter", "a:finished", "a:exitStarts", "a:exit", "b:enter", "b:finished", "b:exitStarts",
                       "b:exit", "a:enter", "a:finished", "a:exitStarts", "a:exit", "c:enter", "c:finished"}));
    EXPECT_EQ(director->getScenesStack().size(), 1u);
}

TEST_F(DirectorJournal, PopToRootSceneCleansTheScenesAboveTheRoot) {
    auto* director = engine::Director::getInstance();
    director->runWithScene(journalScene(&journal, "root"));
    testsupport::stepFrames(1);
    director->pushScene(journalScene(&journal, "middle"));
    testsupport::stepFrames(1);
    director->pushScene(journalScene(&journal, "top"));
    testsupport::stepFrames(1);
    journal.clear();
    director->popToRootScene();
    testsupport::stepFrames(1);
    // The middle scene is missing because it had already exited when the top one was pushed;
    // dropping it from the stack does not run its hooks again.
    EXPECT_EQ(journal, (Journal{"top:exitStarts", "top:exit", "root:enter", "root:finished"}));
    EXPECT_EQ(director->getScenesStack().size(), 1u);
    EXPECT_EQ(director->getRunningScene()->getName(), "root");
}

TEST(Director, ReplacedSceneIsCleanedUpAndPushedOneKeepsItsActions) {
    auto* director = engine::Director::getInstance();
    engine::Scene* a = engine::Scene::create();
    director->runWithScene(a);
    testsupport::stepFrames(1);
    // A named timer serves as the probe: it survives as long as the scene is not cleaned up.
    a->schedule([](float) {}, "KEEP");
    director->pushScene(engine::Scene::create());
    testsupport::stepFrames(1);
    // A pushed-over scene exits but keeps its timers, since it will come back.
    EXPECT_TRUE(a->isScheduled("KEEP"));
    director->popScene();
    testsupport::stepFrames(1);
    // Holds the scene past its replacement, so that it can still be asked about the timer once the
    // director has let it go.
    engine::RefPtr<engine::Scene> keep(a);
    director->replaceScene(engine::Scene::create());
    testsupport::stepFrames(1);
    EXPECT_FALSE(a->isScheduled("KEEP"));
}

TEST_F(DirectorJournal, FadeTransitionFinishesTheIncomingSceneAfterTheFade) {
    auto* director = engine::Director::getInstance();
    director->runWithScene(journalScene(&journal, "old"));
    testsupport::stepFrames(1);
    journal.clear();
    engine::Scene* next = journalScene(&journal, "new");
    director->pushScene(engine::TransitionFade::create(0.5f, next));
    // The bottom scene goes while the transition is stacked above it.
    auto& stack = director->getScenesStack();
    // The scene leaves the stack by hand here, outside popScene() and replaceScene(), so it is
    // cleaned up by hand too. Its "old:exit" entry still comes later, so something besides the
    // stack has to keep it alive during the fade.
    stack.front()->cleanup();
    stack.erase(0);
    testsupport::stepFrames(1);
    // On the first frame the old scene starts to leave and the new one enters; the closing hook of
    // either waits for the end of the fade.
    EXPECT_EQ(journal, (Journal{"old:exitStarts", "new:enter"}));
    // Together with the first frame this makes 30, the 0.5 s of the fade, and the closing hooks
    // have not run yet.
    testsupport::stepFrames(29);
    EXPECT_EQ(journal.size(), 2u);
    testsupport::stepFrames(3);
    // When the new scene takes the transition's place it neither exits nor enters a second time.
    EXPECT_EQ(journal, (Journal{"old:exitStarts", "new:enter", "old:exit", "new:finished"}));
    EXPECT_EQ(director->getRunningScene(), next);
    EXPECT_EQ(director->getScenesStack().size(), 1u);
    EXPECT_TRUE(next->isVisible());
}

TEST_F(DirectorJournal, EndExitsTheRunningSceneAtTheNextFrame) {
    auto* director = engine::Director::getInstance();
    director->runWithScene(journalScene(&journal, "only"));
    testsupport::stepFrames(1);
    director->end();
    testsupport::stepFrames(1);
    // Like a scene change, end() takes effect in the next frame, and the running scene exits as
    // part of it.
    EXPECT_TRUE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene(), nullptr);
    EXPECT_EQ(journal.back(), "only:exit");
    director->runWithScene(journalScene(&journal, "again"));
    testsupport::stepFrames(1);
    // Running a scene after the end brings the director back to life and clears the ended flag.
    EXPECT_FALSE(director->hasEnded());
    EXPECT_EQ(director->getRunningScene()->getName(), "again");
}

TEST(Director, WindowFollowsTheViewAndTheContentScaleFactor) {
    auto* director = engine::Director::getInstance();
    // With no view set, the window falls back to the default size of the view class.
    EXPECT_EQ(director->getWinSize(), engine::Size(engine::GLView::DEFAULT_WIDTH, engine::GLView::DEFAULT_HEIGHT));
    engine::GLView* view = engine::GLView::create("Skyreave");
    view->setFrameSize(2400, 1080);
    director->setOpenGLView(view);
    // Until a design resolution is set, the window size equals the frame size.
    EXPECT_EQ(director->getWinSize(), engine::Size(2400, 1080));
    view->setDesignResolutionSize(1200, 540);
    director->setContentScaleFactor(2);
    EXPECT_EQ(director->getWinSize(), engine::Size(1200, 540));
    EXPECT_EQ(director->getVisibleSize(), engine::Size(1200, 540));
    // Pixels are the design size times the content scale factor: 1200 by 540 at 2 gives 2400 by
    // 1080.
    EXPECT_EQ(director->getWinSizeInPixels(), engine::Size(2400, 1080));
    EXPECT_EQ(director->getOpenGLView()->getViewName(), "Skyreave");
}

TEST(Director, DefaultCameraSitsAtTheWindowCentreAndRunsActions) {
    auto* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    testsupport::stepFrames(1);
    engine::Camera* camera = scene->getDefaultCamera();
    ASSERT_NE(camera, nullptr);
    engine::Size window = director->getWinSize();
    EXPECT_FLOAT_EQ(camera->getPositionX(), window.width / 2);
    EXPECT_NEAR(camera->getPositionZ(), engine::Camera::defaultEyeDistance(window), 1e-3);
    camera->runAction(engine::ScaleTo::create(0.5f, 1.0f, 1.0f, 0.5f));
    testsupport::stepFrames(30);
    // Thirty frames make up the whole 0.5 s. One step short would leave about 0.517, outside the
    // tolerance, so the first frame after runAction() has to count.
    EXPECT_NEAR(camera->getScaleZ(), 0.5f, 1e-3);
}
