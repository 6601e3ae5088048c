#pragma once
#include <ctime>
#include <string>
#include <vector>

#include "data/DailyMission.h"
#include "data/DailyMissionDataObserver.h"
#include "data/ObserverList.h"

namespace morvane {

// Four missions a day: three of different kinds drawn at random, each harder and better paid than the
// one before, and a fourth that asks for the other three. The run and the menus report progress; a
// mission that reaches its target turns done and waits to be claimed. The set is renewed at 01:59:59
// local time.
class DailyMissionData {
public:
    static constexpr int MISSIONS = 4;
    static constexpr int DRAWN_MISSIONS = 3;
    // Renewal time of day, local time.
    static constexpr int RENEWAL_HOUR = 1;
    static constexpr int RENEWAL_MINUTE = 59;
    static constexpr int RENEWAL_SECOND = 59;

    static DailyMissionData* getInstance();
    // The live holder, or null: for those that let go of it without building a new one.
    static DailyMissionData* peekInstance();
    virtual ~DailyMissionData() = default;

    static std::string timestampKey() { return "DAILYMISSIONDATA_TIMESTAMP_KEY"; }
    static std::string missionsKey() { return "DAILYMISSIONDATA_MISSIONS_KEY"; }

    // Reads the stored missions, or draws new ones when they have expired, and starts the renewal tick.
    void load();
    void sendDailyMissionEvent(bool save, DailyMission::Type type, int amount, Rank rank, Card::Id hero,
                               const std::string& world, const std::string& level);
    void sendDailyMissionEvent(bool save, DailyMission::Type type, int amount);
    void changeMissionStateToClaimed(int ident);
    // A copy; ident −1 and every other field empty when no mission has that ident.
    DailyMission getMissionByIdent(int ident) const;
    int getNumMissionsWithState(DailyMission::State state) const;
    void newMissions();
    void save();
    void erase();
    DailyMission createMission(DailyMission::Type type, int slot) const;
    void setDescription(DailyMission& mission) const;
    void setRankParameters(DailyMission& mission, int slot) const;
    // Milliseconds since the epoch of the next 01:59:59 local time after `now` (today's before 02:00).
    static double nextRenewalTime(double now);

    void addObserver(DailyMissionDataObserver* observer) { _observers.add(observer); }
    void removeObserver(DailyMissionDataObserver* observer) { _observers.remove(observer); }

    const std::vector<DailyMission>& getMissions() const { return _missions; }
    double getNextRenewalTime() const { return _nextRenewal; }

private:
    DailyMissionData() = default;

    static int targetFor(DailyMission::Type type, int slot);
    // The stored missions; false (after one log line) when one of them is unreadable.
    bool readStoredMissions(const engine::ValueMap& map);
    void renewalTick();
    void completeMission(DailyMission& mission, bool save);

    std::vector<DailyMission> _missions;
    double _nextRenewal = 0.0;
    ObserverList<DailyMissionDataObserver> _observers;
    int _timerId = -1;
};

}  // namespace morvane
