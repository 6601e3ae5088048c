/*
 * Holds the dialogue scripts as one constant table and answers questions about it. A script is
 * found by a linear search over mode, moment, world and level; its lines are then turned into text
 * keys, log places and range checks by small functions that keep no state. The table is not
 * checked when it is built, so a caller has to ask `problemOf` about a line before using its
 * numbers. The scripts handed out by reference or pointer are the table's own entries, not copies.
 */
#include "menus/StoryScript.h"

#include <cstdio>

namespace morvane {
namespace {

using Mode = LevelLoader::Info::Mode;
constexpr Mode kTutorial = LevelLoader::Info::TUTORIAL_MODE;
constexpr Mode kStory = LevelLoader::Info::PRIMARY_MODE;
// Must equal `StoryLayer::BEFORE_LEVEL` and `AFTER_LEVEL`: the scene passes its enum to `find`,
// where it arrives as a plain int.
constexpr int kBefore = 0;
constexpr int kAfter = 1;

// Speakers: 0 hero, 1 shopkeeper, 2 companion, 3 and 7 tower, 4 and 8 dragon, 5 and 9 annubis,
// 6 and 10 samurai. Each row: number, speaker, expression, map, hero names.
const std::vector<StoryScript::Script> kScripts = {
    {"TUTORIAL_1_1_START",
     kTutorial,
     "1",
     "1",
     kBefore,
     {{1, 1, 0, 0, 3}, {2, 0, 0, 0, 0}, {3, 1, 5, 0, 1}, {4, 0, 1, 0, 0}, {5, 1, 2, 0, 0}, {6, 0, 3, 0, 1}}},
    {"TUTORIAL_1_1_END", kTutorial, "1", "1", kAfter, {{1, 1, 6, 0, 1}, {2, 0, 4, 0, 1}, {3, 1, 3, 0, 0}}},
    {"STORY_1_1_START",
     kStory,
     "1",
     "1",
     kBefore,
     {{1, 2, 1, 1, 1}, {2, 0, 0, 0, 0}, {3, 2, 7, 0, 2}, {4, 0, 2, 0, 0}}},
    {"STORY_1_8_START",
     kStory,
     "1",
     "8",
     kBefore,
     {{1, 3, 1, 0, 0}, {2, 0, 0, 0, 1}, {3, 3, 0, 0, 0}, {4, 0, 2, 0, 1}}},
    {"STORY_1_8_END", kStory, "1", "8", kAfter, {{1, 0, 2, 0, 1}, {2, 3, 9, 0, 0}, {3, 0, 4, 0, 0}}},
    {"STORY_2_1_START",
     kStory,
     "2",
     "1",
     kBefore,
     {{1, 2, 1, 2, 0}, {2, 0, 2, 0, 0}, {3, 2, 8, 0, 0}, {4, 0, 3, 0, 0}}},
    {"STORY_2_3_START",
     kStory,
     "2",
     "3",
     kBefore,
     {{1, 1, 5, 0, 1},
      {2, 0, 4, 0, 0},
      {3, 1, 0, 0, 1},
      {4, 0, 0, 0, 0},
      {5, 1, 0, 0, 1},
      {6, 0, 1, 0, 0},
      {7, 1, 6, 0, 1},
      {8, 0, 3, 0, 0}}},
    {"STORY_2_6_START",
     kStory,
     "2",
     "6",
     kBefore,
     {{1, 2, 0, 0, 1}, {2, 0, 0, 0, 0}, {3, 2, 7, 0, 1}, {4, 0, 4, 0, 0}, {5, 2, 7, 0, 0}, {6, 0, 1, 0, 0}}},
    {"STORY_2_8_START",
     kStory,
     "2",
     "8",
     kBefore,
     {{1, 4, 0, 0, 0}, {2, 0, 2, 0, 1}, {3, 4, 0, 0, 0}, {4, 0, 4, 0, 0}}},
    {"STORY_2_8_END",
     kStory,
     "2",
     "8",
     kAfter,
     {{1, 0, 2, 0, 1}, {2, 4, 9, 0, 0}, {3, 0, 0, 0, 0}, {4, 4, 3, 0, 0}, {5, 0, 3, 0, 0}}},
    {"STORY_3_1_START",
     kStory,
     "3",
     "1",
     kBefore,
     {{1, 2, 0, 3, 0}, {2, 0, 0, 0, 1}, {3, 2, 10, 0, 2}, {4, 0, 4, 0, 1}}},
    {"STORY_3_4_START",
     kStory,
     "3",
     "4",
     kBefore,
     {{1, 2, 2, 0, 0}, {2, 0, 0, 0, 1}, {3, 2, 1, 0, 0}, {4, 0, 4, 0, 0}, {5, 2, 3, 0, 0}}},
    {"STORY_3_8_START", kStory, "3", "8", kBefore, {{1, 5, 2, 0, 0}, {2, 0, 4, 0, 0}, {3, 5, 2, 0, 0}}},
    {"STORY_3_8_END", kStory, "3", "8", kAfter, {{1, 0, 2, 0, 0}, {2, 5, 9, 0, 0}, {3, 0, 4, 0, 0}, {4, 5, 3, 0, 0}}},
    {"STORY_4_1_START",
     kStory,
     "4",
     "1",
     kBefore,
     {{1, 2, 10, 4, 2}, {2, 0, 2, 0, 0}, {3, 2, 10, 0, 1}, {4, 0, 4, 0, 1}, {5, 2, 3, 0, 0}}},
    {"STORY_4_4_START",
     kStory,
     "4",
     "4",
     kBefore,
     {{1, 2, 1, 0, 0}, {2, 0, 4, 0, 1}, {3, 2, 0, 0, 0}, {4, 0, 3, 0, 0}}},
    {"STORY_4_8_START",
     kStory,
     "4",
     "8",
     kBefore,
     {{1, 6, 0, 0, 0}, {2, 0, 2, 0, 1}, {3, 6, 0, 0, 0}, {4, 0, 4, 0, 0}}},
    {"STORY_4_8_END",
     kStory,
     "4",
     "8",
     kAfter,
     {{1, 6, 11, 0, 0},
      {2, 0, 1, 0, 0},
      {3, 6, 12, 0, 0},
      {4, 0, 1, 0, 1},
      {5, 6, 12, 0, 1},
      {6, 0, 2, 0, 0},
      {7, 6, 12, 0, 1},
      {8, 0, 0, 0, 1}}},
    {"STORY_5_1_START",
     kStory,
     "5",
     "1",
     kBefore,
     {{1, 2, 0, 5, 0}, {2, 0, 0, 0, 1}, {3, 2, 8, 0, 0}, {4, 0, 3, 0, 0}}},
    {"STORY_5_8_START", kStory, "5", "8", kBefore, {{1, 7, 0, 0, 0}, {2, 0, 4, 0, 0}, {3, 7, 1, 0, 0}}},
    {"STORY_5_8_END", kStory, "5", "8", kAfter, {{1, 0, 2, 0, 1}, {2, 7, 9, 0, 0}, {3, 0, 4, 0, 1}, {4, 7, 3, 0, 0}}},
    {"STORY_6_1_START", kStory, "6", "1", kBefore, {{1, 2, 10, 6, 1}, {2, 0, 4, 0, 3}}},
    {"STORY_6_8_START", kStory, "6", "8", kBefore, {{1, 8, 0, 0, 0}, {2, 0, 0, 0, 1}, {3, 8, 2, 0, 1}}},
    {"STORY_6_8_END", kStory, "6", "8", kAfter, {{1, 8, 9, 0, 0}, {2, 0, 4, 0, 1}, {3, 8, 0, 0, 0}, {4, 0, 3, 0, 0}}},
    {"STORY_7_1_START", kStory, "7", "1", kBefore, {{1, 2, 0, 7, 1}, {2, 0, 0, 0, 0}, {3, 2, 0, 0, 1}}},
    {"STORY_7_8_START", kStory, "7", "8", kBefore, {{1, 9, 0, 0, 0}, {2, 0, 0, 0, 2}, {3, 9, 2, 0, 0}}},
    {"STORY_7_8_END", kStory, "7", "8", kAfter, {{1, 0, 2, 0, 1}, {2, 9, 9, 0, 0}, {3, 0, 2, 0, 0}, {4, 9, 3, 0, 0}}},
    {"STORY_8_1_START",
     kStory,
     "8",
     "1",
     kBefore,
     {{1, 2, 0, 8, 0}, {2, 0, 3, 0, 0}, {3, 2, 0, 0, 0}, {4, 0, 4, 0, 1}}},
    {"STORY_8_8_START", kStory, "8", "8", kBefore, {{1, 10, 0, 0, 0}, {2, 0, 2, 0, 1}, {3, 10, 2, 0, 0}}},
    {"STORY_8_8_END", kStory, "8", "8", kAfter, {{1, 10, 9, 0, 1}, {2, 0, 4, 0, 2}, {3, 10, 2, 0, 0}, {4, 0, 4, 0, 1}}},
};

// Two digits is a minimum width, not a limit: 4 gives "04", while 123 gives "123". Numbers out of
// range do get here, since `placeOf` names rejected lines too, and 16 characters are enough for
// any 32-bit int with its sign.
std::string twoDigits(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

}  // namespace

const std::vector<StoryScript::Script>& StoryScript::all() { return kScripts; }

// The result points into the static table, so the caller does not own it and can keep it.
const StoryScript::Script* StoryScript::find(LevelLoader::Info::Mode mode, const std::string& world,
                                             const std::string& level, int type) {
    for (const Script& script : kScripts) {
        // Mode is needed besides world and level, because the tutorial and the story both have a
        // level 1 in world 1. World and level are compared as text, so "01" would not find "1".
        // The first match in table order wins, which means that a second row for the same level
        // and moment would not be reached.
        if (script.mode == mode && script.type == type && world == script.world && level == script.level) {
            return &script;
        }
    }
    return nullptr;
}

std::string StoryScript::keyOf(const Script& script, const Line& line) {
    std::string key = std::string(script.name) + "_" + twoDigits(line.number);
    // The placeholders are part of the key itself, so changing a row's name count changes the key
    // its text is looked up under. In STORY_1_1_START the row {3, 2, 7, 0, 2} gives
    // "STORY_1_1_START_03 %s %s", and a count of 0 adds nothing.
    for (int name = 0; name < line.heroNames; ++name) key += " %s";
    return key;
}

// Has to work for any number, because the log line about a rejected row is built with it.
std::string StoryScript::placeOf(const Script& script, const Line& line) {
    return std::string(script.name) + " line " + twoDigits(line.number);
}

// Checks the fields in turn and reports the first that fails, so a row with two bad values shows
// the second only after the first is corrected. The result names the field and its value to
// complete the caller's "has a bad ..." message: a map of 9 gives "map 9".
std::string StoryScript::problemOf(const Line& line) {
    // The upper bound of 99 keeps the number in the text key at two digits.
    if (line.number < 1 || line.number > MAX_LINE_NUMBER) return "line number " + std::to_string(line.number);
    // A new speaker needs `LAST_CHARACTER` raised along with its value in
    // `StoryLayer::Message::Character`; otherwise its lines are skipped.
    if (line.character < HERO || line.character > LAST_CHARACTER) return "speaker " + std::to_string(line.character);
    if (line.state < 0) return "expression " + std::to_string(line.state);
    // 0 passes, as it stands for no map; 1 to 8 are worlds.
    if (line.map < 0 || line.map > LAST_MAP) return "map " + std::to_string(line.map);
    // The lower bound matters to the scene, which casts this count to an unsigned size when it
    // fills in the names.
    if (line.heroNames < 0 || line.heroNames > MAX_HERO_NAMES) return "hero names " + std::to_string(line.heroNames);
    return "";
}

}  // namespace morvane
