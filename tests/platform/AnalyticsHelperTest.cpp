/*
 * Pins the exact words and product ids that AnalyticsHelper builds from modes, levels, cards and
 * popups. The tests are mainly tables of inputs and expected strings, with values just outside the
 * known ones to show where a word gives way to an empty string or a fallback. The longer names are
 * joined from the shorter words, so a changed word shows up in several tests. The chest and card
 * product tests fill the level, inventory or player singletons first, because those results depend
 * on stored state as well as on the arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "engine/base/RefPtr.h"
#include "platform/AnalyticsHelper.h"
#include "run/WorldState.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/ProfileBalance.h"
#include "tests/support/TestEnvironment.h"

using morvane::AnalyticsHelper;
using morvane::Card;
using morvane::LevelState;
using Mode = morvane::LevelLoader::Info::Mode;

namespace {

constexpr Mode TUTORIAL = Mode::TUTORIAL_MODE;
constexpr Mode STORY = Mode::PRIMARY_MODE;
constexpr Mode CHALLENGE = Mode::SECONDARY_MODE;
constexpr Mode TOURNAMENT = Mode::TOURNAMENT_MODE;

// Tests that keep the card longer put the result in an engine::RefPtr, which holds a reference for
// as long as they use it.
Card* card(const std::string& text, int level = 1) { return Card::create({{"id", text}, {"level", level}}); }

void loadProfile() {
    testsupport::loadProfileBalance();
    morvane::Inventory::getInstance()->load();
    morvane::PlayerData::getInstance()->load();
}

}  // namespace

TEST(AnalyticsHelper, MissionWords) {
    // The modes are plain ints so that the table can also hold 4 and -1, which name no mode and
    // give an empty string.
    const std::pair<int, const char*> categories[] = {{0, "tutorial"}, {1, "historia"}, {2, "desafio"},
                                                      {3, "torneo"},   {4, ""},         {-1, ""}};
    for (const auto& [mode, name] : categories) {
        EXPECT_EQ(AnalyticsHelper::getMissionCategory(static_cast<Mode>(mode)), name) << mode;
    }
    // Types 10 and 17 are both "jefe", while 4, 9 and 18 fall back to "eliminacion" like 0. The
    // fallback has an end: 19 and -1 give an empty string.
    const std::pair<int, const char*> goals[] = {
        {0, "eliminacion"},  {1, "tiempo"},      {2, "pajaros"}, {3, "vasijas"},
        {4, "eliminacion"},  {9, "eliminacion"}, {10, "jefe"},   {17, "jefe"},
        {18, "eliminacion"}, {19, ""},           {-1, ""}};
    for (const auto& [type, name] : goals) EXPECT_EQ(AnalyticsHelper::getMissionGoalType(type), name) << type;
    // The flag picks "pajaro" or "normal" and the goal word follows after a hyphen, so (true, 11)
    // gives "pajaro-jefe".
    EXPECT_EQ(AnalyticsHelper::getMissionType(true, 11), "pajaro-jefe");
    EXPECT_EQ(AnalyticsHelper::getMissionType(false, 0), "normal-eliminacion");
    EXPECT_TRUE(AnalyticsHelper::getMissionClear(LevelState::COMPLETED));
    EXPECT_FALSE(AnalyticsHelper::getMissionClear(LevelState::UNLOCKED));
    EXPECT_EQ(AnalyticsHelper::getPlayerLevelName(12), "levelUp_12");
}

TEST(AnalyticsHelper, MissionLabelsAndDifficulties) {
    // Tutorial and tournament ignore the world and level passed in and give "0-0"; story and
    // challenge join them with a hyphen.
    EXPECT_EQ(AnalyticsHelper::getMissionLabel(TUTORIAL, "1", "3"), "0-0");
    EXPECT_EQ(AnalyticsHelper::getMissionLabel(TOURNAMENT, "hard", "2"), "0-0");
    EXPECT_EQ(AnalyticsHelper::getMissionLabel(STORY, "1", "3"), "1-3");
    EXPECT_EQ(AnalyticsHelper::getMissionLabel(CHALLENGE, "4", "2"), "4-2");
    // Only a tournament takes its difficulty from the world name, and the match is case-sensitive:
    // "hard" gives 2 but "Hard" drops to 1. In the other modes even "extreme" stays at 1.
    const struct {
        Mode mode;
        const char* world;
        int difficulty;
    } cases[] = {{TOURNAMENT, "medium", 1}, {TOURNAMENT, "hard", 2}, {TOURNAMENT, "extreme", 3},
                 {TOURNAMENT, "Hard", 1},   {STORY, "extreme", 1},   {CHALLENGE, "hard", 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(AnalyticsHelper::getMissionDifficulty(c.mode, c.world, "1"), c.difficulty) << c.world;
    }
}

TEST(AnalyticsHelper, MissionNames) {
    // The parts are category, difficulty, clear flag, mission type and label, joined by
    // underscores. Here STORY gives "historia" and 1, COMPLETED gives 1, no bird with goal 0 gives
    // "normal-eliminacion", and the label is "1-3".
    EXPECT_EQ(AnalyticsHelper::getMissionName(STORY, LevelState::COMPLETED, false, 0, "1", "3"),
              "historia_1_1_normal-eliminacion_1-3");
    EXPECT_EQ(AnalyticsHelper::getMissionName(STORY, LevelState::UNLOCKED, false, 0, "1", "3"),
              "historia_1_0_normal-eliminacion_1-3");
    EXPECT_EQ(AnalyticsHelper::getMissionName(TUTORIAL, LevelState::UNLOCKED, false, 18, "0", "1"),
              "tutorial_1_0_normal-eliminacion_0-0");
    // The world "extreme" shows only as difficulty 3, since the tournament label stays "0-0".
    EXPECT_EQ(AnalyticsHelper::getMissionName(TOURNAMENT, LevelState::COMPLETED, true, 12, "extreme", "4", true),
              "torneo_3_1_pajaro-jefe_0-0");
    // Revive and retry names carry just a prefix, the category and the label, so one level keeps
    // one product name whatever its state.
    EXPECT_EQ(AnalyticsHelper::getReviveProductName(STORY, "2", "5"), "CONTINUE_historia_2-5");
    EXPECT_EQ(AnalyticsHelper::getRetryProductName(TOURNAMENT, "hard", "5"), "LIFES_torneo_0-0");
}

TEST(AnalyticsHelper, ProductNamesAndTypes) {
    const std::pair<std::string, const char*> constants[] = {
        {AnalyticsHelper::getMainCurrencyProductName(), "COIN"},
        {AnalyticsHelper::getHardCurrencyProductName(), "GEM"},
        {AnalyticsHelper::getTournamentCurrencyProductName(), "TICKET"},
        {AnalyticsHelper::getRetryTournamentProductName(), "LIFES_torneo"},
        {AnalyticsHelper::getTurnCardProductName(), "cardRoll"},
        {AnalyticsHelper::getRerollProductName(), "storeRefresh"},
        {AnalyticsHelper::getMainCurrencyProductType(), "GRIND"},
        {AnalyticsHelper::getCompensationProductType(), "COMPENSACION"},
        {AnalyticsHelper::getHardCurrencyProductType(), "PREMIUM"},
        {AnalyticsHelper::getTournamentCurrencyProductType(), "TICKET"},
        {AnalyticsHelper::getEnergyProductType(), "ENERGY"},
        {AnalyticsHelper::getAbstractProductType(), "ABSTRACT"},
    };
    for (const auto& [made, expected] : constants) EXPECT_EQ(made, expected);

    // Checked before the level catalogue is loaded in this test, to have a starting value for the
    // suffix.
    EXPECT_EQ(AnalyticsHelper::getChestProductName(), "VideoCofre_0");
    // The catalogue and the stored state both have to be in place before WorldState::load() reads
    // them. With the first of the two story levels stored at state 2, the suffix goes from 0 to 1.
    morvane::LevelLoader::getInstance()->loadLevels(
        testsupport::catalogueRoot({{"PRIMARY_MODE", "1", "1"}, {"PRIMARY_MODE", "1", "2"}}));
    morvane::DataManager::getInstance()->setValueMapForKey(
        morvane::WorldState::levelStoredKey(STORY, "1", "1"),
        {{"state", 2}, {"unlocked", false}, {"completed", false}, {"rank", 0}, {"rank_updated", false}});
    morvane::WorldState::getInstance()->load();
    EXPECT_EQ(AnalyticsHelper::getChestProductName(), "VideoCofre_1");
}

TEST(AnalyticsHelper, CardWords) {
    const std::pair<int, const char*> classes[] = {{1, "sword"},      {2, "sai"}, {3, "bo"}, {4, "fist"},
                                                   {5, "tournament"}, {0, ""},    {6, ""}};
    for (const auto& [c, name] : classes) EXPECT_EQ(AnalyticsHelper::className(static_cast<Card::Class>(c)), name);
    const std::pair<int, const char*> slots[] = {{1, "weapon"}, {2, "helmet"}, {3, "chest"}, {4, "wrist"},
                                                 {5, "boots"},  {6, "magic"},  {0, ""},      {7, ""}};
    for (const auto& [t, name] : slots) {
        EXPECT_EQ(AnalyticsHelper::armourTypeName(static_cast<Card::ArmourType>(t)), name);
    }
    const std::pair<int, const char*> rarities[] = {{1, "1"}, {3, "3"}, {5, "5"}, {0, ""}, {6, ""}};
    for (const auto& [r, name] : rarities) EXPECT_EQ(AnalyticsHelper::rarityName(static_cast<Card::Rarity>(r)), name);

    // The known ids run from 142 to 151; the neighbours 141 and 152 give an empty string.
    const std::pair<int, const char*> materials[] = {{142, "water"}, {143, "clay"},    {144, "wood"}, {145, "stone"},
                                                     {146, "oil"},   {147, "lithium"}, {148, "wax"},  {149, "silver"},
                                                     {150, "gold"},  {151, "diamond"}, {141, ""},     {152, ""}};
    for (const auto& [id, name] : materials) EXPECT_EQ(AnalyticsHelper::sharedMaterialName(id), name) << id;
    // Checks ids at the borders of the slot ranges, where an error of one would show: 151 is still
    // shared and 152 is already a weapon. The ranges don't follow the ArmourType order, since
    // helmet materials (167 to 171) come after the wrist ones, while helmet is type 2 and wrist
    // type 4.
    const std::pair<int, const char*> materialSlots[] = {
        {142, "shared"}, {151, "shared"}, {152, "weapon"}, {156, "weapon"}, {157, "chest"},
        {161, "chest"},  {162, "wrist"},  {167, "helmet"}, {171, "helmet"}, {172, "boots"},
        {177, "magic"},  {181, "magic"},  {141, ""},       {182, ""},       {3, ""}};
    for (const auto& [id, name] : materialSlots) EXPECT_EQ(AnalyticsHelper::getArmourTypeWithMaterial(id), name) << id;
    // Several ids share a colour, and 5 has none, so an empty string is a valid answer for an id
    // inside the range.
    const std::pair<int, const char*> colors[] = {{3, "blue"},   {10, "blue"},  {4, "green"},   {9, "green"},
                                                  {6, "purple"}, {7, "yellow"}, {11, "yellow"}, {5, ""}};
    for (const auto& [id, name] : colors) EXPECT_EQ(AnalyticsHelper::getColor(id), name) << id;
    EXPECT_EQ(AnalyticsHelper::getTrophyName("CHARACTER_C1_02", Card::Rarity::EPIC), "trofeo_kira_3");
}

TEST(AnalyticsHelper, CardProducts) {
    loadProfile();
    // Gives hero 4 a level of 1 in the player data. Product names read the hero's level from
    // there: the CHARACTER_C2_02 card is also made with level 1, yet its name says 0 because that
    // hero was never upgraded.
    morvane::PlayerData::getInstance()->addBlueprint(4);
    morvane::PlayerData::getInstance()->upgradeCharacterLevel(4);
    // `withLevel` adds the level of a character after its rarity, as in "kira-3:1" against
    // "kira-3". Armour shows its own card level even when the flag is false, as "helmet-3:2-sai"
    // does. A tournament currency card has neither a name nor a type here.
    const struct {
        engine::RefPtr<Card> card;
        bool withLevel;
        const char* name;
        const char* type;
    } cases[] = {
        {card("CHARACTER_C1_02"), true, "kira-3:1-sword-green", "TOKEN"},
        {card("CHARACTER_C1_02"), false, "kira-3-sword-green", "TOKEN"},
        {card("CHARACTER_C2_02"), true, "tetsu-2:0-sai-yellow", "TOKEN"},
        {card("ARMOUR_HELMET_C2_03", 2), false, "helmet-3:2-sai", "EQUIPABLE"},
        {card("MATERIAL_SHARED_01"), false, "shared-1-water", "MATERIAL"},
        {card("MATERIAL_HELMET_02"), false, "helmet-2", "MATERIAL"},
        {Card::createDefault(151), false, "shared-5-diamond", "MATERIAL"},
        {card("MAIN_CURRENCY"), false, "COIN", "GRIND"},
        {card("HARD_CURRENCY"), false, "GEM", "PREMIUM"},
        {card("TOURNAMENT_CURRENCY"), false, "", ""},
    };
    for (const auto& c : cases) {
        // Stops the test if an id made no card, before the null pointer reaches the type call
        // below.
        ASSERT_TRUE(c.card) << c.name;
        EXPECT_EQ(AnalyticsHelper::getCardProductName(c.card.get(), c.withLevel), c.name);
        EXPECT_EQ(AnalyticsHelper::getCardProductType(c.card.get()), c.type) << c.name;
    }
    EXPECT_EQ(AnalyticsHelper::getCardProductName(nullptr, true), "");
}

TEST(AnalyticsHelper, CardsJointGroupsEqualCardsAndCountsCompensation) {
    loadProfile();
    morvane::PlayerData* profile = morvane::PlayerData::getInstance();
    // Hero 3 has every blueprint its three levels need.
    for (int i = 0; i < 6; ++i) profile->addBlueprint(3);
    // The compensation below depends on this. If hero 3 could still use blueprints, its two cards
    // would not be surplus and the expected groups would no longer fit.
    ASSERT_TRUE(profile->blueprintsMaxedOutForCharacter(3));
    // Kept under a name so that the test can check by pointer that a group holds the first of its
    // equal cards.
    const engine::RefPtr<Card> helmet = card("ARMOUR_HELMET_C2_03", 1);
    const std::vector<engine::RefPtr<Card>> held = {
        helmet,
        card("MAIN_CURRENCY"),
        card("ARMOUR_HELMET_C2_03", 1),
        card("CHARACTER_C1_01"),
        card("CHARACTER_C1_02"),
        card("ARMOUR_HELMET_C2_03", 2),
        card("HARD_CURRENCY"),
        card("CHARACTER_C1_02"),
        card("ARMOUR_HELMET_C2_03", 1),
        card("CHARACTER_C1_01"),
    };
    std::vector<Card*> cards;
    for (const auto& c : held) cards.push_back(c.get());

    const AnalyticsHelper::CardsJoint joint = AnalyticsHelper::getCardsJoint(cards);
    // Groups stand in the order in which their first card appears: three level 1 helmets, two
    // cards of hero 4, one level 2 helmet. Level is part of equality, so the last helmet stands
    // apart. The two currency cards and the two of hero 3 form no group.
    ASSERT_EQ(joint.cards.size(), 3u);
    EXPECT_EQ(joint.cards[0].first.get(), helmet.get());
    EXPECT_EQ(joint.cards[0].second, 3);
    EXPECT_EQ(joint.cards[1].first->getId(), 4);
    EXPECT_EQ(joint.cards[1].second, 2);
    EXPECT_EQ(joint.cards[2].first->getLevel(), 2);
    EXPECT_EQ(joint.cards[2].second, 1);
    EXPECT_EQ(joint.compensation, 2 * profile->getMainCurrencyCompensation(3));
    // Without this, the check above would also pass if the compensation were 0 on both sides.
    EXPECT_GT(joint.compensation, 0);
}

TEST(AnalyticsHelper, PopupWords) {
    // The known types are not one run: 1 gives empty strings although 0 and 15 are known, and 18
    // lies past the last one.
    const struct {
        int type;
        const char* kind;
        const char* id;
    } popups[] = {{0, "gameplay", "continue"},
                  {15, "gameplay", "difficulty"},
                  {16, "energy", "lifes"},
                  {17, "energy", "lifes-torneo"},
                  {1, "", ""},
                  {18, "", ""}};
    for (const auto& p : popups) {
        EXPECT_EQ(AnalyticsHelper::getPopupType(p.type), p.kind) << p.type;
        EXPECT_EQ(AnalyticsHelper::getPopupId(p.type, "any"), p.id) << p.type;
    }
    const std::pair<int, const char*> actions[] = {{0, "buy"}, {1, "cancel"}, {2, "play"}, {3, "upgrade"}, {4, ""}};
    for (const auto& [action, name] : actions) EXPECT_EQ(AnalyticsHelper::getPopupAction(action), name);
}
