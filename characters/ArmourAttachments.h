#pragma once
#include <string>
#include <vector>

#include "data/Card.h"

namespace morvane {

// What each armour card shows on a hero skeleton: per armour type and class group, the slots it
// dresses (in the order they are set) and, per card, the attachment for each slot, an empty name
// emptying the slot. Every group has an unset row (card id 0) that empties all its slots. Magic
// armour and the fistbot have no rows.
class ArmourAttachments {
public:
    // Class 1; classes 2 and 5 (the tournament heroes dress as saiwomen); class 3.
    enum class Group { SWORDMAN, SAIWOMAN, BOROLLER };

    struct Row {
        Card::Id id;
        std::vector<std::string> attachments;  // one per slot of the group's list
    };

    struct Block {
        Card::ArmourType type;
        Group group;
        std::vector<std::string> slots;
        std::vector<Row> rows;  // the unset row first, then the five cards in id order
    };

    // False when the class has no group (the fistbot, classes without heroes).
    static bool groupOfClass(Card::Class cardClass, Group& group);
    // Null when the type has no rows for the group.
    static const Block* findBlock(Card::ArmourType type, Group group);
    // Null when the card has no row in the block; id 0 gives the unset row.
    static const Row* findRow(const Block& block, Card::Id id);
    static const std::vector<Block>& blocks();
};

}  // namespace morvane
