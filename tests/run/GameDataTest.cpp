/*
 * Checks the game's tables as they are read back from one shared GameData object. A test builds a
 * tree of ValueMaps, either from the sample plist or by hand with rootWith, passes it through
 * loaded, and then compares what the getters return with worked-out numbers. As the instance is
 * shared, what a getter returns depends on the latest load, so tests that use it load their own
 * tree first. A log capture has to exist before the load whose complaints it counts.
 */
#include <gtest/gtest.h>

#include "data/VersionManager.h"
#include "engine/io/FileUtils.h"
#include "host/JavaSideStandIn.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using morvane::Card;
using morvane::GameData;

namespace {

ValueMap sampleData() { return engine::FileUtils::getInstance()->getValueMapFromFile("data/data.plist"); }

// Loads into the shared instance and returns that same instance. A pointer kept from an earlier
// call therefore shows the newer tables after a second load.
GameData* loaded(const ValueMap& root) {
    GameData::getInstance()->load(root);
    return GameData::getInstance();
}

// One level of a hero. The blueprints value is the cost of that row alone, not a running total;
// HeroRowsAndBlueprintQueries adds the rows up.
Value heroRow(int blueprints, int strength, int toughness, int dexterity) {
    return Value(ValueMap{{"blueprints", Value(blueprints)},
                          {"strength", Value(strength)},
                          {"toughness", Value(toughness)},
                          {"dexterity", Value(dexterity)}});
}

// The class is "C1" whatever the name says, so a test that expects another class shows that it did
// not come from this row.
Value hero(const std::string& name, ValueVector rows) {
    return Value(ValueMap{{"name", Value(name)}, {"class", Value("C1")}, {"stats", Value(std::move(rows))}});
}

// Wraps maps as a list Value. In calls such as rows({{{"level", Value(2)}}}) the outer braces are
// the list, the next pair is one map and the innermost is one key with its value.
Value rows(std::initializer_list<ValueMap> entries) {
    ValueVector list;
    for (const ValueMap& entry : entries) list.emplace_back(entry);
    return Value(std::move(list));
}

// Every table of "others" present and empty, with its scalars.
ValueMap emptyOthers() {
    // Tests start from this complete set and replace single tables, so a log line they count comes
    // from the rows they wrote and not from an absent key.
    ValueMap others;
    for (const char* table : {"shop_unlock_cards_per_type_and_rarity", "shop_prices_per_type", "shop_prices_per_rarity",
                              "shop_probabilities_per_type", "shop_probabilities_per_rarity", "upgrade_prices_per_type",
                              "upgrade_prices_per_rarity", "upgrade_prices_per_level", "productions"}) {
        others[table] = Value(ValueVector{});
    }
    for (const char* price :
         {"reroll_price", "retries_price", "tickets_price", "normal_chest_price", "premium_chest_price",
          "legendary_chest_price", "tournament_chest_price", "premium_chest_min_gold", "premium_chest_max_gold",
          "legendary_chest_min_gold", "legendary_chest_max_gold", "sell_price_reduction"}) {
        others[price] = Value(1);
    }
    return others;
}

// Supplies all four top-level sections, with no player levels, so that a test needs to give only
// the parts it checks.
ValueMap rootWith(ValueMap others, ValueVector characters = {}, ValueVector armours = {}) {
    return ValueMap{{"player", Value(ValueMap{{"levels", Value(ValueVector{})}})},
                    {"characters", Value(std::move(characters))},
                    {"armours", Value(std::move(armours))},
                    {"others", Value(std::move(others))}};
}

// Uses EXPECT rather than ASSERT so that one wrong number does not hide the other three.
void expectRow(const GameData::Character::Stats& row, int blueprints, int strength, int toughness, int dexterity) {
    EXPECT_EQ(row.blueprints, blueprints);
    EXPECT_EQ(row.strength, strength);
    EXPECT_EQ(row.toughness, toughness);
    EXPECT_EQ(row.dexterity, dexterity);
}

}  // namespace

