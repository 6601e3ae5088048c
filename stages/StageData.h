#pragma once
#include <string>

#include "stages/StageLoader.h"

namespace morvane {

// The sixteen stage records, written in code: scenery, ground pieces, scroll ratios and the ground
// layer's index and ratio.
class StageData {
public:
    static constexpr int GROUND_PARALLAX_INDEX = 0;
    static constexpr float GROUND_PARALLAX_RATIO = 0.0504f;

    // The record of one of the sixteen stage names; the default record for any other name.
    static StageLoader::StageInfo build(const std::string& stage);
};

}  // namespace morvane
