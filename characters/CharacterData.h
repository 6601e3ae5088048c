#pragma once
#include "data/Card.h"
#include "engine/base/Ref.h"
#include "engine/base/RefVector.h"
#include "engine/base/Value.h"

namespace morvane {

// The saved model of one hero: which hero, its level (0 while not owned) and the armour it wears,
// at most one card per slot. Its stats are the hero's balance row plus the rows of its armour.
class CharacterData : public engine::Ref {
public:
    using ArmourList = engine::RefVector<Card*>;

    // A locked hero wearing the default armour of its class.
    static CharacterData* create(Card::Id id);
    // Restores the saved form written by getValueMap.
    static CharacterData* create(Card::Id id, const engine::ValueMap& map);

    CharacterData() = default;
    bool init(Card::Id id);
    bool init(Card::Id id, const engine::ValueMap& map);

    bool isUnlocked() const { return _level > 0; }
    void upgradeLevel() { ++_level; }
    // One level down; a locked hero stays at 0.
    void downgradeLevel() {
        if (_level > 0) --_level;
    }
    Card* getCard() const;
    Card* getArmour(Card::ArmourType type) const;
    void removeArmour(Card::ArmourType type);
    // Takes the place of the card of the same slot, or is appended when the slot is empty.
    void changeArmour(Card* card);
    bool hasEquipped(const Card* card) const;
    bool hasEquippedSameCard(const Card* card) const;

    int getStrength() const { return getStrength(_armour); }
    int getToughness() const { return getToughness(_armour); }
    int getDexterity() const { return getDexterity(_armour); }
    // The same stats as if `armour` were worn instead.
    int getStrength(const ArmourList& armour) const;
    int getToughness(const ArmourList& armour) const;
    int getDexterity(const ArmourList& armour) const;

    engine::ValueMap getValueMap() const;

    Card::Id getId() const { return _id; }
    int getLevel() const { return _level; }
    const ArmourList& getArmourList() const { return _armour; }
    Card::Class getClass() const { return _class; }

private:
    template <typename Column>
    int statWith(const ArmourList& armour, Column column) const;
    long indexOfSlot(Card::ArmourType type) const;

    Card::Id _id = Card::NONE;
    int _level = 0;
    ArmourList _armour;
    Card::Class _class = Card::Class::NONE;
};

}  // namespace morvane