TEST(GameData, SampleDataFileLoadsWithoutComplaint) {
    testsupport::LogCapture log;
    GameData* data = loaded(sampleData());
    // The streamed front() runs only when the expectation fails, that is when there is at least
    // one line, so it is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    EXPECT_GE(data->getNumOfGlobalLevels(), 2);
    EXPECT_EQ(data->getRequiredXPForGlobalLevel(0), 100);
    EXPECT_EQ(data->getRewardForGlobalLevel(0), "COMMON_CARD");
    EXPECT_EQ(data->getRewardForGlobalLevel(4), "RARE_CARD");
    // Global levels count from 0, so the number of levels is the first index past the end. It
    // reads as 0 XP, and an index below 0 reads as an empty reward, instead of failing.
    EXPECT_EQ(data->getRequiredXPForGlobalLevel(data->getNumOfGlobalLevels()), 0);
    EXPECT_EQ(data->getRewardForGlobalLevel(-1), "");

    const GameData::Character starter = data->getCharacter(3);
    EXPECT_EQ(starter.name, "CHARACTER_C1_01");
    EXPECT_EQ(data->getMaxCharacterLevel(3), 10);
    // The first row costs 0 blueprints, so the starter's first level is free; the next one costs
    // 5.
    expectRow(starter.statsWithLevel(0), 0, 14, 14, 14);
    expectRow(starter.statsWithLevel(1), 5, 17, 16, 16);
    const GameData::Armour weapon = data->getArmour(20);
    EXPECT_EQ(weapon.type, "WEAPON");
    // Stops the test here if the row count is wrong, because the checks below read the materials
    // of level 2, the third row.
    ASSERT_EQ(weapon.stats.size(), 3u);
    EXPECT_EQ(weapon.statsWithLevel(0).strength, 3);
    // The first level costs the shared material that the armory's unlock grants.
    EXPECT_EQ(weapon.materialsWithLevel(0).ids, (std::vector<Card::Id>{142}));
    EXPECT_EQ(weapon.materialsWithLevel(2).ids, (std::vector<Card::Id>{152, 142}));
    // Ids and amounts are parallel lists: level 2 costs three of card 152 and one of card 142. The
    // order matters, and it is not ascending by id.
    EXPECT_EQ(weapon.materialsWithLevel(2).amounts, (std::vector<int>{3, 1}));
    EXPECT_TRUE(data->getArmour(24).materialsWithLevel(2).ids.empty());

    EXPECT_EQ(data->getShopCardPrice(3).softPrice, 500);
    EXPECT_EQ(data->getShopCardPrice(3).hardPrice, 20);
    EXPECT_EQ(data->getShopCardPrice(142).softPrice, 50);
    // The chance of a card is its type's probability times its rarity's, here 0.5 x 0.5 = 0.25.
    EXPECT_FLOAT_EQ(data->getShopCardProbability(142).probability, 0.5f * 0.5f);
    EXPECT_EQ(data->getUpgradeCardPrice(21, 2), 250);
    EXPECT_EQ(data->getProduction(1).offline, 60);
    EXPECT_EQ(data->getProduction(7).offline, 120);
    EXPECT_EQ(data->getProduction(99).offline, 480);
    EXPECT_EQ(data->rerollPrice, 20);
    EXPECT_FLOAT_EQ(data->sellPriceReduction, 0.25f);
    // The gold limits must be strictly apart, so equal values in the data file fail here as well.
    EXPECT_LT(data->premiumChestMinGold, data->premiumChestMaxGold);
    EXPECT_LT(data->legendaryChestMinGold, data->legendaryChestMaxGold);
}

