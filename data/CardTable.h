#pragma once
#include <functional>
#include <string>
#include <vector>

namespace morvane {

// The fixed facts of every card identifier: its text form (the key of saves, data file and
// localisation), kind, rarity, class and armour slot. `Card` re-exports these types.
class CardTable {
public:
    using Id = int;

    enum class Type : int {
        NONE = 0,
        CHARACTER = 1,  // a hero; the card stands for one blueprint
        ARMOUR = 2,
        MATERIAL = 3,
        CURRENCY = 4,  // coins, gems, tournament coins and the face-down unknown rewards
        GEM_PACK = 5,  // reserved: no identifier has this kind
    };
    enum class Rarity : int { NONE = 0, COMMON = 1, RARE = 2, EPIC = 3, LEGENDARY = 4, MYTHICAL = 5 };
    enum class ArmourType : int { NONE = 0, WEAPON = 1, HELMET = 2, CHEST = 3, WRISTBAND = 4, BOOTS = 5, MAGIC = 6 };
    enum class Class : int { NONE = 0, SWORDMAN = 1, SAIWOMAN = 2, BOROLLER = 3, FISTBOT = 4, TOURNAMENT = 5 };

    // The highest identifier with a row; every id above it reads as an empty row.
    static constexpr Id LAST_ID = 189;
    // What an unknown text reads as ("CHARACTER_C1_01").
    static constexpr Id UNKNOWN_TEXT_ID = 3;

    struct Row {
        std::string text;
        Type type = Type::NONE;
        Rarity rarity = Rarity::NONE;
        Class cardClass = Class::NONE;
        ArmourType armourType = ArmourType::NONE;
    };

    // The row of an id; ids outside 0..LAST_ID give an empty row.
    static const Row& row(Id id);
    // The id of a text form; "NONE" is 0, any other text not in the table (the empty one too) is 3.
    static Id idForText(const std::string& text);
    // Whether `text` is the text form of some id.
    static bool hasText(const std::string& text);
    // The form a card id is saved under: its text form, or for the shared materials that have none,
    // "MATERIAL_" and the id, so that they neither share the empty key nor read back as another card.
    static std::string saveText(Id id);
    // The id of a saved form; any other text reads as idForText does.
    static Id idForSaveText(const std::string& text);
    static bool isValidIdent(Id id);
    // The heroes whose kind reads as none although they keep their other facts.
    static const std::vector<Id>& invalidBlueprintIds();
    // Every valid id from 1 to LAST_ID that `keep` accepts, ascending.
    static std::vector<Id> validIds(const std::function<bool(const Row&)>& keep);
};

}  // namespace morvane
