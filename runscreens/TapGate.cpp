/*
 * Two flags move one tap through ready, touching and spent; once it fires, only setReady arms the
 * gate again.
 */
#include "runscreens/TapGate.h"

namespace morvane {

bool TapGate::began() {
    if (!canTap) return false;
    canTap = false;
    touching = true;
    return true;
}

bool TapGate::ended() {
    if (!touching) return false;
    touching = false;
    return true;
}

void TapGate::cancelled() {
    if (!touching) return;
    touching = false;
    canTap = true;
}

}  // namespace morvane
