#include "ui/RichTextDecoder.h"

#include <algorithm>

#include "app/LocalizableManager.h"
#include "app/Palette.h"
#include "app/Utilities.h"
#include "engine/base/UnicodeText.h"

namespace morvane {
namespace {

using engine::UnicodeText;

constexpr char32_t kItemSeparator = ';';
constexpr char32_t kTextKey = 't';

struct TagMatch {
    size_t begin = 0;  // at "</"
    size_t end = 0;    // just past "/>"
    std::u32string body;
};

// The first tag at or after `from`. Bodies hold no '<' and no '/', so at most one tag starts at a
// given "</".
bool findTag(const std::u32string& text, size_t from, TagMatch& match) {
    for (size_t at = from; at + 1 < text.size(); ++at) {
        if (text[at] != '<' || text[at + 1] != '/') continue;
        size_t close = at + 2;
        while (close < text.size() && text[close] != '<' && text[close] != '/') ++close;
        if (close + 1 < text.size() && text[close] == '/' && text[close + 1] == '>') {
            match = {at, close + 2, text.substr(at + 2, close - at - 2)};
            return true;
        }
    }
    return false;
}

struct Item {
    size_t offset = 0;  // in the body
    std::u32string text;
};

std::vector<Item> splitItems(const std::u32string& body) {
    std::vector<Item> items(1);
    for (size_t at = 0; at < body.size(); ++at) {
        if (body[at] == kItemSeparator) {
            items.push_back({at + 1, {}});
        } else {
            items.back().text.push_back(body[at]);
        }
    }
    return items;
}

int utf16Length(const std::u32string& text, size_t count) {
    size_t units = 0;
    for (size_t i = 0; i < count && i < text.size(); ++i) units += UnicodeText::utf16Units(text[i]);
    return static_cast<int>(units);
}

void setFill(RichTextRange& range, const std::string& value) { range.fillColor = RichTextDecoder::decodeColor(value); }

void setStroke(RichTextRange& range, const std::string& value) {
    range.strokeGiven = true;
    range.strokeColor = RichTextDecoder::decodeColor(value);
}

void setScale(RichTextRange& range, const std::string& value) {
    range.scale = 1.0f + static_cast<float>(Utilities::stoi(value)) * 0.01f;
}

void setOpacity(RichTextRange& range, const std::string& value) {
    range.opacity = static_cast<uint8_t>(std::clamp(Utilities::stoi(value), 0, 255));
}

void setHero(RichTextRange& range, const std::string& value) { range.hero = RichTextDecoder::decodeCharacter(value); }

struct StyleKey {
    char32_t key;
    void (*apply)(RichTextRange&, const std::string&);
};

const StyleKey kStyleKeys[] = {
    {'f', setFill}, {'s', setStroke}, {'e', setScale}, {'o', setOpacity}, {'c', setHero},
};

// The shown text of a tag and where it stands in the text being decoded.
struct ShownText {
    std::u32string text;
    size_t at = 0;
};

// Reads the items of one tag into `range`; the first t value goes to `shown`. False without one.
bool readItems(const TagMatch& match, RichTextRange& range, ShownText& shown) {
    bool hasText = false;
    for (const Item& item : splitItems(match.body)) {
        if (item.text.empty()) continue;
        const std::u32string value = item.text.size() > 2 ? item.text.substr(2) : std::u32string();
        if (item.text[0] == kTextKey) {
            // The body follows the two characters of "</".
            if (!hasText) shown = {value, match.begin + 2 + item.offset + 2};
            hasText = true;
            continue;
        }
        for (const StyleKey& style : kStyleKeys) {
            if (style.key == item.text[0]) style.apply(range, UnicodeText::utf32ToUtf8(value));
        }
    }
    return hasText;
}

// Where a position between two letters of the text moves when the tag `match` becomes its shown
// text: letters before the tag stay, the shown text's letters move to the tag's start, letters after
// the tag follow the change of length, and a position inside the tag's other parts goes to the
// nearer end of the shown text.
size_t movedPosition(size_t position, const TagMatch& match, const ShownText& shown) {
    const size_t shownEnd = shown.at + shown.text.size();
    if (position <= match.begin) return position;
    if (position >= match.end) return position - (match.end - match.begin) + shown.text.size();
    if (position < shown.at) return match.begin;
    if (position > shownEnd) return match.begin + shown.text.size();
    return match.begin + (position - shown.at);
}

// Letter indices of the earlier ranges, kept in characters while decoding.
struct Span {
    size_t begin;
    size_t end;
};

struct HeroName {
    const char* key;
    Card::Id id;
};

const HeroName kHeroNames[] = {
    {"CHARACTER_C1_01", 3},  {"CHARACTER_C1_02", 4},  {"CHARACTER_C1_03", 5},  {"CHARACTER_C2_01", 6},
    {"CHARACTER_C2_02", 7},  {"CHARACTER_C2_03", 8},  {"CHARACTER_C3_01", 9},  {"CHARACTER_C3_02", 10},
    {"CHARACTER_C3_03", 11}, {"CHARACTER_C4_01", 12}, {"CHARACTER_C4_02", 13}, {"CHARACTER_C4_03", 14},
};

}  // namespace

std::string RichTextDecoder::decode(const std::string& text, std::vector<RichTextRange>& ranges) {
    ranges.clear();
    std::vector<Span> spans;
    std::u32string decoded = UnicodeText::utf8ToUtf32(text);
    // Tags left as plain text end here; no tag can start before it, so searching from the front
    // and searching from here find the same tag.
    size_t plainEnd = 0;
    TagMatch match;
    while (findTag(decoded, plainEnd, match)) {
        RichTextRange range;
        ShownText shown;
        if (!readItems(match, range, shown)) {
            plainEnd = match.end;
            continue;
        }
        // A range's start is its letter index in the final text: the ranges found so far move with
        // this replacement, also those inside the tag's own text.
        for (Span& span : spans)
            span = {movedPosition(span.begin, match, shown), movedPosition(span.end, match, shown)};
        decoded.replace(match.begin, match.end - match.begin, shown.text);
        spans.push_back({match.begin, match.begin + shown.text.size()});
        ranges.push_back(range);
    }
    // Letter indices count UTF-16 units, as the label's letters do.
    for (size_t i = 0; i < ranges.size(); ++i) {
        ranges[i].start = utf16Length(decoded, spans[i].begin);
        ranges[i].length = utf16Length(decoded, spans[i].end) - ranges[i].start;
    }
    return UnicodeText::utf32ToUtf8(decoded);
}

engine::Color3B RichTextDecoder::decodeColor(const std::string& name) {
    engine::Color3B color;
    return Palette::findColor(name, color) ? color : engine::Color3B::BLACK;
}

Card::Id RichTextDecoder::decodeCharacter(const std::string& name) {
    LocalizableManager* texts = LocalizableManager::getInstance();
    for (const HeroName& hero : kHeroNames) {
        if (texts->getStringForKey(hero.key) == name) return hero.id;
    }
    return Card::NONE;
}

}  // namespace morvane
