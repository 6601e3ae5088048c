#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/EventsData.h"
#include "engine/base/Random.h"

namespace morvane {

// Who the tournament rival of a run is and how its flag shows: a bot of the running tournament's
// roster, drawn by a shuffle of the minimal-standard stream (seeded from the seed source, which
// tests set), and the mask, border and threshold its country's flag needs.
class RivalRoster {
public:
    enum FlagKind : int { NORMAL = 0, SQUARE = 1, BARE = 2 };

    struct Flag {
        std::string frame;
        std::string mask;
        // Empty for none.
        std::string border;
        FlagKind kind = NORMAL;
        float alphaThreshold = 0.95f;
    };

    static constexpr const char* UNKNOWN_FLAG = "flags_unknown.png";

    // The first bot of the shuffled roster; none when the roster holds no bot.
    static std::optional<EventsData::Player> pickRival(std::vector<EventsData::Player> roster,
                                                       engine::random::MinStd& stream);
    // The same with a stream seeded from the seed source.
    static std::optional<EventsData::Player> pickRival(std::vector<EventsData::Player> roster);
    // `frameExists` tells whether the sprite-frame cache holds the country code as a frame; an
    // unknown flag shows the unknown one in the normal mask.
    static Flag flagFor(const std::string& countryCode, bool frameExists);
};

}  // namespace morvane
