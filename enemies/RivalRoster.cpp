/*
 * Draws a tournament rival from a roster and works out how its flag is displayed. The two steps
 * are independent: the draw returns a player record, and the flag lookup needs only a country code
 * and whether its frame exists.
 */
#include "enemies/RivalRoster.h"

#include <algorithm>

#include "enemies/LehmerShuffle.h"

namespace morvane {
namespace {

struct FlagRule {
    const char* code;
    RivalRoster::FlagKind kind;
};

// Flags that are not the usual rectangle.
constexpr FlagRule FLAG_RULES[] = {
    {"CH.png", RivalRoster::SQUARE},
    {"VA.png", RivalRoster::SQUARE},
    {"NP.png", RivalRoster::BARE},
};

}  // namespace

std::optional<EventsData::Player> RivalRoster::pickRival(std::vector<EventsData::Player> roster,
                                                         engine::random::MinStd& stream) {
    // The roster is the caller's copy, so the shuffle leaves the original order alone, but the
    // stream is shared and moves on for the caller. The same roster order and stream state give
    // the same rival.
    lehmerShuffle(roster, stream);
    const auto bot = std::find_if(roster.begin(), roster.end(), [](const EventsData::Player& p) { return p.is_bot; });
    if (bot == roster.end()) return std::nullopt;
    return *bot;
}

std::optional<EventsData::Player> RivalRoster::pickRival(std::vector<EventsData::Player> roster) {
    engine::random::MinStd stream = engine::random::MinStd::fromSeedSource();
    return pickRival(std::move(roster), stream);
}

RivalRoster::Flag RivalRoster::flagFor(const std::string& countryCode, bool frameExists) {
    Flag flag;
    flag.frame = frameExists ? countryCode : UNKNOWN_FLAG;
    flag.mask = "flags_mask.png";
    flag.border = "flags_frame.png";
    // An unknown flag keeps the normal kind and the 0.95 threshold, even if its code is in the
    // rule table.
    if (!frameExists) return flag;
    for (const FlagRule& rule : FLAG_RULES) {
        // Codes are compared with their ".png" ending, so "CH" alone matches no rule. "CH.png"
        // gets the square mask and square border at 0.95; "NP.png" gets the square mask, no border
        // and a threshold of 1.
        if (countryCode != rule.code) continue;
        flag.kind = rule.kind;
        flag.mask = "flags_mask_square.png";
        flag.border = rule.kind == SQUARE ? "flags_frame_square.png" : "";
        flag.alphaThreshold = rule.kind == BARE ? 1.0f : flag.alphaThreshold;
    }
    return flag;
}

}  // namespace morvane
