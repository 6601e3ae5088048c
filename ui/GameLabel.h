#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "ui/RichTextDecoder.h"

namespace engine {
class RenderTexture;
class Sprite;
}  // namespace engine

namespace morvane {

// The game's text node: a coloured fill text over an optional outline (stroke) text, both in bitmap
// fonts. Texts may carry style tags (see RichTextDecoder); a tagged text always gets an outline node
// and its letters are styled one by one. It can carry a blurred glow copy, reveal its letters like a
// typewriter, and fit itself to widths and boxes. Its anchor is the middle and its content size is
// always the fill text's box (the configured scale included).
class GameLabel : public engine::Node {
public:
    using RichTextRange = morvane::RichTextRange;

    struct Config {
        // The fill font.
        enum class Type : int { GUI = 0, CLOCK = 1, COMBO = 2 };

        engine::Color3B fillColor = engine::Color3B::WHITE;
        bool stroke = false;
        engine::Color3B strokeColor = engine::Color3B::WHITE;
        bool bigStroke = false;
        // Applied to the inner text nodes, not to the label node itself.
        float scale = 1.0f;
        Type type = Type::GUI;

        Config(Type type, float scale);
        explicit Config(float scale);
        // Stroke on.
        Config(const engine::Color3B& fill, const engine::Color3B& strokeColor, bool bigStroke, float scale);
        Config(const engine::Color3B& fill, float scale);

        // "" for a type without a font.
        std::string fillFontName() const;
        std::string strokeFontName() const;
    };

    static constexpr int FILL_TAG = 2;
    static constexpr int STROKE_TAG = 1;
    static constexpr int FILL_Z_ORDER = 2;
    static constexpr int STROKE_Z_ORDER = 1;
    static constexpr int GLOW_Z_ORDER = 0;
    // On the label and on each letter while the typewriter runs.
    static constexpr int TYPEWRITER_ACTION_TAG = 1025;
    // Seconds between two letters of the typewriter.
    static constexpr float TYPEWRITER_LETTER_DELAY = 0.05f;

    // Null when the fill font cannot be loaded.
    static GameLabel* create(const std::string& text, const Config& config);

    ~GameLabel() override;
    void setAnchorPoint(const engine::Vec2& anchor) override;
    // The fill text's box with its size times the label's own scale; the origin as the fill text gives it.
    engine::Rect getBoundingBox() const override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    // Ignored while the text holds tags. The inner nodes get the colour times their own node colours.
    void setColor(const engine::Color3B& color) override;
    virtual bool init(const std::string& text, const Config& config);
    // The text as shown, tags removed.
    virtual std::string getString() const { return _decodedText; }
    // Nothing happens for the text already held (tags included).
    virtual void setString(const std::string& text);
    const engine::BlendFunc& getBlendFunc() const override { return Node::getBlendFunc(); }
    void setBlendFunc(const engine::BlendFunc& blend) override;

    // Ignored while the text holds tags (and, for the stroke, without an outline node).
    void setFillColor(const engine::Color3B& color);
    void setStrokeColor(const engine::Color3B& color);

    int getNumLines() const;
    // The fill text's longest line times the configured scale.
    float getLongestLine() const;

    // Gives the fill, stroke and glow nodes the cached program of that name (each that lacks it) and
    // sets uniforms on their program states.
    void useGLProgram(const std::string& name);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec3(const std::string& name, const engine::Vec3& value);
    void setUniformVec4(const std::string& name, const engine::Vec4& value);

    // Shrinks the label's own scale until the content fits `size`; never grows it.
    void rescaleWithSize(const engine::Size& size);
    void setGlow(bool on);
    // Wrap width in the label's points (the inner nodes get it divided by the configured scale).
    void setWidth(float width);
    void setMaxWidth(float width) { setWidth(width); }
    // Shrinks the letters until the text fits `size` (given to the inner nodes unchanged).
    void adjustToSize(const engine::Size& size);
    int getNumLinesIfAdjustedToSize(const engine::Size& size) const;
    void setHorizontalAlignment(engine::TextHAlignment alignment);
    void setVerticalAlignment(engine::TextVAlignment alignment);
    // Line height = factor times the fill font's line height.
    void setLineHeightWithFactor(float factor);
    // Extra letter spacing = factor times the width of an "m" at the configured scale.
    void setAdditionalKerningWithFactor(float factor);
    // The size of a label "m" at `scale` times the content scale over the graphics service's hd ratio.
    static engine::Size getMSize(float scale);

