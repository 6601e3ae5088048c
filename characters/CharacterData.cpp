/*
 * Keeps one hero's id, level and worn armour, and adds up its stats from them. A hero starts
 * either from its id alone, at level 0 with its class's default armour, or from a saved map, which
 * is checked entry by entry so that a bad one is logged and passed over instead of failing the
 * load. Armour is looked up by the slot each card reports, and the stat getters share one summing
 * routine that reads the balance tables in GameData. The map written for saving uses the same keys
 * that loading reads.
 */
#include "characters/CharacterData.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/base/Log.h"
#include "run/GameData.h"

namespace morvane {
namespace {

// A class with no entry here starts with no armour.
const std::map<Card::Class, std::vector<Card::Id>> DEFAULT_ARMOUR = {
    {Card::Class::SWORDMAN, {20, 30, 25, 45}},
    {Card::Class::SAIWOMAN, {50, 60, 55, 75}},
    {Card::Class::BOROLLER, {80, 90, 95, 85, 100}},
};

// An id that has an armour type is an armour card, not a hero, so it gets NONE and finds no
// default armour.
Card::Class heroClass(Card::Id id) {
    return Card::armourTypeWithId(id) == Card::ArmourType::NONE ? Card::classWithId(id) : Card::Class::NONE;
}

// The saved slot name of a card: the type of its balance record, or its own slot's name when the
// record gives none of the slot names.
std::string slotName(const Card* card) {
    const std::string recorded = GameData::getInstance()->getArmour(card->getId()).type;
    const auto& names = GameData::Armour::TYPES;
    if (std::find(names.begin(), names.end(), recorded) != names.end()) return recorded;
    // Slot numbers start at 1 and the names at 0, so slot 1 takes names[0]. A slot outside the
    // names falls back to the recorded text, even though that is no slot name.
    const int slot = static_cast<int>(card->getArmourType());
    return slot >= 1 && slot <= static_cast<int>(names.size()) ? names[static_cast<size_t>(slot - 1)] : recorded;
}

}  // namespace

CharacterData* CharacterData::create(Card::Id id) { return engine::createAutoreleased<CharacterData>(id); }

CharacterData* CharacterData::create(Card::Id id, const engine::ValueMap& map) {
    return engine::createAutoreleased<CharacterData>(id, map);
}

bool CharacterData::init(Card::Id id) {
    _id = id;
    _level = 0;
    _class = heroClass(id);
    auto defaults = DEFAULT_ARMOUR.find(_class);
    if (defaults == DEFAULT_ARMOUR.end()) return true;
    for (Card::Id armourId : defaults->second) {
        if (Card* card = Card::create(Card::armourValueMap(armourId, 1, {}))) _armour.pushBack(card);
    }
    return true;
}

// `id` stands in when the saved text names no hero. A missing level reads as 0.
bool CharacterData::init(Card::Id id, const engine::ValueMap& map) {
    auto storedId = map.find("id");
    const std::string text = storedId != map.end() ? storedId->second.asString() : "";
    if (Card::isHeroText(text)) {
        _id = Card::getCardId(text);
    } else {
        engine::Log::format("CharacterData: saved hero \"%s\" names no hero; kept as hero %d", text.c_str(), id);
        _id = id;
    }
    auto level = map.find("level");
    _level = level != map.end() ? level->second.asInt() : 0;
    if (_level < 0) {
        engine::Log::format("CharacterData: saved hero %d has level %d; read as locked", _id, _level);
        _level = 0;
    }
    _class = heroClass(id);
    auto armour = map.find("armour");
    // A save without armour leaves the hero bare; the defaults are not filled in.
    if (armour == map.end()) return true;
    const engine::ValueMap& bySlot = armour->second.asValueMap();
    // Goes through the known slot names, not the saved keys, so unknown keys are ignored and the
    // order of TYPES decides which of two pieces for one slot is kept.
    for (const std::string& name : GameData::Armour::TYPES) {
        auto entry = bySlot.find(name);
        if (entry == bySlot.end()) continue;
        if (!Card::isArmourCardValue(entry->second)) {
            engine::Log::format("CharacterData: skipped the saved %s of hero %d, which is no armour card", name.c_str(),
                                _id);
            continue;
        }
        Card* card = Card::create(entry->second.asValueMap());
        if (!card) continue;
        // One piece per slot: a second one (a piece saved under another slot's name) would count twice.
        if (getArmour(card->getArmourType())) {
            engine::Log::format("CharacterData: skipped the saved %s of hero %d, whose slot is already worn",
                                name.c_str(), _id);
            continue;
        }
        _armour.pushBack(card);
    }
    return true;
}

Card* CharacterData::getCard() const {
    return Card::create(
        engine::ValueMap{{"id", engine::Value(Card::getDictionaryId(_id))}, {"level", engine::Value(_level)}});
}

long CharacterData::indexOfSlot(Card::ArmourType type) const {
    for (size_t i = 0; i < _armour.size(); ++i) {
        if (_armour[i]->getArmourType() == type) return static_cast<long>(i);
    }
    return -1;
}

Card* CharacterData::getArmour(Card::ArmourType type) const {
    long index = indexOfSlot(type);
    return index < 0 ? nullptr : _armour[static_cast<size_t>(index)];
}

void CharacterData::removeArmour(Card::ArmourType type) {
    long index = indexOfSlot(type);
    if (index >= 0) _armour.erase(static_cast<size_t>(index));
}

// Replaces the piece in the card's slot at the same index, or appends the card when the slot is
// empty. Null changes nothing.
void CharacterData::changeArmour(Card* card) {
    if (!card) return;
    long index = indexOfSlot(card->getArmourType());
    if (index < 0) {
        _armour.pushBack(card);
        return;
    }
    // Insert first: the card may already be held only by the slot it replaces.
    _armour.insert(static_cast<size_t>(index), card);
    // The insert pushed the old piece up by one: with index 2 the new card sits at 2 and the old
    // one at 3, which is erased.
    _armour.erase(static_cast<size_t>(index) + 1);
}

// Compares pointers, so an equal card held in another object does not count; hasEquippedSameCard
// compares by content.
bool CharacterData::hasEquipped(const Card* card) const {
    return std::find(_armour.begin(), _armour.end(), card) != _armour.end();
}

bool CharacterData::hasEquippedSameCard(const Card* card) const {
    return std::any_of(_armour.begin(), _armour.end(),
                       [card](Card* worn) { return worn->compareWith(card) == std::make_pair(true, 0); });
}

// Sums one column over the hero's row and the pieces in `armour`, which need not be the worn ones,
// so an outfit can be measured without putting it on.
template <typename Column>
int CharacterData::statWith(const ArmourList& armour, Column column) const {
    GameData* data = GameData::getInstance();
    // Rows count from 0: level 3 reads row 2, and level 0 reads row 0 just as level 1 does, so a
    // locked hero shows its first-level stats.
    int stat = column(data->getCharacter(_id).statsWithLevel(_level <= 0 ? 0 : _level - 1));
    for (Card* card : armour) stat += column(data->getArmour(card->getId()).statsWithLevel(card->getLevel() - 1));
    return stat;
}

int CharacterData::getStrength(const ArmourList& armour) const {
    return statWith(armour, [](const auto& row) { return row.strength; });
}

int CharacterData::getToughness(const ArmourList& armour) const {
    return statWith(armour, [](const auto& row) { return row.toughness; });
}

int CharacterData::getDexterity(const ArmourList& armour) const {
    return statWith(armour, [](const auto& row) { return row.dexterity; });
}

engine::ValueMap CharacterData::getValueMap() const {
    engine::ValueMap armour;
    // Pieces that share a slot name overwrite each other, and the later one in the list stays.
    for (Card* card : _armour) armour[slotName(card)] = engine::Value(card->getValueMap());
    return engine::ValueMap{{"id", engine::Value(Card::getDictionaryId(_id))},
                            {"level", engine::Value(_level)},
                            {"armour", engine::Value(std::move(armour))}};
}

}  // namespace morvane
