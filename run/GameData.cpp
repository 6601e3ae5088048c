/*
 * Answers lookups in the balance tables of one lazily created instance, after load() has handed
 * the root dictionary to GameDataLoader to fill them. Records come back by value, so a caller's
 * copy outlives a later load. Table rows count from 0, while production and upgrade levels count
 * from 1 and are shifted in their own lookups. Before load() the tables are empty, so lookups give
 * empty records or 0.
 */
#include "run/GameData.h"

#include <algorithm>
#include <numeric>

#include "engine/base/ResetRegistry.h"
#include "run/GameDataLoader.h"

namespace morvane {
namespace {

GameData* instance = nullptr;

// With five rows, index 7 gives row 4 and index -1 gives row 0. The empty check comes first
// because std::clamp needs a low bound that is not above the high one.
template <typename Row>
Row clampedRow(const std::vector<Row>& rows, int index) {
    if (rows.empty()) return Row();
    return rows[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(rows.size()) - 1))];
}

// The parentheses value-initialise the fallback, so an absent UpgradePrices array holds zeros and
// not indeterminate numbers.
template <typename Map>
typename Map::mapped_type foundOrEmpty(const Map& map, Card::Id id) {
    auto found = map.find(id);
    return found == map.end() ? typename Map::mapped_type() : found->second;
}

struct NamedValue {
    const char* text;
    int value;
};
// These numbers are cast straight to Card::Type and Card::Rarity, so they must keep step with
// those enums.
const NamedValue TYPE_NAMES[] = {{"BLUEPRINT", 1}, {"ARMOUR", 2}, {"MATERIAL", 3}};
const NamedValue RARITY_NAMES[] = {{"COMMON", 1}, {"RARE", 2}, {"EPIC", 3}, {"LEGENDARY", 4}, {"MYTHICAL", 5}};

template <size_t N>
int valueOfName(const NamedValue (&names)[N], const std::string& text) {
    for (const NamedValue& name : names) {
        if (text == name.text) return name.value;
    }
    return 0;
}

}  // namespace

GameData::Character::Stats GameData::Character::statsWithLevel(int level) const { return clampedRow(stats, level); }

GameData::Armour::Stats GameData::Armour::statsWithLevel(int level) const { return clampedRow(stats, level); }

GameData::Armour::Materials GameData::Armour::materialsWithLevel(int level) const {
    if (stats.empty()) return Materials();
    // Clamped by the stat rows, not the material rows: with five stat rows and four material rows,
    // level 4 or 9 gives index 4 and so no materials, instead of the last step's again.
    const int index = std::clamp(level, 0, static_cast<int>(stats.size()) - 1);
    return index < static_cast<int>(materials.size()) ? materials[static_cast<size_t>(index)] : Materials();
}

GameData* GameData::getInstance() {
    if (!instance) {
        instance = new GameData();
        engine::registerSingleton(instance, "GameData");
    }
    return instance;
}

Card::Type GameData::getTypeWithMapId(const std::string& text) {
    return static_cast<Card::Type>(valueOfName(TYPE_NAMES, text));
}

Card::Rarity GameData::getRarityWithMapId(const std::string& text) {
    return static_cast<Card::Rarity>(valueOfName(RARITY_NAMES, text));
}

void GameData::load(const engine::ValueMap& root) { GameDataLoader(*this, root).load(); }

int GameData::getRequiredXPForGlobalLevel(int index) const {
    return index >= 0 && index < getNumOfGlobalLevels() ? _globalLevels[static_cast<size_t>(index)].requiredXP : 0;
}

std::string GameData::getRewardForGlobalLevel(int index) const {
    return index >= 0 && index < getNumOfGlobalLevels() ? _globalLevels[static_cast<size_t>(index)].reward : "";
}

GameData::Character GameData::getCharacter(Card::Id id) const { return foundOrEmpty(_characters, id); }

GameData::Armour GameData::getArmour(Card::Id id) const { return foundOrEmpty(_armours, id); }

// A row count, so one more than the last row index.
int GameData::getMaxCharacterLevel(Card::Id id) const {
    auto found = _characters.find(id);
    return found == _characters.end() ? 0 : static_cast<int>(found->second.stats.size());
}

// Unlike statsWithLevel this does not clamp: past the last row the requirement is 0, not the last
// row's.
int GameData::getBlueprintRequirement(Card::Id id, int level) const {
    auto found = _characters.find(id);
    if (found == _characters.end() || level < 0 || level >= static_cast<int>(found->second.stats.size())) return 0;
    return found->second.stats[static_cast<size_t>(level)].blueprints;
}

int GameData::getTotalBlueprintsToMaxOutCharacter(Card::Id id) const {
    auto found = _characters.find(id);
    if (found == _characters.end()) return 0;
    const auto& rows = found->second.stats;
    return std::accumulate(rows.begin(), rows.end(), 0,
                           [](int sum, const Character::Stats& row) { return sum + row.blueprints; });
}

GameData::Character::Stats GameData::getCharacterStatsWithBlueprints(Card::Id id, int blueprints) const {
    const Character hero = getCharacter(id);
    // The cap lets the running total reach the wanted count by the last row: with rows of 1, 2 and
    // 4 blueprints, 100 becomes 7 and the loop stops at row 2.
    const int wanted = std::min(blueprints, getTotalBlueprintsToMaxOutCharacter(id));
    const int maxLevel = getMaxCharacterLevel(id);
    int level = 0;
    int sum = hero.statsWithLevel(0).blueprints;
    while (sum < wanted && level < maxLevel) {
        ++level;
        sum += hero.statsWithLevel(level).blueprints;
    }
    return hero.statsWithLevel(level);
}

GameData::ShopCardPrice GameData::getShopCardPrice(Card::Id id) const { return foundOrEmpty(_shopPrices, id); }

GameData::ShopCardProbability GameData::getShopCardProbability(Card::Id id) const {
    return foundOrEmpty(_shopProbabilities, id);
}

int GameData::getUpgradeCardPrice(Card::Id id, int level) const {
    const UpgradePrices prices = foundOrEmpty(_upgradePrices, id);
    // Level 3 reads slot 2, level 9 slot 4 and level 0 slot 1; slot 0 is not read here.
    const int slot = level <= 1 ? 1 : std::min(level, UPGRADE_LEVELS) - 1;
    return prices[static_cast<size_t>(slot)];
}

GameData::Production GameData::getProduction(int level) const { return clampedRow(_productions, level - 1); }

std::vector<Card::Id> GameData::getShopAvailableCardsForLevel(int level) const {
    std::vector<Card::Id> available;
    for (Card::Type type : {Card::Type::CHARACTER, Card::Type::MATERIAL, Card::Type::ARMOUR}) {
        for (Card::Id id : Card::idsWithType(type)) {
            // A card without an unlock entry stays out at every level.
            auto unlock = _shopUnlockLevels.find(id);
            if (unlock != _shopUnlockLevels.end() && unlock->second <= level) available.push_back(id);
        }
    }
    return available;
}

}  // namespace morvane
