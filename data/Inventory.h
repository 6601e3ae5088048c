#pragma once
#include <map>
#include <string>

#include "data/Card.h"
#include "data/InventoryObserver.h"
#include "data/ObserverList.h"
#include "engine/base/RefVector.h"
#include "engine/base/Value.h"

namespace morvane {

// What the player owns and has not equipped: a count per crafting material and the armour cards in
// the bag. Every change saves at once and then tells the observers.
class Inventory {
public:
    enum SortCriteria : int { UNSORTED = 0, BY_TYPE = 1, BY_RARITY = 2, BY_RARITY_AND_LEVEL = 3 };

    static Inventory* getInstance();
    // The live holder, or null: for those that let go of it without building a new one.
    static Inventory* peekInstance();

    static std::string materialCardsKey() { return "INVENTORY_MATERIAL_CARDS"; }
    static std::string armourCardsKey() { return "INVENTORY_ARMOUR_CARDS"; }
    // The key of a material in the saved material map (Card::getSaveId).
    static std::string materialKey(Card::Id id);
    // The material a saved key names; NONE for a key that names no material.
    static Card::Id materialIdForKey(const std::string& key);

    void addObserver(InventoryObserver* observer) { _observers.add(observer); }
    void removeObserver(InventoryObserver* observer) { _observers.remove(observer); }
    void didUpdate();

    int numCards(Card::Id id, int level) const;
    bool existMaterialCards(Card::Id id, int count) const;
    void addCard(Card* card);
    void removeCard(Card* card);
    bool useMaterialCards(Card::Id id, int count);
    // A copy in the asked order (ties keep the bag's order); the bag itself is not reordered.
    engine::RefVector<Card*> getArmourCards(int criteria) const;
    const std::map<Card::Id, int>& getMaterials() const { return _materials; }

    // Both records and the local save time in one transaction: false, with nothing stored, when the
    // store refused any of it.
    bool saveInventory();
    void load();
    void erase();
    engine::ValueMap getCloudDictionary() const;
    void loadCloudDictionary(const engine::ValueMap& map);

private:
    Inventory() = default;

    void clearAndSeed();
    void applyMaterials(const engine::ValueMap& materials);
    void applyArmourCards(const engine::ValueMap& wrapper);
    engine::ValueMap materialsValueMap() const;
    engine::ValueMap armourCardsValueMap() const;

    ObserverList<InventoryObserver> _observers;
    std::map<Card::Id, int> _materials;
    engine::RefVector<Card*> _armourCards;
};

}  // namespace morvane
