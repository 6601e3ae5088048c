/*
 * Answers questions about cards from the rows of CardTable, draws random ids from the rows that
 * match, and builds card objects. An object takes its fields from its id's row in init, which
 * changeCard runs again on a live card, so nothing may survive there from the previous id. Upgrade
 * questions go to GameData for the materials needed and to Inventory for what the player holds.
 */
#include "data/Card.h"

#include <algorithm>

#include "app/LocalizableManager.h"
#include "data/Inventory.h"
#include "engine/base/Random.h"
#include "run/GameData.h"

namespace morvane {
namespace {

constexpr int COIN_CARD_MIN = 400;
constexpr int COIN_CARD_MAX = 600;
constexpr int GEM_CARD_MIN = 2;
constexpr int GEM_CARD_MAX = 5;
// Both ends count: the range runs from MAIN_CURRENCY to UNKNOWN_ARMOUR, the cards for which
// useValueAsName is true.
constexpr Card::Id FIRST_VALUE_AS_NAME_ID = 184;
constexpr Card::Id LAST_VALUE_AS_NAME_ID = 189;

Card::Id pickUniformly(const std::vector<Card::Id>& candidates) {
    // An empty list would make the upper bound below -1.
    if (candidates.empty()) return Card::NONE;
    int last = static_cast<int>(candidates.size()) - 1;
    return candidates[static_cast<size_t>(engine::random::uniformInt(0, last))];
}

}  // namespace

std::string Card::getDictionaryId(Id id) { return CardTable::row(id).text; }
Card::Id Card::getCardId(const std::string& text) { return CardTable::idForText(text); }
std::string Card::getSaveId(Id id) { return CardTable::saveText(id); }
Card::Id Card::getCardIdFromSaveId(const std::string& text) { return CardTable::idForSaveText(text); }
Card::Type Card::typeWithId(Id id) { return CardTable::row(id).type; }
Card::Rarity Card::rarityWithId(Id id) { return CardTable::row(id).rarity; }
Card::ArmourType Card::armourTypeWithId(Id id) { return CardTable::row(id).armourType; }
Card::Class Card::classWithId(Id id) { return CardTable::row(id).cardClass; }
bool Card::isValidIdent(Id id) { return CardTable::isValidIdent(id); }
std::vector<Card::Id> Card::invalidBlueprintIds() { return CardTable::invalidBlueprintIds(); }

std::string Card::nameWithId(Id id) { return LocalizableManager::getInstance()->getStringForKey(getDictionaryId(id)); }

std::string Card::descriptionWithId(Id id) {
    const std::string key = getDictionaryId(id);
    if (typeWithId(id) != Type::CHARACTER) {
        return LocalizableManager::getInstance()->getStringForKey(key + "_DESCRIPTION");
    }
    // A character's text has a place for its name, so its key ends in " %s" as well and the name
    // is passed along.
    return LocalizableManager::getInstance()->getFormattedStringForKey(key + "_DESCRIPTION %s", {nameWithId(id)});
}

std::vector<Card::Id> Card::idsWithType(Type type) {
    return CardTable::validIds([type](const CardTable::Row& row) { return row.type == type; });
}

std::vector<Card::Id> Card::idsWithRarity(Rarity rarity) {
    return CardTable::validIds([rarity](const CardTable::Row& row) { return row.rarity == rarity; });
}

std::vector<Card::Id> Card::idsWithRarityAndType(Rarity rarity, Type type) {
    return CardTable::validIds(
        [rarity, type](const CardTable::Row& row) { return row.rarity == rarity && row.type == type; });
}

std::vector<Card::Id> Card::idsWithRaritiesAndType(const std::vector<Rarity>& rarities, Type type) {
    return CardTable::validIds([&rarities, type](const CardTable::Row& row) {
        return row.type == type && std::find(rarities.begin(), rarities.end(), row.rarity) != rarities.end();
    });
}

bool Card::isTextOfType(const std::string& text, Type type) {
    return CardTable::hasText(text) && typeWithId(getCardId(text)) == type;
}

bool Card::isHeroText(const std::string& text) {
    const Id id = getCardId(text);
    // Any row with a class and no armour type counts; the row's type is not asked. hasText rejects
    // an unknown text whatever row the lookup above gave for it.
    return CardTable::hasText(text) && classWithId(id) != Class::NONE && armourTypeWithId(id) == ArmourType::NONE;
}

bool Card::isArmourCardValue(const engine::Value& value) {
    // The value can have any shape, so its type is checked before it is read as a map, and the
    // id's type before it is read as a string.
    if (value.getType() != engine::Value::Type::MAP) return false;
    const engine::ValueMap& map = value.asValueMap();
    auto id = map.find("id");
    return id != map.end() && id->second.getType() == engine::Value::Type::STRING &&
           isTextOfType(id->second.asString(), Type::ARMOUR);
}

Card::Id Card::randomCard(Rarity rarity, Type type) { return pickUniformly(idsWithRarityAndType(rarity, type)); }

Card::Id Card::randomCard(const std::vector<Rarity>& rarities, Type type) {
    return pickUniformly(idsWithRaritiesAndType(rarities, type));
}

Card::Id Card::randomCard(Rarity rarity) { return pickUniformly(idsWithRarity(rarity)); }

// Picks a rarity by weight, then a card of that rarity with equal chances. weights[0] stands for
// rarity 1, and the first running sum above r wins: with five weights of 0.2 and r at 0.5, the
// sums 0.2, 0.4 and 0.6 stop at rarity 3. If that rarity has no cards the result is NONE; no other
// rarity is tried.
Card::Id Card::randomCard(const std::vector<float>& weights) {
    // Scales a 31-bit draw by 2 to the power -31. A float cannot hold the largest draws exactly
    // and rounds them up to 2 to the power 31, which is how r reaches 1.
    const float r = static_cast<float>(engine::random::rand48().nextLong()) * 0x1p-31f;
    float sum = 0.0f;
    int lastWeighted = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const int rarity = static_cast<int>(i) + 1;
        sum += weights[i];
        // A zero weight leaves the sum unchanged, so it cannot win below and must not become the
        // fallback either.
        if (weights[i] > 0.0f) lastWeighted = rarity;
        if (sum > r) return randomCard(static_cast<Rarity>(rarity));
    }
    // r at or above the sum of the weights (r can be exactly 1): the last rarity that had a chance.
    return lastWeighted > 0 ? randomCard(static_cast<Rarity>(lastWeighted)) : NONE;
}

