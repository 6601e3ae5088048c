#pragma once
#include "data/Card.h"
#include "data/DailyMission.h"
#include "engine/base/RefVector.h"

namespace morvane {

// Claiming one daily mission's prize: the mission turns claimed and its prize is paid once; a
// mission that is not done pays nothing, however often it is claimed.
class DailyMissionClaim {
public:
    struct Result {
        bool paid = false;
        DailyMission mission;
        int coins = 0;
        int gems = 0;
        // A premium chest's cards, left as the player's pending cards until the reveal shows them.
        engine::RefVector<Card*> cards;
    };

    static Result claim(int ident);

private:
    static void pay(Result& result);
    static void sendEvent(const Result& result);
};

}  // namespace morvane
