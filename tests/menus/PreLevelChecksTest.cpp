/*
 * Checks three decisions taken before a level is played: which stats it asks for, which reward
 * cards it shows and where the play button leads. They are called directly, without a scene or
 * fixture, on level data built by a small helper, and two of the tests run through tables of
 * inputs and expected results.
 */
#include <gtest/gtest.h>

#include "menus/PreLevelChecks.h"

namespace morvane {
namespace {

// All six stat values differ, so a result read from the wrong field shows up at once: 90 to 92 are
// the plain stats, 10 to 12 the required ones. "NONE" as the default means the level has no
// guaranteed reward.
LevelLoader::Info level(bool flying, std::vector<std::string> rewards, std::string guaranteed = "NONE") {
    LevelLoader::Info info;
    info.flying = flying;
    info.strength = 90;
    info.toughness = 91;
    info.dexterity = 92;
    info.strengthRequired = 10;
    info.toughnessRequired = 11;
    info.dexterityRequired = 12;
    info.rewards = std::move(rewards);
    info.guaranteedReward = std::move(guaranteed);
    return info;
}

// The stat that does not apply comes back as 1, not 0: a ground level gives 10, 11, 1 and a flying
// one 1, 11, 12. Toughness is asked of both.
TEST(PreLevelChecks, AFlyingLevelAsksNoStrengthAndAGroundLevelNoDexterityFromTheRequiredStats) {
    const PreLevelChecks::Needs ground = PreLevelChecks::needsOf(level(false, {}));
    EXPECT_EQ(ground.strength, 10);
    EXPECT_EQ(ground.toughness, 11);
    EXPECT_EQ(ground.dexterity, 1);
    const PreLevelChecks::Needs flying = PreLevelChecks::needsOf(level(true, {}));
    EXPECT_EQ(flying.strength, 1);
    EXPECT_EQ(flying.toughness, 11);
    EXPECT_EQ(flying.dexterity, 12);
}

TEST(PreLevelChecks, RewardCardsByListAndState) {
    const Card::Id coin = Card::MAIN_CURRENCY;
    const Card::Id material = Card::getCardId("MATERIAL_SHARED_01");
    const Card::Id hero = Card::getCardId("CHARACTER_C2_02");
    const Card::Id weapon = Card::getCardId("MATERIAL_WEAPON_01");
    // "NONE" entries are dropped first. One remaining card gets two coins in front, making three;
    // two cards stay two, and an empty list stays empty without coins. For an unlocked level the
    // guaranteed reward replaces the list, while a completed one goes back to it. The order of the
    // cards is part of the comparison.
    const struct {
        const char* name;
        LevelLoader::Info info;
        LevelState state;
        std::vector<Card::Id> cards;
    } cases[] = {
        {"one reward gets two coins in front",
         level(false, {"MATERIAL_SHARED_01", "NONE", "NONE"}),
         LevelState::COMPLETED,
         {coin, coin, material}},
        {"two rewards as they are",
         level(false, {"MATERIAL_SHARED_01", "MATERIAL_WEAPON_01"}),
         LevelState::COMPLETED,
         {material, weapon}},
        {"the guaranteed reward of the level to play next",
         level(false, {"MATERIAL_SHARED_01"}, "CHARACTER_C2_02"),
         LevelState::UNLOCKED,
         {coin, coin, hero}},
        {"a won level shows its list again",
         level(false, {"MATERIAL_SHARED_01", "MATERIAL_WEAPON_01"}, "CHARACTER_C2_02"),
         LevelState::COMPLETED,
         {material, weapon}},
        {"no reward at all", level(false, {"NONE", "NONE", "NONE"}), LevelState::UNLOCKED, {}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(PreLevelChecks::rewardCards(row.info, row.state), row.cards) << row.name;
    }
}

TEST(PreLevelChecks, PlayRoutes) {
    using Route = PreLevelChecks::PlayRoute;
    // The retry check comes first: with the flag set and no retries left, the stats no longer
    // matter. Otherwise weak stats lead to the difficulty dialog, but only once the weapon
    // tutorial is done; before that the level simply starts. The last row shows that having
    // retries left does not skip the stat check.
    const struct {
        bool retryFlag;
        int retries;
        bool statsOk;
        bool weaponTutorialDone;
        Route route;
    } cases[] = {
        {true, 0, true, true, Route::RETRIES_DIALOG},
        {true, 0, false, false, Route::RETRIES_DIALOG},
        {true, 1, true, true, Route::PLAY},
        {false, 0, true, true, Route::PLAY},
        {false, 0, false, false, Route::PLAY},
        {false, 0, false, true, Route::DIFFICULTY_DIALOG},
        {true, 2, false, true, Route::DIFFICULTY_DIALOG},
    };
    for (const auto& row : cases) {
        // The message joins the four inputs without spaces, and the test library prints booleans
        // as words, so the last row would read true2falsetrue.
        EXPECT_EQ(PreLevelChecks::playRoute(row.retryFlag, row.retries, row.statsOk, row.weaponTutorialDone), row.route)
            << row.retryFlag << row.retries << row.statsOk << row.weaponTutorialDone;
    }
}

}  // namespace
}  // namespace morvane
