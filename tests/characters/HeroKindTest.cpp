/*
 * Checks the table of playable hero kinds and the stat formulas tied to them. A kind can be found
 * by card id or by entity type, and both lookups have to lead to the same object. The formulas are
 * tested first with plain numbers, then through real heroes whose strength, toughness and
 * dexterity come from the models in PlayerData. The fixture therefore loads the game data and the
 * player data before each test.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "characters/CharacterData.h"
#include "characters/CharacterKind.h"
#include "characters/HeroKind.h"
#include "data/PlayerData.h"
#include "engine/io/FileUtils.h"
#include "run/GameData.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

class HeroKindTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::getInstance()->load(engine::FileUtils::getInstance()->getValueMapFromFile("data/data.plist"));
        PlayerData::getInstance()->load();
    }
};

// A hero of the kind with the heroes' collider, as the entity table makes it.
template <typename Kind>
Character* make() {
    return Kind::createWithInfo({0.0f, 2.3f}, 1.25f, CollisionNode::FLESH);
}

// One row of expectations; create is a function so that the hero is made inside the test, after
// SetUp has loaded the data.
struct KindCase {
    std::function<Character*()> create;
    Card::Id ident;
    AEClassification::Type type;
    int slashes;
    std::string genre;
};

// Built at the first call and shared afterwards. Entity types run from 1 to 10 without a gap,
// while card ids skip numbers, so neither can be computed from the other by a fixed offset.
const std::vector<KindCase>& kindCases() {
    static const std::vector<KindCase> cases = {
        {[] { return make<CharacterSwordmanBlue>(); }, 3, 1, 3, "male"},
        {[] { return make<CharacterSwordmanGreen>(); }, 4, 2, 3, "male"},
        {[] { return make<CharacterSaiwomanPink>(); }, 6, 3, 4, "female"},
        {[] { return make<CharacterSaiwomanYellow>(); }, 7, 4, 4, "robot"},
        {[] { return make<CharacterBorollerGreen>(); }, 9, 5, 4, "male"},
        {[] { return make<CharacterBorollerBlue>(); }, 10, 6, 4, "male"},
        {[] { return make<CharacterBorollerYellow>(); }, 11, 7, 4, "female"},
        {[] { return make<CharacterTournamentBlue>(); }, 15, 8, 4, "robot"},
        {[] { return make<CharacterTournamentGreen>(); }, 16, 9, 4, "robot"},
        {[] { return make<CharacterTournamentPink>(); }, 17, 10, 4, "robot"},
    };
    return cases;
}

TEST_F(HeroKindTest, EachKindIsItsCardWithItsTypeSlashesAndGenre) {
    // A kind added to HeroKind without a row here fails at once instead of going untested.
    ASSERT_EQ(kindCases().size(), HeroKind::COUNT);
    for (const KindCase& c : kindCases()) {
        Character* hero = c.create();
        ASSERT_NE(hero, nullptr) << c.ident;
        EXPECT_EQ(hero->getIdent(), c.ident);
        EXPECT_EQ(hero->getNumSlashes(), c.slashes) << c.ident;
        EXPECT_EQ(hero->getGenre(), c.genre) << c.ident;
        const HeroKind* kind = HeroKind::withCardId(c.ident);
        ASSERT_NE(kind, nullptr) << c.ident;
        EXPECT_EQ(kind->entityType(), c.type) << c.ident;
        // Compares pointers: the two lookups must return the same entry, not two equal ones.
        EXPECT_EQ(HeroKind::withEntityType(c.type), kind) << c.type;
    }
}

TEST_F(HeroKindTest, CardsAndTypesWithoutAKindFindNone) {
    // These ids lie in the gaps between the heroes' cards and just outside their range.
    for (Card::Id id : {0, 1, 2, 5, 8, 12, 13, 14, 18, 20}) {
        EXPECT_EQ(HeroKind::withCardId(id), nullptr) << id;
        EXPECT_EQ(AEClassification::getTypeFromCardId(id), AEClassification::NONE) << id;
    }
    for (AEClassification::Type type : {0, 11, 37, 66, -1}) EXPECT_EQ(HeroKind::withEntityType(type), nullptr) << type;
}

TEST_F(HeroKindTest, TournamentKindsHaveTheirOwnFactors) {
    const struct {
        Card::Id ident;
        int damage, maxHP;
        float cooldown, shurikenDamage;
    } cases[] = {
        // Strength 10, toughness 10, dexterity 100 on every kind.
        {3, 50, 1000, 0.27f, 300},  {11, 50, 1000, 0.27f, 300}, {15, 90, 650, 0.22f, 400},
        {16, 50, 1500, 0.32f, 300}, {17, 70, 1000, 0.27f, 300},
    };
    for (const auto& c : cases) {
        // For card 3 the numbers are 5 * 10 = 50, 100 * 10 = 1000, 0.3 - 100 * 0.0003 = 0.27 and 3
        // * 100 = 300.
        const HeroKind::StatFormulas& f = HeroKind::withCardId(c.ident)->formulas;
        EXPECT_EQ(f.damage(10), c.damage) << c.ident;
        EXPECT_EQ(f.maxHP(10), c.maxHP) << c.ident;
        EXPECT_FLOAT_EQ(f.shurikenCooldown(100), c.cooldown) << c.ident;
        EXPECT_EQ(f.shurikenDamage(100), c.shurikenDamage) << c.ident;
    }
    // Single precision, from the dexterity as a float.
    EXPECT_EQ(HeroKind::BASE_FORMULAS.shurikenCooldown(37), 0.3f - 37.0f * 0.0003f);
}

TEST_F(HeroKindTest, ExtremeStatsGiveNoNegativeCooldownAndNoWrappedProduct) {
    const HeroKind::StatFormulas& blue = HeroKind::withCardId(15)->formulas;
    EXPECT_EQ(blue.shurikenCooldown(834), 0.0f);
    // Unclamped this would be 0.3 - 1.5 = -1.2. At 999 the result is still 0.0003, so the clamp
    // must not set in early.
    EXPECT_EQ(HeroKind::BASE_FORMULAS.shurikenCooldown(5000), 0.0f);
    EXPECT_GT(HeroKind::BASE_FORMULAS.shurikenCooldown(999), 0.0f);
    // Nine times half of INT_MAX does not fit an int; the product stops at the limit rather than
    // wrapping to another sign.
    EXPECT_EQ(blue.damage(INT_MAX / 2), INT_MAX);
    EXPECT_EQ(blue.maxHP(INT_MIN / 2), INT_MIN);
    EXPECT_EQ(blue.shurikenDamage(INT_MAX), static_cast<float>(INT_MAX));
}

TEST_F(HeroKindTest, StatsComeFromTheSavedModelThroughTheKindsFactors) {
    PlayerData* player = PlayerData::getInstance();
    CharacterData* swordman = player->getCharacterData(3);
    // Two upgrades move the model on before the hero is made, so the expected values are taken
    // from the model and not from constants.
    swordman->upgradeLevel();
    swordman->upgradeLevel();
    Character* hero = make<CharacterSwordmanBlue>();
    EXPECT_EQ(hero->calculateDamage(), 5 * swordman->getStrength());
    EXPECT_EQ(hero->calculateMaxHP(), 100 * swordman->getToughness());
    EXPECT_FLOAT_EQ(hero->calculateShurikenCooldown(), 0.3f - swordman->getDexterity() * 0.0003f);
    EXPECT_EQ(hero->calculateShurikenDamage(), 3.0f * swordman->getDexterity());

    // The tournament heroes read their own models, not the player's heroes.
    const CharacterData* robot = player->getCharacterData(15);
    ASSERT_NE(robot, nullptr);
    Character* tournament = make<CharacterTournamentBlue>();
    // With a strength of zero the damage check below would hold for any factor.
    EXPECT_GT(robot->getStrength(), 0);
    EXPECT_EQ(tournament->calculateDamage(), 9 * robot->getStrength());
    EXPECT_EQ(tournament->calculateMaxHP(), 65 * robot->getToughness());
    EXPECT_EQ(tournament->calculateShurikenDamage(), 4.0f * robot->getDexterity());
}

}  // namespace
}  // namespace morvane
