#pragma once
#include <string>
#include <vector>

#include "runscreens/KillTally.h"

namespace engine {
class Node;
}

namespace morvane {

class BreakLayer;
class GameState;

// The stage-clear stats in the intermission's two slots: the title with its flares, the coins and gems
// (the points in a tournament), the side objectives with their marks, the grade, and a tally of the
// kills by kind. The numbers count up, the icons drop in one after another, and a good grade doubles
// the coins (and on S the gems) on screen.
class StageClearPanel {
public:
    // What the panel shows of the run.
    struct Run {
        int hero = 0;
        int coins = 0;
        int gems = 0;
        int points = 0;
        std::vector<KillTally::Kill> kills;
        struct SideObjective {
            std::string description;
            int state = 0;
        };
        std::vector<SideObjective> miniMissions;
        int rank = 3;
        bool tournament = false;
        bool coinMultiplierActive = false;
        bool gemMultiplierActive = false;
        int coinMultiplier = 2;
        int gemMultiplier = 2;

        static Run of(const GameState& state, bool tournament, int hero);
    };

    static constexpr float MINI_MISSION_ROWS[] = {0.58f, 0.39f, 0.2f};
    static constexpr const char* SCORE_FRAME = "finish_score.png";
    static constexpr const char* POINTS_FRAME = "finish_points.png";
    static constexpr const char* SKILL_FRAME = "finish_skill_background.png";

    // Fills the layer's slots and answers the seconds the panel takes. `actionHost` runs the doubling's
    // waits (the results screen).
    static float build(BreakLayer* layer, bool unmirrored, const Run& run, engine::Node* actionHost);
};

}  // namespace morvane
