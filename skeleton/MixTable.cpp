/*
 * Stores fade lengths by ordered pair of names, so a fade from one animation to another says
 * nothing about the way back.
 */
#include "skeleton/MixTable.h"

namespace skeleton {

void MixTable::setMix(const std::string& from, const std::string& to, float duration) {
    // The test also turns a NaN into 0.
    _durations[{from, to}] = duration > 0 ? duration : 0.0f;
}

float MixTable::getMix(const std::string& from, const std::string& to) const {
    auto found = _durations.find({from, to});
    return found == _durations.end() ? _defaultMix : found->second;
}

}  // namespace skeleton
