#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextLayout.h"

namespace engine {

// A text node in a bitmap font (BMFont) or a system font (stand-in metrics, see SystemFont).
// Layout is deterministic (see TextLayout); the content size is the laid-out box, plus the outline
// on every side for an outlined system-font label. Letters are sprites made on demand, one per code
// point, indexed by the text's UTF-16 units; spaces and line breaks have none.
class Label : public Node {
public:
    enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };

    // Null when the font file is missing or broken (one log line).
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                   const Vec2& imageOffset = Vec2::ZERO);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment horizontal = TextHAlignment::LEFT,
                                       TextVAlignment vertical = TextVAlignment::TOP);
    bool initWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment alignment,
                        int maxLineWidth);
    bool initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                            const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical);

    virtual void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // In UTF-16 units.
    int getStringLength() const { return static_cast<int>(_layout.utf16Length); }
    int getStringNumLines() const { return _layout.lineCount(); }
    float getLongestLineWidth() const { return _layout.longestLineWidth / _pixelsPerPoint; }
    const TextLayoutResult& getLayout() const { return _layout; }

    void setAlignment(TextHAlignment horizontal) { setHorizontalAlignment(horizontal); }
    void setAlignment(TextHAlignment horizontal, TextVAlignment vertical);
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return _options.horizontal; }
    TextVAlignment getVerticalAlignment() const { return _options.vertical; }

    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return _maxLineWidth; }
    void setWidth(float width) { setDimensions(width, _dimensions.height); }
    void setHeight(float height) { setDimensions(_dimensions.width, height); }
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return _dimensions; }
    float getWidth() const { return _dimensions.width; }
    float getHeight() const { return _dimensions.height; }

    // The font's line height until set.
    void setLineHeight(float height);
    float getLineHeight() const;
    void setAdditionalKerning(float space);
    float getAdditionalKerning() const { return _additionalKerning; }
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return _overflow; }

    // The sprite of letter `index` (UTF-16 units); null for spaces, line breaks and past the end.
    Sprite* getLetter(int index);

    void setBlendFunc(const BlendFunc& blend) override;

    bool isSystemFont() const { return _systemFont; }
    const std::string& getBMFontFilePath() const { return _fontFile; }
    const std::string& getSystemFontName() const { return _systemFontName; }
    float getSystemFontSize() const { return _systemFontSize; }
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }
    // System-font labels only; the outline widens the content by `width` on every side.
    void enableOutline(const Color4B& color, int width);
    void disableEffect();
    int getOutlineSize() const { return _outlineSize; }
    const Color4B& getEffectColor() const { return _outlineColor; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    // The part of both initialisers after the font is known.
    void startWithText(const std::string& text);
    void updateContent();
    // One line per font and missing letter.
    void reportMissingLetters() const;
    void placeLetter(Sprite* letter, const LaidOutLetter& laidOut);
    Texture2D* pageTexture(int page);
    Vec2 letterOrigin() const;

    std::shared_ptr<const BitmapFont> _font;
    std::string _fontFile;
    bool _systemFont = false;
    std::string _systemFontName;
    float _systemFontSize = 0;
    float _pixelsPerPoint = 1;
    std::string _text;
    TextLayoutOptions _options;
    TextLayoutResult _layout;
    float _maxLineWidth = 0;
    Size _dimensions;
    float _lineHeight = 0;
    float _additionalKerning = 0;
    Overflow _overflow = Overflow::NONE;
    Color4B _textColor = Color4B::WHITE;
    Color4B _outlineColor = Color4B::BLACK;
    int _outlineSize = 0;
    std::map<size_t, Sprite*> _letters;  // children, by UTF-16 index
};

}  // namespace engine