// The rarities are equally likely, not the cards: a card of a rarity with few cards comes up more
// often than one of a rarity with many.
Card::Id Card::randomCard() { return randomCard(std::vector<float>{0.2f, 0.2f, 0.2f, 0.2f, 0.2f}); }

engine::ValueMap Card::armourValueMap(Id id, int level, const engine::ValueVector& materials) {
    return engine::ValueMap{
        {"id", engine::Value(getSaveId(id))}, {"level", engine::Value(level)}, {"materials", engine::Value(materials)}};
}

Card* Card::create(const engine::ValueMap& map) { return engine::createAutoreleased<Card>(map); }

Card* Card::createDefault(Id id) { return create(engine::ValueMap{{"id", engine::Value(getSaveId(id))}}); }

Card::~Card() = default;

void Card::setValue(int value) { _value = value; }

bool Card::init(const engine::ValueMap& map) {
    auto id = map.find("id");
    // Comes first because the lookups below all use _id.
    _id = getCardIdFromSaveId(id != map.end() ? id->second.asString() : std::string());
    _rarity = rarityWithId(_id);
    _name = nameWithId(_id);
    _description = descriptionWithId(_id);
    _type = typeWithId(_id);
    _armourType = armourTypeWithId(_id);
    _class = classWithId(_id);
    _value = 0;
    auto level = map.find("level");
    // A map without a level, such as the one changeCard passes, gives level 1.
    _level = level != map.end() ? level->second.asInt() : 1;
    // The amount is drawn anew on each init, and getValueMap does not write it, so a card rebuilt
    // from its map can hold a different amount.
    if (_id == MAIN_CURRENCY) _value = engine::random::uniformInt(COIN_CARD_MIN, COIN_CARD_MAX);
    if (_id == HARD_CURRENCY) _value = engine::random::uniformInt(GEM_CARD_MIN, GEM_CARD_MAX);
    return true;
}

void Card::changeCard(Id id) { init(engine::ValueMap{{"id", engine::Value(getSaveId(id))}}); }

engine::ValueMap Card::getValueMap() const {
    engine::ValueMap map;
    map.emplace("id", getSaveId(_id));
    if (_type == Type::ARMOUR) map.emplace("level", _level);
    return map;
}

bool Card::useValueAsName() const { return _id >= FIRST_VALUE_AS_NAME_ID && _id <= LAST_VALUE_AS_NAME_ID; }

std::pair<bool, int> Card::compareWith(const Card* other) const {
    if (!other || other->_armourType != _armourType) return {false, 0};
    // Positive when the other card is higher: id 20 against 23 gives {true, 3}, and equal ids at
    // level 4 against level 2 give {true, -2}.
    return {true, other->_id != _id ? other->_id - _id : other->_level - _level};
}

bool Card::isEqual(const Card* other) const {
    if (!other) return false;
    switch (other->_type) {
        case Type::ARMOUR:
            // The flag has to be compared too, since cards of different slots also give a
            // difference of 0. Armour is equal only at the same id and level; the types below go
            // by id alone.
            return compareWith(other) == std::make_pair(true, 0);
        case Type::CHARACTER:
        case Type::MATERIAL:
        case Type::CURRENCY:
            return other->_id == _id;
        // A card of any other type equals nothing, not even itself.
        default:
            return false;
    }
}

bool Card::isAtMaxLevel() const {
    // Levels count from 1 and material lists from 0, so a level 1 card asks for list 0, the cost
    // of its next level. An empty list means there is no next level.
    return GameData::getInstance()->getArmour(_id).materialsWithLevel(_level - 1).ids.empty();
}

bool Card::canUpgradeLevel() const {
    const GameData::Armour armour = GameData::getInstance()->getArmour(_id);
    const int index = _level - 1;
    // The level comes from the map given to init, so it can lie outside the table; level 0, for
    // example, gives index -1 and is refused before the lookup.
    if (index < 0 || index >= static_cast<int>(armour.stats.size())) return false;
    const GameData::Armour::Materials needed = armour.materialsWithLevel(index);
    if (needed.ids.empty()) return false;
    for (size_t i = 0; i < needed.ids.size(); ++i) {
        // ids and amounts are parallel lists, so amounts needs an entry for each id. One material
        // held in too small a number is enough to refuse.
        if (!Inventory::getInstance()->existMaterialCards(needed.ids[i], needed.amounts[i])) return false;
    }
    return true;
}

}  // namespace morvane
