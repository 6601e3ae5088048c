/*
 * Walks the in-run tutorials through TutorialManager with a scripted run in place of the game. A
 * test changes the run's public fields, steps frames so that the manager looks at them, and then
 * compares the current step, the bubbles, the spawn gates and the analytics events. In the other
 * direction the run records what the steps asked of it, such as spawns, removals, swipe locks and
 * the visibility of the interface. The manager is a singleton, so the fixture hands it a new run
 * and scene before the test body starts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/NavigationManager.h"
#include "data/DataManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "platform/AnalyticsManager.h"
#include "runscreens/DummyAndroidPauseLayer.h"
#include "runscreens/FlightTutorial.h"
#include "runscreens/TutorialHints.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialRun.h"
#include "runscreens/TutorialStepLayer.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/UiScene.h"
#include "tests/support/UiTest.h"
#include "ui/BubbleLayer.h"
#include "ui/FullscreenMask.h"
#include "ui/GameLabel.h"
#include "ui/ScalableItem.h"
#include "ui/SpeechBubble.h"
#include "ui/SwallowTouchesLayer.h"

namespace morvane {
namespace {

// A run the test scripts: the hero's state, place and lanes, the records, and what the steps did.
class ScriptedRun : public TutorialRun {
public:
    engine::Node* getScene() override { return scene; }
    int getHeroStateType() override { return state; }
    int getHeroPower() override { return power; }
    float getHeroX() override { return heroX; }
    // The flight bounds lie at a tenth and nine tenths of the 1024 wide scene that the fixture
    // opens: 102.4 and 921.6.
    float getMinFlightX() override { return 102.4f; }
    float getMaxFlightX() override { return 921.6f; }
    engine::Node* getHero() override { return hero; }
    engine::Vec2 getHeroCollisionCentre() override { return engine::Vec2(0, 10); }
    int getFlightLane() override { return lane; }
    void setPreventSwipeUp(bool prevent) override { preventUp = prevent; }
    void setPreventSwipeDown(bool prevent) override { preventDown = prevent; }
    // Indexing the map creates a missing entry as 0, so a type the test has not touched counts as
    // none collected.
    int countCollected(AEClassification::Type type) override { return collected[type]; }
    int countKills() override { return kills; }
    int getMissionProgress() override { return progress; }
    float getDistance() override { return distance; }
    void changeInterfaceVisibility(bool visible, bool) override { hudVisible = visible; }
    int countCollectibles(AEClassification::Type type) override { return present[type]; }
    void spawnBeyondWindow(AEClassification::Type type) override {
        // Two counts are kept because they part later: `spawned` is the running total, while a
        // test may set `present` back to 0 to play an entity that has left the level.
        ++spawned[type];
        ++present[type];
    }
    void removeAllEntitiesWithType(AEClassification::Type type, ActionEntity::EraseContext) override {
        // Removals are tallied by type and leave `present` alone, so tests check that the request
        // was made, not its effect.
        ++removedAll[type];
    }
    void removeAllEntitiesOutsideActionWindow(AEClassification::Type type) override { ++removedOutside[type]; }

    engine::Node* scene = nullptr;
    engine::Node* hero = nullptr;
    int state = 0;
    int power = 0;
    float heroX = 500.0f;
    int lane = 1;
    bool preventUp = false;
    bool preventDown = false;
    std::map<int, int> collected;
    std::map<int, int> present;
    std::map<int, int> spawned;
    std::map<int, int> removedAll;
    std::map<int, int> removedOutside;
    int kills = 0;
    int progress = 0;
    float distance = 0.0f;
    bool hudVisible = true;
};

TutorialManager* tutorials() { return TutorialManager::getInstance(); }

class InRunTutorialsTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        scene = testsupport::runUiScene({"texture_modal.plist"}, 1024, 768);
        run = std::make_shared<ScriptedRun>();
        run->scene = scene;
        run->hero = engine::Node::create();
        // The hero is a bare node; tests count its children to see whether a step has hung
        // something on it.
        scene->addChild(run->hero);
        tutorials()->setRun(run);
    }

    // The texts of the step's bubbles, top first.
    std::vector<std::string> bubbleTexts() const {
        // The labels sit three levels down: step layer, speech bubble, the bubble's body, label.
        // Without a step layer the list is empty, so a caller should check its size before
        // indexing.
        std::vector<std::string> texts;
        engine::Layer* layer = tutorials()->getStepLayer();
        if (!layer) return texts;
        for (engine::Node* child : layer->getChildren()) {
            if (!dynamic_cast<SpeechBubble*>(child)) continue;
            for (engine::Node* body : child->getChildren()) {
                for (engine::Node* inner : body->getChildren()) {
                    if (auto* label = dynamic_cast<GameLabel*>(inner)) texts.push_back(label->getString());
                }
            }
        }
        return texts;
    }

    // Steps frames until the tutorial's step changes, at most `frames`.
    int waitForStep(int step, int frames = 200) {
        // Waiting for -1 means waiting for the tutorial to end, since that is the current step
        // when none runs. On a timeout the step reached is returned, for the assertion to show.
        for (int i = 0; i < frames && tutorials()->currentStep != step; ++i) testsupport::stepFrames(1);
        return tutorials()->currentStep;
    }

    static bool sent(const char* ftue) { return AnalyticsManager::getInstance()->isFtueEventSent(ftue); }
    static bool gate(AEClassification::Category category) { return tutorials()->canInstantiateEntities(category); }

    engine::Scene* scene = nullptr;
    std::shared_ptr<ScriptedRun> run;
};

// Covers the life of one tutorial: step 0 appears at once, a second request is refused while it
// runs, and end() clears the step and its layer but leaves the id. A finished tutorial is then
// refused too.
TEST_F(InRunTutorialsTest, StartShowsTheFirstStepAboveEverythingAndDropsRepeatedOrDoneRequests) {
    tutorials()->start(TutorialManager::BASICS);
    ASSERT_TRUE(tutorials()->running);
    EXPECT_EQ(tutorials()->currentStep, 0);
    TutorialStepLayer* first = tutorials()->getStepLayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), scene);
    EXPECT_EQ(first->getLocalZOrder(), TutorialManager::STEP_LAYER_Z_ORDER);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled()) << "input waits a second";

    tutorials()->start(TutorialManager::FLIGHT);
    EXPECT_EQ(tutorials()->currentId, TutorialManager::BASICS) << "dropped while one runs";
    // Sixty frames make up the second that input is held back, and one more lets the step change
    // happen.
    testsupport::stepFrames(61);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    EXPECT_EQ(tutorials()->currentStep, 1);
    EXPECT_NE(tutorials()->getStepLayer(), first) << "each step has a fresh layer";

    tutorials()->end();
    EXPECT_FALSE(tutorials()->running);
    EXPECT_EQ(tutorials()->currentStep, -1);
    EXPECT_EQ(tutorials()->currentId, TutorialManager::BASICS) << "the last tutorial stays named";
    EXPECT_EQ(tutorials()->getStepLayer(), nullptr);
    tutorials()->setTutorialDone(TutorialManager::FLIGHT);
    tutorials()->start(TutorialManager::FLIGHT);
    EXPECT_FALSE(tutorials()->running) << "a done tutorial never starts";
}

TEST_F(InRunTutorialsTest, TheTutorialLevelTeachesTheBasicsAndStoryLevelTwoThreeFlight) {
    using Mode = LevelLoader::Info::Mode;
    struct Case {
        Mode mode;
        const char* world;
        const char* level;
        TutorialManager::Id id;
    };
    // The last two rows vary one thing each from the flight row: another level of the same world,
    // then the same world and level in another mode. Both give NONE, so mode and level both
    // decide.
    for (const Case& c : {Case{Mode::TUTORIAL_MODE, "1", "1", TutorialManager::BASICS},
                          Case{Mode::PRIMARY_MODE, "2", "3", TutorialManager::FLIGHT},
                          Case{Mode::PRIMARY_MODE, "2", "4", TutorialManager::NONE},
                          Case{Mode::SECONDARY_MODE, "2", "3", TutorialManager::NONE}}) {
        EXPECT_EQ(TutorialManager::tutorialForLevel(c.mode, c.world, c.level), c.id) << c.world << "-" << c.level;
    }
    // A level without a tutorial must leave the manager idle, or the start for the next level
    // would be dropped.
    tutorials()->startForLevel(Mode::PRIMARY_MODE, "2", "4");
    EXPECT_FALSE(tutorials()->running);
    tutorials()->startForLevel(Mode::PRIMARY_MODE, "2", "3");
    EXPECT_EQ(tutorials()->currentId, TutorialManager::FLIGHT);
}

// Plays the whole basics tutorial in order, from step 0 to the end. The stages depend on each
// other: the counters in the run are never reset, so a value set for one step is still there for
// the next.
TEST_F(InRunTutorialsTest, TheBasicsAreWalkedThroughMoveByMove) {
    tutorials()->start(TutorialManager::BASICS);
    EXPECT_FALSE(gate(AEClassification::ENEMY));
    ASSERT_EQ(waitForStep(1), 1);
    EXPECT_TRUE(sent("Tutorial_Jump_Start"));
    EXPECT_EQ(bubbleTexts().size(), 1u);
    run->state = TutorialRun::JUMPING;
    ASSERT_EQ(waitForStep(2), 2);
    EXPECT_EQ(playedSounds().back(), "sfx_tutorial_ok.ogg");
    testsupport::stepFrames(60);
    EXPECT_EQ(tutorials()->currentStep, 2) << "the tick takes 1.5 s";
    // The confirmation lasts 1.5 s, or 90 frames. Sixty have passed, so up to 40 more are enough
    // to see it end.
    ASSERT_EQ(waitForStep(3, 40), 3);
    run->state = TutorialRun::DOUBLE_JUMPING;
    // The wait spans two changes: the double jump ends step 3, and step 4 then passes by itself.
    // The slide does the same with steps 5 and 6.
    ASSERT_EQ(waitForStep(5), 5);
    run->state = TutorialRun::SLIDING;
    ASSERT_EQ(waitForStep(7), 7);

    // Sushi taken before the step count; the level's own spawning brings the rest.
    EXPECT_TRUE(gate(AEClassification::COLLECTIBLE));
    EXPECT_FALSE(gate(AEClassification::OTHER));
    // With two pieces taken the bubble holds a 2, and with four the tutorial moves on, so the
    // bubble counts down what is left.
    run->collected[48] = 2;
    testsupport::stepFrames(1);
    ASSERT_EQ(bubbleTexts().size(), 1u);
    EXPECT_NE(bubbleTexts()[0].find('2'), std::string::npos) << bubbleTexts()[0];
    run->collected[48] = 4;
    ASSERT_EQ(waitForStep(8), 8);
    // Type 49 is cleared everywhere, while type 48 is cleared just outside the window, so pieces
    // the player can see do not vanish.
    EXPECT_EQ(run->removedAll[49], 1);
    EXPECT_EQ(run->removedOutside[48], 1);

    // Progress made before the strike step lowers the number in its bubble, 3 - 1 = 2, but sends
    // no strike event. The rise to 2 during the step sends Tutorial_Strike_1, and 3 ends the step.
    run->progress = 1;
    ASSERT_EQ(waitForStep(9), 9);
    EXPECT_TRUE(gate(AEClassification::OTHER));
    EXPECT_NE(bubbleTexts()[0].find('2'), std::string::npos) << "three strikes less the one made";
    bool swallows = false;
    for (engine::Node* child : tutorials()->getStepLayer()->getChildren()) {
        // The cast gives null for other children, so the type is asked of a SwallowTouchesLayer
        // alone; one match anywhere in the layer is enough.
        auto* layer = dynamic_cast<SwallowTouchesLayer*>(child);
        swallows = swallows || (layer && layer->getSwallowType() == SwallowTouchesLayer::LEFT_HALF);
    }
    EXPECT_TRUE(swallows) << "only strikes during the step";
    testsupport::stepFrames(1);
    EXPECT_FALSE(sent("Tutorial_Strike_1")) << "only a strike made during the step";
    run->progress = 2;
    testsupport::stepFrames(1);
    EXPECT_TRUE(sent("Tutorial_Strike_1"));
    run->progress = 3;
    ASSERT_EQ(waitForStep(10), 10);
    EXPECT_EQ(run->removedOutside[65], 1);

    // The big power: one soup at a time until one is taken, then barrels while big.
    ASSERT_EQ(waitForStep(11), 11);
    // Three frames bring one soup, because the first spawn sets `present` to 1 and the step waits
    // while a soup is there. Setting it to 0 with none collected brings the second.
    testsupport::stepFrames(3);
    EXPECT_EQ(run->spawned[52], 1);
    run->present[52] = 0;
    testsupport::stepFrames(1);
    EXPECT_EQ(run->spawned[52], 2) << "a soup that left uncollected is brought again";
    run->collected[52] = 1;
    run->power = 1;
    // The first barrel comes at 50 and sets the next mark at 50 + 200 = 250. So 249 brings
    // nothing, 251 brings the second barrel, and the mark moves to 251 + 200 = 451, the value
    // checked at the end.
    run->distance = 50;
    testsupport::stepFrames(2);
    EXPECT_EQ(run->spawned[63], 1) << "the first barrel at once";
    run->distance = 249;
    testsupport::stepFrames(1);
    EXPECT_EQ(run->spawned[63], 1);
    run->distance = 251;
    testsupport::stepFrames(1);
    EXPECT_EQ(run->spawned[63], 2) << "then every 200 m";
    // Losing the big power is what ends the last step; the wait is longer to let the closing part
    // run out.
    run->power = 0;
    ASSERT_EQ(waitForStep(-1, 300), -1);

    EXPECT_FALSE(tutorials()->running);
    EXPECT_EQ(tutorials()->currentId, TutorialManager::BASICS);
    EXPECT_FALSE(tutorials()->isTutorialDone(TutorialManager::BASICS)) << "the results mark it done";
    for (const char* step : {"Tutorial_DoubleJump_End", "Tutorial_Slide_End", "Tutorial_Sushi_End",
                             "Tutorial_Strike_End", "Tutorial_Gigant_Start", "Tutorial_Gigant_End"}) {
        EXPECT_TRUE(sent(step)) << step;
    }
    EXPECT_EQ(tutorials()->nextBarrelDistance, 451.0f) << "kept for the next big-power step";
}

// Plays the flight tutorial in order. Each movement step locks the swipes that would disturb it,
// so the locks are checked together with the step number all the way through.
TEST_F(InRunTutorialsTest, FlightIsTaughtForwardBackUpDownAndByShooting) {
    tutorials()->start(TutorialManager::FLIGHT);
    EXPECT_FALSE(run->hudVisible);
    ASSERT_EQ(waitForStep(1), 1);
    EXPECT_TRUE(run->preventUp);
    EXPECT_TRUE(run->preventDown);
    // The lines to cross lie 5 * 32 = 160 inside the flight bounds: 921.6 - 160 = 761.6 going
    // forward and 102.4 + 160 = 262.4 going back. One unit short of the forward line does not
    // count, while standing exactly on it does.
    const float forwardLine = 921.6f - 5 * 32;
    run->heroX = forwardLine - 1;
    testsupport::stepFrames(2);
    EXPECT_EQ(tutorials()->currentStep, 1);
    run->heroX = forwardLine;
    ASSERT_EQ(waitForStep(2), 2);
    run->heroX = 102.4f + 5 * 32;
    ASSERT_EQ(waitForStep(4, 200), 4);

    EXPECT_FALSE(run->preventUp);
    EXPECT_TRUE(run->preventDown) << "only a climb can change the lane";
    // The run starts in lane 1. Going to lane 2 ends the climb step, and both swipes are then
    // locked until step 6 frees the downward one; returning to lane 1 ends that step and frees
    // both.
    run->lane = 2;
    ASSERT_EQ(waitForStep(5), 5);
    EXPECT_TRUE(run->preventUp);
    ASSERT_EQ(waitForStep(6, 200), 6);
    EXPECT_FALSE(run->preventDown);
    run->lane = 1;
    ASSERT_EQ(waitForStep(7), 7);
    EXPECT_FALSE(run->preventUp);
    EXPECT_FALSE(run->preventDown);

    ASSERT_EQ(waitForStep(8, 200), 8);
    EXPECT_TRUE(gate(AEClassification::ENEMY));
    ASSERT_EQ(run->hero->getChildrenCount(), 1u) << "the crosshair follows the hero";
    // Three kills end the shooting step, and the crosshair must leave the hero with it, since the
    // hero outlives the step layer.
    run->kills = 3;
    ASSERT_EQ(waitForStep(9), 9);
    EXPECT_EQ(run->hero->getChildrenCount(), 0u);
    ASSERT_EQ(waitForStep(-1, 200), -1);
    EXPECT_TRUE(run->hudVisible);
    // Flight is marked done by its own ending, unlike the basics, whose flag was still unset when
    // their last step ended.
    EXPECT_TRUE(tutorials()->isTutorialDone(TutorialManager::FLIGHT));
}

TEST_F(InRunTutorialsTest, ATutorialWhoseSceneGoesIsGivenUpWithItsInputBlock) {
    tutorials()->start(TutorialManager::BASICS);
    ASSERT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled());
    // The change of scene comes while input is still blocked. The manager has to lift the block
    // itself, as the step that would have lifted it is gone. The new scene is stored in the run so
    // that the later start has somewhere to show its layer.
    run->scene = testsupport::runEmptyScene();
    EXPECT_FALSE(tutorials()->running) << "no free prices and no deaf back key for the rest of the process";
    EXPECT_EQ(tutorials()->currentStep, -1);
    EXPECT_EQ(tutorials()->getStepLayer(), nullptr);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    EXPECT_FALSE(tutorials()->isTutorialDone(TutorialManager::BASICS));
    tutorials()->start(TutorialManager::BASICS);
    EXPECT_TRUE(tutorials()->running) << "it may start again";

    tutorials()->end();
    tutorials()->setRun(nullptr);
    tutorials()->start(TutorialManager::FLIGHT);
    EXPECT_FALSE(tutorials()->running) << "without a run there is no scene for it";
}

TEST_F(InRunTutorialsTest, ADismissedBubbleEndsTheStepOnceAndOtherModalsDoNot) {
    tutorials()->start(TutorialManager::BASICS);
    ASSERT_EQ(waitForStep(1), 1);
    // The callback is called by hand with modals that the tutorial did not open. One that is no
    // BubbleLayer leaves step 1 in place; a BubbleLayer moves it to step 2.
    engine::RefPtr<DummyAndroidPauseLayer> other(DummyAndroidPauseLayer::create([] { return true; }));
    tutorials()->didDismiss(other.get(), false);
    EXPECT_EQ(tutorials()->currentStep, 1);
    engine::RefPtr<BubbleLayer> bubble(BubbleLayer::create(nullptr, "Tap", true, 1.0f, 0.26f, 0.35f, nullptr));
    ASSERT_NE(bubble.get(), nullptr);
    tutorials()->didDismiss(bubble.get(), false);
    EXPECT_EQ(tutorials()->currentStep, 2);
}

TEST_F(InRunTutorialsTest, TheEndSavesToTheCloudBehindItsIconOnlyWhenSignedIn) {
    // Counts the scene's sprites that show one of the three cloud frames, so the result does not
    // depend on how the save turns out. The test for a null frame keeps a missing frame from
    // matching a sprite that has none.
    const auto icons = [this] {
        int count = 0;
        for (const char* name : {"cloud_save.png", "cloud_ok.png", "cloud_fail.png"}) {
            engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
            for (engine::Node* child : scene->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(child);
                count += sprite && frame && sprite->getSpriteFrame() == frame;
            }
        }
        return count;
    };
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_cloud.plist");
    tutorials()->start(TutorialManager::BASICS);
    tutorials()->end();
    EXPECT_EQ(icons(), 0);
    // The same start and end is repeated with a signed-in player, so the single icon can be put
    // down to that flag.
    DataManager::getInstance()->signedIn = true;
    tutorials()->start(TutorialManager::FLIGHT);
    tutorials()->end();
    EXPECT_EQ(icons(), 1);
}

TEST_F(InRunTutorialsTest, AHighlightedItemIsTheOnlyOneToPressAndItsPressEndsTheStepOnce) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("texture_misc.plist");
    ScalableItem* item = ScalableItem::create("shadow.png", [](engine::Ref*) {});
    ASSERT_NE(item, nullptr);
    engine::Menu* menu = engine::Menu::create();
    menu->addChild(item);
    scene->addChild(menu);
    tutorials()->start(TutorialManager::BASICS);
    ASSERT_EQ(waitForStep(1), 1);
    tutorials()->highlightItem(item, item, 0.5f, TutorialManager::BELOW);
    EXPECT_FALSE(NavigationManager::getInstance()->isUserInteractionEnabled()) << "while the delay runs";
    // The highlight waits 0.5 s, or 30 frames, with input blocked; the extra frame lets it appear
    // and input return.
    testsupport::stepFrames(31);
    EXPECT_TRUE(NavigationManager::getInstance()->isUserInteractionEnabled());
    FullscreenMask* mask = nullptr;
    int arrows = 0;
    // The mask and the arrow are both looked for among the step layer's children, while the item
    // itself stays in its menu on the scene.
    for (engine::Node* child : tutorials()->getStepLayer()->getChildren()) {
        if (auto* found = dynamic_cast<FullscreenMask*>(child)) mask = found;
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        arrows += sprite && sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(
                                                            TutorialHints::ARROW_FRAME);
    }
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getTouchableItem(), item);
    EXPECT_EQ(arrows, 1);
    item->activate();
    EXPECT_EQ(tutorials()->currentStep, 2);
    // The item outlives the step and can still be pressed, so a second press must not carry the
    // tutorial on from step 2 to 3.
    item->activate();
    EXPECT_EQ(tutorials()->currentStep, 2) << "once";

    // With no target the player could not get out of the step, so the manager stops and logs
    // instead. The done flag stays unset, which lets the tutorial be offered again.
    tutorials()->highlightItem(nullptr, nullptr, 0.5f, TutorialManager::LEFT);
    EXPECT_FALSE(tutorials()->running) << "nothing to press: given up, not done";
    EXPECT_FALSE(tutorials()->isTutorialDone(TutorialManager::BASICS));
    EXPECT_EQ(log.count("has nothing to press"), 1u);
}

TEST_F(InRunTutorialsTest, AHelpBubbleEndsTheStepWhenTappedAway) {
    tutorials()->start(TutorialManager::BASICS);
    ASSERT_EQ(waitForStep(1), 1);
    tutorials()->showHelpBubble(nullptr, "Your strength", 0.5f);
    testsupport::stepFrames(31);
    BubbleLayer* bubble = nullptr;
    for (engine::Node* child : tutorials()->getStepLayer()->getChildren()) {
        if (auto* found = dynamic_cast<BubbleLayer*>(child)) bubble = found;
    }
    ASSERT_NE(bubble, nullptr);
    // The bubble reports its dismissal to its delegate; without this link the tap would close the
    // bubble and leave the tutorial at step 1.
    EXPECT_EQ(bubble->getDelegate(), tutorials());
    testsupport::tapAt({500, 300});
    // The tap does not end the step at once; the frames give the bubble time to go away and report
    // it.
    testsupport::stepFrames(20);
    EXPECT_EQ(tutorials()->currentStep, 2);
}

}  // namespace
}  // namespace morvane
