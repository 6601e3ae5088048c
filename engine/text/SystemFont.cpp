/*
 * Makes up a font from the point size alone and keeps it for reuse by name and size.
 */
#include "engine/text/SystemFont.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace engine {

std::shared_ptr<const BitmapFont> SystemFont::fontFor(const std::string& name, float size) {
    static std::map<std::pair<std::string, int>, std::shared_ptr<const BitmapFont>> fonts;
    // Sizes that round alike share one font: 12.4 and 12 both use 12, and 0.4 is raised to 1.
    const int points = std::max(1, static_cast<int>(std::lround(size)));
    auto key = std::make_pair(name, points);
    auto found = fonts.find(key);
    if (found != fonts.end()) return found->second;

    // At 20 points this gives lines of 24, a space of 6, a letter advance of 12 and a box 10 wide
    // and 15 high.
    auto scaled = [points](double factor) { return static_cast<int>(std::lround(points * factor)); };
    auto font = std::make_shared<BitmapFont>();
    font->setMetrics(name, points, std::max(1, scaled(1.2)), scaled(1.0));
    BitmapGlyph space;
    space.id = ' ';
    space.xAdvance = scaled(0.3);
    font->addGlyph(space);
    BitmapGlyph letter;
    letter.xAdvance = scaled(0.6);
    letter.xOffset = 1;
    // The lower limit counts at small sizes: at 4 points the advance is 2, and taking off 2 would
    // leave no width.
    letter.rect = Rect(0, 0, static_cast<float>(std::max(1, letter.xAdvance - 2)), static_cast<float>(scaled(0.75)));
    letter.yOffset = scaled(1.0) - scaled(0.75);
    font->setStandInGlyph(letter);
    fonts[key] = font;
    return font;
}

}  // namespace engine
