#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace morvane {

// The numbers behind the stage-clear stats: the kills grouped by kind (type and skin, in first-kill
// order), each kind's icon, the grade and its bonus, and how long the panel takes to play.
class KillTally {
public:
    // One kill as the run records it.
    struct Kill {
        int type = 0;
        std::string skin;
    };
    struct Group {
        int type = 0;
        std::string skin;
        int count = 0;
    };

    static constexpr float ENTRY_SECONDS = 0.6f;
    static constexpr float STEP_SECONDS = 0.2f;
    static constexpr float GRADE_SECONDS = 0.3f;
    static constexpr int RIVAL_TYPE = 37;
    static constexpr const char* RIVAL_FRAME = "finish_enemy_player_frame.png";

    static std::vector<Group> group(const std::vector<Kill>& kills);
    // The icon frame of a kind; empty for a type without one.
    static std::string iconFrame(int type, const std::string& skin);
    // "x03"; more digits when needed.
    static std::string countText(int count);
    // 1 for rank S, 0.5 for A, 0 below.
    static float gradeBonus(int rank);
    // "modal_skill_s.png" to "modal_skill_c.png"; empty while no rank is reached.
    static std::string gradeFrame(int rank);
    // 0.6 + max(mini-missions, kinds) x 0.2 + 0.3 + the grade bonus.
    static float panelSeconds(size_t miniMissions, size_t kinds, int rank);
    // How long each doubled count takes: the bonus, halved when the gems double too.
    static float multiplierSeconds(int rank, bool gemMultiplierActive);
};

}  // namespace morvane
