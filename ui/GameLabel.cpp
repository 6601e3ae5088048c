/*
 * Builds a label from bitmap-font nodes: one for the fill, an optional one for the stroke, and an
 * optional glow texture. Text enters through init or setString, is decoded into plain text and
 * style ranges, goes to both nodes and ends in recalculateContentSize, which styles, measures,
 * centres and renders the glow again. The setters for width, alignment, line height, kerning and
 * anchor end in that call too. Plain text is coloured by node, rich text by letter, so the colour
 * setters do nothing for rich text. The typewriter hides the letters and reveals them with tagged
 * actions.
 */
#include "ui/GameLabel.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/UnicodeText.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Label;

// Indexed by the number of Config::Type, so the entries must stay in the order of that enum.
const char* const kFillFonts[] = {"font_gui_fill.fnt", "font_clock.fnt", "font_combo.fnt"};
const char* const kStrokeFont = "font_gui_stroke.fnt";
const char* const kBigStrokeFont = "font_gui_stroke_big.fnt";
const char* const kLetterSound = "sfx_text";
const char* const kClosingSound = "sfx_text_end";
const char* const kSoundSuffix = ".ogg";
const char* const kBlurHorizontalProgram = "shader_blur_h";
const char* const kBlurVerticalProgram = "shader_blur_v";
const char* const kGlowProgram = engine::ProgramCache::POSITION_TEXTURE_COLOR_NO_MVP;

const engine::Vec2 kCentre{0.5f, 0.5f};

// A letter index the styling and the typewriter pass over: letters that have no sprite.
bool isBlank(char16_t unit) { return unit == 32 || unit == 10; }

// Multiplies two colours channel by channel with 255 as one: 200 and 128 give 200 * 128 / 255 =
// 100, and white leaves the other colour unchanged.
Color3B mixed(const Color3B& a, const Color3B& b) {
    return Color3B(static_cast<uint8_t>(a.r * b.r / 255), static_cast<uint8_t>(a.g * b.g / 255),
                   static_cast<uint8_t>(a.b * b.b / 255));
}

// Every letter sprite of the node's text, with its index (spaces and line breaks have none).
template <typename Visit>
void forEachLetter(Label* node, Visit visit) {
    const int length = node->getStringLength();
    for (int i = 0; i < length; ++i) {
        if (engine::Sprite* letter = node->getLetter(i)) visit(i, letter);
    }
}

void playSound(const std::string& name) { AudioManager::getInstance()->playSFX(name + kSoundSuffix); }

}  // namespace

// --- Config ---

GameLabel::Config::Config(Type type_, float scale_) : scale(scale_), type(type_) {}

GameLabel::Config::Config(float scale_) : scale(scale_) {}

GameLabel::Config::Config(const Color3B& fill, const Color3B& strokeColor_, bool bigStroke_, float scale_)
    : fillColor(fill), stroke(true), strokeColor(strokeColor_), bigStroke(bigStroke_), scale(scale_) {}

GameLabel::Config::Config(const Color3B& fill, float scale_) : fillColor(fill), scale(scale_) {}

std::string GameLabel::Config::fillFontName() const {
    const int index = static_cast<int>(type);
    const int count = static_cast<int>(sizeof kFillFonts / sizeof kFillFonts[0]);
    // The range check keeps a type number without a table entry from reading past the array.
    return index >= 0 && index < count ? kFillFonts[index] : "";
}

std::string GameLabel::Config::strokeFontName() const { return bigStroke ? kBigStrokeFont : kStrokeFont; }

// --- creation ---

GameLabel* GameLabel::create(const std::string& text, const Config& config) {
    return engine::createAutoreleasedWith<GameLabel>(&GameLabel::init, text, config);
}

GameLabel::~GameLabel() = default;

