/*
 * Checks the audio manager by what the engine answers afterwards: the state and volume of an id,
 * what is cached, and the journal of requests. Time moves on through stepFrames, so a length in
 * seconds appears as a number of frames, and many tests look one frame before an event and again
 * on it. Sounds come first, with their resources, profile limits and tracked list; then music with
 * its fades, intro and ducking; last the fade action driven by hand. Profile limits depend on
 * loaded contexts, so tests about refusals preload GAME before they play anything.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "app/BGMFade.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::AudioEngine;
using testsupport::stepFrames;

// Frame counts are worked out from this rate: 3 frames are 0.05 s, 12 are 0.2 s, 60 are one
// second.
constexpr int kFramesPerSecond = 60;

// Every test plays the bundled stand-ins, so a sound missing from the resources shows as a log line.
class AudioManagerTest : public ::testing::Test {
protected:
    // The resource root and the search paths are in place before the manager and the engine are
    // fetched, so the first lookup of a test can already find its file.
    void SetUp() override {
        engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourceRoot());
        ResourcesManager::loadSearchPaths(true);
        audio = AudioManager::getInstance();
        engine = AudioEngine::getInstance();
    }
    // Makes a lost resource fail whichever test touched it. A test that asks for a missing sound
    // on purpose has to clear the log before it ends.
    void TearDown() override { EXPECT_EQ(log.count("not found"), 0u); }

    // Matches part of a line, so an entry may leave out the end of it. The whole journal is
    // searched, so a match says that something was asked for, not when.
    bool journalHas(const std::string& entry) const {
        for (const std::string& line : engine->getJournal()) {
            if (line.find(entry) != std::string::npos) return true;
        }
        return false;
    }

    // A member is built before SetUp runs, so lines logged while the search paths load are in
    // reach of the TearDown check too.
    testsupport::LogCapture log;
    AudioManager* audio = nullptr;
    AudioEngine* engine = nullptr;
};

// ---- resources ----

TEST_F(AudioManagerTest, EverySoundOfTheCatalogueAndEveryMusicResolvesInTheResources) {
    // One call with SHARED is expected to leave every SFX row cached, whereas INIT and GAME in a
    // later test each leave some sounds out.
    audio->preloadResources(ResourcesManager::SHARED, true);
    size_t sounds = 0;
    for (const ResourcesManager::Resource* row : audio->resourcesByType(ResourcesManager::Resource::SFX)) {
        EXPECT_TRUE(engine->isCached(row->name)) << row->name;
        ++sounds;
    }
    // Pins the size of the catalogue, so adding or removing a row means changing this number. It
    // also keeps the loop above from passing on an empty list.
    EXPECT_EQ(sounds, 209u);
    for (const char* music :
         {"bgm_intro.ogg", "bgm_tutorial.ogg", "bgm_boss.ogg", "bgm_stage_flying.ogg", "bgm_stage.ogg",
          "bgm_pre_stage.ogg", "bgm_levelup.ogg", "bgm_victory.ogg", "bgm_defeat.ogg", "bgm_menu.ogg"}) {
        // The SFX rows above do not cover the music, so each piece is preloaded by name. The
        // call's result is not read: a missing file shows as a log line, which the last check
        // counts.
        engine->preload(music);
    }
    // Played by the game without a catalogue row.
    for (const char* sound : {"sfx_slash_wood_01.ogg", "sfx_slash_wood_02.ogg", "sfx_slash_wood_03.ogg",
                              "sfx_revive.ogg", "sfx_update_rank.ogg", "sfx_victory_zoom.ogg"}) {
        engine->preload(sound);
    }
    EXPECT_EQ(log.count("not found"), 0u);
}

TEST_F(AudioManagerTest, AMissingSoundIsReportedOnce) {
    // Asked for twice, so that the count below can tell one report per name from one report per
    // request.
    audio->playSFX("sfx_not_in_the_game.ogg");
    audio->playSFX("sfx_not_in_the_game.ogg");
    EXPECT_EQ(log.count("sfx_not_in_the_game.ogg"), 1u);
    // Drops the line provoked on purpose before TearDown counts the missing sounds.
    log.clear();
}

TEST_F(AudioManagerTest, PreloadingAContextFilesItsSoundsUnderTheirProfiles) {
    // Until its context is loaded, a sound answers the default profile even if it has a row; the
    // same name answers the slash profile in the table below.
    EXPECT_EQ(audio->getAudioProfileByAudioName("sfx_slash_air_01.ogg").name, engine->getDefaultProfile().name);
    audio->preloadResources(ResourcesManager::INIT, false);
    EXPECT_TRUE(engine->isCached("sfx_intro_zoom.ogg"));
    EXPECT_FALSE(engine->isCached("sfx_button_ok.ogg"));
    audio->preloadResources(ResourcesManager::GAME, true);
    // The repeat checks that loading a context again leaves the answers below as one load would.
    audio->preloadResources(ResourcesManager::GAME, true);
    EXPECT_TRUE(engine->isCached("sfx_button_ok.ogg"));
    EXPECT_FALSE(engine->isCached("sfx_chest_open.ogg"));
    struct Case {
        const char* sound;
        std::string profile;
    };
    // The name alone does not decide the profile: the female jump belongs to the voices, while the
    // female death cry keeps the default one, as does the wood slash.
    const Case cases[] = {
        {"sfx_slash_air_01.ogg", AudioManager::AUDIO_PROFILE_SLASH},
        {"sfx_voice_female_jump_02.ogg", AudioManager::AUDIO_PROFILE_VOICE},
        {"sfx_currency_main_rebound.ogg", AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_REBOUND},
        {"sfx_voice_female_death.ogg", engine->getDefaultProfile().name},
        {"sfx_slash_wood_01.ogg", engine->getDefaultProfile().name},
        {"", engine->getDefaultProfile().name},
    };
    for (const Case& c : cases) EXPECT_EQ(audio->getAudioProfileByAudioName(c.sound).name, c.profile) << c.sound;
    audio->unloadResources(ResourcesManager::GAME);
    // After two loads of GAME and one unload the sound is still in the engine's cache.
    EXPECT_TRUE(engine->isCached("sfx_slash_air_01.ogg"));
}

TEST_F(AudioManagerTest, ProfilesCarryTheirLimitsAndAreMadeOnce) {
    struct Case {
        const char* name;
        unsigned maxInstances;
        double minDelay;
    };
    // A 0 for the instances means no cap, not that the sound is forbidden: the voice profile has
    // it, and its sounds play in the next test. Delays are in seconds.
    const Case cases[] = {
        {AudioManager::AUDIO_PROFILE_BGM, 0, 0.0},
        {AudioManager::AUDIO_PROFILE_CURRENCY_HARD_GET, 5, 0.05},
        {AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_GET, 5, 0.05},
        {AudioManager::AUDIO_PROFILE_COIN_COPPER, 5, 0.05},
        {AudioManager::AUDIO_PROFILE_SLASH, 5, 0.05},
        {AudioManager::AUDIO_PROFILE_STEP, 5, 0.05},
        {AudioManager::AUDIO_PROFILE_TEXT, 5, 0.05},
        {AudioManager::AUDIO_PROFILE_CURRENCY_MAIN_REBOUND, 0, 0.15},
        {AudioManager::AUDIO_PROFILE_VOICE, 0, 0.3},
        {AudioManager::AUDIO_PROFILE_EXPLOSION, 0, 0.3},
        {"ANY_OTHER_PROFILE", 0, 0.0},
    };
    for (const Case& c : cases) {
        const engine::AudioProfile* profile = audio->getAudioProfileByName(c.name);
        ASSERT_NE(profile, nullptr) << c.name;
        EXPECT_EQ(profile->name, c.name);
        EXPECT_EQ(profile->maxInstances, c.maxInstances) << c.name;
        EXPECT_DOUBLE_EQ(profile->minDelay, c.minDelay) << c.name;
        // A second request has to answer the same pointer, so whoever asks for a name shares one
        // set of limits.
        EXPECT_EQ(audio->getAudioProfileByName(c.name), profile) << c.name;
    }
    EXPECT_EQ(audio->getAudioProfileByName(""), nullptr);
}

// ---- profile limits ----

TEST_F(AudioManagerTest, ProfilesRefuseSoundsTooCloseOrTooMany) {
    struct Case {
        const char* first;
        const char* second;
        int framesApart;
        bool secondPlays;
    };
    // The rows sit on both sides of a limit. Rebounds need 0.15 s, so 8 frames (0.133 s) are
    // refused and 9 frames pass; explosions need 0.3 s, so 17 frames (0.283 s) are refused.
    // Different voices share one profile, so the delay holds between a male hit and a robot jump
    // as well.
    const Case cases[] = {
        {"sfx_slash_air_01.ogg", "sfx_slash_metal_02.ogg", 2, false},             // 0.033 s < 0.05 s, across files
        {"sfx_slash_air_01.ogg", "sfx_slash_metal_02.ogg", 3, true},              // 0.05 s
        {"sfx_voice_male_hit_01.ogg", "sfx_voice_robot_jump_02.ogg", 12, false},  // 0.2 s < 0.3 s
        {"sfx_voice_male_hit_01.ogg", "sfx_voice_robot_jump_02.ogg", 19, true},   // 0.317 s
        {"sfx_currency_main_rebound.ogg", "sfx_currency_main_rebound.ogg", 8, false},
        {"sfx_currency_main_rebound.ogg", "sfx_currency_main_rebound.ogg", 9, true},
        {"sfx_explosion_01.ogg", "sfx_explosion_02.ogg", 17, false},
        {"sfx_slash_wood_01.ogg", "sfx_slash_wood_01.ogg", 0, true},  // no row: the default profile
        {"sfx_voice_male_death.ogg", "sfx_voice_male_death.ogg", 0, true},
    };
    // Without this load the sounds would still carry the default profile, and the pairs expected
    // to be refused would play.
    audio->preloadResources(ResourcesManager::GAME, true);
    for (const Case& c : cases) {
        // Separates the cases: stopAll ends the sounds of the previous one, and a full second
        // outlasts the longest delay, 0.3 s, so the first sound of a pair is not refused because
        // of an earlier row.
        engine->stopAll();
        stepFrames(kFramesPerSecond);
        ASSERT_NE(audio->playSFX(c.first), AudioManager::INVALID_AUDIO_ID) << c.first;
        stepFrames(c.framesApart);
        const int second = audio->playSFX(c.second);
        EXPECT_EQ(second != AudioManager::INVALID_AUDIO_ID, c.secondPlays) << c.first << " then " << c.second;
    }
}

TEST_F(AudioManagerTest, AtMostFiveSlashSoundsPlayTogether) {
    audio->preloadResources(ResourcesManager::GAME, false);
    // Six files under one profile: the cap of five counts across names, not per file.
    const char* slashes[] = {"sfx_slash_air_01.ogg",   "sfx_slash_air_02.ogg",   "sfx_slash_flesh_01.ogg",
                             "sfx_slash_flesh_02.ogg", "sfx_slash_metal_01.ogg", "sfx_slash_metal_02.ogg"};
    std::vector<int> ids;
    for (const char* slash : slashes) {
        ids.push_back(audio->playSFX(slash));
        // Four frames are 0.067 s, more than the 0.05 s the profile asks for, so the sixth sound
        // can be refused only by the cap. It is tried after 20 frames, a third of a second, while
        // the first five still play.
        stepFrames(4);
    }
    for (size_t i = 0; i < 5; ++i) EXPECT_NE(ids[i], AudioManager::INVALID_AUDIO_ID) << slashes[i];
    EXPECT_EQ(ids[5], AudioManager::INVALID_AUDIO_ID);
    EXPECT_EQ(audio->getPlayingSFX().size(), 5u);
}

TEST_F(AudioManagerTest, ARefusedSoundIsNotTrackedAndNeverFinishes) {
    audio->preloadResources(ResourcesManager::GAME, false);
    int finished = 0;
    audio->playSFX("sfx_explosion_01.ogg", false, [&] { ++finished; });
    // No frame passes after the first explosion, so the 0.3 s delay of their profile refuses this
    // one. Its callback would add 100, so a final count of 1 shows both that the first callback
    // ran once and that this one did not run.
    const int refused = audio->playSFX("sfx_explosion_02.ogg", false, [&] { finished += 100; });
    EXPECT_EQ(refused, AudioManager::INVALID_AUDIO_ID);
    EXPECT_EQ(audio->getPlayingSFX().size(), 1u);
    stepFrames(2 * kFramesPerSecond);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(audio->getPlayingSFX().empty());
}

// ---- tracked sounds ----

TEST_F(AudioManagerTest, ASoundIsForgottenWhenItEndsAndThenItsCallbackRuns) {
    // A set length makes the end predictable: 0.5 s are 30 frames, so the callback must be silent
    // after 29 and run on the thirtieth.
    engine->setDuration("sfx_gem.ogg", 0.5f);
    // A size the list does not reach here, so the 0 checked at the end must have been written by
    // the callback.
    size_t trackedAtFinish = 99;
    int finished = 0;
    const int id = audio->playSFX("sfx_gem.ogg", false, [&] {
        ++finished;
        // Read inside the callback on purpose: the entry has to be gone by then, so that a
        // callback which looks at the list or plays another sound does not meet the one that has
        // just ended.
        trackedAtFinish = audio->getPlayingSFX().size();
    });
    ASSERT_EQ(audio->getPlayingSFX().size(), 1u);
    EXPECT_EQ(audio->getPlayingSFX()[0].name, "sfx_gem.ogg");
    EXPECT_EQ(audio->getPlayingSFX()[0].audioId, id);
    EXPECT_FALSE(audio->getPlayingSFX()[0].looped);
    stepFrames(kFramesPerSecond / 2 - 1);
    EXPECT_EQ(finished, 0);
    stepFrames(1);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(trackedAtFinish, 0u);
}

TEST_F(AudioManagerTest, LoopedSoundsPauseResumeAndStopByIdAndOthersAreLeftAlone) {
    int stopped = 0;
    const int rain = audio->playSFX("sfx_rain.ogg", true, [&] { ++stopped; });
    const int gem = audio->playSFX("sfx_gem.ogg");
    // Neither the one-shot gem nor an id that was not handed out may react to a call meant for
    // loops.
    audio->pauseLoopedSFX(gem);
    audio->pauseLoopedSFX(12345);
    EXPECT_EQ(engine->getState(gem), AudioEngine::State::Playing);
    audio->pauseLoopedSFX(rain);
    EXPECT_EQ(engine->getState(rain), AudioEngine::State::Paused);
    audio->resumeLoopedSFX(rain);
    EXPECT_EQ(engine->getState(rain), AudioEngine::State::Playing);

    // Stopping follows the same rule as pausing: the gem goes on playing and both sounds stay
    // tracked.
    audio->stopLoopedSFX(gem);
    audio->stopLoopedSFX(AudioManager::INVALID_AUDIO_ID);
    EXPECT_EQ(engine->getState(gem), AudioEngine::State::Playing);
    EXPECT_EQ(audio->getPlayingSFX().size(), 2u);

    // Three seconds outlast the gem, which drops out of the list by itself, while the loop plays
    // until it is stopped. That is why the list is empty right after the rain stops.
    stepFrames(3 * kFramesPerSecond);
    EXPECT_EQ(engine->getState(rain), AudioEngine::State::Playing);
    // Stopping a loop runs its finish callback within the call, with no frame in between. The
    // second stop below finds nothing under that id and must not run it again.
    audio->stopLoopedSFX(rain);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(engine->getState(rain), AudioEngine::State::Unknown);
    EXPECT_TRUE(audio->getPlayingSFX().empty());
    audio->stopLoopedSFX(rain);
    EXPECT_EQ(stopped, 1);
}

TEST_F(AudioManagerTest, PausingAllLoopedSoundsLeavesTheOthersPlaying) {
    const int rain = audio->playSFX("sfx_rain.ogg", true);
    const int wind = audio->playSFX("sfx_sand_wind.ogg", true);
    const int gem = audio->playSFX("sfx_gem.ogg");
    // Works on the sounds tracked as looped, so the gem, though started last, plays on through
    // both calls.
    audio->pauseAllLoopedSFX();
    EXPECT_EQ(engine->getState(rain), AudioEngine::State::Paused);
    EXPECT_EQ(engine->getState(wind), AudioEngine::State::Paused);
    EXPECT_EQ(engine->getState(gem), AudioEngine::State::Playing);
    audio->resumeAllLoopedSFX();
    EXPECT_EQ(engine->getState(rain), AudioEngine::State::Playing);
    EXPECT_EQ(engine->getState(wind), AudioEngine::State::Playing);
}

TEST_F(AudioManagerTest, PauseHoldsEverySoundAndTheMusicUntilResume) {
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    int finished = 0;
    const int gem = audio->playSFX("sfx_gem.ogg", false, [&] { ++finished; });
    // The counts take the gem as one second long. Half of it has played when the pause comes, and
    // the two seconds spent paused must not count: after resuming, 30 more frames are needed, so
    // nothing at 29 and the callback on the thirtieth.
    stepFrames(kFramesPerSecond / 2);
    audio->pause();
    EXPECT_EQ(engine->getState(gem), AudioEngine::State::Paused);
    EXPECT_EQ(engine->getState(audio->getBGMId()), AudioEngine::State::Paused);
    stepFrames(2 * kFramesPerSecond);
    EXPECT_EQ(finished, 0);
    audio->resume();
    EXPECT_EQ(engine->getState(audio->getBGMId()), AudioEngine::State::Playing);
    stepFrames(kFramesPerSecond / 2 - 1);
    EXPECT_EQ(finished, 0);
    stepFrames(1);
    EXPECT_EQ(finished, 1);
}

TEST_F(AudioManagerTest, TheSoundSwitchMutesTrackedSoundsWithoutStoppingThem) {
    const int rain = audio->playSFX("sfx_rain.ogg", true);
    const int gem = audio->playSFX("sfx_gem.ogg");
    // Switching off sets the volume to 0 and lets the sounds run on, so their loops and ends keep
    // their timing.
    audio->setSFXEnabled(false);
    EXPECT_FALSE(audio->isSFXEnabled());
    for (int id : {rain, gem}) {
        EXPECT_EQ(engine->getVolume(id), 0.0f);
        EXPECT_EQ(engine->getState(id), AudioEngine::State::Playing);
    }
    // A sound started while the switch is off is played and tracked at volume 0, which is how
    // switching on can raise it to 1.
    const int later = audio->playSFX("sfx_go.ogg");
    EXPECT_EQ(engine->getVolume(later), 0.0f);
    // A volume asked for while the switch is off reads back as 0. The test asks for 0.5 again
    // after switching on and does not count on the earlier request being remembered.
    audio->setVolume(rain, 0.5f);
    EXPECT_EQ(audio->getVolume(rain), 0.0f);
    audio->setSFXEnabled(true);
    EXPECT_EQ(engine->getVolume(later), 1.0f);
    audio->setVolume(rain, 0.5f);
    EXPECT_EQ(audio->getVolume(rain), 0.5f);
}

TEST_F(AudioManagerTest, RandomSoundsDrawFromTheSharedStream) {
    const std::vector<std::string> names = {"sfx_thunder_01.ogg", "sfx_thunder_02.ogg", "sfx_thunder_03.ogg"};
    // The same seed is used twice: first to work out four names by direct draws, then to let the
    // manager choose. The lists agree if each random sound takes one uniformInt(0, 2) and uses it
    // as the index; an extra draw would shift the choices after it and disturb whatever else reads
    // the shared stream.
    engine::random::seed(77);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) expected.push_back(names[static_cast<size_t>(engine::random::uniformInt(0, 2))]);
    engine::random::seed(77);
    for (int i = 0; i < 4; ++i) audio->playSFXRandom(names);
    ASSERT_EQ(audio->getPlayingSFX().size(), 4u);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(audio->getPlayingSFX()[i].name, expected[i]);
    // With no names to choose from, the answer is the invalid id.
    EXPECT_EQ(audio->playSFXRandom({}), AudioManager::INVALID_AUDIO_ID);
}

TEST_F(AudioManagerTest, ADelayedSoundStartsAfterItsDelayAndHandsOverItsId) {
    std::vector<int> started;
    audio->playSFXWithDelay("sfx_go.ogg", 0.5f, [&](int id) { started.push_back(id); });
    audio->playSFXWithDelay("sfx_gem.ogg", 0.25f);
    // 16 frames are 0.267 s, past the gem's 0.25 s and short of the 0.5 s of the other sound. The
    // 15 frames further down make 0.517 s.
    stepFrames(kFramesPerSecond / 4 + 1);
    EXPECT_TRUE(started.empty());
    ASSERT_EQ(audio->getPlayingSFX().size(), 1u);
    stepFrames(kFramesPerSecond / 4);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_NE(started[0], AudioManager::INVALID_AUDIO_ID);
    // The callback receives the id of the sound itself, which is by then the newest entry of the
    // list.
    EXPECT_EQ(audio->getPlayingSFX().back().audioId, started[0]);
}

// ---- music ----

TEST_F(AudioManagerTest, TheFirstMusicStartsAtOnce) {
    std::vector<int> started;
    // The last argument asks for a fade, but no music is playing that could fade out, so the
    // start, the callback and the full volume all come within the call.
    audio->playBGM(
        "bgm_intro.ogg", false, [&](int id) { started.push_back(id); }, true);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0], audio->getBGMId());
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_intro.ogg");
    EXPECT_EQ(engine->getVolume(audio->getBGMId()), 1.0f);
    EXPECT_EQ(audio->getFadeAction(), nullptr);
}

TEST_F(AudioManagerTest, ChangingMusicFadesTheOldOneOutOverOneSecondThenStartsTheNew) {
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    // Kept aside because getBGMId answers the new music once the fade is over.
    const int menu = audio->getBGMId();
    std::vector<int> started;
    audio->playBGM(
        "bgm_stage.ogg", true, [&](int id) { started.push_back(id); }, true);
    EXPECT_NE(audio->getFadeAction(), nullptr);
    // The current name changes only when the new music starts; during the fade it is still that of
    // the music going out.
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_menu.ogg");
    struct Step {
        int frames;
        float menuVolume;
    };
    // A fade from 1 to 0 over 60 frames takes off 0.25 every 15 frames.
    for (const Step& step : {Step{15, 0.75f}, Step{15, 0.5f}, Step{15, 0.25f}}) {
        stepFrames(step.frames);
        EXPECT_NEAR(engine->getVolume(menu), step.menuVolume, 1e-4f);
        EXPECT_TRUE(started.empty());
    }
    // The sixtieth frame does the whole change: the old music is stopped and leaves the cache, the
    // new one starts at full volume with no fade in, its callback runs and the fade action is let
    // go.
    stepFrames(15);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(engine->getState(menu), AudioEngine::State::Unknown);
    EXPECT_TRUE(journalHas("uncache bgm_menu.ogg"));
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_stage.ogg");
    EXPECT_EQ(audio->getBGMId(), started[0]);
    EXPECT_EQ(engine->getVolume(started[0]), 1.0f);
    EXPECT_EQ(audio->getFadeAction(), nullptr);
}

TEST_F(AudioManagerTest, FadesFollowTheTimeScaleOfTheFrames) {
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    audio->playBGM("bgm_stage.ogg", true, nullptr, true);
    // At half speed a frame counts as 1/120 s, so the one-second fade takes 120 frames: the old
    // music is still current after 60 and replaced after 120.
    engine::Director::getInstance()->setTimeScale(0.5f);
    stepFrames(kFramesPerSecond);
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_menu.ogg");
    stepFrames(kFramesPerSecond);
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_stage.ogg");
}

TEST_F(AudioManagerTest, TheSameMusicWithFadeDoesNothingWithoutFadeItRestarts) {
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    const int first = audio->getBGMId();
    bool called = false;
    // With the fade argument, a request for the music already playing is dropped whole, callback
    // included, so a caller must not wait for that callback.
    audio->playBGM(
        "bgm_menu.ogg", true, [&](int) { called = true; }, true);
    EXPECT_FALSE(called);
    EXPECT_EQ(audio->getBGMId(), first);
    EXPECT_EQ(audio->getFadeAction(), nullptr);
    // Without the fade argument the same name starts over under a new id, and ids kept from before
    // are no longer known to the engine.
    audio->playBGM(
        "bgm_menu.ogg", true, [&](int) { called = true; }, false);
    EXPECT_TRUE(called);
    EXPECT_NE(audio->getBGMId(), first);
    EXPECT_EQ(engine->getState(first), AudioEngine::State::Unknown);
}

TEST_F(AudioManagerTest, WithMusicOffNewMusicStartsAtOnceSilentAndSwitchingOnRaisesIt) {
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    audio->setBGMEnabled(false);
    EXPECT_EQ(engine->getVolume(audio->getBGMId()), 0.0f);
    // A fade is asked for, but the old music is already silent, so the change is made within the
    // call and no fade action is created.
    audio->playBGM("bgm_stage.ogg", true, nullptr, true);
    EXPECT_EQ(audio->getFadeAction(), nullptr);
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_stage.ogg");
    EXPECT_EQ(engine->getVolume(audio->getBGMId()), 0.0f);
    // The music has been running at volume 0 all along, so switching on only has to raise its
    // volume.
    audio->setBGMEnabled(true);
    EXPECT_EQ(engine->getVolume(audio->getBGMId()), 1.0f);
}

TEST_F(AudioManagerTest, SwitchingMusicOffDuringAFadeStartsTheNewMusicSilent) {
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    audio->playBGM("bgm_stage.ogg", true, nullptr, true);
    stepFrames(kFramesPerSecond / 2);
    // Half way through the fade the old music is near 0.5. The change still has to go through, and
    // the new music must start at the 0 of the switch and not at the usual 1.
    audio->setBGMEnabled(false);
    stepFrames(kFramesPerSecond);
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_stage.ogg");
    EXPECT_EQ(engine->getVolume(audio->getBGMId()), 0.0f);
}

TEST_F(AudioManagerTest, StoppedMusicFadesOutAndKeepsItsNameSoTheSameMusicStaysSilent) {
    audio->playBGM("bgm_stage.ogg", true, nullptr, true);
    const int stage = audio->getBGMId();
    // Stopping uses the same one-second fade: 0.5 after 30 frames, gone after 60.
    audio->stopBGM();
    stepFrames(kFramesPerSecond / 2);
    EXPECT_NEAR(engine->getVolume(stage), 0.5f, 1e-4f);
    stepFrames(kFramesPerSecond / 2);
    EXPECT_EQ(engine->getState(stage), AudioEngine::State::Unknown);
    EXPECT_EQ(audio->getBGMId(), AudioManager::INVALID_AUDIO_ID);
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_stage.ogg");
    EXPECT_EQ(audio->getFadeAction(), nullptr);
    // The name outlives the stop, so this counts as a request for the current music and is
    // dropped, although nothing is playing.
    audio->playBGM("bgm_stage.ogg", true, nullptr, true);
    stepFrames(kFramesPerSecond);
    EXPECT_EQ(audio->getBGMId(), AudioManager::INVALID_AUDIO_ID);
    // Another music fades in from the silence at once.
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    // One frame is enough here instead of sixty, because there is no old music left to fade out.
    stepFrames(1);
    EXPECT_NE(audio->getBGMId(), AudioManager::INVALID_AUDIO_ID);
}

TEST_F(AudioManagerTest, AnIntroPlaysOnceAndThenItsLoop) {
    // Two seconds put the handover from intro to loop at frame 120.
    engine->setDuration("bgm_pre_stage.ogg", 2.0f);
    audio->playBGM("bgm_pre_stage.ogg", "bgm_stage.ogg");
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_pre_stage.ogg");
    EXPECT_EQ(audio->getNextBGM(), "bgm_stage.ogg");
    // Asking for the same pair while its intro plays must leave the handover where it was.
    audio->playBGM("bgm_pre_stage.ogg", "bgm_stage.ogg");
    stepFrames(2 * kFramesPerSecond);
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_stage.ogg");
    EXPECT_TRUE(journalHas("play bgm_stage.ogg loop=1"));
    const int loop = audio->getBGMId();
    // Once the loop is playing, another intro that leads to the same loop does not interrupt it:
    // the id stays, both at once and five seconds later.
    audio->playBGM("bgm_intro.ogg", "bgm_stage.ogg");
    EXPECT_EQ(audio->getBGMId(), loop);
    stepFrames(5 * kFramesPerSecond);
    EXPECT_EQ(audio->getBGMId(), loop);
}

TEST_F(AudioManagerTest, ARefusedIntroGoesStraightToItsLoop) {
    // The rain takes the only place, so the engine refuses the intro. A refused sound has no end
    // to wait for, so the manager has to go on to the loop within the same call.
    engine->setMaxSimultaneousSounds(1);
    const int rain = audio->playSFX("sfx_rain.ogg", true);
    audio->playBGM("bgm_pre_stage.ogg", "bgm_stage.ogg");
    ASSERT_NE(rain, AudioManager::INVALID_AUDIO_ID);
    // The journal notes requests even when they are refused, which is how the attempt at the intro
    // can be seen.
    EXPECT_TRUE(journalHas("play bgm_pre_stage.ogg loop=0"));
    EXPECT_EQ(audio->getCurrentBGM(), "bgm_stage.ogg");
    EXPECT_TRUE(journalHas("play bgm_stage.ogg loop=1"));
}

TEST_F(AudioManagerTest, ASoundWithoutMusicDucksTheMusicAroundIt) {
    engine->setDuration("sfx_levelup_intro.ogg", 0.5f);
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    const int music = audio->getBGMId();
    std::vector<int> started;
    // The answer is 0.2 s for fading the music out plus the 0.5 s of the sound. The 0.2 s in which
    // the music returns are not part of it.
    const float seconds = audio->playSFXWithoutBGM("sfx_levelup_intro.ogg", [&](int id) { started.push_back(id); });
    EXPECT_FLOAT_EQ(seconds, 0.7f);
    ASSERT_EQ(audio->getPlayingSFX().size(), 1u);
    const int sound = audio->getPlayingSFX()[0].audioId;
    // The sound is created at once but held until the music is down, so it has an id and an entry
    // in the list before it is heard.
    EXPECT_EQ(engine->getState(sound), AudioEngine::State::Paused);
    // The way down takes 12 frames, so 6 of them leave the music at half volume.
    stepFrames(6);
    EXPECT_NEAR(engine->getVolume(music), 0.5f, 1e-4f);
    stepFrames(6);
    EXPECT_EQ(engine->getVolume(music), 0.0f);
    EXPECT_EQ(started, std::vector<int>{sound});
    EXPECT_EQ(engine->getState(sound), AudioEngine::State::Playing);
    EXPECT_EQ(audio->getFadeAction(), nullptr);
    // Frame 42 is the end of the sound. The music is still silent there and climbs back to 1 over
    // the 12 frames that follow.
    stepFrames(kFramesPerSecond / 2);
    EXPECT_NEAR(engine->getVolume(music), 0.0f, 1e-4f);
    stepFrames(12);
    EXPECT_EQ(engine->getVolume(music), 1.0f);
}

TEST_F(AudioManagerTest, MusicSwitchedOffDuringADuckStaysSilent) {
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    audio->playSFXWithoutBGM("sfx_levelup_intro.ogg");
    // After 20 frames the music is already down and its return is still to come. That return must
    // not lift the volume once the switch is off.
    stepFrames(20);
    audio->setBGMEnabled(false);
    stepFrames(2 * kFramesPerSecond);
    EXPECT_EQ(engine->getVolume(audio->getBGMId()), 0.0f);
}

TEST_F(AudioManagerTest, ASoundWithoutMusicPlaysAtOnceWhenThereIsNothingToDuckOrItIsRefused) {
    std::vector<int> started;
    // Without music there is nothing to fade, so the sound plays within the call and the time
    // answered is 0.
    EXPECT_EQ(audio->playSFXWithoutBGM("sfx_levelup_intro.ogg", [&](int id) { started.push_back(id); }), 0.0f);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(engine->getState(started[0]), AudioEngine::State::Playing);

    audio->preloadResources(ResourcesManager::GAME, false);
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    // Started in the same frame as the next explosion, so the 0.3 s delay of their shared profile
    // refuses that one.
    audio->playSFX("sfx_explosion_01.ogg");
    EXPECT_EQ(audio->playSFXWithoutBGM("sfx_explosion_02.ogg", [&](int id) { started.push_back(id); }), 0.0f);
    // Unlike the finish callback of playSFX, this callback runs for a refused sound too, with the
    // invalid id, so it has to check the id before using it. The music is left at full volume.
    EXPECT_EQ(started.back(), AudioManager::INVALID_AUDIO_ID);
    EXPECT_EQ(audio->getFadeAction(), nullptr);
    stepFrames(kFramesPerSecond);
    EXPECT_EQ(engine->getVolume(audio->getBGMId()), 1.0f);
}

TEST_F(AudioManagerTest, TimeWarpsLeavePlaybackAsItIs) {
    const int rain = audio->playSFX("sfx_rain.ogg", true);
    // Comparing the length of the journal also catches a request that would leave volume and state
    // unchanged.
    const size_t journalBefore = engine->getJournal().size();
    audio->enterWarpTime(true);
    audio->enterWarpTime(false);
    audio->exitWarpTime();
    EXPECT_EQ(engine->getJournal().size(), journalBefore) << "the audio engine is asked nothing";
    EXPECT_EQ(engine->getVolume(rain), 1.0f);
    EXPECT_EQ(engine->getState(rain), AudioEngine::State::Playing);
}

// ---- the fade action ----

TEST_F(AudioManagerTest, BGMFadeMovesOneSoundsVolumeAndReversesAndClonesWithAllItsValues) {
    // Started on the engine directly: the fade needs only an id and sets that sound's volume
    // without the manager.
    const int id = engine->play("bgm_menu.ogg", true);
    BGMFade* fade = BGMFade::create(2.0f, id, 0.8f, 0.2f);
    // update takes the progress from 0 to 1, not seconds: half way from 0.8 to 0.2 is 0.5,
    // whatever the duration.
    fade->update(0.5f);
    EXPECT_NEAR(engine->getVolume(id), 0.5f, 1e-6f);
    BGMFade* reversed = fade->reverse();
    EXPECT_EQ(reversed->getDuration(), 2.0f);
    EXPECT_EQ(reversed->getAudioId(), id);
    EXPECT_EQ(reversed->getFromVolume(), 0.2f);
    EXPECT_EQ(reversed->getToVolume(), 0.8f);
    BGMFade* copy = fade->clone();
    EXPECT_EQ(copy->getFromVolume(), 0.8f);
    EXPECT_EQ(copy->getToVolume(), 0.2f);
    // Running the copy to its end shows that it drives the same sound as the original.
    copy->update(1.0f);
    EXPECT_NEAR(engine->getVolume(id), 0.2f, 1e-6f);
}

}  // namespace
}  // namespace morvane