    // Creates and drops one label of each font so that the font files are loaded.
    static void preloadFonts();

    // Shows the letters one by one, TYPEWRITER_LETTER_DELAY apart, with a tick per letter and a
    // closing sound on the last. Does nothing while already running.
    void RPGWriting();
    // Shows every letter at once and plays the closing sound.
    void cancelRPGWriting();

    // Rich text: decodes `text` into the shown text and refills the range list.
    std::string decodeRichText(const std::string& text);
    static engine::Color3B decodeColor(const std::string& name) { return RichTextDecoder::decodeColor(name); }
    static Card::Id decodeCharacter(const std::string& name) { return RichTextDecoder::decodeCharacter(name); }
    // Styles the letters of both text nodes from the base colours and the ranges; only while the
    // text holds tags.
    void applyRichText();

    const std::string& getRawString() const { return _rawText; }
    const Config& getConfig() const { return _config; }
    bool isRich() const { return _rich; }
    bool isGlowEnabled() const { return _glow; }
    bool isRPGWriting() const { return _writing; }
    bool hasStroke() const { return _hasStrokeNode; }
    const std::vector<RichTextRange>& getRichTextRanges() const { return _ranges; }
    engine::Label* getFillLabel() const { return _fillNode; }
    // Null without an outline.
    engine::Label* getStrokeLabel() const { return _strokeNode; }
    // Null while glow is off.
    engine::RenderTexture* getGlowNode() const { return _glowNode; }
    const std::optional<float>& getWidthSet() const { return _width; }
    const std::optional<engine::Size>& getAdjustedSize() const { return _adjustedSize; }

protected:
    // Restyles, resizes to the fill text's box, centres the text nodes and rebuilds the glow.
    void recalculateContentSize();
    void setDecodedString(const std::string& decoded);
    void recalculateGlow();

private:
    engine::Label* addTextNode(const std::string& fontName, const std::string& text, int zOrder, int tag,
                               const engine::Color3B& color);
    // The fill and stroke nodes that exist, fill first.
    std::vector<engine::Label*> textNodes() const;
    // The nodes that take programs and uniforms: the text nodes and, with glow on, the glow sprite.
    std::vector<engine::Node*> shadedNodes() const;
    engine::Sprite* glowSprite() const;
    // Draws the label into a render texture and blurs it there (across, then down); null when the
    // textures cannot be made.
    engine::RenderTexture* renderGlow();
    void removeGlowNode();
    void styleLetters(engine::Label* node, const engine::Color3B& color, uint8_t opacity, float scale, int start,
                      int length);
    void startLetterReveal(engine::Label* node, const engine::Color3B& color, bool withSound);
    // Puts letters back to their plain look after the text lost its tags.
    void clearLetterStyles();

    std::string _decodedText;
    std::optional<float> _width;
    std::optional<engine::Size> _adjustedSize;
    engine::TextHAlignment _horizontalAlignment = engine::TextHAlignment::LEFT;
    engine::TextVAlignment _verticalAlignment = engine::TextVAlignment::TOP;
    engine::Color3B _strokeNodeColor = engine::Color3B::WHITE;
    engine::Color3B _fillNodeColor = engine::Color3B::WHITE;
    engine::Color3B _richStrokeColor = engine::Color3B::WHITE;
    engine::Color3B _richFillColor = engine::Color3B::WHITE;
    bool _rich = false;
    bool _glow = false;
    bool _writing = false;
    std::string _rawText;
    std::u16string _decodedUtf16;
    Config _config{1.0f};
    float _scale = 1.0f;
    engine::Label* _fillNode = nullptr;
    engine::Label* _strokeNode = nullptr;
    bool _hasStrokeNode = false;
    bool _strokeWanted = false;
    float _baseLineHeight = 0.0f;
    std::vector<RichTextRange> _ranges;
    engine::RenderTexture* _glowNode = nullptr;
};

}  // namespace morvane
