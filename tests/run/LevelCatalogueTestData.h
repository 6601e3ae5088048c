/*
 * Builds in memory the value tree that a level data file would give, so a test can state a
 * catalogue as a short list of rows.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace runtest {

struct LevelRow {
    const char* mode;
    const char* world;
    const char* name;
    // The numbers default to 0, so a row may stop after its three strings, which have no default.
    int strength = 0;
    int toughness = 0;
    int dexterity = 0;
};

// The "levels" array of a data file listing the given levels in order.
inline engine::ValueMap catalogueRoot(const std::vector<LevelRow>& rows) {
    engine::ValueVector levels;
    for (const LevelRow& row : rows) {
        levels.emplace_back(engine::ValueMap{{"world", row.world},
                                             {"name", row.name},
                                             {"mode", row.mode},
                                             {"strength", row.strength},
                                             {"toughness", row.toughness},
                                             {"dexterity", row.dexterity}});
    }
    return {{"levels", levels}};
}

}  // namespace runtest
