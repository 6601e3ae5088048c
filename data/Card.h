#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/CardTable.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"

namespace morvane {

// One card the player can own or win: a hero blueprint, an armour piece, a material, an amount of a
// currency or a face-down reward. Its text form keys every save.
class Card : public engine::Ref {
public:
    using Id = CardTable::Id;
    using Type = CardTable::Type;
    using Rarity = CardTable::Rarity;
    using ArmourType = CardTable::ArmourType;
    using Class = CardTable::Class;

    static constexpr Id NONE = 0;
    static constexpr Id CHARACTER_C1_01 = 3;
    static constexpr Id CHARACTER_C2_02 = 7;
    static constexpr Id MATERIAL_SHARED_01 = 142;
    static constexpr Id MAIN_CURRENCY = 184;
    static constexpr Id HARD_CURRENCY = 185;
    static constexpr Id TOURNAMENT_CURRENCY = 186;
    static constexpr Id UNKNOWN_MATERIAL = 187;
    static constexpr Id UNKNOWN_BLUEPRINT = 188;
    static constexpr Id UNKNOWN_ARMOUR = 189;

    // Pure lookups of the identifier table.
    static std::string getDictionaryId(Id id);
    static Id getCardId(const std::string& text);
    // The form a card is saved under (the text form, or "MATERIAL_" and the id for the shared
    // materials that have none) and back; every card save uses these.
    static std::string getSaveId(Id id);
    static Id getCardIdFromSaveId(const std::string& text);
    static Type typeWithId(Id id);
    static Rarity rarityWithId(Id id);
    static ArmourType armourTypeWithId(Id id);
    static Class classWithId(Id id);
    static bool isValidIdent(Id id);
    static std::vector<Id> invalidBlueprintIds();
    static std::string nameWithId(Id id);
    static std::string descriptionWithId(Id id);
    static std::vector<Id> idsWithType(Type type);
    static std::vector<Id> idsWithRarity(Rarity rarity);
    static std::vector<Id> idsWithRarityAndType(Rarity rarity, Type type);
    static std::vector<Id> idsWithRaritiesAndType(const std::vector<Rarity>& rarities, Type type);
    // Checks of outside texts, where getCardId would read an unknown text as the first hero: whether
    // `text` is the text form of a card of `type`, of a hero (whatever its kind), or whether `value` is
    // the saved map of an armour card.
    static bool isTextOfType(const std::string& text, Type type);
    static bool isHeroText(const std::string& text);
    static bool isArmourCardValue(const engine::Value& value);

    // Random draws; an empty candidate list gives NONE.
    static Id randomCard(Rarity rarity, Type type);
    static Id randomCard(const std::vector<Rarity>& rarities, Type type);
    static Id randomCard(Rarity rarity);
    static Id randomCard(const std::vector<float>& weights);
    static Id randomCard();

    // {"id", "level", "materials"}: the saved form of an equipped armour piece.
    static engine::ValueMap armourValueMap(Id id, int level, const engine::ValueVector& materials);

    // Two-phase creation from a saved form holding "id" (and "level" for armour).
    static Card* create(const engine::ValueMap& map);
    static Card* createDefault(Id id);

    Card() = default;
    ~Card() override;

    virtual void setValue(int value);
    virtual bool init(const engine::ValueMap& map);

    void upgradeLevel() { ++_level; }
    // Turns this card into another id at level 1, every field recomputed.
    void changeCard(Id id);
    engine::ValueMap getValueMap() const;
    bool useValueAsName() const;
    // Comparable only with a card of the same slot; the difference is of ids, or of levels when the
    // ids are equal.
    std::pair<bool, int> compareWith(const Card* other) const;
    bool isEqual(const Card* other) const;
    bool isAtMaxLevel() const;
    bool canUpgradeLevel() const;

    Id getId() const { return _id; }
    Rarity getRarity() const { return _rarity; }
    const std::string& getName() const { return _name; }
    const std::string& getDescription() const { return _description; }
    Type getType() const { return _type; }
    int getValue() const { return _value; }
    ArmourType getArmourType() const { return _armourType; }
    Class getClass() const { return _class; }
    int getLevel() const { return _level; }

protected:
    Id _id = NONE;
    Rarity _rarity = Rarity::NONE;
    std::string _name;
    std::string _description;
    Type _type = Type::NONE;
    int _value = 0;
    ArmourType _armourType = ArmourType::NONE;
    Class _class = Class::NONE;
    int _level = 1;
};

}  // namespace morvane