TEST(GameData, SampleDataFileCoversWhatTheGameLooksUp) {
    GameData* data = loaded(sampleData());
    // Ids 15, 16 and 17 are tournament heroes, whose stats come from code. The other seven depend
    // on rows in the data file.
    for (Card::Id id : {3, 4, 6, 7, 9, 10, 11, 15, 16, 17}) {
        EXPECT_GT(data->getMaxCharacterLevel(id), 0) << id;
        EXPECT_GE(data->getCharacter(id).statsWithLevel(0).toughness, 1) << id;
    }
    for (Card::Id id : {20, 25, 30, 45, 50, 55, 60, 75, 80, 85, 90, 95, 100}) {
        EXPECT_FALSE(data->getArmour(id).stats.empty()) << id;
    }
    for (Card::Type type : {Card::Type::CHARACTER, Card::Type::ARMOUR, Card::Type::MATERIAL}) {
        for (Card::Id id : Card::idsWithType(type)) {
            EXPECT_GT(data->getShopCardPrice(id).softPrice, 0) << id;
            EXPECT_GT(data->getShopCardProbability(id).probability, 0.0f) << id;
        }
    }
    // The list for level 1000 holds 7 + 40 + 90 = 137 cards. Seven is also the number of heroes
    // listed above without the three tournament ones.
    const auto all = data->getShopAvailableCardsForLevel(1000);
    EXPECT_EQ(all.size(), 7u + 40u + 90u);
    const auto first = data->getShopAvailableCardsForLevel(1);
    ASSERT_FALSE(first.empty());
    // Heroes are listed before materials, so a material at the front means that no hero is on sale
    // at level 1.
    EXPECT_EQ(Card::typeWithId(first.front()), Card::Type::MATERIAL);
    for (Card::Id id : first) EXPECT_EQ(Card::rarityWithId(id), Card::Rarity::COMMON) << id;
}

TEST(GameData, TournamentHeroesAreSetInCode) {
    // Gives a tournament hero two rows of ones in the data. If these were used, the hero would
    // have two levels and a strength of 1, and the checks below would fail.
    ValueVector characters{hero("CHARACTER_T_01", {Value(heroRow(1, 1, 1, 1)), Value(heroRow(1, 1, 1, 1))})};
    GameData* data = loaded(rootWith(emptyOthers(), characters));
    const struct {
        Card::Id id;
        int strength, toughness, dexterity;
    } expected[] = {{15, 21, 19, 21}, {16, 19, 21, 19}, {17, 20, 20, 20}};
    for (const auto& e : expected) {
        EXPECT_EQ(data->getMaxCharacterLevel(e.id), 1);
        EXPECT_EQ(data->getCharacter(e.id).className, "T");
        // Level 5 lies far beyond the single row and reads that row, since levels are clamped to
        // the rows there are.
        expectRow(data->getCharacter(e.id).statsWithLevel(5), 0, e.strength, e.toughness, e.dexterity);
    }
}

// Removes one key at a time from the sample data. An empty section means the key sits at the top
// level; otherwise it is erased inside that section. Two cases also check that the rest survives:
// hero 15 keeps his level without "characters", and retriesPrice stays 10 without "reroll_price".
TEST(GameData, AMissingTableReadsAsDocumentedWithOneLogLine) {
    const struct {
        const char* section;
        const char* key;
        std::function<bool(GameData*)> isDefault;
    } cases[] = {
        {"", "player", [](GameData* d) { return d->getNumOfGlobalLevels() == 0; }},
        {"", "characters",
         [](GameData* d) { return d->getMaxCharacterLevel(3) == 0 && d->getMaxCharacterLevel(15) == 1; }},
        {"", "armours", [](GameData* d) { return d->getArmour(20).stats.empty(); }},
        {"", "others", [](GameData* d) { return d->rerollPrice == 0 && d->getShopCardPrice(3).softPrice == 0; }},
        {"others", "productions", [](GameData* d) { return d->getProduction(1).offline == 0; }},
        {"others", "shop_prices_per_rarity", [](GameData* d) { return d->getShopCardPrice(3).softPrice == 0; }},
        {"others", "upgrade_prices_per_level", [](GameData* d) { return d->getUpgradeCardPrice(21, 2) == 0; }},
        {"others", "shop_unlock_cards_per_type_and_rarity",
         [](GameData* d) { return d->getShopAvailableCardsForLevel(1000).empty(); }},
        {"others", "reroll_price", [](GameData* d) { return d->rerollPrice == 0 && d->retriesPrice == 10; }},
        {"others", "sell_price_reduction", [](GameData* d) { return d->sellPriceReduction == 0.0f; }},
    };
    const ValueMap sample = sampleData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Each case works on a fresh copy, so a key erased for one case is back for the next.
        ValueMap root = sample;
        // This has to be a reference: erasing from a copy of the section would leave root complete
        // and the load would have nothing to report.
        ValueMap& from = std::string(c.section).empty() ? root : root[c.section].asValueMap();
        from.erase(c.key);
        testsupport::LogCapture log;
        GameData* data = loaded(root);
        // Exactly one line is expected even when the whole of "others" is gone, not one for each
        // table inside it. The check is an ASSERT because the next line reads element 0.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.key), std::string::npos) << log.lines()[0];
        EXPECT_TRUE(c.isDefault(data));
    }
}

