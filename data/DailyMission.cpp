/*
 * Converts a mission to the map it is saved as and back. fromValueMap() reads all the numbers
 * first, rejects the whole mission if one entry does not fit, and only then fills in the fields.
 * The description is not in the map, so the caller has to set it after reading.
 */
#include "data/DailyMission.h"

#include "data/SavedValueCheck.h"

namespace morvane {
namespace {

// The largest 32-bit signed int. A stored amount may be this high, so adding to it needs a wider
// type.
constexpr int MAX_AMOUNT = 2147483647;

bool isText(const engine::ValueMap& map, const char* key) {
    return SavedValueCheck::entry(map, key).getType() == engine::Value::Type::STRING;
}

}  // namespace

engine::ValueMap DailyMission::getValueMap() const {
    return engine::ValueMap{{"type", static_cast<int>(type)},
                            {"rank", static_cast<int>(rank)},
                            {"character_id", character_id},
                            {"world", world},
                            {"level", level},
                            {"ident", ident},
                            {"target", target},
                            {"current", current},
                            {"state", static_cast<int>(state)},
                            {"prize_type", prize_type},
                            {"prize_count", prize_count}};
}

std::optional<DailyMission> DailyMission::fromValueMap(const engine::ValueMap& map) {
    const auto type = SavedValueCheck::boundedEntry(map, "type", -1, COMPLETE_MISSIONS, LAST_TYPE);
    const auto rank = SavedValueCheck::boundedEntry(map, "rank", 0, 0, static_cast<int>(Rank::NONE));
    const auto hero = SavedValueCheck::boundedEntry(map, "character_id", 0, 0, CardTable::LAST_ID);
    // Slots 0 to 3 are saved as 1 to 4.
    const auto ident = SavedValueCheck::boundedEntry(map, "ident", -1, 1, 4);
    const auto target = SavedValueCheck::boundedEntry(map, "target", -1, 1, MAX_AMOUNT);
    const auto current = SavedValueCheck::boundedEntry(map, "current", 0, 0, MAX_AMOUNT);
    const auto state = SavedValueCheck::boundedEntry(map, "state", OPEN, OPEN, CLAIMED);
    const auto prizeType = SavedValueCheck::boundedEntry(map, "prize_type", COINS, COINS, PREMIUM_CHESTS);
    const auto prizeCount = SavedValueCheck::boundedEntry(map, "prize_count", 0, 0, MAX_AMOUNT);
    // The null tests stand first in the chain, so the two dereferences are reached only when both
    // values exist. Progress above the target is refused because sendDailyMissionEvent() caps it
    // at the target.
    if (!type || !rank || !hero || !ident || !target || !current || !state || !prizeType || !prizeCount ||
        *current > *target || !isText(map, "world") || !isText(map, "level")) {
        return std::nullopt;
    }
    DailyMission mission;
    // The range check above makes this cast give a named kind, which matters because the kind
    // later serves as an array index.
    mission.type = static_cast<Type>(*type);
    mission.rank = static_cast<Rank>(*rank);
    mission.character_id = *hero;
    mission.world = SavedValueCheck::entry(map, "world").asString();
    mission.level = SavedValueCheck::entry(map, "level").asString();
    mission.ident = *ident;
    mission.target = *target;
    mission.current = *current;
    mission.state = static_cast<State>(*state);
    mission.prize_type = *prizeType;
    mission.prize_count = *prizeCount;
    return mission;
}

}  // namespace morvane
