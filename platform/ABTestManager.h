#pragma once
#include <string>

#include "data/Card.h"

namespace morvane {

// The A/B test group of the installation, learnt once per installation from the analytics service's
// answer and kept with the build it came for, and the rules that branch on the group of its first
// version.
class ABTestManager {
public:
    enum User : int { NORMAL = 0, A = 1, B = 2 };

    // The first version whose B group and later first installs play the second starter variant.
    static constexpr const char* STARTER_TEST_VERSION = "1.3.10";

    static ABTestManager* getInstance();
    virtual ~ABTestManager() = default;

    static std::string versionKey() { return "ABTESTMANAGER_VERSION_KEY"; }
    static std::string userKey() { return "ABTESTMANAGER_USER_KEY"; }
    // "NORMAL", "A", "B"; any other value reads as "NORMAL".
    static std::string stringFromUser(int user);
    // Exact texts only: "A" and "B"; anything else is NORMAL.
    static User userFromString(const std::string& text);

    User getUser() const { return _user; }
    virtual void setUser(User user) { _user = user; }

    // At launch: asks the service while the running build is the first one installed and holds no
    // stored answer; reads the stored answer back otherwise. Main thread.
    void requestUser();
    // The service's answer, from any thread: its "commonABTesting" parameters are checked here and
    // applied on the main thread. An answer that is not what the service sends is refused with one
    // log line; one without the parameter changes nothing.
    void processJson(const std::string& json);

    // True only when the first installed version is `version` and the group recorded for it is B.
    bool isUserBForVersion(const std::string& version) const;
    // Group B of the starter test, or a first install after it: hero 7 starts in the place of hero 3.
    bool hasSwappedStarterHero() const;
    Card::Id getStarterHeroId() const;

private:
    ABTestManager();

    // Takes the group the service gave for the running build.
    void receiveUser(User user);

    User _user = NORMAL;
};

}  // namespace morvane