TEST(GameData, RowsNamingTheWrongKindOfCardAreSkipped) {
    // Only the first of these three rows names a hero. The second name is misspelt and matches no
    // card, and the third is an armour; their 99s and 98s would show up in the stats if either row
    // were taken.
    ValueVector characters{hero("CHARACTER_C1_01", {heroRow(0, 5, 5, 5)}),
                           hero("CHARACTR_C1_02", {heroRow(0, 99, 99, 99)}),
                           hero("ARMOUR_WEAPON_C1_01", {heroRow(0, 98, 98, 98)})};
    ValueVector armours{
        Value(ValueMap{{"name", Value("ARMOUR_WEAPON_C1_01")},
                       {"type", Value("WEAPON")},
                       {"class", Value("C1")},
                       {"stats", rows({{{"strength", Value(2)}}})},
                       {"materials", rows({{{"MATERIAL_WEAPON_01", Value(2)}, {"CHARACTER_C1_01", Value(1)}}})}}),
        Value(ValueMap{{"name", Value("CHARACTER_C1_01")}, {"stats", rows({})}})};
    testsupport::LogCapture log;
    GameData* data = loaded(rootWith(emptyOthers(), characters, armours));
    // The four are the misspelt hero, the armour among the heroes, the hero among the materials
    // and the hero among the armours.
    EXPECT_EQ(log.count("skipped"), 4u);
    expectRow(data->getCharacter(3).statsWithLevel(0), 0, 5, 5, 5);
    EXPECT_EQ(data->getMaxCharacterLevel(4), 0);
    // Only the wrong material is dropped. The armour and its other material, card 152, stay.
    EXPECT_EQ(data->getArmour(20).materialsWithLevel(0).ids, (std::vector<Card::Id>{152}));
    EXPECT_TRUE(data->getArmour(3).stats.empty());
}

TEST(GameData, HeroRowsAndBlueprintQueries) {
    // The costs 10, 5 and 20 are not in ascending order, so the checks below can tell a row's own
    // cost from a running total.
    ValueVector characters{hero("CHARACTER_C1_02", {heroRow(10, 1, 1, 1), heroRow(5, 2, 2, 2), heroRow(20, 3, 3, 3)}),
                           hero("CHARACTER_C2_01", {})};
    GameData* data = loaded(rootWith(emptyOthers(), characters));
    EXPECT_EQ(data->getMaxCharacterLevel(4), 3);
    // The sum of all three rows: 10 + 5 + 20.
    EXPECT_EQ(data->getTotalBlueprintsToMaxOutCharacter(4), 35);
    // Unlike the stats, a blueprint requirement is not clamped: a level outside the rows costs 0
    // instead of repeating the nearest row.
    EXPECT_EQ(data->getBlueprintRequirement(4, -1), 0);
    EXPECT_EQ(data->getBlueprintRequirement(4, 0), 10);
    EXPECT_EQ(data->getBlueprintRequirement(4, 2), 20);
    EXPECT_EQ(data->getBlueprintRequirement(4, 3), 0);
    // The running totals 10, 15 and 35 are upper bounds that belong to their own row. Up to 10
    // blueprints give the first row, 11 to 15 the second and 16 or more the third. A negative
    // count reads the first row and a surplus the last.
    const struct {
        int blueprints;
        int strength;
    } reached[] = {{0, 1}, {10, 1}, {11, 2}, {15, 2}, {16, 3}, {35, 3}, {500, 3}, {-3, 1}};
    for (const auto& r : reached) {
        EXPECT_EQ(data->getCharacterStatsWithBlueprints(4, r.blueprints).strength, r.strength) << r.blueprints;
    }
    // A hero without rows.
    EXPECT_EQ(data->getMaxCharacterLevel(6), 0);
    // With no rows there is nothing to clamp to, so the result is a row of zeros.
    expectRow(data->getCharacter(6).statsWithLevel(3), 0, 0, 0, 0);
    expectRow(data->getCharacterStatsWithBlueprints(6, 4), 0, 0, 0, 0);
    // Rows clamp at both ends.
    expectRow(data->getCharacter(4).statsWithLevel(-2), 10, 1, 1, 1);
    expectRow(data->getCharacter(4).statsWithLevel(9), 20, 3, 3, 3);
}

