#pragma once
#include <functional>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/ShopData.h"
#include "platform/AnalyticsManager.h"

namespace morvane {

class CardsLayer;
class ModalLayer;

// What opening a chest gives, wherever it is opened (the shop's chests tab, the menu's belt): the
// cards drawn from what the player's level unlocks, the coin bonus of the better chests, the report of
// the opening and the reveal of its cards.
class ChestCards {
public:
    // A hero first for the gem and legendary chests when the level unlocks one, then draws from the
    // whole pool up to the chest's count; empty when the level unlocks nothing.
    static std::vector<Card::Id> draw(ShopData::ChestType type, int level);
    // The fixed first gem chest before the armory tutorial: an armour card by the test group, then
    // four materials.
    static std::vector<Card::Id> firstGemChest();
    // A uniform amount within the kind's balance bounds; 0 for the coin chest.
    static int coinBonus(ShopData::ChestType type);
    // The item line of each distinct card, then a coin line of their compensation (of the given product
    // type) when above 0.
    static AnalyticsManager::Products receivedLines(const std::vector<Card*>& cards,
                                                    const std::string& compensationType);
    // The transaction of an opening: the distinct cards, their coin compensation and the bonus
    // received; the coins and gems spent.
    static void report(const std::string& event, const std::string& name, const std::string& type, int place,
                       const std::vector<Card*>& cards, int bonus, int coinsSpent, int gemsSpent);
    // The reveal of the cards with the chest falling and opening, over the menu, blurring `blurred`.
    static CardsLayer* reveal(const std::vector<Card*>& cards, ShopData::ChestType type, ModalLayer* blurred,
                              std::function<void()> closed);
};

}  // namespace morvane
