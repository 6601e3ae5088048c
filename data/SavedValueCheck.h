#pragma once
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace morvane {

// Kind and range tests for values read back from saves and cloud sections.
class SavedValueCheck {
public:
    // The entry under `key`, or a none value when absent.
    static const engine::Value& entry(const engine::ValueMap& map, const std::string& key);
    // Integers, reals and booleans; texts and containers are not numbers.
    static bool isNumber(const engine::Value& value);
    // An absent entry reads as `fallback`; a present one must be a number within [low, high].
    static std::optional<int> boundedEntry(const engine::ValueMap& map, const std::string& key, int fallback, int low,
                                           int high);
    // An absent entry is fine; a present one must be a map.
    static bool isMapOrAbsent(const engine::ValueMap& map, const std::string& key);
};

}  // namespace morvane
