/*
 * Checks four stored on/off switches through a table that pairs a key with its getter and setter,
 * so that one loop takes them through the same steps. Between a write and a read, restartProcess()
 * tells stored state from state held in memory. The audio manager learns of the sound switches
 * through init().
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AudioManager.h"
#include "data/DataManager.h"
#include "data/OptionsData.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnvironment.h"

using morvane::AudioManager;
using morvane::OptionsData;

namespace {

struct Option {
    std::string key;
    bool (*get)();
    void (*set)(bool);
};

const Option kOptions[] = {
    {"OPTIONSDATA_SFX", OptionsData::getSFX, OptionsData::setSFX},
    {"OPTIONSDATA_BGM", OptionsData::getBGM, OptionsData::setBGM},
    {"OPTIONSDATA_NOTIFICATIONS", OptionsData::getNotifications, OptionsData::setNotifications},
    {"OPTIONSDATA_FPS", OptionsData::getFPS30Mode, OptionsData::setFPS30Mode},
};

}  // namespace

TEST(OptionsData, KeysAreTheStoredNames) {
    EXPECT_EQ(OptionsData::sfxKey(), kOptions[0].key);
    EXPECT_EQ(OptionsData::bgmKey(), kOptions[1].key);
    EXPECT_EQ(OptionsData::notificationsKey(), kOptions[2].key);
    EXPECT_EQ(OptionsData::fpsKey(), kOptions[3].key);
}

TEST(OptionsData, EverySwitchIsOnUntilTurnedOffAndStaysOffAcrossARestart) {
    for (const Option& option : kOptions) EXPECT_TRUE(option.get()) << option.key;
    for (const Option& turnedOff : kOptions) {
        SCOPED_TRACE(turnedOff.key);
        turnedOff.set(false);
        // The fallback is true, so a missing key would fail here; false has to be in the store.
        EXPECT_FALSE(morvane::DataManager::getInstance()->getBoolForKey(turnedOff.key, true));
        testsupport::restartProcess();
        // The address comparison is false for the switched-off row alone, so the other three must
        // still be on.
        for (const Option& option : kOptions) EXPECT_EQ(option.get(), &option != &turnedOff) << option.key;
        // Back on for the next round, which expects the other switches to be on.
        turnedOff.set(true);
        testsupport::restartProcess();
        EXPECT_TRUE(turnedOff.get());
    }
}

TEST(OptionsData, InitHandsTheSoundSwitchesToTheAudioManager) {
    // Both start off, so the true values below must come from init().
    AudioManager::getInstance()->setSFXEnabled(false);
    AudioManager::getInstance()->setBGMEnabled(false);
    OptionsData::init();
    EXPECT_TRUE(AudioManager::getInstance()->isSFXEnabled());
    EXPECT_TRUE(AudioManager::getInstance()->isBGMEnabled());

    OptionsData::setSFX(false);
    EXPECT_TRUE(AudioManager::getInstance()->isSFXEnabled()) << "a setter only stores";
    testsupport::restartProcess();
    OptionsData::init();
    EXPECT_FALSE(AudioManager::getInstance()->isSFXEnabled());
    EXPECT_TRUE(AudioManager::getInstance()->isBGMEnabled());
}

TEST(OptionsData, TheFrameModeAloneLeavesTheFrameInterval) {
    engine::Director* director = engine::Director::getInstance();
    // The interval is set beforehand to show that storing the mode as off does not touch the
    // director.
    director->setAnimationInterval(1.0f / 30.0f);
    OptionsData::setFPS30Mode(false);
    EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 30.0f);
    EXPECT_FALSE(OptionsData::getFPS30Mode());
}
