/*
 * Forwards each jump to its static handler, testing it first because calling an empty
 * std::function throws.
 */
#include "dialogs/FinderJumps.h"

namespace morvane {

std::function<void(Card::Id)> FinderJumps::toShop;
std::function<void(int)> FinderJumps::toChests;
std::function<void()> FinderJumps::toLevelMap;

void FinderJumps::shop(Card::Id id) {
    if (toShop) toShop(id);
}

void FinderJumps::chests(int chestType) {
    if (toChests) toChests(chestType);
}

void FinderJumps::levelMap() {
    if (toLevelMap) toLevelMap();
}

}  // namespace morvane
