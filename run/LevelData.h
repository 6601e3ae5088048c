#pragma once
#include <string>

#include "run/LevelLoader.h"

namespace morvane {

enum class LevelState : int { LOCKED = 0, UNLOCKED = 1, COMPLETED = 2 };

// A level's best rank: 0 (shown as S) is best, 3 (C) worst; NONE until the level is won.
enum class Rank : int { S = 0, A = 1, B = 2, C = 3, NONE = 4 };

// The stored progress of one level, with the one-shot flags the level maps use to play their
// unlock, completion and rank animations once.
class LevelData {
public:
    struct Id {
        LevelLoader::Info::Mode mode = LevelLoader::Info::TUTORIAL_MODE;
        std::string world;
        std::string level;

        // The id that marks no level: mode 0, world and level "NOT_EXISTS".
        static const Id NOT_EXISTS;

        bool notExists() const;
        bool operator==(const Id& other) const;
        bool operator!=(const Id& other) const { return !(*this == other); }
    };

    // (NOT_EXISTS, completed, flags false, no rank): what a level without a record reads as.
    static LevelData invalidLevel();

    bool operator==(const LevelData& other) const;
    bool operator!=(const LevelData& other) const { return !(*this == other); }

    Id id;
    LevelState state = LevelState::LOCKED;
    bool unlocked = false;
    bool completed = false;
    Rank rank = Rank::NONE;
    bool rankUpdated = false;
};

}  // namespace morvane
