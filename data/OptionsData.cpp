#include "data/OptionsData.h"

#include "app/AudioManager.h"
#include "data/DataManager.h"

namespace morvane {
namespace {

constexpr bool kSwitchDefault = true;

bool read(const std::string& key) { return DataManager::getInstance()->getBoolForKey(key, kSwitchDefault); }
void write(const std::string& key, bool value) { DataManager::getInstance()->setBoolForKey(key, value); }

}  // namespace

bool OptionsData::getSFX() { return read(sfxKey()); }
bool OptionsData::getBGM() { return read(bgmKey()); }
bool OptionsData::getNotifications() { return read(notificationsKey()); }
bool OptionsData::getFPS30Mode() { return read(fpsKey()); }

void OptionsData::setSFX(bool enabled) { write(sfxKey(), enabled); }
void OptionsData::setBGM(bool enabled) { write(bgmKey(), enabled); }
void OptionsData::setNotifications(bool enabled) { write(notificationsKey(), enabled); }
void OptionsData::setFPS30Mode(bool enabled) { write(fpsKey(), enabled); }

void OptionsData::init() {
    AudioManager::getInstance()->setSFXEnabled(getSFX());
    AudioManager::getInstance()->setBGMEnabled(getBGM());
}

}  // namespace morvane
