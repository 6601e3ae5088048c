#pragma once
#include <functional>
#include <string>
#include <utility>

#include "engine/base/Color.h"

namespace morvane {

// The tournament column of the pause card: which positions are shown around the player, how each
// row looks, and which flag pictures a country code gives.
class PauseRanking {
public:
    static constexpr int FIRST_POSITION = 1;
    static constexpr int LAST_POSITION = 10;
    static constexpr int SHOWN = 5;

    struct RowStyle {
        const char* background;
        const char* badge;
        engine::Color3B numberStroke;
    };
    struct FlagLook {
        std::string flag;
        const char* mask;
        float alphaThreshold;
        // Empty when the flag has no frame.
        std::string frame;
    };

    // The first and last positions shown for the player's position: five around it, kept inside
    // 1 to 10.
    static std::pair<int, int> window(int position);
    // By row number (1 the first row shown).
    static RowStyle rowStyle(int row);
    // Only two upper-case letters name a flag picture; anything else, or a code without a picture
    // (`hasFrame` answers), shows the unknown flag.
    static FlagLook flagLook(const std::string& countryCode, const std::function<bool(const std::string&)>& hasFrame);
};

}  // namespace morvane