bool GameLabel::init(const std::string& text, const Config& config) {
    if (!Node::init()) return false;
    _rawText = text;
    _config = config;
    const std::string decoded = decodeRichText(text);
    // Decoding changes a text only where it finds something to decode, so a difference marks the
    // text as rich.
    const bool rich = decoded != text;
    _strokeWanted = config.stroke;
    // Rich text gets a stroke node even when the config asks for none, because single ranges may
    // carry a stroke; applyRichText makes the stroke letters outside them transparent.
    _hasStrokeNode = _strokeWanted || rich;
    // Rich letters carry their colours themselves, so the node colour stays white and the config's
    // colours are kept apart as the base style for the letters.
    _fillNodeColor = rich ? Color3B::WHITE : config.fillColor;
    _richFillColor = config.fillColor;
    _strokeNodeColor = rich ? Color3B::WHITE : config.strokeColor;
    _richStrokeColor = config.strokeColor;
    _glow = false;
    _scale = config.scale;
    Node::setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    _horizontalAlignment = engine::TextHAlignment::LEFT;
    _verticalAlignment = engine::TextVAlignment::TOP;

    // Without its fill font a label has nothing to show or measure.
    _fillNode = addTextNode(config.fillFontName(), decoded, FILL_Z_ORDER, FILL_TAG, _fillNodeColor);
    if (!_fillNode) {
        engine::Log::line("GameLabel: no fill font for type " + std::to_string(static_cast<int>(config.type)));
        return false;
    }
    _baseLineHeight = _fillNode->getLineHeight();
    if (_hasStrokeNode) {
        _strokeNode = addTextNode(config.strokeFontName(), decoded, STROKE_Z_ORDER, STROKE_TAG, _strokeNodeColor);
        // A missing stroke font is not fatal, unlike a missing fill font: the label goes on
        // without a stroke.
        _hasStrokeNode = _strokeNode != nullptr;
    }
    setDecodedString(decoded);
    setColor(Color3B::WHITE);
    setOpacity(255);
    setAnchorPoint(kCentre);
    recalculateContentSize();
    // Set only after setColor above, which returns at once for rich text. The styling needs the
    // flag, hence the separate applyRichText call that follows.
    _rich = rich;
    applyRichText();
    _writing = false;
    return true;
}

Label* GameLabel::addTextNode(const std::string& fontName, const std::string& text, int zOrder, int tag,
                              const Color3B& color) {
    Label* node = Label::createWithBMFont(fontName, text, engine::TextHAlignment::LEFT, 0, engine::Vec2::ZERO);
    if (!node) return nullptr;
    addChild(node, zOrder, tag);
    node->setColor(color);
    node->setScale(_config.scale);
    return node;
}

// The fill node comes first and absent nodes are left out, so callers can loop over the result
// without null checks.
std::vector<Label*> GameLabel::textNodes() const {
    std::vector<Label*> nodes;
    if (_fillNode) nodes.push_back(_fillNode);
    if (_strokeNode) nodes.push_back(_strokeNode);
    return nodes;
}

// --- text ---

void GameLabel::setString(const std::string& text) {
    if (text == _rawText) return;
    _rawText = text;
    const bool wasRich = _rich;
    const std::string decoded = decodeRichText(text);
    // Has to be known before setDecodedString, whose recalculation styles the letters only when
    // the flag is set.
    _rich = decoded != text;
    setDecodedString(decoded);
    // Letters keep their sprites across texts, so the styling of the old tags must not stay on them.
    if (wasRich && !_rich) clearLetterStyles();
}

void GameLabel::setDecodedString(const std::string& decoded) {
    _decodedText = decoded;
    // Letter indices in the style ranges are checked against this UTF-16 copy, so it must be
    // renewed before the recalculation below applies them.
    _decodedUtf16 = engine::UnicodeText::utf8ToUtf16(decoded);
    for (Label* node : textNodes()) node->setString(decoded);
    recalculateContentSize();
}

std::string GameLabel::decodeRichText(const std::string& text) { return RichTextDecoder::decode(text, _ranges); }

// The order matters: letters are styled before the fill node is measured, the text nodes are
// centred in the new size, and the glow comes last because its texture is sized from the content.
// The fill node's box includes the config scale, so a text 400 wide at 0.5 gives a content width
// of 200. With the glow on, each call renders it again, which makes the setters that end here
// costly.
void GameLabel::recalculateContentSize() {
    if (!_fillNode) return;
    applyRichText();
    setContentSize(_fillNode->getBoundingBox().size);
    for (Label* node : textNodes()) setRelativePosition(node, kCentre);
    recalculateGlow();
}

// --- colour, opacity, blending ---

void GameLabel::setFillColor(const Color3B& color) {
    if (_rich) return;
    _fillNodeColor = color;
    // Applying the label's own colour again mixes it with the new node colour; the same step ends
    // setStrokeColor.
    setColor(getColor());
}

void GameLabel::setStrokeColor(const Color3B& color) {
    if (_rich || !_strokeNode) return;
    _strokeNodeColor = color;
    setColor(getColor());
}

