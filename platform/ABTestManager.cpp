#include "platform/ABTestManager.h"

#include "data/VersionManager.h"
#include "engine/ResetRegistry.h"

namespace morvane {
namespace {

ABTestManager* instance = nullptr;

const char* const USER_TEXTS[] = {"NORMAL", "A", "B"};

}  // namespace

ABTestManager* ABTestManager::getInstance() {
    if (!instance) {
        instance = new ABTestManager();
        engine::registerSingleton(instance, "ABTestManager");
    }
    return instance;
}

std::string ABTestManager::stringFromUser(int user) {
    return user >= NORMAL && user <= B ? USER_TEXTS[user] : USER_TEXTS[NORMAL];
}

ABTestManager::User ABTestManager::userFromString(const std::string& text) {
    if (text == USER_TEXTS[A]) return A;
    if (text == USER_TEXTS[B]) return B;
    return NORMAL;
}

bool ABTestManager::isUserBForVersion(const std::string& version) const {
    VersionManager* versions = VersionManager::getInstance();
    return versions->getFirstVersion() == version && userFromString(versions->getFirstUserAB()) == B;
}

bool ABTestManager::hasSwappedStarterHero() const {
    return isUserBForVersion(STARTER_TEST_VERSION) ||
           VersionManager::getInstance()->isFirstVersionUpperThan(STARTER_TEST_VERSION);
}

Card::Id ABTestManager::getStarterHeroId() const {
    return hasSwappedStarterHero() ? Card::CHARACTER_C2_02 : Card::CHARACTER_C1_01;
}

}  // namespace morvane
