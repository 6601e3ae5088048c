#include "platform/AdManager.h"

#include "data/DataManager.h"
#include "engine/Director.h"
#include "engine/ResetRegistry.h"
#include "platform/Bridge.h"

namespace morvane {
namespace {

AdManager* instance = nullptr;

}  // namespace

AdManager* AdManager::getInstance() {
    if (!instance) {
        instance = new AdManager();
        engine::registerSingleton(instance, "AdManager");
    }
    return instance;
}

AdManager::AdManager() { Bridge::getInstance()->admob_gdpr(); }

int AdManager::getTotalSuccessVideos() { return DataManager::getInstance()->getIntegerForKey(successVideosKey()); }

void AdManager::init() { Bridge::getInstance()->admob_init(); }

void AdManager::showAd(const std::string&, Callback callback) {
    if (!callback) return;
    engine::Director::getInstance()->post([callback] { callback(FAILED); });
}

}  // namespace morvane
