/*
 * Checks SpineSkeleton, the node that plays named animations on numbered tracks, and SpineCache,
 * which holds the data it is made from. Much of it is about timing: a start may happen at once,
 * cross-fade or wait for the current loop to end, and a block may wait for an animation to
 * complete and lock its track until then. Tests start animations, step an exact number of frames
 * and look at the track just before and just after the expected moment. The rest covers scale,
 * skins, data sharing, the blink effect and drawing at partial opacity.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "skeleton/SkeletonDataCache.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
using Options = SpineSkeleton::MixingOptions;

// Frames of 1/60 s a track needs to reach `seconds`, summed in float as the runtime sums them.
int framesToReach(float seconds) {
    float time = 0;
    int frames = 0;
    while (time < seconds) {
        time += kFrame;
        ++frames;
    }
    return frames;
}

// The fixture skeleton "fixture_hero" (inner scale 0.5): RUN 1 s, ATTACK 0.8 s, IDLE 2 s, BLINK 0.25 s.
class SpineSkeletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::fixturePath("skeleton"));
        readSpineInnerScale(false, false);
        ASSERT_TRUE(SpineCache::getInstance()->addSkeletonData("fixture_hero", ""));
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testsupport::stepFrames(1);
    }
    // Returns null without touching the scene if the skeleton cannot be made. Otherwise the scene
    // keeps the node alive, and the pointer is good as long as it stays there.
    SpineSkeleton* addHero() {
        SpineSkeleton* node = SpineSkeleton::createWithName("fixture_hero");
        if (node) scene->addChild(node);
        return node;
    }
    engine::Scene* scene = nullptr;
};

TEST(SpineSkeletonOptions, PresetsHoldTheirFields) {
    bool called = false;
    const struct {
        Options options;
        bool wait, mix;
        float duration;
        bool hasCallback;
    } cases[] = {
        {Options::Default(), false, true, 0.1f, false},
        {Options::NoMix(), false, false, 0.0f, false},
        {Options::OnLoopFinish([&] { called = true; }), true, false, 0.0f, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.options.waitLoopFinish, c.wait);
        EXPECT_EQ(c.options.mix, c.mix);
        EXPECT_FLOAT_EQ(c.options.mixDuration, c.duration);
        EXPECT_EQ(static_cast<bool>(c.options.callback), c.hasCallback);
    }
    // Making the options must not run the callback they carry.
    EXPECT_FALSE(called);
}

TEST_F(SpineSkeletonTest, DefaultStartsAtOnceAndCrossFadesOnlyFromAnAnimationItStarted) {
    // The order of the starts matters: every start leaves the animation that the next one would
    // fade from, and a mix once set for a pair is kept in the table.
    SpineSkeleton* hero = addHero();
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->runAnimation(0, "RUN", true, Options::Default()));
    EXPECT_EQ(hero->getCurrentAnimation(0), "RUN");
    EXPECT_EQ(hero->getLastAnimation(0), "RUN");
    EXPECT_EQ(hero->getCurrent(0)->getMixDuration(), 0.0f) << "nothing to fade from";

    testsupport::stepFrames(10);
    EXPECT_TRUE(hero->runAnimation(0, "IDLE", true, Options::Default()));
    EXPECT_FLOAT_EQ(hero->getCurrent(0)->getMixDuration(), 0.1f);
    EXPECT_FLOAT_EQ(hero->getAnimationState().getMixTable().getMix("RUN", "IDLE"), 0.1f);

    EXPECT_TRUE(hero->runAnimation(0, "ATTACK", false, Options::NoMix()));
    EXPECT_EQ(hero->getCurrent(0)->getMixDuration(), 0.0f);
    EXPECT_EQ(hero->getAnimationState().getMixTable().getMix("IDLE", "ATTACK"), 0.0f);

    // The mix stays in the table: a later start between the same two fades too, even without mixing.
    hero->runAnimation(0, "RUN", true, Options::NoMix());
    // RUN to IDLE was given 0.1 s above. NoMix sets no mix of its own but does not clear the old
    // one either, so the fade comes back.
    hero->runAnimation(0, "IDLE", true, Options::NoMix());
    EXPECT_FLOAT_EQ(hero->getCurrent(0)->getMixDuration(), 0.1f);
}

TEST_F(SpineSkeletonTest, AOneShotEmptiesItsTrackAndLeavesNothingToFadeFrom) {
    SpineSkeleton* hero = addHero();
    hero->runAnimation(1, "ATTACK", false, Options::NoMix());
    // Stops one frame short of the end, so the next step is exactly the one that empties the
    // track.
    testsupport::stepFrames(framesToReach(0.8f) - 1);
    EXPECT_EQ(hero->getCurrentAnimation(1), "ATTACK");
    testsupport::stepFrames(1);
    EXPECT_EQ(hero->getCurrentAnimation(1), "");
    // The last animation is what was asked for and outlives the track's entry, unlike the current
    // one.
    EXPECT_EQ(hero->getLastAnimation(1), "ATTACK");
    EXPECT_EQ(hero->getTimeToFinish(1), 0.0f);

    // Default mixes only when something is playing; the finished ATTACK is gone, so no mix is
    // entered for the pair.
    hero->runAnimation(1, "RUN", true, Options::Default());
    EXPECT_EQ(hero->getCurrent(1)->getMixDuration(), 0.0f);
    EXPECT_EQ(hero->getAnimationState().getMixTable().getMix("ATTACK", "RUN"), 0.0f);
}

TEST_F(SpineSkeletonTest, OnLoopFinishOnAnEmptyTrackStartsAndCallsBackAtOnce) {
    SpineSkeleton* hero = addHero();
    int calls = 0;
    EXPECT_TRUE(hero->runAnimation(2, "IDLE", true, Options::OnLoopFinish([&] { ++calls; })));
    EXPECT_EQ(hero->getCurrentAnimation(2), "IDLE");
    // No frame has been stepped, so the callback ran inside runAnimation().
    EXPECT_EQ(calls, 1);
}

// Plays RUN, asks for ATTACK at the end of its loop a quarter second in, and records per frame what
// track 0 plays and when the callback ran.
std::vector<std::string> waitForTheLoopEnd(SpineSkeleton* hero, int& calls, int& callFrame) {
    hero->runAnimation(0, "RUN", true, Options::Default());
    testsupport::stepFrames(15);
    hero->runAnimation(0, "ATTACK", false, Options::OnLoopFinish([&] { ++calls; }));
    std::vector<std::string> playing;
    // Stops at frame 90: ATTACK starts at about frame 60 and lasts 48 frames, so it is still on
    // the track when the caller looks at it.
    for (int frame = 16; frame <= 90; ++frame) {
        testsupport::stepFrames(1);
        if (calls == 1 && callFrame == 0) callFrame = frame;
        playing.push_back(hero->getCurrentAnimation(0));
    }
    return playing;
}

TEST_F(SpineSkeletonTest, OnLoopFinishStartsAtTheEndOfTheCurrentLoopAndCallsBackOnce) {
    SpineSkeleton* hero = addHero();
    int calls = 0, callFrame = 0;
    std::vector<std::string> playing = waitForTheLoopEnd(hero, calls, callFrame);
    const int loopEnd = framesToReach(1.0f);
    EXPECT_EQ(hero->getLastAnimation(0), "ATTACK") << "recorded at the call";
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(callFrame, loopEnd);
    // Index loopEnd - 17 is the last frame before the loop ends and loopEnd - 16 the frame in
    // which it does, so the change happens without an empty frame between.
    EXPECT_EQ(playing[static_cast<size_t>(loopEnd - 17)], "RUN");
    EXPECT_EQ(playing[static_cast<size_t>(loopEnd - 16)], "ATTACK");
    EXPECT_EQ(hero->getCurrent(0)->getMixDuration(), 0.0f) << "a waited start does not mix";

    // The same frames again give the same story.
    SpineSkeleton* twin = addHero();
    int twinCalls = 0, twinCallFrame = 0;
    std::vector<std::string> again = waitForTheLoopEnd(twin, twinCalls, twinCallFrame);
    EXPECT_EQ(again, playing);
    EXPECT_EQ(twinCallFrame, callFrame);
}

// A skeleton has room for one waited start over all its tracks, not one per track. A second wait,
// even on another track, drops the first and logs what was lost.
TEST_F(SpineSkeletonTest, OnlyTheLatestWaitedStartOfASkeletonHappens) {
    SpineSkeleton* hero = addHero();
    hero->runAnimation(0, "RUN", true, Options::Default());
    hero->runAnimation(1, "IDLE", true, Options::Default());
    int first = 0, second = 0;
    testsupport::LogCapture log;
    hero->runAnimation(0, "ATTACK", false, Options::OnLoopFinish([&] { ++first; }));
    EXPECT_TRUE(log.lines().empty());
    hero->runAnimation(1, "BLINK", true, Options::OnLoopFinish([&] { ++second; }));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count("SpineSkeleton \"fixture_hero\": waiting to start \"BLINK\" on track 1 cancels the waited "
                        "start of \"ATTACK\" on track 0"),
              1u)
        << log.lines()[0];
    // Two seconds take in the end of both loops, RUN after one and IDLE after two, so the
    // cancelled start had its chance to happen.
    testsupport::stepFrames(framesToReach(2.0f) + 1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(hero->getCurrentAnimation(0), "RUN");
    EXPECT_EQ(second, 1);
    EXPECT_EQ(hero->getCurrentAnimation(1), "BLINK");
}

TEST_F(SpineSkeletonTest, AWaitSetByAWaitedStartsCallbackStaysPending) {
    SpineSkeleton* hero = addHero();
    hero->runAnimation(0, "BLINK", true, Options::Default());
    int chained = 0;
    testsupport::LogCapture log;
    // The inner wait is set while the outer one is being carried out. The finished wait must
    // already be cleared by then; clearing it after the callback would wipe out the new one, and
    // leaving it in place would log a false cancel.
    hero->runAnimation(0, "RUN", true, Options::OnLoopFinish([&] {
                           hero->runAnimation(0, "IDLE", true, Options::OnLoopFinish([&] { ++chained; }));
                       }));
    testsupport::stepFrames(framesToReach(0.25f));
    EXPECT_EQ(hero->getCurrentAnimation(0), "RUN");
    testsupport::stepFrames(framesToReach(1.0f));
    EXPECT_EQ(hero->getCurrentAnimation(0), "IDLE");
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(log.lines().empty()) << "a wait that happened cancels nothing";
}

// A wait belongs to the entry that was playing when it was asked for. Replacing that entry ends
// the wait; it does not move over to the new animation, even when that one reaches its own loop
// end.
TEST_F(SpineSkeletonTest, AWaitedStartNeverHappensWhenItsEntryIsReplacedFirst) {
    SpineSkeleton* hero = addHero();
    hero->runAnimation(0, "BLINK", true, Options::Default());
    int calls = 0;
    hero->runAnimation(0, "ATTACK", false, Options::OnLoopFinish([&] { ++calls; }));
    hero->runAnimation(0, "IDLE", true, Options::NoMix());
    testsupport::stepFrames(framesToReach(2.0f) + 1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(hero->getCurrentAnimation(0), "IDLE");
    // A later wait replaces nothing that could still happen, so it says nothing.
    testsupport::LogCapture log;
    // An empty callback is allowed with a waited start.
    hero->runAnimation(0, "RUN", true, Options::OnLoopFinish(nullptr));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SpineSkeletonTest, ALockingBlockHoldsTheTrackUntilTheEndAndRunsAtTheNextActionStep) {
    SpineSkeleton* hero = addHero();
    hero->runAnimation(1, "ATTACK", false, Options::NoMix());
    int runs = 0;
    // The last argument asks for the lock. While it holds, new starts and further blocks on the
    // track are refused with false, and the last animation is not overwritten by the refused name.
    EXPECT_TRUE(hero->executeBlockOnCompletion(
        1, [&] { ++runs; }, true));
    EXPECT_TRUE(hero->cannotModify(1));
    EXPECT_FALSE(hero->runAnimation(1, "RUN", true, Options::NoMix()));
    EXPECT_FALSE(hero->executeBlockOnCompletion(
        1, [] {}, false));
    EXPECT_EQ(hero->getCurrentAnimation(1), "ATTACK");
    EXPECT_EQ(hero->getLastAnimation(1), "ATTACK");
    EXPECT_TRUE(hero->runAnimation(0, "RUN", true, Options::NoMix())) << "other tracks stay free";

    testsupport::stepFrames(framesToReach(0.8f) - 1);
    EXPECT_TRUE(hero->cannotModify(1));
    testsupport::stepFrames(1);
    EXPECT_FALSE(hero->cannotModify(1));
    // The track is free one frame before the block runs: completion opens the lock and passes the
    // block to an action, which the next step carries out. Code that starts an animation from the
    // block therefore finds the track open.
    EXPECT_EQ(runs, 0) << "handed over as an action";
    testsupport::stepFrames(1);
    EXPECT_EQ(runs, 1);
    // A further second shows that the block is not repeated.
    testsupport::stepFrames(60);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(hero->runAnimation(1, "RUN", true, Options::NoMix()));
}

TEST_F(SpineSkeletonTest, ABlockIsDroppedByANewStartAndNeverWaitsOnALoopOrAnEmptyTrack) {
    SpineSkeleton* hero = addHero();
    int runs = 0;
    // Nothing would ever complete on an empty track, so the call reports false.
    EXPECT_FALSE(hero->executeBlockOnCompletion(
        1, [&] { ++runs; }, false))
        << "empty track";

    hero->runAnimation(1, "ATTACK", false, Options::NoMix());
    EXPECT_TRUE(hero->executeBlockOnCompletion(
        1, [&] { ++runs; }, false));
    // A block without a lock does not prevent a new start, and the start discards it. BLINK then
    // runs to its end without setting it off.
    hero->runAnimation(1, "BLINK", false, Options::NoMix());
    testsupport::stepFrames(framesToReach(0.8f) + 2);
    EXPECT_EQ(runs, 0);

    hero->runAnimation(1, "RUN", true, Options::NoMix());
    {
        testsupport::LogCapture log;
        // On a loop the call returns true and logs, but registers nothing, so true does not
        // promise that the block will run. A lock kept here would have closed the track for good.
        EXPECT_TRUE(hero->executeBlockOnCompletion(
            1, [&] { ++runs; }, true));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("SpineSkeleton \"fixture_hero\": a block on track 1 waits for the looping \"RUN\""), 1u)
            << log.lines()[0];
    }
    EXPECT_FALSE(hero->cannotModify(1)) << "nothing registered on a loop";
    testsupport::stepFrames(framesToReach(2.0f) + 2);
    EXPECT_EQ(runs, 0);

    hero->runAnimation(1, "ATTACK", false, Options::NoMix());
    EXPECT_TRUE(hero->executeBlockOnCompletion(
        1, [&] { ++runs; }, true));
    hero->stopExecutionBlock(1);
    EXPECT_FALSE(hero->cannotModify(1));
    // Waits two frames past the length: one for the completion and one for the action that would
    // run the block.
    testsupport::stepFrames(framesToReach(0.8f) + 2);
    EXPECT_EQ(runs, 0);
}

// A cleared entry never completes: clearing its track from outside must not leave the lock behind.
TEST_F(SpineSkeletonTest, ClearingATrackStopsItsBlockAndFreesIt) {
    SpineSkeleton* hero = addHero();
    int runs = 0;
    // Both ways to clear have to pass the same checks, so they are run through one loop.
    const std::function<void(SpineSkeleton*)> clears[] = {
        [](SpineSkeleton* node) { node->clearTrack(1); },
        [](SpineSkeleton* node) { node->clearTracks(); },
    };
    for (const auto& clear : clears) {
        hero->runAnimation(0, "ATTACK", false, Options::NoMix());
        ASSERT_TRUE(hero->runAnimation(1, "ATTACK", false, Options::NoMix()));
        ASSERT_TRUE(hero->executeBlockOnCompletion(
            1, [&] { ++runs; }, true));
        clear(hero);
        EXPECT_FALSE(hero->cannotModify(1));
        EXPECT_EQ(hero->getCurrentAnimation(1), "");
        // If the lock had survived, this start would be refused, with no completion left to open
        // the track again.
        EXPECT_TRUE(hero->runAnimation(1, "BLINK", false, Options::NoMix()));
        testsupport::stepFrames(framesToReach(0.8f) + 2);
        EXPECT_EQ(runs, 0);
    }
    // Clearing another track leaves the block alone.
    hero->runAnimation(1, "ATTACK", false, Options::NoMix());
    hero->executeBlockOnCompletion(
        1, [&] { ++runs; }, true);
    // Track 0 still holds the ATTACK or what became of it; clearing it must not reach the block on
    // track 1.
    hero->clearTrack(0);
    EXPECT_TRUE(hero->cannotModify(1));
    testsupport::stepFrames(framesToReach(0.8f) + 1);
    EXPECT_EQ(runs, 1);
}

TEST_F(SpineSkeletonTest, EndingTheCurrentAnimationCompletesItAtTheNextAdvance) {
    SpineSkeleton* hero = addHero();
    hero->runAnimation(1, "ATTACK", false, Options::NoMix());
    int runs = 0;
    hero->executeBlockOnCompletion(
        1, [&] { ++runs; }, true);
    testsupport::stepFrames(3);
    // Does not empty the track itself: the next advance treats the animation as complete, and the
    // block then runs one step later, as after a normal end. The lock does not stand in the way.
    hero->endCurrentAnimation(1);
    testsupport::stepFrames(1);
    EXPECT_EQ(hero->getCurrentAnimation(1), "");
    testsupport::stepFrames(1);
    EXPECT_EQ(runs, 1);
    hero->endCurrentAnimation(1);  // an empty track: nothing
}

// The answer is a length and not a countdown: after 20 frames it is still 0.8 s. At scale 2 it is
// 0.8 / 2 = 0.4 s.
TEST_F(SpineSkeletonTest, TimeToFinishIsTheFullLengthOverTheTimeScaleAtAnyScale) {
    SpineSkeleton* hero = addHero();
    EXPECT_EQ(hero->getTimeToFinish(0), 0.0f);
    hero->runAnimation(0, "ATTACK", false, Options::NoMix());
    testsupport::stepFrames(20);
    EXPECT_FLOAT_EQ(hero->getTimeToFinish(0), 0.8f) << "not the time left";
    // The game sets scales from 0.1 to 2; none is clamped.
    for (float scale : {0.1f, 0.2f, 1.0f, 1.12f, 1.2f, 1.5f, 2.0f}) {
        hero->setTimeScale(scale);
        EXPECT_FLOAT_EQ(hero->getTimeScale(), scale);
        EXPECT_FLOAT_EQ(hero->getTimeToFinish(0), 0.8f / scale) << scale;
    }
    hero->getCurrent(0)->setTimeScale(3.0f);
    // Counting the entry's scale of 3 as well would give about 0.13 s.
    EXPECT_FLOAT_EQ(hero->getTimeToFinish(0), 0.4f) << "the entry's own scale does not count";
    // A stopped skeleton (the hands and the boxes scrub at 0) answers the length, never infinity.
    hero->setTimeScale(0.0f);
    // Zero is a special case, because dividing by it would give infinity.
    EXPECT_FLOAT_EQ(hero->getTimeToFinish(0), 0.8f);
}

TEST_F(SpineSkeletonTest, ATimeScaleStretchesTheWaitForACompletion) {
    SpineSkeleton* hero = addHero();
    hero->setTimeScale(0.5f);
    hero->runAnimation(0, "ATTACK", false, Options::NoMix());
    // At half speed 0.8 s takes 1.6 s. The checks lie two frames before and one after the computed
    // end, because the halved steps may round differently from the full ones summed here.
    testsupport::stepFrames(framesToReach(1.6f) - 2);
    EXPECT_EQ(hero->getCurrentAnimation(0), "ATTACK");
    testsupport::stepFrames(3);
    EXPECT_EQ(hero->getCurrentAnimation(0), "");
}

TEST_F(SpineSkeletonTest, AnAnimationTheSkeletonLacksSetsNothingButIsRecorded) {
    SpineSkeleton* hero = addHero();
    testsupport::LogCapture log;
    // True means that the track was not locked, not that something plays. The unknown name is
    // logged and remembered as the last animation while the track stays empty.
    EXPECT_TRUE(hero->runAnimation(0, "FLY", true, Options::Default()));
    EXPECT_EQ(hero->getCurrentAnimation(0), "");
    EXPECT_EQ(hero->getLastAnimation(0), "FLY");
    EXPECT_EQ(log.count("FLY"), 1u);
}

// Callers give scales as if the inner scale were 1, and the getters return the product: 2 * 0.5 =
// 1 and -2 * 0.5 = -1, so a mirrored scale keeps its sign. Passing a getter's value back to a
// setter would apply the inner scale twice.
TEST_F(SpineSkeletonTest, TheInnerScaleIsFoldedIntoEveryScaleSetter) {
    SpineSkeleton* hero = addHero();
    EXPECT_FLOAT_EQ(hero->getInnerScale(), 0.5f);
    EXPECT_FLOAT_EQ(hero->getScale(), 0.5f) << "made at scale 1";
    hero->setScale(2.0f);
    EXPECT_FLOAT_EQ(hero->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(hero->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(hero->getScaleZ(), 1.0f);
    hero->setScale(-2.0f, 3.0f);
    EXPECT_FLOAT_EQ(hero->getScaleX(), -1.0f);
    EXPECT_FLOAT_EQ(hero->getScaleY(), 1.5f);
    hero->setScaleX(4.0f);
    hero->setScaleZ(6.0f);
    EXPECT_FLOAT_EQ(hero->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(hero->getScaleZ(), 3.0f);
}

TEST_F(SpineSkeletonTest, MadeInTheSetupPoseWithTheSkinNameRemembered) {
    SpineSkeleton* hero = addHero();
    EXPECT_EQ(hero->getSkeletonName(), "fixture_hero");
    EXPECT_EQ(hero->getSkinName(), "");
    EXPECT_FALSE(hero->isPerfectOpacity());
    EXPECT_EQ(hero->getPerfectOpacityScale(), 1.0f);
    EXPECT_EQ(hero->findSlot("WEAPON")->getAttachmentName(), "katana");

    hero->setSkin("RED");
    EXPECT_EQ(hero->getSkinName(), "RED");
    // The qualified call asks the base node for the skin really in use, while the plain one
    // returns the name last asked for.
    EXPECT_EQ(hero->SkeletonNode::getSkinName(), "RED");
    hero->runAnimation(0, "ATTACK", false, Options::NoMix());
    // At 0.7 s ATTACK has taken the weapon away and has not ended yet. Setting the skin again must
    // leave the slot empty and not bring back the setup pose's katana.
    testsupport::stepFrames(framesToReach(0.7f));
    ASSERT_EQ(hero->findSlot("WEAPON")->getAttachmentName(), "");
    hero->setSkin("RED");
    EXPECT_EQ(hero->findSlot("WEAPON")->getAttachmentName(), "") << "the pose is kept";
    hero->setSkin("NO SUCH SKIN");
    EXPECT_EQ(hero->getSkinName(), "NO SUCH SKIN");
    // An unknown skin changes the remembered name but leaves RED on the skeleton, so the two names
    // can differ.
    EXPECT_EQ(hero->SkeletonNode::getSkinName(), "RED");

    hero->setPerfectOpacity(true, 0.5f);
    EXPECT_TRUE(hero->isPerfectOpacity());
    EXPECT_EQ(hero->getPerfectOpacityScale(), 0.5f);
}

TEST_F(SpineSkeletonTest, NodesShareTheCachedDataAndNeverLoadFiles) {
    SpineSkeleton* a = addHero();
    SpineSkeleton* b = addHero();
    ASSERT_TRUE(a && b);
    // Compares addresses: both nodes refer to one data object, so a change made to it would show
    // in both.
    EXPECT_EQ(&a->getSkeletonData(), &b->getSkeletonData());
    auto data = SpineCache::getInstance()->getSkeletonData("fixture_hero");
    EXPECT_TRUE(SpineCache::getInstance()->addSkeletonData("fixture_hero", ""));
    EXPECT_EQ(SpineCache::getInstance()->getSkeletonData("fixture_hero"), data) << "no reload";

    testsupport::LogCapture log;
    // Making a node does not load its data. The name must have been added to the cache before;
    // otherwise the result is null and one line is logged.
    EXPECT_EQ(SpineSkeleton::createWithName("spine_not_loaded"), nullptr);
    EXPECT_EQ(log.count("spine_not_loaded"), 1u);
    EXPECT_EQ(SpineCache::getInstance()->getSkeletonData("spine_not_loaded"), nullptr);
}

// The base is found by cutting off as many characters as the suffix has. "_xy" takes the three
// characters "_02" off the vegetation name, and a suffix longer than the name gives an empty base.
TEST_F(SpineSkeletonTest, TheAtlasBaseIsTheNameLessTheSuffixLength) {
    const struct {
        const char* name;
        const char* suffix;
        const char* base;
    } cases[] = {
        {"spine_enemies_big", "_big", "spine_enemies"},
        {"spine_boss_annubis_hand", "_hand", "spine_boss_annubis"},
        {"spine_boss_annubis", "", "spine_boss_annubis"},
        {"spine_vegetation_02", "_xy", "spine_vegetation"},  // the characters are not compared
        {"spine", "spine", ""},
        {"x", "_long", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SpineCache::atlasBaseOf(c.name, c.suffix), c.base) << c.name;

    engine::FileUtils::getInstance()->setResourceRoot(testsupport::saveFolder());
    // The atlas is written under the base name and the skeleton under the full one, so loading
    // works only if the two names are built separately.
    std::ofstream(testsupport::saveFolder() + "/spine_enemies.atlas") << "\nspine_enemies.png\nsize: 64,64\n";
    std::ofstream(testsupport::saveFolder() + "/spine_enemies_big.json") << R"({"bones":[{"name":"root"}]})";
    ASSERT_TRUE(SpineCache::getInstance()->addSkeletonData("spine_enemies_big", "_big"));
    EXPECT_EQ(SpineCache::getInstance()->getSkeletonData("spine_enemies_big")->atlas,
              skeleton::SkeletonDataCache::getInstance()->getAtlas("spine_enemies"));
    // Needed beside the comparison above, which two null atlases would also pass.
    EXPECT_TRUE(SpineCache::getInstance()->getSkeletonData("spine_enemies_big")->atlas);

    testsupport::LogCapture log;
    // The suffix is longer than the name, so there is no atlas name left to load from.
    EXPECT_FALSE(SpineCache::getInstance()->addSkeletonData("_big", "_big_suffix"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SpineSkeletonTest, OverlappingBlinksEndWithTheLongestAndGiveTheOldProgramBack) {
    engine::Program* flash = engine::Program::createWithSources("shader_color_blink", "", "uniform vec4 u_blinkColor;");
    engine::ProgramCache::getInstance()->addProgram(flash, "shader_color_blink");
    SpineSkeleton* hero = addHero();
    hero->setProgram(engine::Program::createWithSources("shader_hue", "", ""));
    // The state is kept by pointer, since the blink has to give back this very object, with
    // whatever values it holds, and not a new state of the same program.
    engine::ProgramState* before = hero->getProgramState();

    hero->blink(0.1f);
    testsupport::stepFrames(2);
    // The second flash starts while the first still has the program. If it took the flash for the
    // program to go back to, the skeleton would stay in it.
    hero->blink(0.3f);
    ASSERT_EQ(hero->getProgram()->getName(), "shader_color_blink");
    EXPECT_EQ(hero->getProgramState()->getUniformVec4("u_blinkColor")->w, 1.0f);
    testsupport::stepFrames(1);
    const auto& drawn = engine::Director::getInstance()->getRenderer()->getFrameCommands();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().program, "shader_color_blink") << "drawn with the flash";

    // By now about 9 frames have passed since the first flash began, more than its 6, while the
    // second runs until about frame 20.
    testsupport::stepFrames(framesToReach(0.1f));
    EXPECT_EQ(hero->getProgram()->getName(), "shader_color_blink") << "the longer flash still runs";
    testsupport::stepFrames(framesToReach(0.3f));
    EXPECT_EQ(hero->getProgramState(), before);
    // The ended flashes leave no entry behind in the shader state.
    EXPECT_EQ(hero->getShaderState()->size(), 0u);
}

// What the last frame drew: kind, node (null for nodes that are gone), texture size and box.
struct Drawn {
    engine::RenderCommandKind kind;
    const engine::Node* node;
    engine::Size texture;
    engine::Rect box;
    uint8_t alpha;
};

// Copies the values out of the frame's commands. A command's node is compared with keep and not
// dereferenced, because the node may no longer exist.
std::vector<Drawn> lastFrame(const engine::Node* keep) {
    std::vector<Drawn> drawn;
    for (const auto& c : engine::Director::getInstance()->getRenderer()->getFrameCommands()) {
        engine::Size size = c.texture ? c.texture->getContentSizeInPixels() : engine::Size();
        drawn.push_back({c.kind, c.node == keep ? keep : nullptr, size, c.quad.bounds(), c.quad.tl.color.a});
    }
    return drawn;
}

TEST_F(SpineSkeletonTest, PerfectOpacityDrawsATranslucentSkeletonAsOnePicture) {
    SpineSkeleton* hero = addHero();
    hero->setPosition(200, 100);
    testsupport::stepFrames(1);
    const std::vector<Drawn> plain = lastFrame(hero);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].node, hero);

    // The 0.5 is the scale of the texture the skeleton is drawn into, not an opacity.
    hero->setPerfectOpacity(true, 0.5f);
    testsupport::stepFrames(1);
    const std::vector<Drawn> opaque = lastFrame(hero);
    ASSERT_EQ(opaque.size(), 1u);
    EXPECT_EQ(opaque[0].node, hero) << "at full opacity it draws as without";
    EXPECT_EQ(opaque[0].kind, plain[0].kind);

    hero->setOpacity(128);
    // Taken before the step, as the box the picture has to cover on screen.
    const engine::Rect box = hero->getBoundingBox();
    testsupport::stepFrames(1);
    const std::vector<Drawn> picture = lastFrame(hero);
    ASSERT_EQ(picture.size(), 1u);
    EXPECT_EQ(picture[0].node, nullptr) << "the skeleton went into the texture";
    EXPECT_EQ(picture[0].kind, engine::RenderCommandKind::Quad);
    // The opacity is put on the finished picture once. Applied to overlapping parts one by one, it
    // would let them show through each other.
    EXPECT_EQ(picture[0].alpha, 128);
    // The texture has whole pixels, so half the box width is cut down to an integer. That loses
    // less than one pixel, and the picture is shown at twice the size, which explains the
    // tolerance of 2 for the height.
    EXPECT_EQ(picture[0].texture.width, static_cast<float>(static_cast<int>(box.size.width * 0.5f)));
    EXPECT_NEAR(picture[0].box.getMidX(), box.getMidX(), 1.0f);
    EXPECT_NEAR(picture[0].box.getMidY(), box.getMidY(), 1.0f);
    EXPECT_NEAR(picture[0].box.size.height, box.size.height, 2.0f) << "shown back at 1 / 0.5";
    // The node itself is as it was.
    EXPECT_EQ(hero->getOpacity(), 128);
    EXPECT_FLOAT_EQ(hero->getScaleX(), 0.5f);
    EXPECT_EQ(hero->getPosition(), engine::Vec2(200, 100));
}

}  // namespace
}  // namespace morvane
