/*
 * Builds the placeholder through the engine's autoreleasing factory, with init setting level and
 * slot type.
 */
#include "data/UnsetCard.h"

namespace morvane {

UnsetCard* UnsetCard::create(ArmourType armourType) { return engine::createAutoreleased<UnsetCard>(armourType); }

UnsetCard::~UnsetCard() = default;

bool UnsetCard::init(ArmourType armourType) {
    _level = 0;
    _armourType = armourType;
    return true;
}

}  // namespace morvane
