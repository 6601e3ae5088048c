#pragma once
#include "data/DailyMission.h"

namespace morvane {

// Told when a mission turns done or is claimed, and when a new set of missions is drawn.
class DailyMissionDataObserver {
public:
    virtual void dailyMissionDidChangeState(DailyMission mission) = 0;
    virtual void dailyMissionDidNewMissions() = 0;
};

}  // namespace morvane
