#pragma once
#include <string>

namespace engine {

// Limits shared by every sound played with one profile. The engine keeps the profile's state (its
// last play, its playing sounds) by name, so a record may be copied or rebuilt freely.
struct AudioProfile {
    std::string name;
    // How many sounds of this profile may play (or be paused) at once; 0 is no limit.
    unsigned maxInstances = 0;
    // Seconds that must pass between two plays with this profile.
    double minDelay = 0.0;
};

}  // namespace engine
