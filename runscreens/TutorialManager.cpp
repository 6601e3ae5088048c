#include "runscreens/TutorialManager.h"

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "runscreens/TutorialSpawnGate.h"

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

std::vector<std::string> TutorialManager::cloudKeys() {
    std::vector<std::string> keys;
    for (int id = FIRST_ID; id <= LAST_ID; ++id) keys.push_back(tutorialKey(id));
    keys.push_back(firstBossAidKey());
    return keys;
}

void TutorialManager::loadCloudDictionary(engine::ValueMap dictionary) {
    const std::vector<std::string> keys = cloudKeys();
    for (const std::string& key : keys) {
        auto found = dictionary.find(key);
        if (found != dictionary.end() && found->second.getType() != engine::Value::Type::BOOLEAN) {
            engine::Log::line("TutorialManager: cloud section refused, \"" + key + "\" is no flag");
            return;
        }
    }
    // Only the flags the section holds change; other keys in it are not ours and are left alone.
    for (const std::string& key : keys) {
        auto found = dictionary.find(key);
        if (found != dictionary.end()) store()->setBoolForKey(key, found->second.asBool());
    }
}

bool TutorialManager::canInstantiateEntities(AEClassification::Category category) const {
    return TutorialSpawnGate::allows(running, currentId, currentStep, category);
}

}  // namespace morvane