TEST(GameData, ArmourMaterialsFollowTheStatRows) {
    // Works on a bare Armour without a load, since materialsWithLevel needs only the two lists set
    // here.
    GameData::Armour armour;
    EXPECT_TRUE(armour.materialsWithLevel(0).ids.empty());
    armour.stats = {{1, 1, 1}, {2, 2, 2}};
    // One material row more than there are stat rows. The level is clamped to the stats, so level
    // 2 becomes 1 and reads card 153, and card 154 is out of reach.
    armour.materials = {{{152}, {1}}, {{153}, {2}}, {{154}, {3}}};
    EXPECT_EQ(armour.materialsWithLevel(-1).ids, (std::vector<Card::Id>{152}));
    EXPECT_EQ(armour.materialsWithLevel(1).ids, (std::vector<Card::Id>{153}));
    EXPECT_EQ(armour.materialsWithLevel(2).ids, (std::vector<Card::Id>{153}));
    armour.materials.resize(1);
    // Level 1 still has a stat row but no longer a material row. The result is empty; it does not
    // fall back to the materials of level 0.
    EXPECT_TRUE(armour.materialsWithLevel(1).ids.empty());
}

TEST(GameData, PricesProbabilitiesAndUnlocksByTypeAndRarity) {
    ValueMap others = emptyOthers();
    // "BLUEPRINT" is the data file's word for hero cards. The armour row comes last and unlocks
    // first, so the list checks below can tell sorting by type from sorting by unlock level or row
    // order.
    others["shop_unlock_cards_per_type_and_rarity"] =
        rows({{{"type", Value("MATERIAL")}, {"rarity", Value("COMMON")}, {"level", Value(2)}},
              {{"type", Value("BLUEPRINT")}, {"rarity", Value("RARE")}, {"level", Value(3)}},
              {{"type", Value("ARMOUR")}, {"rarity", Value("COMMON")}, {"level", Value(1)}}});
    others["shop_prices_per_type"] = rows({{{"type", Value("MATERIAL")}, {"multiplier", Value(1.5)}}});
    others["shop_prices_per_rarity"] =
        rows({{{"rarity", Value("COMMON")}, {"soft_price", Value(5)}, {"hard_price", Value(3)}}});
    others["shop_probabilities_per_type"] = rows({{{"type", Value("MATERIAL")},
                                                   {"probability", Value(0.5)},
                                                   {"normal_modifier", Value(2.0)},
                                                   {"premium_modifier", Value(3.0)},
                                                   {"legendary_modifier", Value(4.0)},
                                                   {"tournament_modifier", Value(5.0)}}});
    others["shop_probabilities_per_rarity"] = rows({{{"rarity", Value("COMMON")},
                                                     {"probability", Value(0.5)},
                                                     {"normal_modifier", Value(1.0)},
                                                     {"premium_modifier", Value(0.5)},
                                                     {"legendary_modifier", Value(0.25)},
                                                     {"tournament_modifier", Value(2.0)}}});
    others["upgrade_prices_per_type"] = rows({{{"type", Value("ARMOUR")}, {"multiplier", Value(1.5)}}});
    others["upgrade_prices_per_rarity"] = rows({{{"rarity", Value("RARE")}, {"price", Value(10)}}});
    // Level 5 is the highest that is accepted. The row for level 6 is logged and dropped;
    // otherwise level 6 would cost 1.5 x (7 + 10) = 25 instead of the 16 expected below.
    others["upgrade_prices_per_level"] = rows({{{"level", Value(2)}, {"price", Value(100)}},
                                               {{"level", Value(5)}, {"price", Value(1)}},
                                               {{"level", Value(6)}, {"price", Value(7)}}});
    testsupport::LogCapture log;
    GameData* data = loaded(rootWith(others));
    EXPECT_EQ(log.count("level 6"), 1u);

    // Prices are cut down to whole numbers, not rounded: 1.5 x 5 = 7.5 gives 7, and 1.5 x 3 = 4.5
    // gives 4.
    EXPECT_EQ(data->getShopCardPrice(142).softPrice, 7);
    EXPECT_EQ(data->getShopCardPrice(142).hardPrice, 4);
    EXPECT_EQ(data->getShopCardPrice(152).softPrice, 7);
    // Only common materials have prices in these tables, and a card that they do not cover costs
    // 0.
    EXPECT_EQ(data->getShopCardPrice(157 + 1).softPrice, 0);
    const GameData::ShopCardProbability p = data->getShopCardProbability(142);
    // Each modifier is multiplied by its own counterpart, type times rarity, for example 3.0 x 0.5
    // = 1.5 for premium and 5.0 x 2.0 = 10 for tournament.
    EXPECT_FLOAT_EQ(p.probability, 0.25f);
    EXPECT_FLOAT_EQ(p.normalModifier, 2.0f);
    EXPECT_FLOAT_EQ(p.premiumModifier, 1.5f);
    EXPECT_FLOAT_EQ(p.legendaryModifier, 1.0f);
    EXPECT_FLOAT_EQ(p.tournamentModifier, 10.0f);

    // Armour 21 is rare: level 2 costs 1.5 x (100 + 10); levels 1 and below read level 2's; above 5 read 5's.
    const struct {
        int level;
        int price;
    } upgrades[] = {{-1, 165}, {1, 165}, {2, 165}, {3, 0}, {5, 16}, {6, 16}, {40, 16}};
    // Level 3 lies inside the range but has no row, so it costs 0 and does not borrow from a
    // neighbour. Level 5 gives 1.5 x (1 + 10) = 16.5, cut to 16.
    for (const auto& u : upgrades) EXPECT_EQ(data->getUpgradeCardPrice(21, u.level), u.price) << u.level;
    // The type and the level have rows, but the only rarity with a price is RARE. One missing part
    // makes the whole price 0.
    EXPECT_EQ(data->getUpgradeCardPrice(20, 2), 0);

    // Heroes first, then materials, then armour, each ascending, up to the unlock level.
    EXPECT_EQ(data->getShopAvailableCardsForLevel(0), std::vector<Card::Id>{});
    auto atTwo = data->getShopAvailableCardsForLevel(2);
    EXPECT_EQ(atTwo.front(), 142);
    // Armour unlocks at level 1 and materials at level 2, yet armour comes last: the order follows
    // the type.
    EXPECT_EQ(Card::typeWithId(atTwo.back()), Card::Type::ARMOUR);
    auto atThree = data->getShopAvailableCardsForLevel(3);
    EXPECT_EQ(std::vector<Card::Id>(atThree.begin(), atThree.begin() + 3), (std::vector<Card::Id>{3, 7, 9}));
    // Going from level 2 to 3 adds just the three rare heroes, and they go in at the front.
    EXPECT_EQ(atThree.size(), atTwo.size() + 3);
}

