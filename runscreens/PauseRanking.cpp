/*
 * Holds the ranking rules as plain functions without touching a scene: which positions fit the
 * column, how a row is dressed and which pictures make up a flag. The caller passes in the test
 * for existing pictures.
 */
#include "runscreens/PauseRanking.h"

#include <algorithm>

namespace morvane {
namespace {

const PauseRanking::RowStyle kFirst{"events_first_background.png", "events_first_position.png", {66, 109, 38}};
const PauseRanking::RowStyle kPodium{"events_podium_background.png", "events_podium_position.png", {127, 33, 25}};
const PauseRanking::RowStyle kRank{"events_rank_background.png", "events_rank_position.png", {51, 46, 52}};

constexpr const char* kRoundMask = "flags_mask.png";
constexpr const char* kSquareMask = "flags_mask_square.png";
constexpr const char* kRoundFrame = "flags_frame.png";
constexpr const char* kSquareFrame = "flags_frame_square.png";
constexpr const char* kUnknownFlag = "flags_unknown.png";
constexpr float kThreshold = 0.95f;

// Tested by character range, so lower case, digits and names of another length are refused before
// a file name is looked up.
bool isCountryCode(const std::string& code) {
    return code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

}  // namespace

std::pair<int, int> PauseRanking::window(int position) {
    // Two rows go above the player where they fit: position 7 gives 5 to 9, position 1 gives 1 to
    // 5 and position 10 gives 6 to 10. The upper bound of 6 keeps five rows at the end.
    const int first = std::clamp(position - SHOWN / 2, FIRST_POSITION, LAST_POSITION - SHOWN + 1);
    return {first, first + SHOWN - 1};
}

PauseRanking::RowStyle PauseRanking::rowStyle(int row) {
    // Row 1 has its own look, 2 and 3 share the podium's, and 4 onwards are plain.
    if (row <= 1) return kFirst;
    return row <= 3 ? kPodium : kRank;
}

PauseRanking::FlagLook PauseRanking::flagLook(const std::string& countryCode,
                                              const std::function<bool(const std::string&)>& hasFrame) {
    const std::string flag = countryCode + ".png";
    // An empty `hasFrame` counts as no picture, and is tested before the call because calling an
    // empty std::function throws.
    if (!isCountryCode(countryCode) || !hasFrame || !hasFrame(flag)) {
        return {kUnknownFlag, kRoundMask, kThreshold, kRoundFrame};
    }
    if (countryCode == "CH" || countryCode == "VA") return {flag, kSquareMask, kThreshold, kSquareFrame};
    // Takes the square mask at a full threshold and an empty frame name, which tells the caller to
    // add no frame sprite.
    if (countryCode == "NP") return {flag, kSquareMask, 1.0f, ""};
    return {flag, kRoundMask, kThreshold, kRoundFrame};
}

}  // namespace morvane
