#pragma once
#include <string>

#include "data/DailyMission.h"

namespace morvane {

// The analytics vocabulary: names that events carry for game values.
class AnalyticsHelper {
public:
    // "4-s", "3-a", "2-b", "1-c" for ranks S to C; empty for any other.
    static std::string getMissionRank(Rank rank);
    // The short name of a hero text key ("CHARACTER_C1_01" is "senji"); empty for any other key.
    static std::string getCharacterAnalyticsName(const std::string& heroKey);
    // The quest id of a daily mission: its kind's name and its slot, such as "KillEnemies_2".
    static std::string getDailyMissionId(const DailyMission& mission);
};

}  // namespace morvane
