#include "runscreens/TutorialManager.h"

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace morvane {
namespace {

TutorialManager* instance = nullptr;

DataManager* store() { return DataManager::getInstance(); }

}  // namespace

TutorialManager* TutorialManager::getInstance() {
    if (!instance) {
        instance = new TutorialManager();
        engine::registerSingleton(instance, "TutorialManager");
    }
    return instance;
}

std::string TutorialManager::tutorialKey(int id) { return "TUTORIALMANAGER_" + std::to_string(id) + "_DONE"; }

bool TutorialManager::isTutorialDone(int id) const { return store()->getBoolForKey(tutorialKey(id), false); }

void TutorialManager::setTutorialDone(int id) { store()->setBoolForKey(tutorialKey(id), true); }

bool TutorialManager::isFirstBossAidUsed() const { return store()->getBoolForKey(firstBossAidKey(), true); }

void TutorialManager::setFirstBossAidUsed() { store()->setBoolForKey(firstBossAidKey(), false); }

void TutorialManager::erase() {
    for (int id = FIRST_ID; id <= LAST_ID; ++id) store()->deleteValueForKey(tutorialKey(id));
    store()->deleteValueForKey(firstBossAidKey());
}

engine::ValueMap TutorialManager::getCloudDictionary() const {
    engine::ValueMap section;
    for (int id = FIRST_ID; id <= LAST_ID; ++id) section[tutorialKey(id)] = isTutorialDone(id);
    section[firstBossAidKey()] = isFirstBossAidUsed();
    return section;
}

void TutorialManager::loadCloudDictionary(engine::ValueMap dictionary) {
    for (const auto& entry : dictionary) {
        if (entry.second.getType() != engine::Value::Type::BOOLEAN) {
            engine::Log::line("TutorialManager: cloud section refused, \"" + entry.first + "\" is no flag");
            return;
        }
    }
    // The section replaces the flags: a key it lacks takes its fresh-install value.
    auto flag = [&dictionary](const std::string& key, bool fallback) {
        auto found = dictionary.find(key);
        return found == dictionary.end() ? fallback : found->second.asBool();
    };
    for (int id = FIRST_ID; id <= LAST_ID; ++id) store()->setBoolForKey(tutorialKey(id), flag(tutorialKey(id), false));
    store()->setBoolForKey(firstBossAidKey(), flag(firstBossAidKey(), true));
}

}  // namespace morvane
