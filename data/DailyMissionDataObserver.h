#pragma once
#include "data/DailyMission.h"

namespace morvane {

// Told when a mission turns done or is claimed, and when a new set of missions is drawn; and, for
// those that want it, of every piece of progress reported (before it is counted).
class DailyMissionDataObserver {
public:
    virtual void dailyMissionDidChangeState(DailyMission mission) = 0;
    virtual void dailyMissionDidNewMissions() = 0;
    virtual void dailyMissionEventReceived(DailyMission::Type type, int amount) {
        (void)type;
        (void)amount;
    }
};

}  // namespace morvane
