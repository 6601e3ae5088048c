#pragma once
#include <string>

#include "engine/Value.h"

namespace morvane {

// Static operations shared by every screen.
class Utilities {
public:
    // The text form of saved value maps (see ValueMapText).
    static std::string serializeValueMap(engine::ValueMap map);
    static std::string serializeValue(engine::Value value);
    static engine::ValueMap deserializeValueMap(std::string text);
};

}  // namespace morvane
