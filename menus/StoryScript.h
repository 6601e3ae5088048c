#pragma once
#include <string>
#include <vector>

#include "run/LevelLoader.h"

namespace morvane {

// The dialogue of the game as data: for each scripted level and moment (before the level, or after
// it is won) the ordered lines the dialogue scene plays. A line names its speaker and expression;
// its text is a localisation key made from the script's name and the line's number, with one " %s"
// for every time the hero's name fills it in.
class StoryScript {
public:
    // The speakers and their expressions, as the dialogue scene numbers them.
    static constexpr int HERO = 0;
    static constexpr int LAST_CHARACTER = 10;
    static constexpr int LAST_MAP = 8;
    static constexpr int MAX_HERO_NAMES = 3;
    static constexpr int MAX_LINE_NUMBER = 99;

    struct Line {
        // Two digits in the text key.
        int number;
        int character;
        int state;
        // The world whose map shows over the scene; 0 for none.
        int map;
        // How many times the hero's name fills the text.
        int heroNames;
    };

    struct Script {
        // The text keys' stem, "STORY_2_3_START".
        const char* name;
        LevelLoader::Info::Mode mode;
        const char* world;
        const char* level;
        // 0 before the level, 1 after it is won.
        int type;
        std::vector<Line> lines;
    };

    // Every script, tutorial first, then the story worlds in order.
    static const std::vector<Script>& all();
    // The script of that level and moment; null when it has none.
    static const Script* find(LevelLoader::Info::Mode mode, const std::string& world, const std::string& level,
                              int type);

    // "<name>_<nn>", then " %s" once per hero name.
    static std::string keyOf(const Script& script, const Line& line);
    // Where the line stands, for log lines: "STORY_2_3_START line 04".
    static std::string placeOf(const Script& script, const Line& line);
    // Why the line cannot be played (a speaker, map, name count or number out of range); empty when
    // it can.
    static std::string problemOf(const Line& line);
};

}  // namespace morvane
