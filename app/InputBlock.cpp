/*
 * Turns the navigation manager's counted interaction disable into one flag, so repeated calls
 * cannot unbalance the count.
 */
#include "app/InputBlock.h"

#include "app/NavigationManager.h"

namespace morvane {

void InputBlock::hold() {
    if (_held) return;
    _held = true;
    NavigationManager::getInstance()->disableUserInteraction();
}

void InputBlock::release() {
    if (!_held) return;
    _held = false;
    NavigationManager::getInstance()->enableUserInteraction();
}

}  // namespace morvane
