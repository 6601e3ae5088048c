#pragma once
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace engine {

// XML property lists.
//
// Reading: <dict> becomes a ValueMap in the file's order (a repeated key keeps its first place and
// its last value), <array> a ValueVector, <string> a STRING, <integer> (decimal, or hexadecimal after
// "0x") an INTEGER (an UNSIGNED above the int range, a DOUBLE beyond that, also beyond 64 bits),
// <real> a DOUBLE (an infinity beyond the double range), <true/> and <false/> a BOOLEAN, <data> a
// STRING holding the decoded raw bytes and <date> a STRING holding the date's text. A key or text
// that is not UTF-8 is kept byte for byte, with one log line naming `source`.
// A text that is not a well-formed property list of the asked root kind reads as an empty container
// with one log line naming `source`. A document type that declares entities is refused the same way,
// so nothing is ever expanded from it.
//
// Writing: INTEGER and UNSIGNED as <integer>, FLOAT and DOUBLE as <real> in their shortest form that
// reads back to the same value, in the C locale's form whatever the process locale. A STRING that is
// not XML text (control characters or bytes that are not UTF-8) is written as <data>, so raw bytes read
// from <data> come back unchanged. Control characters of keys (a carriage return among them) are
// written as character references, so every key reads back as it was. NONE values are written as
// empty strings, integer-key maps as dictionaries keyed by the integer's text.
class PropertyList {
public:
    static ValueMap parseMap(std::string_view text, const std::string& source);
    static ValueVector parseVector(std::string_view text, const std::string& source);

    static std::string toText(const ValueMap& root);
    static std::string toText(const ValueVector& root);
};

}  // namespace engine
