/*
 * Turns a string and a font into a laid-out node that can be drawn whole or taken apart letter by
 * letter. Both initialisers choose the font first and then run the first layout; after that, a
 * setter that affects layout stores its value and calls updateContent, which recomputes the whole
 * layout and the content size. Letter sprites are made only by getLetter, and each later layout
 * moves or removes the ones that exist. Drawing sends one command for the whole text, independent
 * of those sprites.
 */
#include "engine/text/Label.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/BitmapFontCache.h"
#include "engine/text/SystemFont.h"

namespace engine {

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment alignment,
                               int maxLineWidth, const Vec2&) {
    return createAutoreleasedWith<Label>(
        [&](Label* l) { return l->initWithBMFont(fontFile, text, alignment, maxLineWidth); });
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
    return createAutoreleasedWith<Label>(
        [&](Label* l) { return l->initWithSystemFont(text, fontName, fontSize, dimensions, horizontal, vertical); });
}

bool Label::initWithBMFont(const std::string& fontFile, const std::string& text, TextHAlignment alignment,
                           int maxLineWidth) {
    if (!Node::init()) return false;
    _font = BitmapFontCache::getInstance()->fontForFile(fontFile);
    if (!_font) return false;
    _fontFile = fontFile;
    // Has to be set before startWithText, whose first layout already converts between points and
    // pixels. A system-font label leaves it at 1, so its font units are points.
    _pixelsPerPoint = Director::getInstance()->getContentScaleFactor();
    _options.horizontal = alignment;
    _maxLineWidth = static_cast<float>(maxLineWidth);
    startWithText(text);
    return true;
}

bool Label::initWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                               const Size& dimensions, TextHAlignment horizontal, TextVAlignment vertical) {
    // Written as a negated comparison so that a NaN size is refused along with zero and negative
    // ones.
    if (!Node::init() || !(fontSize > 0)) return false;
    _systemFont = true;
    _systemFontName = fontName;
    _systemFontSize = fontSize;
    _font = SystemFont::fontFor(fontName, fontSize);
    _options.horizontal = horizontal;
    _options.vertical = vertical;
    _dimensions = dimensions;
    startWithText(text);
    return true;
}

void Label::startWithText(const std::string& text) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    _text = text;
    updateContent();
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    updateContent();
}

void Label::setAlignment(TextHAlignment horizontal, TextVAlignment vertical) {
    _options.horizontal = horizontal;
    _options.vertical = vertical;
    updateContent();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, _options.vertical); }

void Label::setVerticalAlignment(TextVAlignment alignment) { setAlignment(_options.horizontal, alignment); }

void Label::setMaxLineWidth(float width) {
    _maxLineWidth = width;
    updateContent();
}

void Label::setDimensions(float width, float height) {
    _dimensions = Size(width, height);
    updateContent();
}

void Label::setLineHeight(float height) {
    _lineHeight = height;
    updateContent();
}

float Label::getLineHeight() const {
    return _lineHeight > 0 ? _lineHeight : static_cast<float>(_font->lineHeight()) / _pixelsPerPoint;
}

void Label::setAdditionalKerning(float space) {
    _additionalKerning = space;
    updateContent();
}

void Label::setOverflow(Overflow overflow) {
    _overflow = overflow;
    updateContent();
}

void Label::enableOutline(const Color4B& color, int width) {
    // Bitmap-font labels ignore the call, so their outline size stays 0 and their letters are not
    // shifted.
    if (!_systemFont) return;
    _outlineColor = color;
    _outlineSize = width > 0 ? width : 0;
    updateContent();
}

void Label::disableEffect() {
    _outlineSize = 0;
    updateContent();
}

void Label::setBlendFunc(const BlendFunc& blend) {
    Node::setBlendFunc(blend);
    // Reaches only the sprites made so far; getLetter hands the current blend function to those
    // made later.
    for (auto& entry : _letters) entry.second->setBlendFunc(blend);
}

// The layout knows nothing of the outline, so its coordinates are moved right and up by one
// outline width to leave room at the left and bottom edges.
Vec2 Label::letterOrigin() const { return Vec2(static_cast<float>(_outlineSize), static_cast<float>(_outlineSize)); }

