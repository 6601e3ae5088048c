#include "app/Utilities.h"

#include "app/ValueMapText.h"

namespace morvane {

std::string Utilities::serializeValueMap(engine::ValueMap map) { return ValueMapText::write(engine::Value(std::move(map))); }

std::string Utilities::serializeValue(engine::Value value) { return ValueMapText::write(value); }

engine::ValueMap Utilities::deserializeValueMap(std::string text) { return ValueMapText::read(text); }

}  // namespace morvane
