#pragma once
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace morvane {

// Every app version that has run on this installation, oldest first, with the A/B group recorded for
// each ("" while none is known). Saved locally and carried in the cloud save.
class VersionManager {
public:
    static VersionManager* getInstance();

    static std::string versionsKey() { return "VERSIONMANAGER_VERSIONS"; }
    static std::string usersABKey() { return "VERSIONMANAGER_USERSAB"; }

    // Dot-separated parts compared as integers; when every part both have is equal, the one with more
    // parts is higher ("1.3.10" > "1.3.9", "1.3.10" > "1.3", "1.3" is not > "1.3.0").
    static bool isVersionUpperThan(const std::string& version, const std::string& other);

    std::string getFirstVersion() const;
    std::string getFirstUserAB() const;
    std::string getCurrentVersion() const;
    bool wasVersionInstalled(const std::string& version) const;
    bool isFirstVersionUpperThan(const std::string& version) const;
    // Records the group of the latest version while it is still unknown; saves in every case.
    void loadUserAB(const std::string& group);
    void save();
    // Reads the history and records the running build when it is new.
    void load();
    engine::ValueMap getCloudDictionary() const;
    // Takes the cloud history in place of the local one (a malformed one is refused), then records the
    // running build and a known group.
    void loadCloudDictionary(const engine::ValueMap& map);

    const std::vector<std::string>& getVersions() const { return _versions; }
    const std::vector<std::string>& getUsersAB() const { return _usersAB; }

private:
    VersionManager() = default;

    // Appends the running build with an unknown group when it is not yet recorded; true when it did.
    bool recordRunningBuild();
    bool takeCloudHistory(const engine::ValueVector& entries);

    std::vector<std::string> _versions;
    std::vector<std::string> _usersAB;
};

}  // namespace morvane
