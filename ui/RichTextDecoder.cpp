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

std::vector<std::u32string> splitItems(const std::u32string& body) {
    std::vector<std::u32string> items(1);
    for (char32_t c : body) {
        if (c == kItemSeparator) {
            items.emplace_back();
        } else {
            items.back().push_back(c);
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

// Reads the items of one tag into `range`; the first t value goes to `shown`. False without one.
bool readItems(const std::u32string& body, RichTextRange& range, std::u32string& shown) {
    bool hasText = false;
    for (const std::u32string& item : splitItems(body)) {
        if (item.empty()) continue;
        const std::u32string value = item.size() > 2 ? item.substr(2) : std::u32string();
        if (item[0] == kTextKey) {
            if (!hasText) shown = value;
            hasText = true;
            continue;
        }
        for (const StyleKey& style : kStyleKeys) {
            if (style.key == item[0]) style.apply(range, UnicodeText::utf32ToUtf8(value));
        }
    }
    return hasText;
}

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
    std::u32string decoded = UnicodeText::utf8ToUtf32(text);
    // Tags left as plain text end here; no tag can start before it, so searching from the front
    // and searching from here find the same tag.
    size_t plainEnd = 0;
    TagMatch match;
    while (findTag(decoded, plainEnd, match)) {
        RichTextRange range;
        range.start = utf16Length(decoded, match.begin);
        std::u32string shown;
        if (!readItems(match.body, range, shown)) {
            plainEnd = match.end;
            continue;
        }
        range.length = utf16Length(shown, shown.size());
        decoded.replace(match.begin, match.end - match.begin, shown);
        ranges.push_back(range);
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
