#pragma once
#include <vector>

#include "data/Card.h"
#include "run/LevelData.h"
#include "run/LevelLoader.h"

namespace morvane {

// The rules of the pre-level panel that need no screen: what a level asks of the hero, which reward
// cards it shows and what PLAY leads to.
class PreLevelChecks {
public:
    struct Needs {
        int strength = 0;
        int toughness = 0;
        int dexterity = 0;
    };
    enum class PlayRoute { PLAY, RETRIES_DIALOG, DIFFICULTY_DIALOG };

    static constexpr int FULL_RETRIES = 3;

    // From the level's required stats: a flying level asks no strength, a ground level no dexterity
    // (1 stands for "nothing asked").
    static Needs needsOf(const LevelLoader::Info& info);
    // The guaranteed reward while the level is the one to play next, else the reward list without
    // its "NONE" entries; a single card gets two coin cards in front.
    static std::vector<Card::Id> rewardCards(const LevelLoader::Info& info, LevelState state);
    // Only completed levels count retries.
    static bool hasRetries(LevelState state) { return state == LevelState::COMPLETED; }
    // A replay without retries goes to the retries dialog; failed stats warn only once the weapon
    // tutorial is behind the player.
    static PlayRoute playRoute(bool retryFlag, int availableRetries, bool statsOk, bool weaponTutorialDone);
};

}  // namespace morvane