void GameLabel::setColor(const Color3B& color) {
    if (_rich) return;
    Node::setColor(color);
    // The label's colour acts as a tint over the node's base colour, which stays stored unmixed,
    // so repeated calls do not darken the text step by step.
    if (_fillNode) _fillNode->setColor(mixed(color, _fillNodeColor));
    if (_strokeNode) _strokeNode->setColor(mixed(color, _strokeNodeColor));
    if (_glowNode) _glowNode->setColor(color);
}

void GameLabel::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (Label* node : textNodes()) node->setOpacity(opacity);
    if (engine::Sprite* sprite = glowSprite()) sprite->setOpacity(opacity);
}

void GameLabel::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    for (Label* node : textNodes()) node->updateDisplayedOpacity(parentOpacity);
    if (engine::Sprite* sprite = glowSprite()) sprite->setOpacity(parentOpacity);
}

void GameLabel::setBlendFunc(const engine::BlendFunc& blend) {
    Node::setBlendFunc(blend);
    for (Label* node : textNodes()) node->setBlendFunc(blend);
    if (engine::Sprite* sprite = glowSprite()) sprite->setBlendFunc(blend);
}

// --- geometry ---

void GameLabel::setAnchorPoint(const engine::Vec2& anchor) {
    Node::setAnchorPoint(anchor);
    recalculateContentSize();
}

engine::Rect GameLabel::getBoundingBox() const {
    if (!_fillNode) return Node::getBoundingBox();
    engine::Rect box = _fillNode->getBoundingBox();
    box.size.width *= getScaleX();
    box.size.height *= getScaleY();
    return box;
}

int GameLabel::getNumLines() const { return _fillNode ? _fillNode->getStringNumLines() : 0; }

float GameLabel::getLongestLine() const { return _fillNode ? _fillNode->getLongestLineWidth() * _config.scale : 0.0f; }

void GameLabel::rescaleWithSize(const engine::Size& size) {
    // An empty text has no extent to measure; it keeps its scale.
    float scale = getScale();
    // Content size leaves out the label's own scale, so the quotients are absolute scales.
    // Starting from the current scale, the result can only shrink: content 200 x 50 into 100 x 40
    // gives min(1, 0.5, 0.8) = 0.5, and a larger size later does not enlarge it again.
    const engine::Size& content = getContentSize();
    if (content.width > 0) scale = std::min(scale, size.width / content.width);
    if (content.height > 0) scale = std::min(scale, size.height / content.height);
    setScale(scale);
}

void GameLabel::setWidth(float width) {
    _width = width;
    // The text nodes are scaled by the config scale, so the wrapping width is converted to their
    // units: 300 at a scale of 0.5 is 600.
    for (Label* node : textNodes()) node->setDimensions(width / _config.scale, node->getDimensions().height);
    recalculateContentSize();
}

void GameLabel::adjustToSize(const engine::Size& size) {
    _adjustedSize = size;
    for (Label* node : textNodes()) {
        // Shrinking changes the letter scale of the layout. applyRichText reads that scale and
        // multiplies the ranges' own scales by it, so tagged letters shrink along with the rest.
        node->setOverflow(Label::Overflow::SHRINK);
        node->setDimensions(size.width, size.height);
    }
    recalculateContentSize();
}

int GameLabel::getNumLinesIfAdjustedToSize(const engine::Size& size) const {
    // Measured on a temporary label, so this one keeps its layout. The probe gets the raw text,
    // tags included, and the config, but not a width, alignment, line height or kerning set later.
    GameLabel* probe = GameLabel::create(_rawText, _config);
    if (!probe) return 0;
    probe->adjustToSize(size);
    return probe->getNumLines();
}

void GameLabel::setHorizontalAlignment(engine::TextHAlignment alignment) {
    _horizontalAlignment = alignment;
    for (Label* node : textNodes()) node->setHorizontalAlignment(alignment);
    recalculateContentSize();
}

void GameLabel::setVerticalAlignment(engine::TextVAlignment alignment) {
    _verticalAlignment = alignment;
    for (Label* node : textNodes()) node->setVerticalAlignment(alignment);
    recalculateContentSize();
}

void GameLabel::setLineHeightWithFactor(float factor) {
    // Always counted from the line height read in init, so factors do not build up: 1.2 set twice
    // on a height of 40 is still 48.
    for (Label* node : textNodes()) node->setLineHeight(factor * _baseLineHeight);
    recalculateContentSize();
}

