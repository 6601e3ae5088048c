#pragma once
#include <functional>

#include "data/Card.h"

namespace morvane {

// Where the card finder's rows lead once its dialogs are closed: the shop on a card, the shop's chest
// tab on a chest kind, or the map of the level the navigation state now names. The menu sets them
// while it lives; a jump nobody set does nothing.
class FinderJumps {
public:
    static std::function<void(Card::Id)> toShop;
    static std::function<void(int chestType)> toChests;
    static std::function<void()> toLevelMap;

    static void shop(Card::Id id);
    static void chests(int chestType);
    static void levelMap();
};

}  // namespace morvane
