#pragma once
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "run/AEClassification.h"

namespace morvane {

// The guided tutorials: which are done (kept in the store and carried in the cloud save) and which
// one runs. The step machinery joins this class with the tutorials themselves.
class TutorialManager {
public:
    enum Id : int {
        NONE = 0,
        BASICS = 1,
        FIRST_PLAY = 2,
        WEAPON_UPGRADE = 3,
        CHESTS = 4,
        EQUIP_ARMOUR = 5,
        FLIGHT = 6,
        SECONDARY_MODE = 7,
        TOURNAMENTS = 8,
    };
    static constexpr int FIRST_ID = 1;
    static constexpr int LAST_ID = 8;

    static TutorialManager* getInstance();

    // "TUTORIALMANAGER_%d_DONE" with the id.
    static std::string tutorialKey(int id);
    static std::string firstBossAidKey() { return "TUTORIALMANAGER_FIRST_BOSS_AID"; }

    bool isTutorialDone(int id) const;
    void setTutorialDone(int id);
    void setCurrentTutorialDone() { setTutorialDone(currentId); }
    // True while nothing is stored.
    bool isFirstBossAidUsed() const;
    void setFirstBossAidUsed();
    // Deletes the eight done keys and the first-boss-aid key.
    void erase();

    // The "tutorial" section of the cloud save: the nine storage keys with their flags.
    engine::ValueMap getCloudDictionary() const;
    // Stores the flags such a section holds and leaves the others as they are; keys that are none of
    // the nine are ignored. A section holding one of the nine as anything but a boolean is refused
    // whole with one log line and changes nothing.
    void loadCloudDictionary(engine::ValueMap dictionary);

    // The spawn gate: the in-run tutorials let a category spawn only in the steps that need it.
    bool canInstantiateEntities(AEClassification::Category category) const;

    bool running = false;
    Id currentId = NONE;
    // The step shown, -1 while no tutorial runs.
    int currentStep = -1;

private:
    TutorialManager() = default;

    // The nine keys of the cloud section, in its order.
    static std::vector<std::string> cloudKeys();
};

}  // namespace morvane