void GameLabel::setAdditionalKerningWithFactor(float factor) {
    // The factor is in widths of the letter m at the label's config scale: 0.1 with an m 30 wide
    // adds 3 between letters.
    const float kerning = factor * getMSize(_config.scale).width;
    for (Label* node : textNodes()) node->setAdditionalKerning(kerning);
    recalculateContentSize();
}

engine::Size GameLabel::getMSize(float scale) {
    const float ratio =
        engine::Director::getInstance()->getContentScaleFactor() / GraphicsManager::getInstance()->getHdRatio();
    GameLabel* m = GameLabel::create("m", Config(scale * ratio));
    return m ? m->getContentSize() : engine::Size::ZERO;
}

void GameLabel::preloadFonts() {
    const Config configs[] = {
        Config(Color3B::WHITE, Color3B::WHITE, false, 1.0f),
        Config(Color3B::WHITE, Color3B::WHITE, true, 1.0f),
        Config(Config::Type::CLOCK, 1.0f),
        Config(Config::Type::COMBO, 1.0f),
    };
    // The labels are made only for the fonts that creating them loads, and are not kept.
    for (const Config& config : configs) GameLabel::create("Preload", config);
}

// --- programs ---

std::vector<engine::Node*> GameLabel::shadedNodes() const {
    std::vector<engine::Node*> nodes;
    for (Label* node : textNodes()) nodes.push_back(node);
    // The glow sprite takes part only while it is on. A glow rendered again starts with its own
    // program, so programs and uniforms set through these methods reach just the glow that exists
    // at the time of the call.
    if (_glow) {
        if (engine::Sprite* sprite = glowSprite()) nodes.push_back(sprite);
    }
    return nodes;
}

void GameLabel::useGLProgram(const std::string& name) {
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram(name);
    if (!program) return;
    for (engine::Node* node : shadedNodes()) {
        if (node->getProgram() != program) node->setProgram(program);
    }
}

void GameLabel::setUniformFloat(const std::string& name, float value) {
    for (engine::Node* node : shadedNodes()) {
        // A node without a program state is passed over.
        if (engine::ProgramState* state = node->getProgramState()) state->setUniformFloat(name, value);
    }
}

void GameLabel::setUniformVec3(const std::string& name, const engine::Vec3& value) {
    for (engine::Node* node : shadedNodes()) {
        if (engine::ProgramState* state = node->getProgramState()) state->setUniformVec3(name, value);
    }
}

void GameLabel::setUniformVec4(const std::string& name, const engine::Vec4& value) {
    for (engine::Node* node : shadedNodes()) {
        if (engine::ProgramState* state = node->getProgramState()) state->setUniformVec4(name, value);
    }
}

// --- glow ---

void GameLabel::setGlow(bool on) {
    if (on == _glow) return;
    _glow = on;
    recalculateGlow();
}

engine::Sprite* GameLabel::glowSprite() const { return _glowNode ? _glowNode->getSprite() : nullptr; }

void GameLabel::removeGlowNode() {
    if (!_glowNode) return;
    _glowNode->removeFromParent();
    _glowNode = nullptr;
}

void GameLabel::recalculateGlow() {
    // The old glow goes first, even when the glow stays on, so that renderGlow does not draw it
    // into the new texture.
    removeGlowNode();
    if (!_glow) return;
    engine::RenderTexture* glow = renderGlow();
    if (glow) {
        const engine::Size& size = getContentSize();
        addChild(glow, GLOW_Z_ORDER);
        // The texture is 1.5 times the content size, so moving it back by a quarter leaves an
        // equal margin on all sides: for a width of 200 it is 300 wide and reaches from -50 to
        // 250.
        glow->setPosition(-0.25f * size.width, -0.25f * size.height);
        glow->getSprite()->setProgram(engine::ProgramCache::getInstance()->getProgram(kGlowProgram));
        _glowNode = glow;
    }
    // renderGlow clears the flag while it draws, so it is set again here. The colour and opacity
    // calls below then bring the new glow node in line with the label.
    _glow = true;
    setColor(getColor());
    setOpacity(getOpacity());
}

