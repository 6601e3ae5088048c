/*
 * Looks entries up by key and judges them by their stored type before any conversion, so callers
 * can tell an absent entry from one of the wrong kind.
 */
#include "data/SavedValueCheck.h"

namespace morvane {

// The result refers into `map` or to the shared Null value, so it must not be used after the map
// is gone.
const engine::Value& SavedValueCheck::entry(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? engine::Value::Null : found->second;
}

bool SavedValueCheck::isNumber(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::INTEGER:
        case engine::Value::Type::UNSIGNED:
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
        case engine::Value::Type::BOOLEAN:
            return true;
        default:
            return false;
    }
}

std::optional<int> SavedValueCheck::boundedEntry(const engine::ValueMap& map, const std::string& key, int fallback,
                                                 int low, int high) {
    auto found = map.find(key);
    if (found == map.end()) return fallback;
    if (!isNumber(found->second)) return std::nullopt;
    const double value = found->second.asDouble();
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too. Testing the double first keeps asInt away from values beyond the int range.
    if (!(value >= low && value <= high)) return std::nullopt;
    return found->second.asInt();
}

bool SavedValueCheck::isMapOrAbsent(const engine::ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() || found->second.getType() == engine::Value::Type::MAP;
}

}  // namespace morvane
