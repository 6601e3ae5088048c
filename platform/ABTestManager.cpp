/*
 * Finds the player's test group and passes it to the version records, the store and the analytics.
 * requestUser either asks for a group through Bridge or restores the stored one. An answer reaches
 * the handler set in the constructor, is parsed there and posted to the main thread, where
 * receiveUser applies it and stores it with the build, so that the next requestUser for that build
 * takes the restoring path. The starter hero is chosen from VersionManager's records of the first
 * version and first group, not from the current group.
 */
#include "platform/ABTestManager.h"

#include <optional>
#include <vector>

#include "data/DataManager.h"
#include "data/VersionManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/JsonReader.h"
#include "engine/scene/Director.h"
#include "platform/AnalyticsManager.h"
#include "platform/Bridge.h"
#include "platform/NativeCallbacks.h"

namespace morvane {
namespace {

ABTestManager* instance = nullptr;

// Indexed by User, and also the texts written to the store: after a change here, groups saved
// under the old text would be read back as NORMAL.
const char* const USER_TEXTS[] = {"NORMAL", "A", "B"};

ABTestManager::User userFromNumber(int number) {
    // Numbers that are neither A nor B, say 7, become NORMAL instead of being refused, so the
    // player still gets a recorded group.
    return number == ABTestManager::A || number == ABTestManager::B ? static_cast<ABTestManager::User>(number)
                                                                    : ABTestManager::NORMAL;
}

// Returns nullopt so that a caller can log and leave in one statement.
std::nullopt_t refuse(const std::string& problem, const std::string& detail = "") {
    engine::Log::line("ABTestManager: the A/B answer " + problem + "; ignored" +
                      (detail.empty() ? "" : " (" + detail + ")"));
    return std::nullopt;
}

// The groups an answer names, in its order: none when it carries no "commonABTesting"; no list at all
// when it is not what the service sends.
std::optional<std::vector<ABTestManager::User>> usersOfAnswer(const std::string& json) {
    rapidjson::Document document;
    const std::string problem = engine::JsonReader::parse(json, document);
    if (!problem.empty()) return refuse("is not JSON", problem);
    if (!document.IsObject()) return refuse("is not a JSON object");
    auto parameters = document.FindMember("parameters");
    // An empty list, unlike a refusal, leaves no log line; processJson does nothing in either
    // case.
    if (parameters == document.MemberEnd()) return std::vector<ABTestManager::User>();
    if (!parameters->value.IsObject()) return refuse("has \"parameters\" that are not an object");
    std::vector<ABTestManager::User> users;
    for (const auto& member : parameters->value.GetObject()) {
        // The name is built with its length, so a zero character inside it does not cut it short.
        // Walking all members keeps repeated keys: each adds a group, and as they are applied in
        // order the last one stands.
        if (std::string(member.name.GetString(), member.name.GetStringLength()) != "commonABTesting") continue;
        // One value of the wrong type, such as "1" or 1.0, drops the whole answer, including
        // groups already collected.
        if (!member.value.IsInt()) return refuse("has a \"commonABTesting\" that is no integer");
        users.push_back(userFromNumber(member.value.GetInt()));
    }
    return users;
}

}  // namespace

ABTestManager::ABTestManager() {
    // The handler is set when the instance is first made, so getInstance has to run before an
    // answer can be handled here.
    NativeCallbacks::setUserAnswerHandler([this](const std::string& json) { processJson(json); });
}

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

void ABTestManager::requestUser() {
    const std::string build = Bridge::getInstance()->get_build_version();
    // Only players who started with this very build take part. One who began with an earlier build
    // and updated gets neither a request nor a restored group here.
    if (VersionManager::getInstance()->getFirstVersion() != build) return;
    DataManager* store = DataManager::getInstance();
    // receiveUser writes this key together with the group, so a match means the stored group
    // belongs to this build. Until an answer has come, each call asks again.
    if (store->getStringForKey(versionKey()) != build) {
        Bridge::getInstance()->ddna_request_test_ab_user();
        return;
    }
    setUser(userFromString(store->getStringForKey(userKey())));
    VersionManager::getInstance()->loadUserAB(stringFromUser(_user));
    // Done here as in receiveUser, so that a restored B gets the same steps as one just received.
    if (_user == B) AnalyticsManager::getInstance()->changeFtueSteps();
}

// Parsed where it arrives; the group, the records and the store change on the main thread only.
void ABTestManager::processJson(const std::string& json) {
    std::optional<std::vector<User>> users = usersOfAnswer(json);
    if (!users || users->empty()) return;
    // The list is moved into the task because the local one is gone by the time it runs.
    engine::Director::getInstance()->post([users = std::move(*users)] {
        for (User user : users) getInstance()->receiveUser(user);
    });
}

void ABTestManager::receiveUser(User user) {
    setUser(user);
    VersionManager::getInstance()->loadUserAB(stringFromUser(user));
    DataManager* store = DataManager::getInstance();
    store->setStringForKey(userKey(), stringFromUser(user));
    // This mark makes requestUser rely on the stored group, so it is written after the group
    // itself.
    store->setStringForKey(versionKey(), Bridge::getInstance()->get_build_version());
    if (user == B) AnalyticsManager::getInstance()->changeFtueSteps();
}

bool ABTestManager::isUserBForVersion(const std::string& version) const {
    VersionManager* versions = VersionManager::getInstance();
    // Reads the recorded first group rather than _user, which requestUser does not restore once
    // the player has moved to another build.
    return versions->getFirstVersion() == version && userFromString(versions->getFirstUserAB()) == B;
}

bool ABTestManager::hasSwappedStarterHero() const {
    // True for group B of the test version and for everyone whose first version is later; groups
    // NORMAL and A of the test version, and players from before it, keep the other hero.
    return isUserBForVersion(STARTER_TEST_VERSION) ||
           VersionManager::getInstance()->isFirstVersionUpperThan(STARTER_TEST_VERSION);
}

Card::Id ABTestManager::getStarterHeroId() const {
    return hasSwappedStarterHero() ? Card::CHARACTER_C2_02 : Card::CHARACTER_C1_01;
}

}  // namespace morvane
