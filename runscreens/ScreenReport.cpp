/*
 * Pairs each showing with one closing: the flag changes before the flow is told, and repeated
 * calls do nothing.
 */
#include "runscreens/ScreenReport.h"

#include "app/GameFlow.h"

namespace morvane {

void ScreenReport::shown() {
    if (_shown) return;
    _shown = true;
    GameFlow::dialogDidShow(_name);
}

void ScreenReport::closed() {
    if (!_shown) return;
    _shown = false;
    GameFlow::dialogDidClose(_name);
}

}  // namespace morvane
