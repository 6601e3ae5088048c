#pragma once
#include <string>

namespace morvane {

// Reports heroes stored inconsistently in the profile as one analytics "error" event per check. It
// repairs nothing and never blocks a save.
class SaveChecker {
public:
    // Longer messages are cut to MESSAGE_KEPT characters followed by "+++".
    static constexpr size_t MESSAGE_LIMIT = 512;
    static constexpr size_t MESSAGE_KEPT = 508;

    static void checkSaveGameOnLoad() { checkSaveGame("load"); }
    static void checkSaveGameOnCloudLoad() { checkSaveGame("cloudLoad"); }
    static void checkSaveGameOnSave() { checkSaveGame("save"); }
    static void checkSaveGame(const std::string& place);

    // The message for `place` and `problems`, cut to the limit.
    static std::string errorMessage(const std::string& place, const std::string& problems);
};

}  // namespace morvane
