#pragma once
#include <optional>
#include <string>

#include "engine/base/Value.h"

namespace morvane {

// The text form of saved value maps: the element names of XML property lists without a wrapper,
// declaration or white space, numbers in a locale-independent fixed form. Text written by one
// installation is read by another (cloud saves), so the form must not change.
class ValueMapText {
public:
    static std::string write(const engine::Value& value);
    // An empty map when the text is empty, not well-formed or nests too deep.
    static engine::ValueMap read(const std::string& text);
    // The same, but nothing when the text holds no readable map (so an empty map can be told apart).
    static std::optional<engine::ValueMap> tryRead(const std::string& text);

    // Containers deeper than this are refused by the reader (saved maps nest a few levels).
    static constexpr int MAX_DEPTH = 256;
};

}  // namespace morvane