TEST(GameData, ProductionsExpandToOneRowPerPlayerLevel) {
    // The online value is a tenth of the offline one, so a check on both shows that they come from
    // the same row.
    auto production = [](int level, int offline) {
        return ValueMap{{"level", Value(level)}, {"offline", Value(offline)}, {"online", Value(offline / 10)}};
    };
    ValueMap others = emptyOthers();
    others["productions"] = rows({production(1, 10), production(3, 30), production(6, 60)});
    GameData* data = loaded(rootWith(others));
    // A level without a row takes the nearest lower one: 2 reads the row of level 1, and 4 and 5
    // read that of level 3.
    const int expected[] = {10, 10, 30, 30, 30, 60};
    for (int level = 1; level <= 6; ++level)
        EXPECT_EQ(data->getProduction(level).offline, expected[level - 1]) << level;
    EXPECT_EQ(data->getProduction(6).online, 6);
    // Player levels count from 1, so 0 is below the table and reads the first row; 7 is above it
    // and reads the last.
    EXPECT_EQ(data->getProduction(0).offline, 10);
    EXPECT_EQ(data->getProduction(7).offline, 60);

    // For a repeated level the first row wins, so levels 1 and 2 give 10 and 20. Level 3 lies
    // above every row and reads 5, from the row that stands last in the list although it names
    // level 1.
    others["productions"] = rows({production(1, 10), production(2, 20), production(2, 25), production(1, 5)});
    data = loaded(rootWith(others));
    const int repeated[] = {10, 20, 5};
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(data->getProduction(level).offline, repeated[level - 1]) << level;
}

