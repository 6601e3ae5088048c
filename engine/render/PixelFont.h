#pragma once
#include <string>

#include "engine/io/Image.h"

namespace engine {

// A built-in 5 × 7 capital-letter font for writing text into pictures (snapshots).
// Lower case is drawn as upper case; letters it lacks are drawn as '?'.
class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;
    static constexpr int kAdvance = 6;
    static constexpr int kLineHeight = 9;

    // Writes UTF-8 `text` with its top-left corner at x, y, each font pixel `scale` picture pixels wide;
    // a line break starts a new line.
    static void drawText(Image& image, int x, int y, const std::string& text, Color4B color, int scale = 1);
    // Picture pixels the text covers at scale 1, widest line by the number of lines.
    static int textWidth(const std::string& text);
    static int textHeight(const std::string& text);
};

}  // namespace engine
