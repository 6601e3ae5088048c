/*
 * Turns the root dictionary of the data file into the tables of GameData. load() resets the target
 * and then runs one loader per section; these go through rows() and table(), which log a missing
 * or misshapen table and let it read as empty. Shop and upgrade numbers are not stored per card in
 * the file: they are combined from rows per type, per rarity and per level, then written to each
 * matching card. The two hero adjustments depend on order, since the starter swap needs the heroes
 * loaded and the tournament heroes must overwrite whatever was loaded.
 */
#include "run/GameDataLoader.h"

#include <utility>

#include "engine/base/Log.h"
#include "platform/ABTestManager.h"

namespace morvane {
namespace {

using engine::Value;
using engine::ValueMap;

// Fallbacks that live as long as the program, so a reference or a loop can bind to them when a
// section or table is absent.
const ValueMap EMPTY_MAP;
const engine::ValueVector EMPTY_VECTOR;

// Returns a reference in both cases, without copying the value; a missing key gives the shared
// null value, which the readers below turn into a number or text.
const Value& at(const ValueMap& map, const std::string& key) {
    auto found = map.find(key);
    return found == map.end() ? Value::Null : found->second;
}

int intAt(const ValueMap& map, const std::string& key) { return at(map, key).asInt(); }
float floatAt(const ValueMap& map, const std::string& key) { return at(map, key).asFloat(); }
std::string stringAt(const ValueMap& map, const std::string& key) { return at(map, key).asString(); }

struct FiveFloats {
    float values[5] = {0, 0, 0, 0, 0};
};

// The order must match the fields of ShopCardProbability, because the products are later assigned
// to them by position.
const char* const PROBABILITY_KEYS[5] = {"probability", "normal_modifier", "premium_modifier", "legendary_modifier",
                                         "tournament_modifier"};

FiveFloats readFiveFloats(const ValueMap& row) {
    FiveFloats five;
    for (int i = 0; i < 5; ++i) five.values[i] = floatAt(row, PROBABILITY_KEYS[i]);
    return five;
}

struct TournamentHero {
    const char* text;
    GameData::Character::Stats stats;
};
// Stats are in the order blueprints, strength, toughness, dexterity, so the first hero has
// strength 21, toughness 19 and dexterity 21 and needs no blueprints.
const TournamentHero TOURNAMENT_HEROES[] = {
    {"CHARACTER_T_01", {0, 21, 19, 21}},
    {"CHARACTER_T_02", {0, 19, 21, 19}},
    {"CHARACTER_T_03", {0, 20, 20, 20}},
};

}  // namespace

// The result points into the dictionary passed in and is valid only as long as that is. Null
// stands for both a missing key and a value that is no vector; `path` serves the log line alone.
const engine::ValueVector* GameDataLoader::table(const ValueMap& in, const std::string& key, const std::string& path) {
    auto found = in.find(key);
    if (found == in.end() || found->second.getType() != Value::Type::VECTOR) {
        engine::Log::format("GameData: the data file has no table \"%s\"; it reads as empty", path.c_str());
        return nullptr;
    }
    return &found->second.asValueVector();
}

// Collects pointers into the source dictionary, not copies. Refused entries leave no gap, so in
// tables read by position, such as the player levels, later rows move up by one for each.
std::vector<const ValueMap*> GameDataLoader::rows(const ValueMap& in, const std::string& key, const std::string& path) {
    std::vector<const ValueMap*> maps;
    const engine::ValueVector* entries = table(in, key, path);
    if (!entries) return maps;
    size_t refused = 0;
    for (const Value& entry : *entries) {
        if (entry.getType() == Value::Type::MAP) {
            maps.push_back(&entry.asValueMap());
        } else {
            ++refused;
        }
    }
    if (refused > 0)
        engine::Log::format("GameData: skipped %zu rows of \"%s\" that are no dictionary", refused, path.c_str());
    return maps;
}

void GameDataLoader::load() {
    // Assigning a fresh object clears every table and scalar while the instance keeps its address,
    // so pointers from getInstance() stay valid. Without it, cards dropped from the data file
    // would survive a second load.
    _data = GameData();
    loadPlayerLevels();
    loadCharacters();
    // Has to follow loadCharacters(), since it exchanges rows already stored.
    swapStarterHeroRows();
    loadArmours();
    auto others = _root.find("others");
    if (others == _root.end() || others->second.getType() != Value::Type::MAP) {
        engine::Log::line(
            "GameData: the data file has no \"others\" section; shop, upgrade, production tables "
            "read as empty and prices as 0");
    } else {
        const ValueMap& section = others->second.asValueMap();
        loadShopUnlockLevels(section);
        loadShopPrices(section);
        loadShopProbabilities(section);
        loadUpgradePrices(section);
        loadProductions(section);
        loadScalars(section);
    }
    // Runs outside the branch above, so the tournament heroes exist even when the data file has no
    // "others" section.
    setTournamentHeroes();
}

void GameDataLoader::loadPlayerLevels() {
    const Value& player = at(_root, "player");
    // A missing or misshapen section falls back to the empty map, so rows() logs the absent table
    // and the loop does nothing.
    const ValueMap& section = player.getType() == Value::Type::MAP ? player.asValueMap() : EMPTY_MAP;
    for (const ValueMap* row : rows(section, "levels", "player/levels")) {
        _data._globalLevels.push_back({intAt(*row, "required_xp"), stringAt(*row, "reward")});
    }
}

void GameDataLoader::loadCharacters() {
    for (const ValueMap* row : rows(_root, "characters", "characters")) {
        const std::string name = stringAt(*row, "name");
        // The check comes before getCardId(), so a misspelt name is never turned into an id.
        if (!Card::isHeroText(name)) {
            engine::Log::format("GameData: skipped the hero row \"%s\", which names no hero", name.c_str());
            continue;
        }
        GameData::Character hero{name, stringAt(*row, "class"), {}};
        const engine::ValueVector* stats = table(*row, "stats", "characters/" + name + "/stats");
        // A hero without a stats table is still stored, with no rows: its maximum level is then 0
        // and its stats read as zero.
        for (const Value& entry : stats ? *stats : EMPTY_VECTOR) {
            const ValueMap& stat = entry.asValueMap();
            hero.stats.push_back({intAt(stat, "blueprints"), intAt(stat, "strength"), intAt(stat, "toughness"),
                                  intAt(stat, "dexterity")});
        }
        // A second row with the same name replaces the first one whole.
        _data._characters[Card::getCardId(name)] = std::move(hero);
    }
}

// Exchanges only the stat rows, blueprint requirements included; name and class stay with their
// card. If either hero is absent nothing changes, so one never ends up with the other's rows
// alone.
void GameDataLoader::swapStarterHeroRows() {
    if (!ABTestManager::getInstance()->hasSwappedStarterHero()) return;
    auto first = _data._characters.find(Card::CHARACTER_C1_01);
    auto second = _data._characters.find(Card::CHARACTER_C2_02);
    if (first != _data._characters.end() && second != _data._characters.end()) {
        std::swap(first->second.stats, second->second.stats);
    }
}

// ids and amounts are parallel: entry i of one belongs to entry i of the other. A refused name
// must therefore be skipped before either push.
GameData::Armour::Materials GameDataLoader::readMaterials(const ValueMap& amounts, const std::string& armourName) {
    GameData::Armour::Materials materials;
    for (const auto& [text, amount] : amounts) {
        if (!Card::isTextOfType(text, Card::Type::MATERIAL)) {
            engine::Log::format("GameData: skipped \"%s\" in the materials of \"%s\", which is no material",
                                text.c_str(), armourName.c_str());
            continue;
        }
        materials.ids.push_back(Card::getCardId(text));
        materials.amounts.push_back(amount.asInt());
    }
    return materials;
}

void GameDataLoader::loadArmours() {
    for (const ValueMap* row : rows(_root, "armours", "armours")) {
        const std::string name = stringAt(*row, "name");
        if (!Card::isTextOfType(name, Card::Type::ARMOUR)) {
            engine::Log::format("GameData: skipped the armour row \"%s\", which names no armour", name.c_str());
            continue;
        }
        GameData::Armour armour{name, stringAt(*row, "type"), stringAt(*row, "class"), {}, {}};
        const engine::ValueVector* stats = table(*row, "stats", "armours/" + name + "/stats");
        for (const Value& entry : stats ? *stats : EMPTY_VECTOR) {
            const ValueMap& stat = entry.asValueMap();
            armour.stats.push_back({intAt(stat, "strength"), intAt(stat, "toughness"), intAt(stat, "dexterity")});
        }
        const engine::ValueVector* materials = table(*row, "materials", "armours/" + name + "/materials");
        for (const Value& entry : materials ? *materials : EMPTY_VECTOR) {
            // Pushed even when all its names were refused, because the position is the level that
            // materialsWithLevel() looks up; leaving one out would shift the later steps.
            armour.materials.push_back(readMaterials(entry.asValueMap(), name));
        }
        _data._armours[Card::getCardId(name)] = std::move(armour);
    }
}

void GameDataLoader::loadShopUnlockLevels(const ValueMap& others) {
    const std::string key = "shop_unlock_cards_per_type_and_rarity";
    for (const ValueMap* row : rows(others, key, "others/" + key)) {
        Card::Type type = GameData::getTypeWithMapId(stringAt(*row, "type"));
        Card::Rarity rarity = GameData::getRarityWithMapId(stringAt(*row, "rarity"));
        // One row covers every card of its type and rarity, and a later row for the same pair
        // overwrites the level.
        for (Card::Id id : Card::idsWithRarityAndType(rarity, type)) _data._shopUnlockLevels[id] = intAt(*row, "level");
    }
}

// The price of a card is its rarity's price times its type's multiplier, so the multipliers are
// gathered first. A card whose type or rarity has no row gets no entry and reads as price 0.
void GameDataLoader::loadShopPrices(const ValueMap& others) {
    std::vector<std::pair<Card::Type, float>> multipliers;
    for (const ValueMap* row : rows(others, "shop_prices_per_type", "others/shop_prices_per_type")) {
        multipliers.emplace_back(GameData::getTypeWithMapId(stringAt(*row, "type")), floatAt(*row, "multiplier"));
    }
    for (const ValueMap* row : rows(others, "shop_prices_per_rarity", "others/shop_prices_per_rarity")) {
        Card::Rarity rarity = GameData::getRarityWithMapId(stringAt(*row, "rarity"));
        const float soft = static_cast<float>(intAt(*row, "soft_price"));
        const float hard = static_cast<float>(intAt(*row, "hard_price"));
        for (const auto& [type, multiplier] : multipliers) {
            for (Card::Id id : Card::idsWithRarityAndType(rarity, type)) {
                // The cast drops the fraction: a soft price of 25 with multiplier 1.5 gives 37.5
                // and is stored as 37.
                _data._shopPrices[id] = {static_cast<int>(soft * multiplier), static_cast<int>(hard * multiplier)};
            }
        }
    }
}

// Works like the shop prices, but multiplies the five numbers pairwise: a rarity probability of
// 0.5 and a type probability of 0.2 give 0.1, and each modifier is multiplied by its own
// counterpart.
void GameDataLoader::loadShopProbabilities(const ValueMap& others) {
    std::vector<std::pair<Card::Type, FiveFloats>> perType;
    for (const ValueMap* row : rows(others, "shop_probabilities_per_type", "others/shop_probabilities_per_type")) {
        perType.emplace_back(GameData::getTypeWithMapId(stringAt(*row, "type")), readFiveFloats(*row));
    }
    for (const ValueMap* row : rows(others, "shop_probabilities_per_rarity", "others/shop_probabilities_per_rarity")) {
        Card::Rarity rarity = GameData::getRarityWithMapId(stringAt(*row, "rarity"));
        const FiveFloats byRarity = readFiveFloats(*row);
        for (const auto& [type, byType] : perType) {
            const float* r = byRarity.values;
            const float* t = byType.values;
            for (Card::Id id : Card::idsWithRarityAndType(rarity, type)) {
                _data._shopProbabilities[id] = {r[0] * t[0], r[1] * t[1], r[2] * t[2], r[3] * t[3], r[4] * t[4]};
            }
        }
    }
}

// Combines three tables: price = type multiplier x (level price + rarity price). Multiplier 1.5,
// level price 100 and rarity price 25 give 187.5, stored as 187. If one of the tables is empty, no
// card gets a price.
void GameDataLoader::loadUpgradePrices(const ValueMap& others) {
    std::vector<std::pair<Card::Type, float>> multipliers;
    for (const ValueMap* row : rows(others, "upgrade_prices_per_type", "others/upgrade_prices_per_type")) {
        multipliers.emplace_back(GameData::getTypeWithMapId(stringAt(*row, "type")), floatAt(*row, "multiplier"));
    }
    std::vector<std::pair<Card::Rarity, int>> rarityPrices;
    for (const ValueMap* row : rows(others, "upgrade_prices_per_rarity", "others/upgrade_prices_per_rarity")) {
        rarityPrices.emplace_back(GameData::getRarityWithMapId(stringAt(*row, "rarity")), intAt(*row, "price"));
    }
    for (const ValueMap* row : rows(others, "upgrade_prices_per_level", "others/upgrade_prices_per_level")) {
        const int level = intAt(*row, "level");
        // Keeps the slot index below within 0 to 4. A row without a level reads as 0 and is
        // refused here too.
        if (level < 1 || level > GameData::UPGRADE_LEVELS) {
            engine::Log::format("GameData: skipped the upgrade price of level %d, outside 1 to 5", level);
            continue;
        }
        const int price = intAt(*row, "price");
        for (const auto& [type, multiplier] : multipliers) {
            for (const auto& [rarity, rarityPrice] : rarityPrices) {
                for (Card::Id id : Card::idsWithRarityAndType(rarity, type)) {
                    auto [slots, added] = _data._upgradePrices.try_emplace(id);
                    // Cleared only when the card is new, so the slots written for earlier levels
                    // are kept; a level without a row stays at 0.
                    if (added) slots->second.fill(0);
                    slots->second[level - 1] = static_cast<int>(multiplier * static_cast<float>(price + rarityPrice));
                }
            }
        }
    }
}

// Spreads sparse rows into one entry per level: each row holds until the level of the next. Levels
// 1, 4 and 6 give 3, 2 and 1 copies, so getProduction(5) reads index 4, the row of level 4.
// Positions match levels only if the first row is level 1 and the levels rise.
void GameDataLoader::loadProductions(const ValueMap& others) {
    const auto entries = rows(others, "productions", "others/productions");
    for (size_t n = 0; n < entries.size(); ++n) {
        const GameData::Production production{intAt(*entries[n], "offline"), intAt(*entries[n], "online")};
        const int level = intAt(*entries[n], "level");
        // The last row has no successor and takes its own level, which yields the single copy
        // below.
        const int next = n + 1 < entries.size() ? intAt(*entries[n + 1], "level") : level;
        // A falling level would make the count negative, and the cast to size_t would turn that
        // into a huge number.
        if (next < level) continue;
        const int copies = next == level ? 1 : next - level;
        _data._productions.insert(_data._productions.end(), static_cast<size_t>(copies), production);
    }
}

void GameDataLoader::loadScalars(const ValueMap& others) {
    // Pairs each key with the member it fills, so a new whole-number price needs only a line here
    // and its field.
    const std::pair<const char*, int GameData::*> prices[] = {
        {"reroll_price", &GameData::rerollPrice},
        {"retries_price", &GameData::retriesPrice},
        {"tickets_price", &GameData::ticketsPrice},
        {"normal_chest_price", &GameData::normalChestPrice},
        {"premium_chest_price", &GameData::premiumChestPrice},
        {"legendary_chest_price", &GameData::legendaryChestPrice},
        {"tournament_chest_price", &GameData::tournamentChestPrice},
        {"premium_chest_min_gold", &GameData::premiumChestMinGold},
        {"premium_chest_max_gold", &GameData::premiumChestMaxGold},
        {"legendary_chest_min_gold", &GameData::legendaryChestMinGold},
        {"legendary_chest_max_gold", &GameData::legendaryChestMaxGold},
    };
    for (const auto& [key, member] : prices) {
        if (!others.contains(key))
            engine::Log::format("GameData: the data file has no \"others/%s\"; it reads as 0", key);
        _data.*member = intAt(others, key);
    }
    if (!others.contains("sell_price_reduction")) {
        engine::Log::line("GameData: the data file has no \"others/sell_price_reduction\"; it reads as 0");
    }
    // Kept apart from the list because it is a float, which an int member pointer cannot address.
    _data.sellPriceReduction = floatAt(others, "sell_price_reduction");
}

// Each hero gets a single row, so statsWithLevel() returns the same stats at every level and the
// maximum level is 1. An entry of the same id from the data file is replaced.
void GameDataLoader::setTournamentHeroes() {
    for (const TournamentHero& hero : TOURNAMENT_HEROES) {
        _data._characters[Card::getCardId(hero.text)] = GameData::Character{hero.text, "T", {hero.stats}};
    }
}

}  // namespace morvane
