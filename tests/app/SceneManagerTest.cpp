/*
 * Drives SceneManager::loadNextScene through its three transitions and follows each switch frame
 * by frame. ProbeScene writes its load and unload calls into a list owned by the fixture, while
 * the flow recorder notes the scenes shown and the log capture picks up missing sprite frames.
 * Tests start a first scene, request the next one, then step frames until the director runs it.
 * Time is counted in frames, 60 to the second. The transition flag, the director and the texture
 * cache are shared by the whole process, so the fixture and some tests reset them first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "app/LoadingLayer.h"
#include "app/LoadingScene.h"
#include "app/ResourceScene.h"
#include "app/ResourcesManager.h"
#include "app/SceneManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "menus/MenuScene.h"
#include "tests/support/GameFlowRecorder.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::Director;

// A scene that notes its load and unload calls, with whether the director's stack held it at load.
class ProbeScene : public ResourceScene {
public:
    static ProbeScene* create(const std::string& name, std::vector<std::string>* log) {
        return engine::createAutoreleased<ProbeScene>(name, log);
    }
    // The scene keeps only a bare pointer to the list, so the list has to outlive any load or
    // unload call on the scene.
    bool init(const std::string& name, std::vector<std::string>* log) {
        if (!engine::Scene::init()) return false;
        _name = name;
        _log = log;
        return true;
    }
    void load() override {
        // Looking for itself on the director's stack tells whether the load came before or after
        // the push, which is where the transitions differ.
        const bool stacked = Director::getInstance()->getScenesStack().contains(this);
        _log->push_back(_name + (stacked ? " load on the stack" : " load off the stack"));
    }
    void unloadResources() override { _log->push_back(_name + " unload"); }
    // Left empty so that a probe runs nothing of its own before it is drawn.
    void previsit() override {}

private:
    std::string _name;
    std::vector<std::string>* _log = nullptr;
};

Director* director() { return Director::getInstance(); }
size_t stackSize() { return director()->getScenesStack().size(); }
bool hasTexture(const std::string& key) { return engine::TextureCache::getInstance()->getTextureForKey(key); }

// Frames stepped until `done` holds; -1 when it never did within `limit`.
int framesUntil(const std::function<bool()>& done, int limit = 600) {
    // A frame is stepped before the first check, so a condition that already holds gives 1. The
    // result is never 0, which is why callers can test for success with "greater than 0". The
    // default limit of 600 frames is ten seconds.
    for (int frame = 1; frame <= limit; ++frame) {
        testsupport::stepFrames(1);
        if (done()) return frame;
    }
    return -1;
}

// Looks only at the direct children of the scene and gives the first loading layer. Null means
// that there is no such layer or no scene.
SceneManager::LoadingLayer* findDoors(engine::Scene* scene) {
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* layer = dynamic_cast<SceneManager::LoadingLayer*>(child)) return layer;
    }
    return nullptr;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResourcesManager::loadSearchPaths(true);
        // The flag is static and would carry over from a test that ended in the middle of a
        // switch.
        SceneManager::isTransitioningBetweenScenes = false;
    }
    // Applies to each test of the fixture: a sprite frame missing during any of the switches fails
    // it, even if its own checks pass.
    void TearDown() override { EXPECT_EQ(log.count("no sprite frame"), 0u); }

    // A first scene switched in and entered.
    ProbeScene* startWith(const std::string& name) {
        // The returned pointer isn't an owning one; the director keeps the scene while it runs. By
        // the time this returns, `calls` already holds the scene's load and unload, so tests that
        // want only later calls clear it.
        ProbeScene* scene = ProbeScene::create(name, &calls);
        SceneManager::loadNextScene(scene, SceneManager::IMMEDIATE);
        testsupport::stepFrames(1);
        return scene;
    }

    // Shared by all probes of a test, so it shows the order of calls across scenes as well.
    std::vector<std::string> calls;
    testsupport::GameFlowRecorder flow;
    testsupport::LogCapture log;
};

// With no scene to leave, a fade or doors would have nothing to cover, so all three transitions
// act alike: one frame later the scene runs and the flag is down again. The restart in the loop
// gives each transition a director without a running scene.
TEST_F(SceneManagerTest, TheFirstSceneLoadsAndRunsAtOnceWhateverTheTransition) {
    for (SceneManager::Transition transition : {SceneManager::IMMEDIATE, SceneManager::FADE, SceneManager::LOADING}) {
        testsupport::restartProcess();
        calls.clear();
        ProbeScene* first = ProbeScene::create("first", &calls);
        SceneManager::loadNextScene(first, transition);
        EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
        testsupport::stepFrames(1);
        EXPECT_EQ(director()->getRunningScene(), first) << transition;
        EXPECT_FALSE(SceneManager::isTransitioningBetweenScenes);
        EXPECT_EQ(calls, (std::vector<std::string>{"first load off the stack", "first unload"})) << transition;
    }
}

TEST_F(SceneManagerTest, AFadeLoadsBeforeThePushAndAnImmediateSwitchAfter) {
    startWith("a");
    SceneManager::loadNextScene(ProbeScene::create("faded", &calls), SceneManager::FADE);
    // The fade has to be over before the next request, otherwise the second switch would start in
    // the middle of the first.
    ASSERT_GT(framesUntil([] { return !SceneManager::isTransitioningBetweenScenes; }), 0);
    SceneManager::loadNextScene(ProbeScene::create("immediate", &calls), SceneManager::IMMEDIATE);
    testsupport::stepFrames(1);
    // The pairs show the order: the faded scene loads while still off the stack, the immediate one
    // when it's already on it. In each case the unload comes after the scene's own load.
    EXPECT_EQ(calls, (std::vector<std::string>{"a load off the stack", "a unload", "faded load off the stack",
                                               "faded unload", "immediate load on the stack", "immediate unload"}));
    EXPECT_EQ(flow.events, (std::vector<std::string>{"scene ProbeScene", "scene ProbeScene", "scene ProbeScene"}));
}

// Half a second is 30 frames, and up to three more are allowed for the frames in which the switch
// starts and ends.
TEST_F(SceneManagerTest, TheFadeTakesHalfASecondAndLeavesOneSceneOnTheStack) {
    startWith("a");
    ProbeScene* next = ProbeScene::create("b", &calls);
    SceneManager::loadNextScene(next, SceneManager::FADE);
    EXPECT_EQ(stackSize(), 1u);  // the old scene is dropped from under the fade at once
    const int frames = framesUntil([next] { return director()->getRunningScene() == next; });
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 33);
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_FALSE(SceneManager::isTransitioningBetweenScenes);
}

TEST_F(SceneManagerTest, ALoadingSwitchClosesTheDoorsShowsTheLoadingSceneAndOpensOnTheNextScene) {
    ProbeScene* old = startWith("a");
    ProbeScene* next = ProbeScene::create("b", &calls);
    // Drops the entries of scene "a", so that the list checked later holds only what the loading
    // switch caused.
    calls.clear();
    SceneManager::loadNextScene(next, SceneManager::LOADING);

    // Closing: 1 s with bounce-out easing, over the old scene.
    SceneManager::LoadingLayer* closing = findDoors(old);
    ASSERT_NE(closing, nullptr);
    // The highest possible order draws the doors over everything else in the old scene.
    EXPECT_EQ(closing->getLocalZOrder(), INT_MAX);
    // The closing doors lead to a LoadingScene that wraps the requested scene, not to that scene
    // itself.
    EXPECT_TRUE(dynamic_cast<LoadingScene*>(closing->getNextScene()));
    EXPECT_TRUE(hasTexture("texture_loading.png"));
    const float width = old->getContentSize().width;
    // A door is slightly wider than half the scene: 25/48 against 24/48, so 250 against 240 for a
    // width of 480.
    EXPECT_FLOAT_EQ(closing->getLeftDoor()->getBoundingBox().size.width, width * 25.0f / 48.0f);
    const float leftStart = closing->getLeftDoor()->getPositionX();
    EXPECT_FLOAT_EQ(leftStart, 0.0f);
    EXPECT_FLOAT_EQ(closing->getRightDoor()->getPositionX(), width);
    // 31 of about 60 frames bring the doors near half time. The left door travels from 0 to half
    // the width, so with easing it stands at about 0.38 of the width and without it at 0.25. The
    // bound of 0.37 lies between the two and close to the eased value.
    testsupport::stepFrames(31);
    // Bounce-out covers about 77 % of the way at half time (linear would be 50 %).
    EXPECT_GT(closing->getLeftDoor()->getPositionX(), 0.74f * width * 0.5f);
    EXPECT_EQ(director()->getRunningScene(), old);

    const int closed = framesUntil([] { return dynamic_cast<LoadingScene*>(director()->getRunningScene()); });
    // `closed` counts on from the 31 frames already stepped, so the sum is the whole closing time:
    // one second, with two frames to spare.
    EXPECT_GE(31 + closed, 60);
    EXPECT_LE(31 + closed, 62);
    auto* loading = static_cast<LoadingScene*>(director()->getRunningScene());
    EXPECT_EQ(loading->getWrappedScene(), next);
    EXPECT_EQ(stackSize(), 1u);
    // The loading scene is the middle of the switch: the back key stays blocked.
    EXPECT_TRUE(SceneManager::isTransitioningBetweenScenes);
    SceneManager::LoadingLayer* standing = findDoors(loading);
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->getNextScene(), next);
    // The loading scene has doors of its own, already standing where the closing ones stopped, so
    // the picture doesn't jump at the change of scene.
    EXPECT_FLOAT_EQ(standing->getLeftDoor()->getPositionX(), width * 0.5f);

    // The old resources go before the next scene loads, then the next scene replaces the loading one.
    const int shown = framesUntil([next] { return director()->getRunningScene() == next; });
    EXPECT_LE(shown, 2);
    // The next scene still loads off the stack, because the loading scene is the one running at
    // that moment.
    EXPECT_EQ(calls, (std::vector<std::string>{"b load off the stack", "b unload"}));
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_FALSE(SceneManager::isTransitioningBetweenScenes);

    // Opening: 0.4 s without easing (its first step came with the entry), then the layer goes. The
    // loading scene's doors took the sheet out of the cache with them; the open doors keep theirs.
    SceneManager::LoadingLayer* opening = findDoors(next);
    ASSERT_NE(opening, nullptr);
    // Doors that open lead nowhere, and a null next scene is what marks them.
    EXPECT_EQ(opening->getNextScene(), nullptr);
    // Opening takes 0.4 s, or 24 frames. The step on entry and these 11 make 12, half of the way,
    // and without easing the left door is then halfway from 0.5 of the width back to 0, at 0.25.
    testsupport::stepFrames(11);
    EXPECT_NEAR(opening->getLeftDoor()->getPositionX(), width * 0.25f, 0.01f);
    // The doors must still have their texture although the cache no longer lists it.
    EXPECT_NE(opening->getLeftDoor()->getTexture(), nullptr);
    const int opened = framesUntil([next] { return findDoors(next) == nullptr; });
    EXPECT_GE(12 + opened, 24);
    EXPECT_LE(12 + opened, 26);
    EXPECT_FALSE(hasTexture("texture_loading.png"));
    // The loading scene in between leaves no event; only the two real scenes do.
    EXPECT_EQ(flow.events, (std::vector<std::string>{"scene ProbeScene", "scene ProbeScene"}));
}

TEST_F(SceneManagerTest, TouchesDuringTheDoorsReachNothingBelow) {
    ProbeScene* old = startWith("a");
    int reached = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Returns true for each touch, since the counter has been raised by then, and so claims it.
    listener->onTouchBegan = [&reached](engine::Touch*, engine::Event*) { return ++reached > 0; };
    engine::Node* below = engine::Node::create();
    old->addChild(below);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    director()->getEventDispatcher()->injectTouchBegan(1, {100, 100});
    director()->getEventDispatcher()->injectTouchEnded(1, {100, 100});
    // Shows that the listener does get touches at this spot without doors. Without this check, the
    // unchanged counter below would prove nothing.
    ASSERT_EQ(reached, 1);

    SceneManager::loadNextScene(ProbeScene::create("b", &calls), SceneManager::LOADING);
    // Ten of the closing's 60 frames: the switch is under way and the old scene is still the one
    // running.
    testsupport::stepFrames(10);
    director()->getEventDispatcher()->injectTouchBegan(2, {100, 100});
    director()->getEventDispatcher()->injectTouchEnded(2, {100, 100});
    EXPECT_EQ(reached, 1);
}

// Here the doors are already shut, so they get the requested scene itself as their next one. The
// usual switch would first lead to another LoadingScene and take a second to close.
TEST_F(SceneManagerTest, ALoadingRequestOnTheLoadingSceneGoesStraightToTheNextScene) {
    ProbeScene* first = ProbeScene::create("first", &calls);
    LoadingScene* loading = LoadingScene::create(first);
    SceneManager::loadNextScene(loading, SceneManager::IMMEDIATE);
    testsupport::stepFrames(1);
    ASSERT_EQ(director()->getRunningScene(), loading);

    ProbeScene* next = ProbeScene::create("b", &calls);
    SceneManager::loadNextScene(next, SceneManager::LOADING);
    SceneManager::LoadingLayer* doors = findDoors(loading);
    ASSERT_NE(doors, nullptr);
    EXPECT_EQ(doors->getNextScene(), next);
    EXPECT_LE(framesUntil([next] { return director()->getRunningScene() == next; }), 2);
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(SceneManagerTest, AMenuReachedBehindTheDoorsReleasesTheOtherContexts) {
    GraphicsManager* graphics = GraphicsManager::getInstance();
    startWith("a");
    graphics->preloadResources(ResourcesManager::GAME, true);
    graphics->preloadResources(ResourcesManager::INIT, false);
    // Both textures have to be there first, or their absence at the end wouldn't show that the
    // switch released them. Cache keys carry ".png", which the catalogue's texture names leave
    // out.
    ASSERT_TRUE(hasTexture("texture_gui.png"));
    ASSERT_TRUE(hasTexture("texture_logos.png"));

    MenuScene* menu = MenuScene::create();
    SceneManager::loadNextScene(menu, SceneManager::LOADING);
    ASSERT_GT(framesUntil([menu] { return director()->getRunningScene() == menu; }), 0);
    EXPECT_EQ(MenuScene::searchMenuScene(), menu);
    EXPECT_FALSE(hasTexture("texture_gui.png"));
    EXPECT_FALSE(hasTexture("texture_logos.png"));
    // The menu's own texture must survive the release of the other contexts.
    EXPECT_TRUE(hasTexture("texture_menu.png"));
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(flow.events, (std::vector<std::string>{"scene ProbeScene", "scene MenuScene"}));
}

}  // namespace
}  // namespace morvane