// Rebuilds everything derived from the text, the font and the settings. The order matters: options
// first, then the layout, then the letter sprites, which read positions and scale from the new
// layout.
void Label::updateContent() {
    if (!_font) return;
    // The layout works in font units (pixels); the node in points.
    const float ppp = _pixelsPerPoint;
    // With 2 pixels per point, a maximum width of 100 points is laid out as 200 pixels, and a
    // resulting line of 180 pixels counts as 90 points in the content size.
    _options.maxLineWidth = _maxLineWidth * ppp;
    _options.dimensions = _dimensions * ppp;
    _options.lineHeight = _lineHeight * ppp;
    _options.additionalKerning = _additionalKerning * ppp;
    _options.shrinkToFit = _overflow == Overflow::SHRINK;
    _layout = TextLayout::compute(*_font, _text, _options);
    reportMissingLetters();

    // Counted twice because it takes room on both sides: an outline of 3 adds 6 to the width and
    // to the height, on top of fixed dimensions too.
    const float outline = 2.0f * static_cast<float>(_outlineSize);
    setContentSize(Size(_layout.contentSize.width / ppp + outline, _layout.contentSize.height / ppp + outline));
    // Sprites belong to an index, not to a character. Going from "a b" to "abc", the sprite at
    // index 2 is kept and now shows "c"; going from "ab" to "a ", the one at index 1 is removed,
    // since a space has no letter.
    for (auto it = _letters.begin(); it != _letters.end();) {
        const LaidOutLetter* laidOut = _layout.letterAt(it->first);
        if (laidOut) {
            placeLetter(it->second, *laidOut);
            ++it;
        } else {
            it->second->removeFromParent();
            it = _letters.erase(it);
        }
    }
}

// The layout lists its missing letters anew each time, so the record of what was already reported
// lives in the font cache, shared by the labels of one font.
void Label::reportMissingLetters() const {
    for (char32_t codePoint : _layout.missing) {
        if (BitmapFontCache::getInstance()->isFirstReportOfMissingLetter(_fontFile, codePoint))
            Log::format("Label: %s has no letter U+%04X", _fontFile.c_str(), static_cast<unsigned>(codePoint));
    }
}

// Tries the cached picture, then loads it, and at last asks for a blank one of the page's size, at
// least 1 by 1. Null for system fonts, which have no page pictures.
Texture2D* Label::pageTexture(int page) {
    if (_systemFont) return nullptr;
    std::string path = _font->pagePath(page);
    TextureCache* cache = TextureCache::getInstance();
    if (Texture2D* texture = cache->getTextureForKey(path)) return texture;
    if (Texture2D* texture = cache->addImage(path)) return texture;
    Log::line("Label: page picture of " + _fontFile + " missing; its letters keep their sizes");
    return cache->addBlankTexture(path, std::max(1, _font->pageWidth()), std::max(1, _font->pageHeight()));
}

void Label::placeLetter(Sprite* letter, const LaidOutLetter& laidOut) {
    const float ppp = _pixelsPerPoint;
    const BitmapGlyph& glyph = *laidOut.glyph;
    // Glyph boxes are in page pixels, while the sprite's texture rectangle is given in points.
    Rect rect(glyph.rect.origin / ppp, glyph.rect.size / ppp);
    if (Texture2D* texture = pageTexture(glyph.page)) letter->setTexture(texture);
    letter->setTextureRect(rect, false, rect.size);
    letter->setPosition(letterOrigin() + laidOut.position / ppp);
    // The rectangle above has the unshrunk size, whereas the position already includes the shrink
    // factor; scaling the sprite brings the two together.
    letter->setScale(_layout.letterScale);
}

Sprite* Label::getLetter(int index) {
    // Checked before the cast, which would turn -1 into a huge index.
    if (index < 0) return nullptr;
    const size_t at = static_cast<size_t>(index);
    auto existing = _letters.find(at);
    if (existing != _letters.end()) return existing->second;
    const LaidOutLetter* laidOut = _layout.letterAt(at);
    if (!laidOut) return nullptr;
    Sprite* letter = Sprite::create();
    if (!letter) return nullptr;
    letter->setBlendFunc(getBlendFunc());
    // Set up from the current layout at once, as the next updateContent may be a long time away.
    placeLetter(letter, *laidOut);
    addChild(letter);
    _letters[at] = letter;
    return letter;
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    if (_text.empty()) return;
    RenderCommand command = RenderCommand::forNode(RenderCommandKind::Text, this, transform);
    command.name = _text;
    Color4B color(getDisplayedColor(), getDisplayedOpacity());
    if (_systemFont)
        color = Color4B(_textColor.r * color.r / 255, _textColor.g * color.g / 255, _textColor.b * color.b / 255,
                        _textColor.a * color.a / 255);
    command.quad = Quad::rectangle(Rect(Vec2::ZERO, getContentSize()), color).transformed(transform);
    renderer->addCommand(std::move(command));
}

}  // namespace engine
