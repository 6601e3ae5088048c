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
    // A carriage return in a key is written as a character reference (the reader would turn it into
    // a line feed and merge two keys); in a string value it is written as it is.
    static std::string write(const engine::Value& value);
    // An empty map when the text is empty, not well-formed or nests too deep. All but the empty text
    // (a key never written) say so in one log line naming `source`, the stored key when known.
    static engine::ValueMap read(const std::string& text, const std::string& source = "");
    // Nothing when the text holds no readable map (so an empty map can be told apart), with the
    // reason in `problem` when given; nothing is logged, the caller says what the text was.
    static std::optional<engine::ValueMap> tryRead(const std::string& text, std::string* problem = nullptr);

    // Containers deeper than this are refused by the reader (saved maps nest a few levels).
    static constexpr int MAX_DEPTH = 256;
};

}  // namespace morvane
