/*
 * Two observers that turn callbacks into plain lists, in call order, for a test to compare
 * afterwards. DailyMissionRecorder registers itself with the shared mission data for as long as it
 * lives, while SlotRecorder's constructor just fills its slots with callbacks that write text
 * lines.
 */
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "data/DailyMissionData.h"
#include "run/GameState.h"
#include "run/GameStateObserver.h"

namespace testsupport {

// The progress reported to the daily missions while alive, in order.
class DailyMissionRecorder : public morvane::DailyMissionDataObserver {
public:
    DailyMissionRecorder() { morvane::DailyMissionData::getInstance()->addObserver(this); }
    ~DailyMissionRecorder() { morvane::DailyMissionData::getInstance()->removeObserver(this); }
    void dailyMissionDidChangeState(morvane::DailyMission) override {}
    void dailyMissionDidNewMissions() override {}
    void dailyMissionEventReceived(morvane::DailyMission::Type type, int amount) override {
        events.emplace_back(type, amount);
    }
    // The sum of the amounts of one type.
    int total(morvane::DailyMission::Type type) const {
        // With events (2, 5), (3, 1) and (2, 4), type 2 gives 9; a type that was not reported
        // gives 0.
        int sum = 0;
        for (const auto& [kind, amount] : events) sum += kind == type ? amount : 0;
        return sum;
    }

    std::vector<std::pair<int, int>> events;
};

// A run-state observer that writes down every slot call as "slot old new".
class SlotRecorder : public morvane::GameStateObserver {
public:
    SlotRecorder() {
        for (int slot = 0; slot < SLOT_COUNT; ++slot) {
            // MISSION is left out because its callback takes a mission instead of an old and a new
            // value; setMissionSlot fills it below.
            if (slot == MISSION) continue;
            if (isFloatSlot(slot)) {
                setSlot(slot, FloatChange([this, slot](float from, float to) { note(slot, from, to); }));
            } else {
                setSlot(slot, IntChange([this, slot](int from, int to) { note(slot, from, to); }));
            }
        }
        // These lines carry the count alone, with no old value, and of(17) finds them.
        setMissionSlot(
            [this](morvane::GameMission* mission) { calls.push_back("17 " + std::to_string(mission->count)); });
    }
    template <typename Value>
    void note(int slot, Value from, Value to) {
        // Floats come out with six decimals: a float slot 4 going from 0 to 1.5 reads "4 0.000000
        // 1.500000".
        calls.push_back(std::to_string(slot) + " " + std::to_string(from) + " " + std::to_string(to));
    }
    // The calls of one slot.
    std::vector<std::string> of(int slot) const {
        std::vector<std::string> found;
        // The trailing space keeps slot 1 from also matching the lines of slot 17.
        const std::string prefix = std::to_string(slot) + " ";
        for (const std::string& call : calls) {
            if (call.compare(0, prefix.size(), prefix) == 0) found.push_back(call);
        }
        return found;
    }

    std::vector<std::string> calls;
};

}  // namespace testsupport