namespace {

engine::RenderTexture* makeGlowTexture(const engine::Size& size) {
    engine::RenderTexture* texture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (texture) texture->placeSpriteAtOrigin();
    return texture;
}

// One blur pass: `source`'s sprite drawn through `program` into `target`.
void blurInto(engine::RenderTexture* source, engine::RenderTexture* target, const char* program, const char* uniform,
              float unit) {
    engine::Sprite* sprite = source->getSprite();
    sprite->setProgram(engine::ProgramCache::getInstance()->getProgram(program));
    // The uniform is set after the program, because it belongs to the state that goes with it.
    if (engine::ProgramState* state = sprite->getProgramState()) state->setUniformFloat(uniform, unit);
    target->beginWithClear(0, 0, 0, 0);
    sprite->visit();
    target->end();
    // The pass must be drawn before the next one reads this target as its source.
    engine::Director::getInstance()->getRenderer()->flush();
}

}  // namespace

engine::RenderTexture* GameLabel::renderGlow() {
    // The extra half leaves room for the blur to spread beyond the letters.
    const engine::Size size = getContentSize() * 1.5f;
    engine::RenderTexture* first = makeGlowTexture(size);
    engine::RenderTexture* second = makeGlowTexture(size);
    // An empty text has nothing to glow.
    if (!first || !second) return nullptr;

    const uint8_t opacity = getOpacity();
    const engine::Vec2 position = getPosition();
    const float scaleX = getScaleX(), scaleY = getScaleY();
    // Keeps a recalculation during the drawing from starting another glow; recalculateGlow turns
    // the flag back on.
    _glow = false;
    // Drawn at full opacity because the glow sprite gets the label's opacity afterwards; otherwise
    // a half transparent label would fade its glow twice.
    setOpacity(255);
    const engine::Vec2& anchor = getAnchorPoint();
    // Centres the label in the texture for any anchor: at width 200 and anchor 0.5 the position is
    // 150, so the text covers 50 to 250 of 300.
    setPosition(getContentSize().width * (anchor.x + 0.25f), getContentSize().height * (anchor.y + 0.25f));
    setScale(1.0f);
    first->beginWithClear(0, 0, 0, 0);
    visit();
    first->end();
    // The label has to be drawn before its real opacity, position and scale return below.
    engine::Director::getInstance()->getRenderer()->flush();
    setOpacity(opacity);
    setPosition(position);
    setScale(scaleX, scaleY);

    blurInto(first, second, kBlurHorizontalProgram, "u_widthUnit", 1.0f / first->getSprite()->getContentSize().width);
    // The second pass reads the horizontally blurred texture and writes over the first one, which
    // therefore ends up with both blurs and is the one returned.
    blurInto(second, first, kBlurVerticalProgram, "u_heightUnit", 1.0f / second->getSprite()->getContentSize().height);
    return first;
}

// --- rich text ---

void GameLabel::styleLetters(Label* node, const Color3B& color, uint8_t opacity, float scale, int start, int length) {
    // The range is clipped to the text at both ends: in 10 letters, start 8 and length 5 style 8
    // and 9, while start -2 and length 5 style 0 to 2.
    const int end = std::min(start + length, static_cast<int>(_decodedUtf16.size()));
    for (int i = std::max(start, 0); i < end; ++i) {
        if (isBlank(_decodedUtf16[static_cast<size_t>(i)])) continue;
        engine::Sprite* letter = node->getLetter(i);
        if (!letter) continue;
        letter->setColor(color);
        letter->setOpacity(opacity);
        letter->setScale(scale);
    }
}

void GameLabel::applyRichText() {
    if (!_rich || !_fillNode) return;
    // The layout's own letter scale is the base for every style. Setting a range's scale alone
    // would undo the shrinking from adjustToSize; 1.5 in a layout at 0.8 gives 1.2.
    const float fillScale = _fillNode->getLayout().letterScale;
    const float strokeScale = _strokeNode ? _strokeNode->getLayout().letterScale : 1.0f;
    const int all = static_cast<int>(_decodedUtf16.size());
    // The base style covers the whole text first, which also wipes styles left from earlier ranges
    // before the current ones are laid over it.
    styleLetters(_fillNode, _richFillColor, 255, fillScale, 0, all);
    if (_strokeNode) styleLetters(_strokeNode, _richStrokeColor, _strokeWanted ? 255 : 0, strokeScale, 0, all);
    // Ranges overlap only where a tag sits inside another tag's text, and the inner one is decoded
    // first: styling from the end of the list lets the inner tag's style show over the outer's.
    for (auto found = _ranges.rbegin(); found != _ranges.rend(); ++found) {
        const RichTextRange& range = *found;
        Color3B fill = range.fillColor;
        Color3B stroke = range.strokeColor;
        // A range tied to a hero has its fill and stroke shifted by the same hue and saturation,
        // so the two keep matching.
        if (range.hero != Card::NONE) {
            const float hue = Utilities::Color::getHueShift(range.hero);
            const float saturation = Utilities::Color::getSaturationShift(range.hero);
            fill = Utilities::Color::getShiftedColor(fill, hue, saturation);
            stroke = Utilities::Color::getShiftedColor(stroke, hue, saturation);
        }
        styleLetters(_fillNode, fill, range.opacity, range.scale * fillScale, range.start, range.length);
        if (_strokeNode) {
            // A range without a stroke of its own hides the stroke letters beneath it, even when
            // the config asks for a stroke on the rest of the text.
            styleLetters(_strokeNode, stroke, range.strokeGiven ? range.opacity : 0, range.scale * strokeScale,
                         range.start, range.length);
        }
    }
}

