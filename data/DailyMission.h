#pragma once
#include <optional>
#include <string>

#include "data/Card.h"
#include "engine/base/Value.h"
#include "run/LevelData.h"

namespace morvane {

// One daily mission: its kind, the level and hero it names (reach-a-rank missions only), its slot,
// target, progress, state and prize.
struct DailyMission {
    enum Type : int {
        COMPLETE_MISSIONS = 0,
        GET_COINS = 1,
        DO_CRITICALS = 2,
        KILL_ENEMIES = 3,
        KILL_ENEMIES_JUMPING = 4,
        GET_RANK = 5,
        OPEN_CHESTS = 6,
        BUY_CARDS = 7,
        SELL_CARDS = 8,
        UPGRADE = 9,
        GET_SUSHIES = 10,
        GET_BIRDS = 11,
        DESTROY_VESSELS = 12,
        METERS = 13,
    };
    enum State : int { OPEN = 0, DONE = 1, CLAIMED = 2 };
    enum PrizeType : int { COINS = 0, GEMS = 1, PREMIUM_CHESTS = 2 };

    static constexpr int LAST_TYPE = METERS;

    Type type = COMPLETE_MISSIONS;
    Rank rank = Rank::S;
    Card::Id character_id = Card::NONE;
    std::string world;
    std::string level;
    int ident = 0;
    std::string description;
    int target = 0;
    int current = 0;
    State state = OPEN;
    int prize_type = 0;
    int prize_count = 0;

    // The saved form: every field but the description, which is rebuilt on load.
    engine::ValueMap getValueMap() const;
    // The mission a saved form describes; none when an entry has the wrong kind or is out of range.
    static std::optional<DailyMission> fromValueMap(const engine::ValueMap& map);
};

}  // namespace morvane
