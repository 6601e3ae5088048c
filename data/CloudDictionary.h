#pragma once
#include <string>

#include "engine/base/Value.h"

namespace morvane {

// The content of the cloud saved game: who saved it, when, and one section per owner of saved
// progress. Built from this installation's state, checked when read back from the kit, and applied
// section by section.
class CloudDictionary {
public:
    static constexpr const char* CLOUD_ID = "cloud_id";
    static constexpr const char* DEVICE_NAME = "device_name";
    static constexpr const char* TIMESTAMP = "timestamp";
    static constexpr const char* PLAYER_DATA = "player_data";
    static constexpr const char* WORLD_STATE = "world_state";
    static constexpr const char* INVENTORY = "inventory";
    static constexpr const char* TUTORIAL = "tutorial";
    static constexpr const char* RATINGS = "ratings";
    static constexpr const char* VERSIONS = "versions";

    // The nine entries, in this order, from the state at the time of the call.
    static engine::ValueMap build();
    // The first entry that is present with the wrong kind (texts, a finite time of at least 0, the
    // sections as maps, the rating flag a boolean); "" when there is none. Absent entries are fine.
    static std::string problem(const engine::ValueMap& dictionary);
    // "" when absent.
    static std::string cloudId(const engine::ValueMap& dictionary);
    // 0 when absent: a copy without a time is never newer than a local save.
    static double timestamp(const engine::ValueMap& dictionary);

    // Hands every present section to its owner: level progress, inventory, profile, tutorials, the
    // rating flag, then the version history. Each owner checks its own section.
    static void apply(const engine::ValueMap& dictionary);
};

}  // namespace morvane