void GameLabel::clearLetterStyles() {
    const int all = static_cast<int>(_decodedUtf16.size());
    // The scale goes back to the layout's letter scale and not to 1, so text shrunk to a size
    // stays shrunk.
    for (Label* node : textNodes()) styleLetters(node, Color3B::WHITE, 255, node->getLayout().letterScale, 0, all);
}

// --- typewriter ---

void GameLabel::RPGWriting() {
    // A call during a running reveal is ignored; otherwise the letters would be hidden again under
    // two sets of actions.
    if (_writing) return;
    _writing = true;
    int letters = _fillNode ? _fillNode->getStringLength() : 0;
    if (_strokeNode) letters = std::max(letters, _strokeNode->getStringLength());
    // Letter i appears after i delays, so the end comes one delay after the last letter: with 5
    // letters they show at 0 to 4 delays and _writing clears at 5. The longer of the two nodes
    // decides.
    auto* closing =
        engine::Sequence::create(engine::DelayTime::create(static_cast<float>(letters) * TYPEWRITER_LETTER_DELAY),
                                 engine::CallFunc::create([this] { _writing = false; }));
    closing->setTag(TYPEWRITER_ACTION_TAG);
    runAction(closing);
    // Only the fill node plays sounds, since the stroke letters appear at the same moments and
    // would double them.
    if (_fillNode) startLetterReveal(_fillNode, _richFillColor, true);
    if (_strokeNode) startLetterReveal(_strokeNode, _richStrokeColor, false);
    // The reveal gave all letters their base colour, so the styles of the ranges are laid over
    // them again. Visibility is not touched by this.
    applyRichText();
}

void GameLabel::startLetterReveal(Label* node, const Color3B& color, bool withSound) {
    const int length = node->getStringLength();
    forEachLetter(node, [&](int i, engine::Sprite* letter) {
        letter->setColor(color);
        letter->setVisible(false);
        // The delay follows the index in the text, so a space or line break, which has no sprite,
        // still leaves a silent pause of one step.
        engine::DelayTime* delay = engine::DelayTime::create(static_cast<float>(i) * TYPEWRITER_LETTER_DELAY);
        engine::Sequence* reveal = nullptr;
        if (withSound) {
            // The letter at the last index gets the closing sound in place of the normal one.
            const std::string sound = i == length - 1 ? kClosingSound : kLetterSound;
            reveal = engine::Sequence::create(delay, engine::CallFunc::create([sound] { playSound(sound); }),
                                              engine::Show::create());
        } else {
            reveal = engine::Sequence::create(delay, engine::Show::create());
        }
        reveal->setTag(TYPEWRITER_ACTION_TAG);
        letter->runAction(reveal);
    });
}

void GameLabel::cancelRPGWriting() {
    // The action that would clear the flag is stopped on the next line, so it has to be cleared by
    // hand or RPGWriting would refuse to start again.
    _writing = false;
    stopActionByTag(TYPEWRITER_ACTION_TAG);
    playSound(kClosingSound);
    for (Label* node : textNodes()) {
        forEachLetter(node, [](int, engine::Sprite* letter) {
            letter->setVisible(true);
            // Without this, letters still waiting would go on playing their sounds after the whole
            // text is shown.
            letter->stopActionByTag(TYPEWRITER_ACTION_TAG);
        });
    }
    applyRichText();
}

}  // namespace morvane
