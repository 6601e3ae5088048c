#pragma once
#include <rapidjson/document.h>

#include <string>
#include <string_view>

namespace engine {

// The one way JSON texts are read: with rapidjson's iterative parser, so no text can exhaust the
// stack, and with a nesting limit, so no reader ever walks a document deeper than it expects.
class JsonReader {
public:
    // Arrays and objects nested deeper than this are refused (our files nest a handful of levels).
    static constexpr int MAX_DEPTH = 128;

    // Reads `text` into `document`. Empty when it reads; otherwise why not, with the offset, and
    // `document` is left null. Nothing is logged: the caller says what the text was for.
    static std::string parse(std::string_view text, rapidjson::Document& document);
};

}  // namespace engine
