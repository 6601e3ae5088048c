#pragma once
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Value.h"

namespace morvane {

// Static operations shared by every screen.
class Utilities {
public:
    class Color;
    class Time;

    // The text form of saved value maps (see ValueMapText).
    static std::string serializeValueMap(engine::ValueMap map);
    static std::string serializeValue(engine::Value value);
    static engine::ValueMap deserializeValueMap(std::string text);

    // Origin at the larger left and bottom edges; a negative width or height when they do not overlap.
    static engine::Rect rectIntersection(const engine::Rect& a, const engine::Rect& b);
    // The decimal number at the start of the text (white space and a sign allowed), 0 when there is
    // none; limited to the int range.
    static int stoi(const std::string& text);
    // The pieces between the delimiters, empty pieces included.
    static std::vector<std::string> stringSplit(const std::string& text, char delimiter);
};

}  // namespace morvane

#include "app/UtilitiesColor.h"
#include "app/UtilitiesTime.h"
