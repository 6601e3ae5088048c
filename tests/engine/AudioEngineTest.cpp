/*
 * Drives the audio engine by stepping director frames of 1/60 s, so sound lengths, pauses and
 * minimum delays come out as exact frame numbers. Two parameterised tables cover refused plays and
 * finish times; the remaining tests cover callbacks, looping, volumes, the journal and missing
 * files. Sounds are tracked by the id that play() returns, and expected frames are absolute
 * director counts, which relies on a test starting at frame 0. A sound with no set length lasts 1
 * s, or 60 frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::AudioEngine;
using engine::AudioProfile;

constexpr float kFrame = 1.0f / 60.0f;

AudioEngine* audio() { return AudioEngine::getInstance(); }
uint64_t frameCount() { return engine::Director::getInstance()->getTotalFrames(); }

// Frames stepped one by one until the sound has finished; the frame on which it did, or 0.
uint64_t frameOfFinish(int id, int maxFrames = 600) {
    uint64_t finishedOn = 0;
    audio()->setFinishCallback(id, [&](int, const std::string&) { finishedOn = frameCount(); });
    for (int i = 0; i < maxFrames && !finishedOn; ++i) testsupport::stepFrames(1, kFrame);
    return finishedOn;
}

// Most sounds here have no file: the missing-file lines are kept off the test output.
class AudioEngineTest : public ::testing::Test {
protected:
    // As a fixture member it captures for the whole test body, and several tests also count lines
    // in it.
    testsupport::LogCapture log;
};

// Joins the log-capturing fixture with a table row type, so that a parameterised suite needs just
// an alias.
template <typename Case>
class AudioEngineTable : public AudioEngineTest, public ::testing::WithParamInterface<Case> {};

struct RefusalCase {
    const char* name;
    AudioProfile profile;
    unsigned engineLimit;
    // These plays must themselves be accepted, so a row with a minimum delay can have no more than
    // one of them.
    int earlierPlays;
    // Time between the earlier plays and the tested one, in frames: 12 frames are 0.2 s, inside a
    // 0.3 s delay, and 18 are 0.3 s, where the play is accepted again.
    int framesAfterThem;
    const char* expectedRefusal;  // null: plays
};

using AudioRefusal = AudioEngineTable<RefusalCase>;

TEST_P(AudioRefusal, CountsEveryFileOfTheProfile) {
    const RefusalCase& c = GetParam();
    audio()->setMaxSimultaneousSounds(c.engineLimit);
    // Uses another file name than the tested play, so a refusal shows that the limits are counted
    // by profile and not by file.
    for (int i = 0; i < c.earlierPlays; ++i) ASSERT_GT(audio()->play("first.ogg", false, 1.0f, &c.profile), 0);
    testsupport::stepFrames(c.framesAfterThem, kFrame);

    int id = audio()->play("second.ogg", false, 1.0f, &c.profile);

    const std::string& entry = audio()->getJournal().back();
    if (c.expectedRefusal) {
        EXPECT_EQ(id, AudioEngine::INVALID_AUDIO_ID);
        // Cuts the journal line from the arrow on, leaving the id and the reason, for example "->
        // -1 (min delay)", whatever the arguments before it were.
        EXPECT_EQ(entry.substr(entry.find("-> ")), std::string("-> -1 (") + c.expectedRefusal + ")");
        EXPECT_EQ(audio()->getState(id), AudioEngine::State::Unknown);
    } else {
        EXPECT_GT(id, 0);
        EXPECT_EQ(audio()->getState(id), AudioEngine::State::Playing);
    }
}

// Each refused row leaves the other limits slack so that one reason can apply: "EngineLimit" has a
// profile without limits, and "SameFrameWithinMinDelay" has one of five instances in use.
// "ZeroInstancesIsNoLimit" raises the engine limit to 100 so that 50 earlier plays stay below it.
// "FinishedSoundsFreeTheirPlace" waits 60 frames, the full default second, before it needs the
// single place again.
INSTANTIATE_TEST_SUITE_P(
    Table, AudioRefusal,
    ::testing::Values(RefusalCase{"MaxInstancesPlaying", {"SLASH", 5, 0.0}, 32, 5, 0, "max instances"},
                      RefusalCase{"BelowMaxInstances", {"SLASH", 5, 0.0}, 32, 4, 0, nullptr},
                      RefusalCase{"ZeroInstancesIsNoLimit", {"ANY", 0, 0.0}, 100, 50, 0, nullptr},
                      RefusalCase{"FinishedSoundsFreeTheirPlace", {"ONE", 1, 0.0}, 32, 1, 60, nullptr},
                      RefusalCase{"WithinMinDelay", {"VOICE", 0, 0.3}, 32, 1, 12, "min delay"},
                      RefusalCase{"MinDelayOnTheFrame", {"VOICE", 0, 0.3}, 32, 1, 18, nullptr},
                      RefusalCase{"AfterMinDelay", {"VOICE", 0, 0.3}, 32, 1, 19, nullptr},
                      RefusalCase{"SameFrameWithinMinDelay", {"SLASH", 5, 0.05}, 32, 1, 0, "min delay"},
                      RefusalCase{"EngineLimit", {"ANY", 0, 0.0}, 3, 3, 0, "engine limit"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioEngineTest, ProfilesKeepTheirOwnLimits) {
    AudioProfile voice{"VOICE", 1, 0.3};
    AudioProfile explosion{"EXPLOSION", 1, 0.3};
    EXPECT_GT(audio()->play("a.ogg", false, 1.0f, &voice), 0);
    EXPECT_GT(audio()->play("b.ogg", false, 1.0f, &explosion), 0);
    // A play without a profile and one with the default profile are both accepted in the same
    // frame, beside the two profiles that are already full.
    EXPECT_GT(audio()->play("c.ogg"), 0);
    EXPECT_GT(audio()->play("d.ogg", false, 1.0f, &audio()->getDefaultProfile()), 0);
    EXPECT_EQ(audio()->play("e.ogg", false, 1.0f, &voice), AudioEngine::INVALID_AUDIO_ID);
}

struct TimingCase {
    const char* name;
    // Zero leaves the length unset, so the sound runs for the default second.
    float duration;
    int pauseAfterFrames;  // < 0: never paused
    int pausedFrames;
    float timeScale;
    uint64_t expectedFrame;
};

using AudioFinishTiming = AudioEngineTable<TimingCase>;

TEST_P(AudioFinishTiming, FinishesOnTheFrameItsLengthIsReached) {
    const TimingCase& c = GetParam();
    engine::Director::getInstance()->setTimeScale(c.timeScale);
    // setDuration() rejects a zero length and logs it, so the row that wants the default must skip
    // the call.
    if (c.duration > 0) audio()->setDuration("sound.ogg", c.duration);
    int id = audio()->play("sound.ogg");
    if (c.pauseAfterFrames >= 0) {
        testsupport::stepFrames(c.pauseAfterFrames, kFrame);
        audio()->pause(id);
        testsupport::stepFrames(c.pausedFrames, kFrame);
        audio()->resume(id);
    }
    // For "PausedTwentyFrames" the sound plays 30 frames, stands still for 20 and needs 30 more,
    // so it ends on frame 80.
    EXPECT_EQ(frameOfFinish(id), c.expectedFrame);
    // Once finished, the id is forgotten: its state and its length both read as unknown.
    EXPECT_EQ(audio()->getState(id), AudioEngine::State::Unknown);
    EXPECT_EQ(audio()->getDuration(id), AudioEngine::TIME_UNKNOWN);
}

INSTANTIATE_TEST_SUITE_P(Table, AudioFinishTiming,
                         ::testing::Values(TimingCase{"DefaultSecond", 0, -1, 0, 1.0f, 60},
                                           TimingCase{"HalfSecondFromTable", 0.5f, -1, 0, 1.0f, 30},
                                           TimingCase{"PausedTwentyFrames", 0, 30, 20, 1.0f, 80},
                                           TimingCase{"TimeScaleDoesNotSlowSounds", 0, -1, 0, 0.25f, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioEngineTest, FinishCallbackGetsIdAndFileOnceAndMayPlayTheNext) {
    // With one place in the whole engine, the play inside the callback succeeds only if the
    // finished sound has given up its place before the callback runs.
    audio()->setMaxSimultaneousSounds(1);
    int intro = audio()->play("intro.ogg");
    std::vector<std::string> calls;
    int next = AudioEngine::INVALID_AUDIO_ID;
    audio()->setFinishCallback(intro, [&](int id, const std::string& file) {
        calls.push_back(std::to_string(id) + " " + file);
        // Clears the callback while it is running. The call under way must survive this, because
        // the next line still uses its captures.
        audio()->setFinishCallback(id, nullptr);
        next = audio()->play("loop.ogg", true);
    });
    // The intro ends at frame 60; the other 60 frames would show a second call if there were one.
    testsupport::stepFrames(120, kFrame);
    EXPECT_EQ(calls, std::vector<std::string>{std::to_string(intro) + " intro.ogg"});
    EXPECT_GT(next, 0);
    EXPECT_EQ(audio()->getState(next), AudioEngine::State::Playing);
}

TEST_F(AudioEngineTest, SoundStartedDuringAFrameAdvancesFromTheNext) {
    int id = AudioEngine::INVALID_AUDIO_ID;
    // Posted work runs inside the frame, so the sound starts during frame 1. That frame does not
    // count towards its length, hence the end on 61 rather than 60.
    engine::Director::getInstance()->post([&] { id = audio()->play("posted.ogg"); });
    testsupport::stepFrames(1, kFrame);
    ASSERT_GT(id, 0);
    EXPECT_EQ(frameOfFinish(id), 61u);
}

TEST_F(AudioEngineTest, StoppingNeverCallsTheFinishCallback) {
    int calls = 0;
    auto count = [&](int, const std::string&) { ++calls; };
    int stopped = audio()->play("a.ogg");
    int ofAll = audio()->play("b.ogg");
    int uncached = audio()->play("c.ogg");
    for (int id : {stopped, ofAll, uncached}) audio()->setFinishCallback(id, count);
    // Half of the default length, so the three sounds are still playing when they are ended in
    // three ways: stop, uncache and stopAll.
    testsupport::stepFrames(30, kFrame);
    audio()->stop(stopped);
    audio()->uncache("c.ogg");
    EXPECT_EQ(audio()->getState(uncached), AudioEngine::State::Unknown);
    audio()->stopAll();
    // Runs well past frame 60, where the sounds would have finished by themselves.
    testsupport::stepFrames(120, kFrame);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(audio()->getState(ofAll), AudioEngine::State::Unknown);
}

TEST_F(AudioEngineTest, LoopingSoundNeverFinishes) {
    int id = audio()->play("loop.ogg", true);
    bool finished = false;
    audio()->setFinishCallback(id, [&](int, const std::string&) { finished = true; });
    // Ten times the sound's length, which getDuration() still reports as a single pass of 1 s.
    testsupport::stepFrames(600, kFrame);
    EXPECT_FALSE(finished);
    EXPECT_EQ(audio()->getState(id), AudioEngine::State::Playing);
    EXPECT_FLOAT_EQ(audio()->getDuration(id), 1.0f);
}

TEST_F(AudioEngineTest, PauseAllHoldsEverySoundAndResumeAllReleasesThem) {
    int first = audio()->play("a.ogg");
    int second = audio()->play("b.ogg");
    // Paused on its own before pauseAll(), yet resumeAll() releases it too: the engine does not
    // remember which sounds were paused separately.
    audio()->pause(second);
    testsupport::stepFrames(30, kFrame);
    audio()->pauseAll();
    testsupport::stepFrames(120, kFrame);
    EXPECT_EQ(audio()->getState(first), AudioEngine::State::Paused);
    EXPECT_EQ(audio()->getState(second), AudioEngine::State::Paused);
    audio()->resumeAll();
    EXPECT_EQ(audio()->getState(second), AudioEngine::State::Playing);
    // The first sound played 30 frames before the pause and resumes at frame 150, so it ends at
    // 180. The second had played none and needs the full 60, ending at 210.
    EXPECT_EQ(frameOfFinish(first), 180u);
    EXPECT_EQ(frameOfFinish(second), 210u);
}

TEST_F(AudioEngineTest, VolumesAreClampedAndUnknownIdsChangeNothing) {
    int id = audio()->play("a.ogg", false, 2.0f);
    EXPECT_FLOAT_EQ(audio()->getVolume(id), 1.0f);
    audio()->setVolume(id, -0.5f);
    EXPECT_FLOAT_EQ(audio()->getVolume(id), 0.0f);
    audio()->setVolume(id, 0.25f);
    // A NaN cannot be clamped into 0 to 1, so it is logged and the old volume stays. The count of
    // one also shows that the two clamped values above logged nothing about volume.
    audio()->setVolume(id, std::nanf(""));
    EXPECT_EQ(log.count("volume"), 1u);
    EXPECT_FLOAT_EQ(audio()->getVolume(id), 0.25f);
    size_t entries = audio()->getJournal().size();
    // One id is the refusal value and the other is the number after the latest issued, so neither
    // belongs to a sound.
    for (int unknown : {AudioEngine::INVALID_AUDIO_ID, id + 1}) {
        audio()->setVolume(unknown, 0.5f);
        audio()->pause(unknown);
        audio()->resume(unknown);
        audio()->stop(unknown);
        audio()->setFinishCallback(unknown, nullptr);
        EXPECT_EQ(audio()->getVolume(unknown), 0.0f);
        EXPECT_EQ(audio()->getDuration(unknown), AudioEngine::TIME_UNKNOWN);
    }
    // Calls on unknown ids leave no journal entry either, so the journal lists calls that reached
    // a sound.
    EXPECT_EQ(audio()->getJournal().size(), entries);
}

TEST_F(AudioEngineTest, JournalRecordsCallsAndFinishes) {
    AudioProfile slash{"SLASH", 5, 0.05};
    audio()->preload("a.ogg");
    int a = audio()->play("a.ogg", false, 0.5f, &slash);
    // Played in the same frame as a.ogg under the same profile, so the 0.05 s delay refuses it. A
    // refused play uses up no id: the loop that follows gets 2.
    audio()->play("b.ogg", false, 1.0f, &slash);
    int loop = audio()->play("loop.ogg", true);
    audio()->setVolume(loop, 0.75f);
    audio()->pause(loop);
    audio()->resume(loop);
    // The unlooped sound reaches its 1 s here, which puts "finish 1" ahead of "stop 2" in the
    // journal.
    testsupport::stepFrames(60, kFrame);
    audio()->stop(loop);
    audio()->pauseAll();
    audio()->resumeAll();
    audio()->end();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(audio()->getJournal(), (std::vector<std::string>{
                                         "preload a.ogg",
                                         "play a.ogg loop=0 volume=0.5 profile=SLASH -> 1",
                                         "play b.ogg loop=0 volume=1 profile=SLASH -> -1 (min delay)",
                                         "play loop.ogg loop=1 volume=1 profile=default -> 2",
                                         "volume 2 0.75",
                                         "pause 2",
                                         "resume 2",
                                         "finish 1",
                                         "stop 2",
                                         "pauseAll",
                                         "resumeAll",
                                         "end",
                                     }));
}

TEST_F(AudioEngineTest, MissingFileIsLoggedOnceAndStillPlays) {
    const std::string folder = testsupport::saveFolder();
    // The temporary stream closes at the end of this statement, so the file exists before preload
    // looks for it.
    std::ofstream(folder + "/found.ogg") << "";
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    std::vector<bool> preloaded;
    auto note = [&](bool found) { preloaded.push_back(found); };

    audio()->preload("found.ogg", note);
    audio()->preload("absent.ogg", note);
    int first = audio()->play("absent.ogg");
    // Uncaching does not forget that the miss was reported: the preload and both plays of
    // absent.ogg log one line between them.
    audio()->uncache("absent.ogg");
    int second = audio()->play("absent.ogg");

    // No frame has been stepped yet, so preload has answered both callbacks without waiting for
    // the director.
    EXPECT_EQ(preloaded, (std::vector<bool>{true, false}));
    EXPECT_EQ(log.count("absent.ogg"), 1u);
    EXPECT_EQ(log.count("found.ogg"), 0u);
    EXPECT_GT(first, 0);
    EXPECT_EQ(frameOfFinish(second), 60u);
}

TEST_F(AudioEngineTest, LengthsMustBePositive) {
    for (float bad : {0.0f, -1.0f, std::nanf("")}) audio()->setDuration("a.ogg", bad);
    EXPECT_EQ(log.count("length"), 3u);
    // The rejected values leave the default length of 1 s in place.
    EXPECT_FLOAT_EQ(audio()->getDuration(audio()->play("a.ogg")), 1.0f);
}

}  // namespace
