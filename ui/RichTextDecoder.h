#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/Card.h"
#include "engine/base/Color.h"

namespace morvane {

// One styled stretch of a decoded text, in UTF-16 letter indices of that text.
struct RichTextRange {
    int start = 0;
    int length = 0;
    engine::Color3B fillColor = engine::Color3B::WHITE;
    bool strokeGiven = false;
    engine::Color3B strokeColor = engine::Color3B::WHITE;
    uint8_t opacity = 255;
    float scale = 1.0f;
    Card::Id hero = Card::NONE;
};

// Inline style tags of shown texts: "</" items separated by ';' "/>", each item a one-letter key,
// one separator character and a value. Keys: t (the text shown in place of the tag), f (fill colour
// name), s (outline colour name, which also shows the outline), e (size change in percent),
// o (opacity), c (a hero's localised name, whose hue the colours take). Other keys are ignored.
class RichTextDecoder {
public:
    // The text with every tag replaced by its t value, and one range per replaced tag in decoding
    // order. After each replacement the search starts again from the front, so a tag inside an
    // earlier tag's text is decoded too. Every range's start is its letter index in the returned
    // text: a range decoded inside a tag's text moves with that text, and one inside another item of
    // a tag vanishes with it (length 0). A tag without a t item stays as plain text; only the first
    // t item of a tag counts.
    static std::string decode(const std::string& text, std::vector<RichTextRange>& ranges);

    // The named label colour; black for an unknown name (names compare exactly).
    static engine::Color3B decodeColor(const std::string& name);
    // The hero whose localised name this is, 0 when none.
    static Card::Id decodeCharacter(const std::string& name);
};

}  // namespace morvane
