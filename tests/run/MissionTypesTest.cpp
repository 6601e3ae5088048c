/*
 * Checks the lookups between text keys, numbers and types against literal tables, so a renumbered
 * or renamed value fails here. Missions and mini missions are looked up in two ways: one falls
 * back to a default type for an unknown key, the other gives a result that tests false. Running
 * both on the same bad input shows why the second exists: the fallback alone cannot tell an
 * unknown key from a real one.
 */
#include <gtest/gtest.h>

#include <iterator>

#include "run/AEClassification.h"
#include "run/GameMission.h"
#include "run/MiniMission.h"
#include "tests/support/TestEnvironment.h"

using morvane::AEClassification;
using morvane::GameMission;
using morvane::MiniMission;

namespace {

// For KILL_BOSS the stage picks the value: stage01 gives 10, stage08_clouds gives 17. Elsewhere a
// boss stage must not leak in: TUTORIAL on stage04 stays 18 and does not become that stage's 13.
TEST(MissionTypes, MissionKeysResolveWithTheBossOfTheStage) {
    const struct {
        const char* key;
        const char* stage;
        int type;
    } table[] = {
        {"KILL_ENEMIES", "stage01", 0}, {"SURVIVE", "", 1},           {"COLLECT", "stage02_clouds", 2},
        {"DESTROY", "stage03", 3},      {"KILL_BIRDMANS", "", 4},     {"KILL_SAMURAIS", "", 5},
        {"KILL_SPEARMANS", "", 6},      {"KILL_THROWERS", "", 7},     {"KILL_WIZARDS", "", 8},
        {"KILL_BOMBERS", "", 9},        {"KILL_BOSS", "stage01", 10}, {"KILL_BOSS", "stage02_clouds", 11},
        {"KILL_BOSS", "stage03", 12},   {"KILL_BOSS", "stage04", 13}, {"KILL_BOSS", "stage05", 14},
        {"KILL_BOSS", "stage06", 15},   {"KILL_BOSS", "stage07", 16}, {"KILL_BOSS", "stage08_clouds", 17},
        {"TUTORIAL", "stage04", 18},
    };
    for (const auto& row : table) {
        EXPECT_EQ(GameMission::missionTypeFromString(row.key, row.stage), row.type) << row.key << " " << row.stage;
        EXPECT_EQ(GameMission::findMissionType(row.key, row.stage), GameMission::Type(row.type)) << row.key;
    }
    // A boss without a listed stage counts as unknown, just like a key in the wrong case or an
    // empty one.
    for (const auto& [key, stage] : std::vector<std::pair<const char*, const char*>>{
             {"KILL_BOSS", ""}, {"KILL_BOSS", "stage09"}, {"kill_enemies", "stage01"}, {"", "stage01"}}) {
        EXPECT_EQ(GameMission::missionTypeFromString(key, stage), GameMission::KILL_ENEMIES) << key << " " << stage;
        EXPECT_FALSE(GameMission::findMissionType(key, stage)) << key << " " << stage;
    }
}

TEST(MissionTypes, MiniMissionKeysAreTheLevelFileKeys) {
    // The level files' keys, in value order.
    const char* const keys[] = {
        "GONE_ENEMIES",          "KILL_ENEMIES",
        "LIMITED_ENEMIES",       "GONE_BIRDMANS",
        "GONE_SAMURAIS",         "GONE_SPEARMANS",
        "GONE_THROWERS",         "GONE_WIZARDS",
        "GONE_BOMBERS",          "KILL_BIRDMANS",
        "KILL_SAMURAIS",         "KILL_SPEARMANS",
        "KILL_THROWERS",         "KILL_WIZARDS",
        "KILL_BOMBERS",          "LIMITED_BIRDMANS",
        "LIMITED_SAMURAIS",      "LIMITED_SPEARMANS",
        "LIMITED_THROWERS",      "LIMITED_WIZARDS",
        "LIMITED_BOMBERS",       "LIMITED_BOSS_ENCOUNTERS",
        "GONE_SUSHIES",          "GET_SUSHIES",
        "GONE_VESSELS",          "GONE_BIRDS",
        "COLLECT_COINS",         "RECEIVED_SHOT_HITS",
        "LIMITED_SLIDE",         "DO_SLIDE",
        "LIMITED_DOUBLE_JUMP",   "DO_DOUBLE_JUMP",
        "RECEIVED_HITS",         "LIMITED_WEAPON",
        "LIMITED_POISON_VESSEL", "DO_JUMPS",
        "LIMITED_JUMPS",         "PERFORM_COMBO",
        "GET_POWERUP_BIG",       "LIMITED_POWERUP_BIG",
    };
    // A key's place in the array is its expected value, so a dropped or added key must stop the
    // build before the loop pairs keys with wrong numbers.
    static_assert(std::size(keys) == 40);
    for (int value = 0; value < 40; ++value) {
        EXPECT_EQ(MiniMission::miniMissionTypeFromString(keys[value]), value) << keys[value];
        EXPECT_EQ(MiniMission::findMiniMissionType(keys[value]), MiniMission::Type(value)) << keys[value];
        EXPECT_EQ(MiniMission::keyOfType(MiniMission::Type(value)), keys[value]) << value;
    }
    // The loop reaches types by casting numbers; these two lines tie enumerator names to their
    // values as well.
    EXPECT_EQ(MiniMission::DO_JUMPS, 35);
    EXPECT_EQ(MiniMission::LIMITED_POWERUP_BIG, 39);
    // Matching is exact: part of a key, another case or a trailing space is refused.
    for (const char* other : {"JUMPS", "", "do_jumps", "GONE_ENEMIES "}) {
        EXPECT_EQ(MiniMission::miniMissionTypeFromString(other), MiniMission::GONE_ENEMIES) << other;
        EXPECT_FALSE(MiniMission::findMiniMissionType(other)) << other;
    }
    EXPECT_EQ(MiniMission::keyOfType(MiniMission::Type(40)), "");
    EXPECT_EQ(MiniMission::keyOfType(MiniMission::Type(-1)), "");
}

TEST(MissionTypes, EntityCategoriesAndHeroTypes) {
    // Mostly the first and last type of each category, where an off-by-one would show: 1 to 10
    // give 1, 11 to 14 give 2. Types outside the ranges, 67 and -1, give 0.
    const std::pair<int, int> categories[] = {{0, 0},  {1, 1},  {10, 1}, {11, 2}, {14, 2}, {15, 3}, {37, 3},
                                              {38, 4}, {45, 4}, {46, 5}, {52, 5}, {53, 6}, {60, 6}, {61, 7},
                                              {62, 7}, {63, 8}, {66, 8}, {67, 0}, {-1, 0}};
    for (const auto& [type, category] : categories) {
        EXPECT_EQ(AEClassification::getCategoryFromType(type), category) << type;
    }
    // Card ids and hero types do not run in step: card 6 gives 3 and card 17 gives 10, while
    // several cards give 0.
    const std::pair<int, int> heroes[] = {{2, 0},  {3, 1},  {4, 2},  {5, 0},  {6, 3},  {7, 4},   {8, 0}, {9, 5},
                                          {10, 6}, {11, 7}, {12, 0}, {14, 0}, {15, 8}, {17, 10}, {18, 0}};
    for (const auto& [card, type] : heroes) EXPECT_EQ(AEClassification::getTypeFromCardId(card), type) << card;
}

}  // namespace
