#pragma once
#include "data/Card.h"

namespace morvane {

// The placeholder of an empty armour slot on the equipment screens: id NONE, level 0, only the slot set.
class UnsetCard : public Card {
public:
    static UnsetCard* create(ArmourType armourType);

    UnsetCard() = default;
    ~UnsetCard() override;

    bool init(ArmourType armourType);
    using Card::init;
};

}  // namespace morvane