TEST(GameData, StarterSwapGivesHeroThreeTheRowsOfHeroSeven) {
    // The order matters: the build version is put into the settings, VersionManager then loads it,
    // and only after that are the tables loaded.
    testsupport::restartProcess();
    host::JavaSideSettings settings = testsupport::javaSide().settings();
    settings.buildVersion = "1.4.0";
    testsupport::javaSide().setSettings(settings);
    morvane::VersionManager::getInstance()->load();

    GameData* data = loaded(sampleData());
    // Held in a variable because heroes below refers into it; a reference into a temporary map
    // would dangle.
    const ValueMap file = sampleData();
    const ValueVector& heroes = file.at("characters").asValueVector();
    // Reads the strength straight from the data, bypassing GameData, so the expected numbers
    // follow the file if it is edited. An unknown name gives -1, which makes the comparison fail.
    const auto fileRow = [&heroes](const std::string& name, size_t row) {
        for (const Value& entry : heroes) {
            if (entry.asValueMap().at("name").asString() == name) {
                return entry.asValueMap().at("stats").asValueVector()[row].asValueMap().at("strength").asInt();
            }
        }
        return -1;
    };
    EXPECT_EQ(data->getCharacter(3).name, "CHARACTER_C1_01");
    EXPECT_EQ(data->getCharacter(3).statsWithLevel(2).strength, fileRow("CHARACTER_C2_02", 2));
    EXPECT_EQ(data->getCharacter(7).statsWithLevel(2).strength, fileRow("CHARACTER_C1_01", 2));
    // Only the stat rows change places. Each hero keeps his own name and class.
    EXPECT_EQ(data->getCharacter(7).className, "C2");
}

TEST(GameData, DataFileTypeAndRarityTexts) {
    EXPECT_EQ(GameData::getTypeWithMapId("BLUEPRINT"), Card::Type::CHARACTER);
    EXPECT_EQ(GameData::getTypeWithMapId("ARMOUR"), Card::Type::ARMOUR);
    EXPECT_EQ(GameData::getTypeWithMapId("MATERIAL"), Card::Type::MATERIAL);
    // The texts are matched with their case; anything unknown becomes NONE.
    EXPECT_EQ(GameData::getTypeWithMapId("material"), Card::Type::NONE);
    const char* rarities[] = {"COMMON", "RARE", "EPIC", "LEGENDARY", "MYTHICAL"};
    // The order of the texts is that of the enum, whose values for real rarities start at 1.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int>(GameData::getRarityWithMapId(rarities[i])), i + 1);
    EXPECT_EQ(GameData::getRarityWithMapId("UNCOMMON"), Card::Rarity::NONE);
    // TYPES starts at index 0 while the armour types start at 1, hence the - 1. Reordering one
    // without the other breaks this lookup.
    EXPECT_EQ(GameData::Armour::TYPES[static_cast<int>(Card::ArmourType::WRISTBAND) - 1], "WRISTBAND");
}
