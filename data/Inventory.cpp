#include "data/Inventory.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

namespace morvane {
namespace {

Inventory* instance = nullptr;

using CardOrder = std::function<bool(const Card*, const Card*)>;

CardOrder orderFor(int criteria) {
    switch (criteria) {
        case Inventory::BY_TYPE:
            return [](const Card* a, const Card* b) { return a->getType() < b->getType(); };
        case Inventory::BY_RARITY:
            return [](const Card* a, const Card* b) { return a->getRarity() > b->getRarity(); };
        case Inventory::BY_RARITY_AND_LEVEL:
            return [](const Card* a, const Card* b) {
                if (a->getRarity() != b->getRarity()) return a->getRarity() > b->getRarity();
                return a->getLevel() > b->getLevel();
            };
        default:
            return nullptr;
    }
}

bool isNumber(const engine::Value& value) {
    switch (value.getType()) {
        case engine::Value::Type::INTEGER:
        case engine::Value::Type::UNSIGNED:
        case engine::Value::Type::FLOAT:
        case engine::Value::Type::DOUBLE:
            return true;
        default:
            return false;
    }
}

}  // namespace

Inventory* Inventory::peekInstance() { return instance; }

Inventory* Inventory::getInstance() {
    if (!instance) {
        instance = new Inventory();
        engine::registerSingleton(instance, "Inventory");
    }
    return instance;
}

std::string Inventory::materialKey(Card::Id id) { return Card::getSaveId(id); }

Card::Id Inventory::materialIdForKey(const std::string& key) {
    Card::Id id = Card::getCardIdFromSaveId(key);
    return Card::typeWithId(id) == Card::Type::MATERIAL && Card::getSaveId(id) == key ? id : Card::NONE;
}

void Inventory::didUpdate() {
    saveInventory();
    _observers.notify([this](InventoryObserver* observer) { observer->inventoryDidUpdate(this); });
}

int Inventory::numCards(Card::Id id, int level) const {
    switch (Card::typeWithId(id)) {
        case Card::Type::ARMOUR:
            return static_cast<int>(std::count_if(_armourCards.begin(), _armourCards.end(), [id, level](Card* card) {
                return card->getId() == id && card->getLevel() == level;
            }));
        case Card::Type::MATERIAL: {
            auto found = _materials.find(id);
            return found == _materials.end() ? 0 : found->second;
        }
        default:
            return 0;
    }
}

bool Inventory::existMaterialCards(Card::Id id, int count) const { return numCards(id, 1) >= count; }

void Inventory::addCard(Card* card) {
    if (!card) return;
    if (card->getType() == Card::Type::ARMOUR) _armourCards.pushBack(card);
    if (card->getType() == Card::Type::MATERIAL) _materials[card->getId()] += 1;
    didUpdate();
}

void Inventory::removeCard(Card* card) {
    if (!card) return;
    if (card->getType() == Card::Type::MATERIAL) _materials[card->getId()] -= 1;
    if (card->getType() == Card::Type::ARMOUR) _armourCards.eraseObject(card);
    didUpdate();
}

bool Inventory::useMaterialCards(Card::Id id, int count) {
    if (count < 0) {
        engine::Log::format("Inventory: refused to use a negative count (%d) of material %d", count, id);
        return false;
    }
    if (!existMaterialCards(id, count)) return false;
    _materials[id] -= count;
    didUpdate();
    return true;
}

engine::RefVector<Card*> Inventory::getArmourCards(int criteria) const {
    std::vector<Card*> cards = _armourCards.raw();
    if (CardOrder order = orderFor(criteria)) std::stable_sort(cards.begin(), cards.end(), order);
    engine::RefVector<Card*> copy;
    for (Card* card : cards) copy.pushBack(card);
    return copy;
}

engine::ValueMap Inventory::materialsValueMap() const {
    engine::ValueMap map;
    for (const auto& [id, count] : _materials) map[materialKey(id)] = engine::Value(count);
    return map;
}

engine::ValueMap Inventory::armourCardsValueMap() const {
    engine::ValueVector cards;
    cards.reserve(_armourCards.size());
    for (Card* card : _armourCards) cards.emplace_back(card->getValueMap());
    return engine::ValueMap{{armourCardsKey(), engine::Value(std::move(cards))}};
}

bool Inventory::saveInventory() {
    DataManager::Batch batch;
    DataManager::setValueMapForKey(batch, materialCardsKey(), materialsValueMap());
    DataManager::setValueMapForKey(batch, armourCardsKey(), armourCardsValueMap());
    DataManager::setLocalSaveTimestamp(batch);
    return DataManager::getInstance()->commit(batch);
}

void Inventory::clearAndSeed() {
    _materials.clear();
    _armourCards.clear();
    for (Card::Id id : Card::idsWithType(Card::Type::MATERIAL)) _materials[id] = 0;
}

void Inventory::applyMaterials(const engine::ValueMap& materials) {
    size_t refused = 0;
    for (const auto& [key, count] : materials) {
        Card::Id id = materialIdForKey(key);
        if (id == Card::NONE || !isNumber(count)) {
            ++refused;
            continue;
        }
        _materials[id] = count.asInt();
    }
    if (refused > 0) {
        engine::Log::format("Inventory: ignored %zu saved material entries that name no material", refused);
    }
}

void Inventory::applyArmourCards(const engine::ValueMap& wrapper) {
    auto list = wrapper.find(armourCardsKey());
    if (list == wrapper.end()) return;
    size_t refused = 0;
    for (const engine::Value& entry : list->second.asValueVector()) {
        if (!Card::isArmourCardValue(entry)) {
            ++refused;
            continue;
        }
        if (Card* card = Card::create(entry.asValueMap())) _armourCards.pushBack(card);
    }
    if (refused > 0) engine::Log::format("Inventory: ignored %zu saved entries that are no armour card", refused);
}

void Inventory::load() {
    clearAndSeed();
    DataManager* data = DataManager::getInstance();
    applyMaterials(data->getValueMapForKey(materialCardsKey()));
    applyArmourCards(data->getValueMapForKey(armourCardsKey()));
}

void Inventory::erase() {
    DataManager* data = DataManager::getInstance();
    data->deleteValueForKey(materialCardsKey());
    data->deleteValueForKey(armourCardsKey());
    load();
}

engine::ValueMap Inventory::getCloudDictionary() const {
    return engine::ValueMap{{materialCardsKey(), engine::Value(materialsValueMap())},
                            {armourCardsKey(), engine::Value(armourCardsValueMap())}};
}

void Inventory::loadCloudDictionary(const engine::ValueMap& map) {
    clearAndSeed();
    auto materials = map.find(materialCardsKey());
    if (materials != map.end()) applyMaterials(materials->second.asValueMap());
    auto armour = map.find(armourCardsKey());
    if (armour != map.end()) applyArmourCards(armour->second.asValueMap());
    saveInventory();
}

}  // namespace morvane
