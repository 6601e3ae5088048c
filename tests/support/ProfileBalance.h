#pragma once
#include <string>
#include <vector>

#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/Value.h"
#include "run/GameData.h"

namespace testsupport {

// A small balance tree for the profile: player levels with the given experience, every playable
// hero with three levels costing 1, 2 and 3 blueprints (strengths tie for heroes 4 and 6), the
// default armour of classes 1 to 3, a two-level weapon whose last level moves to the next tier and
// a top-tier weapon, and blueprints of rarity 2 priced at 155 coins.
inline engine::ValueMap profileBalance(const std::vector<int>& levelXP) {
    using engine::Value;
    using engine::ValueMap;
    using engine::ValueVector;

    ValueVector levels;
    for (int xp : levelXP) levels.emplace_back(ValueMap{{"required_xp", xp}, {"reward", "COMMON_CARD"}});

    const struct {
        const char* name;
        int topStrength;
    } heroes[] = {{"CHARACTER_C1_01", 30}, {"CHARACTER_C1_02", 20}, {"CHARACTER_C2_01", 20}, {"CHARACTER_C2_02", 10},
                  {"CHARACTER_C3_01", 50}, {"CHARACTER_C3_02", 40}, {"CHARACTER_C3_03", 60}};
    ValueVector characters;
    for (const auto& hero : heroes) {
        ValueVector stats;
        for (int row = 0; row < 3; ++row) {
            stats.emplace_back(ValueMap{{"blueprints", row + 1},
                                        {"strength", row == 2 ? hero.topStrength : row},
                                        {"toughness", 1},
                                        {"dexterity", 1}});
        }
        characters.emplace_back(ValueMap{{"name", hero.name}, {"class", "C"}, {"stats", stats}});
    }

    auto armour = [](const std::string& name, int rows, const ValueVector& materials) {
        ValueVector stats;
        for (int row = 0; row < rows; ++row) {
            stats.emplace_back(ValueMap{{"strength", 1}, {"toughness", 1}, {"dexterity", 1}});
        }
        // "ARMOUR_CHEST_C1_01" is of type "CHEST".
        const std::string type = name.substr(7, name.find("_C", 7) - 7);
        return Value(
            ValueMap{{"name", name}, {"type", type}, {"class", "C"}, {"stats", stats}, {"materials", materials}});
    };
    ValueVector armours;
    for (const char* name :
         {"ARMOUR_CHEST_C1_01", "ARMOUR_WRISTBAND_C1_01", "ARMOUR_MAGIC_C1_01", "ARMOUR_WEAPON_C2_01",
          "ARMOUR_CHEST_C2_01", "ARMOUR_WRISTBAND_C2_01", "ARMOUR_MAGIC_C2_01", "ARMOUR_WEAPON_C3_01",
          "ARMOUR_CHEST_C3_01", "ARMOUR_WRISTBAND_C3_01", "ARMOUR_HELMET_C3_01", "ARMOUR_BOOTS_C3_01"}) {
        armours.push_back(armour(name, 1, {ValueMap()}));
    }
    armours.push_back(
        armour("ARMOUR_WEAPON_C1_01", 2, {ValueMap{{"MATERIAL_WEAPON_01", 2}}, ValueMap{{"MATERIAL_WEAPON_01", 3}}}));
    armours.push_back(armour("ARMOUR_WEAPON_C1_05", 1, {ValueMap{{"MATERIAL_WEAPON_05", 1}}}));

    ValueMap others{
        {"shop_prices_per_type", ValueVector{ValueMap{{"type", "BLUEPRINT"}, {"multiplier", 1.0f}}}},
        {"shop_prices_per_rarity", ValueVector{ValueMap{{"rarity", "RARE"}, {"soft_price", 155}, {"hard_price", 3}}}},
    };
    return ValueMap{
        {"player", ValueMap{{"levels", levels}}}, {"characters", characters}, {"armours", armours}, {"others", others}};
}

inline void loadProfileBalance(const std::vector<int>& levelXP = {100, 200, 300, 400}) {
    morvane::GameData::getInstance()->load(profileBalance(levelXP));
}

// The balance above, then the inventory and the profile read as the first scene reads them.
inline void loadProfile(const std::vector<int>& levelXP = {100, 200, 300, 400}) {
    loadProfileBalance(levelXP);
    morvane::Inventory::getInstance()->load();
    morvane::PlayerData::getInstance()->load();
}

}  // namespace testsupport
