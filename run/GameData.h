#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "data/Card.h"
#include "engine/base/Value.h"

namespace morvane {

// The balance numbers of the game, read once from the data file at start-up and read-only after.
//
// A table the data file lacks (or holds in the wrong shape) is logged once and read as empty; a
// missing scalar price reads as 0. Rows naming a card that is not of the table's kind are skipped
// with a log line, so a misspelt name never lands on another card. Lookups of an id the tables do not
// hold give an empty record (all rows empty, prices 0).
class GameData {
public:
    struct GlobalLevelData {
        int requiredXP = 0;
        std::string reward;
    };

    struct Character {
        struct Stats {
            int blueprints = 0;
            int strength = 0;
            int toughness = 0;
            int dexterity = 0;
        };
        std::string name;
        std::string className;
        std::vector<Stats> stats;

        // Row `level` clamped to the rows; all zero without rows.
        Stats statsWithLevel(int level) const;
    };

    struct Armour {
        // The slot names in `Card::ArmourType` order: the name of slot t is TYPES[t - 1].
        static inline const std::array<std::string, 6> TYPES = {"WEAPON",    "HELMET", "CHEST",
                                                                "WRISTBAND", "BOOTS",  "MAGIC"};
        struct Stats {
            int strength = 0;
            int toughness = 0;
            int dexterity = 0;
        };
        struct Materials {
            std::vector<Card::Id> ids;
            std::vector<int> amounts;
        };
        std::string name;
        std::string type;
        std::string className;
        std::vector<Stats> stats;
        std::vector<Materials> materials;

        Stats statsWithLevel(int level) const;
        // The materials of one upgrade step, at `level` clamped to the stat rows; empty without rows.
        Materials materialsWithLevel(int level) const;
    };

    struct ShopCardPrice {
        int softPrice = 0;
        int hardPrice = 0;
    };

    struct ShopCardProbability {
        float probability = 0.0f;
        float normalModifier = 0.0f;
        float premiumModifier = 0.0f;
        float legendaryModifier = 0.0f;
        float tournamentModifier = 0.0f;
    };

    struct Production {
        int offline = 0;
        int online = 0;
    };

    static constexpr int UPGRADE_LEVELS = 5;
    using UpgradePrices = std::array<int, UPGRADE_LEVELS>;

    static GameData* getInstance();

    // "BLUEPRINT", "ARMOUR", "MATERIAL" and the rarity names of the data file; anything else is none.
    static Card::Type getTypeWithMapId(const std::string& text);
    static Card::Rarity getRarityWithMapId(const std::string& text);

    // Replaces everything with the balance sections of the data file's root dictionary.
    void load(const engine::ValueMap& root);

    int getNumOfGlobalLevels() const { return static_cast<int>(_globalLevels.size()); }
    // 0 and the empty text outside the table.
    int getRequiredXPForGlobalLevel(int index) const;
    std::string getRewardForGlobalLevel(int index) const;
    Character getCharacter(Card::Id id) const;
    Armour getArmour(Card::Id id) const;
    int getMaxCharacterLevel(Card::Id id) const;
    int getBlueprintRequirement(Card::Id id, int level) const;
    int getTotalBlueprintsToMaxOutCharacter(Card::Id id) const;
    Character::Stats getCharacterStatsWithBlueprints(Card::Id id, int blueprints) const;
    ShopCardPrice getShopCardPrice(Card::Id id) const;
    ShopCardProbability getShopCardProbability(Card::Id id) const;
    // Levels 1 and below read the price of level 2; levels above the last read the last.
    int getUpgradeCardPrice(Card::Id id, int level) const;
    // The production of a player level (from 1), clamped to the table; zero without one.
    Production getProduction(int level) const;
    std::vector<Card::Id> getShopAvailableCardsForLevel(int level) const;

    int rerollPrice = 0;
    int retriesPrice = 0;
    int ticketsPrice = 0;
    int normalChestPrice = 0;
    int premiumChestPrice = 0;
    int legendaryChestPrice = 0;
    int tournamentChestPrice = 0;
    float sellPriceReduction = 0.0f;
    int premiumChestMinGold = 0;
    int premiumChestMaxGold = 0;
    int legendaryChestMinGold = 0;
    int legendaryChestMaxGold = 0;

private:
    GameData() = default;
    friend class GameDataLoader;

    std::vector<GlobalLevelData> _globalLevels;
    std::map<Card::Id, Character> _characters;
    std::map<Card::Id, Armour> _armours;
    std::map<Card::Id, int> _shopUnlockLevels;
    std::map<Card::Id, ShopCardPrice> _shopPrices;
    std::map<Card::Id, ShopCardProbability> _shopProbabilities;
    std::map<Card::Id, UpgradePrices> _upgradePrices;
    std::vector<Production> _productions;
};

}  // namespace morvane
