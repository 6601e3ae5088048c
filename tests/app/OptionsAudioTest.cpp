/*
 * Checks that the stored sound and music switches and the audio manager agree, by reading the
 * volumes the audio engine reports. One test stores the switches, restarts the process and lets
 * OptionsData::init pass them to the manager; the other flips them while audio is already playing.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AudioManager.h"
#include "data/OptionsData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using engine::AudioEngine;

// Called again after each simulated restart, so that the new process finds the bundled audio
// files.
void useBundledResources() {
    engine::FileUtils::getInstance()->setResourceRoot(testsupport::resourceRoot());
    ResourcesManager::loadSearchPaths(true);
}

class OptionsAudioTest : public ::testing::Test {
protected:
    void SetUp() override { useBundledResources(); }
};

TEST_F(OptionsAudioTest, StoredSwitchesMuteSoundAndMusicAfterARestart) {
    struct Case {
        bool sfx, bgm;
    };
    // All four combinations are tried, so a switch that is wired to the other channel would be
    // noticed.
    for (const Case& c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(std::to_string(c.sfx) + " " + std::to_string(c.bgm));
        OptionsData::setSFX(c.sfx);
        OptionsData::setBGM(c.bgm);
        testsupport::restartProcess();
        useBundledResources();
        AudioManager* audio = AudioManager::getInstance();
        // Hands the stored switches to the manager, so it has to run before anything is played.
        OptionsData::init();
        EXPECT_EQ(audio->isSFXEnabled(), c.sfx);
        EXPECT_EQ(audio->isBGMEnabled(), c.bgm);
        audio->playBGM("bgm_intro.ogg", false, nullptr, true);
        const int sound = audio->playSFX("sfx_intro_zoom.ogg");
        // Muted audio still starts and gets an id; it plays at volume 0 instead of being skipped.
        EXPECT_EQ(AudioEngine::getInstance()->getVolume(audio->getBGMId()), c.bgm ? 1.0f : 0.0f);
        EXPECT_EQ(AudioEngine::getInstance()->getVolume(sound), c.sfx ? 1.0f : 0.0f);
    }
}

TEST_F(OptionsAudioTest, TheOptionsSwitchesMuteWhatAlreadyPlays) {
    OptionsData::init();
    AudioManager* audio = AudioManager::getInstance();
    audio->playBGM("bgm_menu.ogg", true, nullptr, true);
    const int rain = audio->playSFX("sfx_rain.ogg", true);
    // As the options dialog does: the manager first, then the stored switch.
    audio->setSFXEnabled(false);
    OptionsData::setSFX(false);
    audio->setBGMEnabled(false);
    OptionsData::setBGM(false);
    EXPECT_EQ(AudioEngine::getInstance()->getVolume(rain), 0.0f);
    EXPECT_EQ(AudioEngine::getInstance()->getVolume(audio->getBGMId()), 0.0f);
    EXPECT_FALSE(OptionsData::getSFX());
    EXPECT_FALSE(OptionsData::getBGM());
    audio->setBGMEnabled(true);
    // The track was muted, not stopped, so enabling music brings the same id back to full volume
    // without another playBGM call.
    EXPECT_EQ(AudioEngine::getInstance()->getVolume(audio->getBGMId()), 1.0f);
}

}  // namespace
}  // namespace morvane
