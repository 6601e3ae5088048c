/*
 * Drives the skeleton animation state with chosen time steps and checks the events, completions
 * and poses that come out. A helper joins a skeleton, a state and a log of what the listeners
 * heard; each update advances the tracks, calls the listeners and poses the skeleton. The tests
 * cover both small frames and very large steps, since events must be neither lost nor repeated in
 * either. They also pin down what happens when a listener changes the tracks during an update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "tests/support/SkeletonFixtures.h"

namespace {

using skeleton::AnimationState;
using skeleton::TrackEntry;

constexpr float kFrame = 1.0f / 60.0f;

// A skeleton and its animation state with listeners that write what they hear into `heard`.
struct Player {
    // The data is declared first because the pose and the state are both initialised from it, and
    // members are initialised in declaration order.
    std::shared_ptr<const skeleton::SkeletonData> data = testsupport::fixtureHeroSkeleton();
    skeleton::Skeleton pose{data};
    AnimationState state{data};
    std::vector<std::string> heard;

    // Both listeners capture this, so a Player must stay where it was built; a copy would still
    // write into the first one's log. A test may install its own listener, which replaces the
    // logging one.
    Player() {
        state.setEventListener([this](TrackEntry& entry, const skeleton::EventData& event) {
            heard.push_back(std::to_string(entry.getTrackIndex()) + " " + event.name);
        });
        state.setCompletionListener([this](TrackEntry& entry) {
            heard.push_back(std::to_string(entry.getTrackIndex()) + " end " + entry.getAnimationName());
        });
    }
    void frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) state.update(dt, pose);
    }
    size_t count(const std::string& what) const {
        return static_cast<size_t>(std::count(heard.begin(), heard.end(), what));
    }
};

TEST(AnimationState, EventFiresAtItsTimeOncePerLoopOverSteppedFrames) {
    Player p;
    auto run = p.state.setAnimation(0, "RUN", true);
    ASSERT_TRUE(run);
    EXPECT_EQ(run->getAnimationEnd(), 1.0f);
    EXPECT_TRUE(run->getLoop());
    // Each "STEP" (at 0 and 0.5 of every loop) must fire in the frame whose [before, after) holds it.
    std::vector<float> fired;
    p.state.setEventListener([&](TrackEntry&, const skeleton::EventData& event) {
        EXPECT_EQ(event.name, "STEP");
        // The listener cannot know the frame number, so it stores a placeholder that the loop
        // below fills in after the update returns.
        fired.push_back(-1);
    });
    std::vector<std::pair<float, float>> frameSpans;
    for (int frame = 0; frame < 180; ++frame) {
        float before = run->getTrackTime();
        size_t firedBefore = fired.size();
        p.state.update(kFrame, p.pose);
        float after = run->getTrackTime();
        for (size_t i = firedBefore; i < fired.size(); ++i) fired[i] = static_cast<float>(frame);
        frameSpans.emplace_back(before, after);
    }
    ASSERT_EQ(fired.size(), 6u);
    const float times[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f, 2.5f};
    for (size_t i = 0; i < 6; ++i) {
        auto [before, after] = frameSpans[static_cast<size_t>(fired[i])];
        // The small tolerance allows for rounding, as the track time is a sum of many float steps.
        EXPECT_LE(before, times[i] + 1e-4f) << i;
        EXPECT_GT(after, times[i] - 1e-4f) << i;
    }
}

TEST(AnimationState, TenSecondsAtOnceReportEveryEventAndLoopEndInOrder) {
    Player p;
    p.state.setAnimation(0, "RUN", true);
    p.state.setAnimation(1, "ATTACK", false);
    // Tracks are reported one after another, not merged by time: SLASH falls in the first second
    // but comes after all ten RUN loops. The loop end at exactly 10 s is reported, while the STEP
    // at that same moment waits for the next update, which makes 20 steps and 10 ends.
    p.state.update(10.0f, p.pose);
    std::vector<std::string> expected;
    for (int loop = 0; loop < 10; ++loop) {
        expected.insert(expected.end(), {"0 STEP", "0 STEP", "0 end RUN"});
    }
    expected.insert(expected.end(), {"1 SLASH", "1 end ATTACK"});
    EXPECT_EQ(p.heard, expected);
    EXPECT_FLOAT_EQ(p.state.getCurrent(0)->getTrackTime(), 10.0f);
}

TEST(AnimationState, OneShotCompletesOnceAndLoopsAtEveryEnd) {
    Player p;
    int attackHandled = 0, runHandled = 0;
    p.state.setAnimation(1, "ATTACK", false)->setCompletionHandler([&](TrackEntry&) { ++attackHandled; });
    p.state.setAnimation(0, "RUN", true)->setCompletionHandler([&](TrackEntry&) { ++runHandled; });
    // The frame whose summed float time first reaches 0.8 s.
    int framesToEnd = 0;
    // Adding up the same float steps as the state does gives the exact frame of completion.
    // Dividing 0.8 by the frame length could be one frame off through rounding.
    for (float time = 0; time < 0.8f; time += kFrame) ++framesToEnd;
    p.frames(framesToEnd - 1);
    EXPECT_EQ(attackHandled, 0);
    p.frames(1);
    EXPECT_EQ(attackHandled, 1) << "completes in the frame that reaches the end";
    p.frames(180 - framesToEnd);  // to 3 s
    EXPECT_EQ(attackHandled, 1);
    EXPECT_EQ(p.count("1 end ATTACK"), 1u);
    EXPECT_EQ(p.count("1 SLASH"), 1u);
    EXPECT_EQ(p.state.getCurrent(1)->getAnimationName(), "ATTACK") << "a finished one-shot stays until cleared";
    // Two spare frames make sure that the rounded sum has passed 3 s, so that the third loop end
    // is counted.
    p.frames(2);
    EXPECT_EQ(runHandled, 3);
    EXPECT_EQ(p.count("0 end RUN"), 3u);
}

TEST(AnimationState, ReplacingOrClearingNeverCompletes) {
    struct Case {
        const char* what;
        void (*interrupt)(Player&);
    };
    const Case cases[] = {
        {"replaced", [](Player& p) { p.state.setAnimation(1, "IDLE", true); }},
        {"cleared", [](Player& p) { p.state.clearTrack(1); }},
        {"all cleared", [](Player& p) { p.state.clearTracks(); }},
    };
    for (const Case& c : cases) {
        Player p;
        int handled = 0;
        p.state.setAnimation(1, "ATTACK", false)->setCompletionHandler([&](TrackEntry&) { ++handled; });
        // Thirty frames are 0.5 s, before the end of ATTACK at 0.8 s. The 120 frames after the
        // interruption would be enough for it to finish if it were still running.
        p.frames(30);
        c.interrupt(p);
        p.frames(120);
        EXPECT_EQ(handled, 0) << c.what;
        EXPECT_EQ(p.count("1 end ATTACK"), 0u) << c.what;
    }
}

TEST(AnimationState, AnEntryReplacedByAListenerReportsNothingMore) {
    Player p;
    p.state.setAnimation(0, "RUN", true);
    int events = 0;
    p.state.setEventListener([&](TrackEntry& entry, const skeleton::EventData& event) {
        p.heard.push_back(event.name);
        // The third event is the STEP that opens the second loop. The rest of the 10 s step is
        // then dropped for RUN and is not passed on to ATTACK, which stays at time zero. Later
        // events no longer equal 3, so the restart happens once.
        if (++events == 3) p.state.setAnimation(entry.getTrackIndex(), "ATTACK", false);
    });
    p.state.update(10.0f, p.pose);
    EXPECT_EQ(p.heard, (std::vector<std::string>{"STEP", "STEP", "0 end RUN", "STEP"}));
    auto attack = p.state.getCurrent(0);
    EXPECT_EQ(attack->getAnimationName(), "ATTACK");
    EXPECT_EQ(attack->getTrackTime(), 0.0f) << "what a listener starts advances from the next update";
    p.state.update(1.0f, p.pose);
    EXPECT_EQ(p.heard.back(), "0 end ATTACK");
}

TEST(AnimationState, MixedOutEntryFiresNoEventsButStillPoses) {
    Player p;
    // The mix is set for one direction only, so going from ATTACK back to RUN still has a duration
    // of zero. The table must be filled before setAnimation, which gives the new entry its fade.
    p.state.getMixTable().setMix("RUN", "ATTACK", 0.5f);
    p.state.setAnimation(0, "RUN", true);
    p.frames(24);
    EXPECT_NEAR(p.pose.findBone("ARM")->getLocal().rotation, 90.0f + 24.0f, 1e-3f);
    auto attack = p.state.setAnimation(0, "ATTACK", false);
    EXPECT_EQ(attack->getMixDuration(), 0.5f);
    p.heard.clear();
    p.frames(12);  // RUN passes its "STEP" at 0.5 while fading out
    EXPECT_EQ(p.count("0 STEP"), 0u);
    // 0.2 s into a 0.5 s fade: 40% of the way from RUN at 0.6 s (90 + 24) to ATTACK at 0.2 s (90 - 40).
    EXPECT_NEAR(p.pose.findBone("ARM")->getLocal().rotation, 114.0f + (50.0f - 114.0f) * 0.4f, 0.05f);
    // Now 0.7 s into ATTACK, so the 0.5 s fade is over. The incoming entry fires its SLASH once,
    // as only the outgoing one is silent.
    p.frames(30);
    EXPECT_EQ(p.count("0 SLASH"), 1u);
    EXPECT_FLOAT_EQ(p.state.getMixTable().getMix("RUN", "ATTACK"), 0.5f) << "the mix table keeps its entries";
    EXPECT_EQ(p.state.getMixTable().getMix("ATTACK", "RUN"), 0.0f);
    p.state.setAnimation(0, "RUN", true);
    EXPECT_EQ(p.state.setAnimation(0, "ATTACK", false)->getMixDuration(), 0.5f);
}

TEST(AnimationState, TimelinesPoseBonesSlotsAndAttachments) {
    Player p;
    p.state.setAnimation(0, "ATTACK", false);
    p.state.update(0.3f, p.pose);
    EXPECT_EQ(p.pose.findBone("ARM")->getLocal().rotation, 30.0f) << "setup 90 plus the key's -60";
    // World transforms follow in the same update: LEFT HAND is 30 along ARM, now at 30°.
    EXPECT_NEAR(p.pose.findBone("LEFT HAND")->getWorldX(), 10.0f + 30.0f * std::sqrt(3.0f) / 2, 1e-4f);
    EXPECT_NEAR(p.pose.findBone("LEFT HAND")->getWorldY(), 60.0f + 15.0f, 1e-4f);
    // Brings the track to 0.65 s, past the key at 0.6 that removes the weapon attachment.
    p.state.update(0.35f, p.pose);
    EXPECT_EQ(p.pose.findSlot("WEAPON")->getAttachment(), nullptr) << "keyed away at 0.6";
    EXPECT_EQ(p.pose.findSlot("BODY")->getColor(), engine::Color4F(1, 0, 0, 128 / 255.0f));

    p.state.setAnimation(1, "IDLE", true);
    p.state.update(1.0f, p.pose);
    EXPECT_EQ(p.pose.findBone("HIPS")->getLocal().scaleX, 1.5f);
    EXPECT_EQ(p.pose.findBone("HIPS")->getLocal().scaleY, 0.5f);
}

TEST(AnimationState, TrackTimeAndTimeScales) {
    Player p;
    auto jumped = p.state.setAnimation(0, "RUN", true);
    // Jumps over the STEP events at 0 and 0.5. Only time passed through by an update can fire
    // events.
    jumped->setTrackTime(0.6f);
    p.frames(1);
    EXPECT_TRUE(p.heard.empty()) << "a jump skips the events on the way";
    EXPECT_FLOAT_EQ(jumped->getTrackTime(), 0.6f + kFrame);

    auto attack = p.state.setAnimation(0, "ATTACK", false);
    attack->setTrackTime(attack->getAnimationEnd());
    EXPECT_TRUE(p.heard.empty());
    // A step of zero length is enough to deliver the completion. SLASH stays silent, because the
    // jump went past it.
    p.state.update(0.0f, p.pose);
    EXPECT_EQ(p.heard, std::vector<std::string>{"0 end ATTACK"}) << "set to its end, it completes at the next update";

    auto run = p.state.setAnimation(0, "RUN", true);
    p.state.setTimeScale(2.0f);
    run->setTimeScale(0.25f);
    // The two scales multiply: 1.0 * 2.0 * 0.25 = 0.5 s. A state scale of zero then freezes the
    // track, while the time it has reached is kept.
    p.state.update(1.0f, p.pose);
    EXPECT_EQ(run->getTrackTime(), 0.5f);
    p.state.setTimeScale(0.0f);
    p.state.update(1.0f, p.pose);
    EXPECT_EQ(run->getTrackTime(), 0.5f);
    EXPECT_EQ(run->getAnimationTime(), 0.5f);
    p.state.setTimeScale(1.0f);
    // NaN fails every comparison, so a plain check for negative values would let it through and
    // spoil the track time for good.
    for (float bad : {-1.0f, std::nanf("")}) {
        p.state.update(bad, p.pose);
        EXPECT_EQ(run->getTrackTime(), 0.5f) << "time never runs backwards or turns into nothing";
    }
}

TEST(AnimationState, AHugeStepOverAShortLoopStillEnds) {
    Player p;
    p.state.setAnimation(0, "BLINK", true);  // 0.25 s
    // A million seconds hold four million loops of 0.25 s, so the reported ends are capped to keep
    // one update bounded.
    p.state.update(1e6f, p.pose);
    EXPECT_LE(p.count("0 end BLINK"), 100000u) << "loop ends beyond the cap are skipped";
    EXPECT_GT(p.count("0 end BLINK"), 0u);
    size_t heard = p.heard.size();
    // At a million, neighbouring floats are 0.0625 apart, so adding 0.25 is still exact and moves
    // the track by one whole loop, which adds two entries to the log.
    p.state.update(0.25f, p.pose);
    EXPECT_EQ(p.heard.size(), heard + 2) << "and the loop goes on as before";
}

TEST(AnimationState, QueuedEntryStartsAtTheEndOfTheOneBefore) {
    Player p;
    p.state.setAnimation(0, "ATTACK", false);
    auto run = p.state.addAnimation(0, "RUN", true, 0.0f);
    ASSERT_TRUE(run);
    // A delay of zero is replaced by the length of the entry before, here 0.8 s. The 1.0 s update
    // therefore leaves 0.2 s for RUN, enough to fire its STEP at time zero in the same update.
    EXPECT_FLOAT_EQ(run->getDelay(), 0.8f);
    p.state.update(1.0f, p.pose);
    EXPECT_EQ(p.heard, (std::vector<std::string>{"0 SLASH", "0 end ATTACK", "0 STEP"}));
    EXPECT_EQ(p.state.getCurrent(0), run);
    EXPECT_NEAR(run->getTrackTime(), 0.2f, 1e-5f);
}

TEST(AnimationState, UnknownNamesAndTracksChangeNothingAndAreLoggedOnce) {
    Player p;
    auto run = p.state.setAnimation(0, "RUN", true);
    // The capture starts after the valid call. Two requests for the same unknown name must give
    // one log line, and the entry already playing must stay in place.
    testsupport::LogCapture log;
    EXPECT_FALSE(p.state.setAnimation(0, "FLY", true));
    EXPECT_FALSE(p.state.addAnimation(0, "FLY", true, 0));
    EXPECT_EQ(log.count("\"FLY\""), 1u);
    EXPECT_EQ(p.state.getCurrent(0), run);
    // Track indexes run from zero to kMaxTracks - 1; both neighbours of that range are refused
    // with an empty result, as is a lookup on a track that was never used.
    EXPECT_FALSE(p.state.setAnimation(-1, "RUN", true));
    EXPECT_FALSE(p.state.setAnimation(AnimationState::kMaxTracks, "RUN", true));
    EXPECT_FALSE(p.state.getCurrent(7));
}

TEST(AnimationState, ListenersMayRestartTheirTrackAndReplaceThemselves) {
    Player p;
    auto first = p.state.setAnimation(0, "BLINK", true);
    int waitedStarts = 0;
    // A start that waits for the loop end, as the skeleton wrapper does it.
    p.state.setCompletionListener([&](TrackEntry& entry) {
        // Holding first keeps the entry alive, so its address cannot be reused by a later entry
        // and the comparison stays reliable.
        if (&entry != first.get()) return;
        ++waitedStarts;
        p.state.setAnimation(0, "ATTACK", false);
        // The listener removes itself while it is still running, so the state has to keep the
        // callable alive until the call returns.
        p.state.setCompletionListener(nullptr);
    });
    p.state.update(1.0f, p.pose);  // four BLINK loop ends in one update; only the first is reported
    EXPECT_EQ(waitedStarts, 1);
    EXPECT_EQ(p.state.getCurrent(0)->getAnimationName(), "ATTACK");
}

TEST(AnimationState, SameFramesGiveTheSameEventsAndPosesBitForBit) {
    auto runOnce = [] {
        Player p;
        std::vector<float> trace;
        p.state.setEventListener(
            [&](TrackEntry& entry, const skeleton::EventData&) { trace.push_back(entry.getTrackTime()); });
        p.state.getMixTable().setMix("RUN", "ATTACK", 0.2f);
        p.state.setAnimation(0, "RUN", true);
        p.state.setAnimation(1, "IDLE", true)->setTimeScale(1.3f);
        for (int frame = 0; frame < 400; ++frame) {
            // ATTACK starts at frames 50, 147, 244 and 341, and RUN returns 40 frames later, about
            // 0.67 s. Each ATTACK is thus cut off before its end, and the mixing and replacing
            // paths are run several times.
            if (frame % 97 == 50) p.state.setAnimation(0, "ATTACK", false);
            if (frame % 97 == 90) p.state.setAnimation(0, "RUN", true);
            p.state.update(kFrame, p.pose);
            for (const auto& bone : p.pose.getBones()) {
                trace.insert(trace.end(),
                             {bone.getWorldX(), bone.getWorldY(), bone.getA(), bone.getB(), bone.getC(), bone.getD()});
            }
        }
        return trace;
    };
    std::vector<float> first = runOnce(), second = runOnce();
    // The sizes must match before the bytes are compared, or memcmp could read past the shorter
    // trace. Comparing bytes is stricter than comparing floats, for which 0.0 and -0.0 are equal.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
