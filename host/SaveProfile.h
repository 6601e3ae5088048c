#pragma once
#include <string>

namespace host {

// A prepared player: a property list of stored keys and their values (booleans, integers, reals,
// texts, and dictionaries stored as value maps) written into a save folder that holds no save yet,
// so a session can start from a given point of the game. A folder that has a save keeps it.
class SaveProfile {
public:
    // True when the profile was written or a save was already there; false (one log line, nothing
    // written) for a file that is missing, no dictionary, or holds a value of another kind.
    static bool seed(const std::string& profileFile, const std::string& saveFolder);
};

}  // namespace host
