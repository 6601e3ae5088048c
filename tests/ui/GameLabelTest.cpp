/*
 * Checks GameLabel, a node that draws bitmap-font text with a fill child and, depending on text
 * and config, an outline child and a blurred glow child. Each test builds a label through
 * GameLabel::create, changes it through its setters and reads the child nodes back, so sizes and
 * colours are compared with numbers worked out from the fixed letter advances. The glow tests need
 * two blur programs registered before a glow is switched on. The typewriter tests need the label
 * in the running scene and advance time in whole frames, matching letter visibility against the
 * sounds played so far.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GraphicsManager.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/text/BitmapFontCache.h"
#include "tests/support/UiTest.h"
#include "ui/GameLabel.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Size;
using engine::Vec2;
using Config = GameLabel::Config;

// Gives the shared UI fixture a name of its own, from which the glow and typewriter fixtures
// further down derive.
class GameLabelTest : public testsupport::UiTest {};

// Compares each component within 1e-4, because positions come out of float scaling and halving;
// the last argument names the case in the failure output.
void expectVec(const Vec2& actual, const Vec2& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
}

// Uses the same tolerance for sizes, so a product such as 152 x 2 need not match to the last bit.
void expectSize(const Size& actual, const Size& expected, const std::string& what) {
    EXPECT_NEAR(actual.width, expected.width, 1e-4) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-4) << what;
}

// The bundled fonts are monospaced: gui and clock letters advance 20 and spaces 12 on lines 40 high,
// combo letters 30 on lines 60 high.
TEST_F(GameLabelTest, FillAndStrokeNodesTakeTheirFontsAndSitInTheMiddleOfTheFillBox) {
    // One label to build and what its nodes must look like; the content size is the one after
    // config.scale has been applied.
    struct Case {
        const char* text;
        Config config;
        const char* fillFont;
        const char* strokeFont;  // "" without an outline node
        Size content;
    };
    const Color3B gold{255, 209, 26};
    // Sizes follow from the advances. "Hi there" is seven letters of 20 plus a space of 12, so
    // 152, doubled by scale 2 to 304. "AB" over "CD" is 2 x 20 wide and two lines of 40 high. The
    // combo text is 60 x 60, halved to 30 x 30. The last row asks for no outline in its config,
    // yet gets one because its text is tagged.
    const Case cases[] = {
        {"Hello", Config(1.0f), "font_gui_fill.fnt", "", {100, 40}},
        {"Hello", Config(gold, Color3B::BLACK, false, 0.5f), "font_gui_fill.fnt", "font_gui_stroke.fnt", {50, 20}},
        {"Hi there",
         Config(gold, Color3B::BLACK, true, 2.0f),
         "font_gui_fill.fnt",
         "font_gui_stroke_big.fnt",
         {304, 80}},
        {"AB\nCD", Config(Config::Type::CLOCK, 1.0f), "font_clock.fnt", "", {40, 80}},
        {"12", Config(Config::Type::COMBO, 0.5f), "font_combo.fnt", "", {30, 30}},
        {"</t:Hi;f:STAT_OK_FILL/>", Config(1.0f), "font_gui_fill.fnt", "font_gui_stroke.fnt", {40, 40}},
    };
    for (const Case& c : cases) {
        GameLabel* label = GameLabel::create(c.text, c.config);
        ASSERT_NE(label, nullptr) << c.text;
        expectSize(label->getContentSize(), c.content, c.text);
        expectVec(label->getAnchorPoint(), {0.5f, 0.5f}, c.text);
        engine::Label* fill = label->getFillLabel();
        EXPECT_EQ(fill->getBMFontFilePath(), c.fillFont) << c.text;
        EXPECT_EQ(fill->getTag(), GameLabel::FILL_TAG);
        EXPECT_EQ(fill->getLocalZOrder(), GameLabel::FILL_Z_ORDER);
        // The config scale is carried by the fill node, and the label's content size already
        // includes it.
        EXPECT_FLOAT_EQ(fill->getScale(), c.config.scale) << c.text;
        expectVec(fill->getPosition(), {c.content.width / 2, c.content.height / 2}, c.text);
        engine::Label* stroke = label->getStrokeLabel();
        EXPECT_EQ(label->hasStroke(), std::string(c.strokeFont) != "") << c.text;
        // hasStroke() has just been compared with the row, so a null outline is expected here and
        // the remaining checks do not apply.
        if (!stroke) continue;
        EXPECT_EQ(stroke->getBMFontFilePath(), c.strokeFont) << c.text;
        EXPECT_EQ(stroke->getTag(), GameLabel::STROKE_TAG);
        EXPECT_EQ(stroke->getLocalZOrder(), GameLabel::STROKE_Z_ORDER);
        expectVec(stroke->getPosition(), {c.content.width / 2, c.content.height / 2}, c.text);
        // The outline node has to take the scale as well: its unscaled 100 x 40 at 0.5 must cover
        // the same 50 x 20 as the fill.
        expectSize(stroke->getBoundingBox().size, c.content, c.text);
    }
}

TEST_F(GameLabelTest, ConfigConstructorsSetColoursStrokeAndType) {
    const Color3B fill{1, 2, 3}, stroke{4, 5, 6};
    // Choosing a type and a scale leaves the outline off and both colours white, which leaves the
    // glyphs untinted.
    const Config byType(Config::Type::COMBO, 0.62f);
    EXPECT_EQ(byType.type, Config::Type::COMBO);
    EXPECT_FALSE(byType.stroke);
    EXPECT_EQ(byType.fillColor, Color3B::WHITE);
    EXPECT_EQ(byType.strokeColor, Color3B::WHITE);
    EXPECT_FLOAT_EQ(byType.scale, 0.62f);
    // Passing an outline colour is what switches the outline on; the bool only chooses between the
    // normal and the big outline font.
    const Config outlined(fill, stroke, true, 0.5f);
    EXPECT_TRUE(outlined.stroke);
    EXPECT_TRUE(outlined.bigStroke);
    EXPECT_EQ(outlined.type, Config::Type::GUI);
    EXPECT_EQ(outlined.strokeColor, stroke);
    // A fill colour without an outline colour keeps the outline off, and the unused outline colour
    // falls back to white.
    const Config filled(fill, 2.0f);
    EXPECT_FALSE(filled.stroke);
    EXPECT_FALSE(filled.bigStroke);
    EXPECT_EQ(filled.fillColor, fill);
    EXPECT_EQ(filled.strokeColor, Color3B::WHITE);
}

TEST_F(GameLabelTest, AFillTypeWithoutAFontMakesNoLabel) {
    Config config(1.0f);
    // No font belongs to the value 3, so fillFontName() is empty and create() logs the type and
    // returns null. Callers that build a config from a computed type have to expect that null.
    config.type = static_cast<Config::Type>(3);
    EXPECT_EQ(config.fillFontName(), "");
    EXPECT_EQ(GameLabel::create("Hello", config), nullptr);
    EXPECT_EQ(log.count("GameLabel: no fill font for type 3"), 1u);
    // The logged line is expected, so it is dropped once it has been counted.
    log.clear();
}

TEST_F(GameLabelTest, BoundingBoxIsTheFillBoxTimesTheLabelsOwnScale) {
    GameLabel* label = GameLabel::create("Hello", Config(0.5f));
    label->setScale(3.0f);
    label->setPosition(500, 500);
    const engine::Rect box = label->getBoundingBox();
    const engine::Rect fill = label->getFillLabel()->getBoundingBox();
    // The 100 x 40 text at config scale 0.5 gives a content of 50 x 20, and the label's own scale
    // of 3 makes that 150 x 60.
    expectSize(box.size, {150, 60}, "size");
    // The origin is the fill node's own, so moving the label to 500, 500 does not shift it.
    expectVec(box.origin, fill.origin, "origin");
}

TEST_F(GameLabelTest, ColourOfPlainLabelsMixesWithTheNodeColours) {
    const Color3B gold{255, 200, 100}, brown{100, 50, 20};
    GameLabel* label = GameLabel::create("Hello", Config(gold, brown, false, 1.0f));
    EXPECT_EQ(label->getFillLabel()->getColor(), gold);
    EXPECT_EQ(label->getStrokeLabel()->getColor(), brown);
    // A child shows its base colour times the label's tint over 255: gold's 200 x 128 / 255 is 100
    // and its 100 gives 50, while brown's 50 gives 25 and its 20 gives 10.
    label->setColor({128, 128, 128});
    EXPECT_EQ(label->getColor(), Color3B(128, 128, 128));
    EXPECT_EQ(label->getFillLabel()->getColor(), Color3B(128, 100, 50));
    EXPECT_EQ(label->getStrokeLabel()->getColor(), Color3B(50, 25, 10));
    // A new base colour does not cancel the tint, so full green shows as 128 and not as 255.
    label->setFillColor({0, 255, 0});
    EXPECT_EQ(label->getFillLabel()->getColor(), Color3B(0, 128, 0));
    label->setStrokeColor({255, 0, 0});
    EXPECT_EQ(label->getStrokeLabel()->getColor(), Color3B(128, 0, 0));
}

TEST_F(GameLabelTest, PlainLabelWithoutStrokeHasNoOutlineAndIgnoresStrokeColour) {
    GameLabel* label = GameLabel::create("Hello", Config(1.0f));
    EXPECT_EQ(label->getStrokeLabel(), nullptr);
    EXPECT_EQ(label->getChildByTag(GameLabel::STROKE_TAG), nullptr);
    // Without an outline node there is nothing to colour. The setter must not create one on
    // demand, so the fill stays the only child.
    label->setStrokeColor(Color3B::RED);
    EXPECT_EQ(label->getChildrenCount(), 1u);
    EXPECT_FALSE(label->isRich());
}

TEST_F(GameLabelTest, TaggedLabelIgnoresColourSetters) {
    GameLabel* label = GameLabel::create("</t:Hello;f:STAT_OK_FILL/>", Config(Color3B::RED, 1.0f));
    ASSERT_TRUE(label->isRich());
    // Tagged text gets its colours from the tags, letter by letter, so the nodes stay white and
    // even the config's red is not applied to them.
    EXPECT_EQ(label->getFillLabel()->getColor(), Color3B::WHITE);
    EXPECT_EQ(label->getStrokeLabel()->getColor(), Color3B::WHITE);
    label->setColor(Color3B::BLUE);
    label->setFillColor(Color3B::BLUE);
    label->setStrokeColor(Color3B::BLUE);
    // The label's own tint is refused too, not just the two base colours, since a tint would alter
    // the colours given by the tags.
    EXPECT_EQ(label->getColor(), Color3B::WHITE);
    EXPECT_EQ(label->getFillLabel()->getColor(), Color3B::WHITE);
    EXPECT_EQ(label->getStrokeLabel()->getColor(), Color3B::WHITE);
}

TEST_F(GameLabelTest, SettingTheSameRawTextAgainChangesNothing) {
    GameLabel* label = GameLabel::create("</t:Hello;f:STAT_OK_FILL/>", Config(1.0f));
    engine::Sprite* letter = label->getFillLabel()->getLetter(0);
    letter->setColor(Color3B::MAGENTA);  // a new styling pass would repaint it
    // The comparison takes in the tags, so the same raw text is recognised and its letters are
    // left as they are.
    label->setString("</t:Hello;f:STAT_OK_FILL/>");
    EXPECT_EQ(letter->getColor(), Color3B::MAGENTA);
    label->setString("Bye");
    EXPECT_EQ(label->getString(), "Bye");
    EXPECT_EQ(label->getRawString(), "Bye");
    EXPECT_FALSE(label->isRich());
    expectSize(label->getContentSize(), {60, 40}, "new text");
    EXPECT_EQ(label->getFillLabel()->getString(), "Bye");
    // The outline node made for the tagged text outlives the tags and follows the plain text,
    // although this config asks for no outline.
    EXPECT_EQ(label->getStrokeLabel()->getString(), "Bye");
}

TEST_F(GameLabelTest, LettersLoseTheirStylingWhenTheTextLosesItsTags) {
    GameLabel* label = GameLabel::create("</t:Hello;f:STAT_OK_FILL;o:100;e:50/>", Config(1.0f));
    label->setString("Hello");
    // The fill and the outline each have letters of their own, so colour, opacity and scale must
    // be reset in both; a node left out would keep the look of the former tags.
    for (engine::Label* node : {label->getFillLabel(), label->getStrokeLabel()}) {
        engine::Sprite* letter = node->getLetter(1);
        EXPECT_EQ(letter->getColor(), Color3B::WHITE);
        EXPECT_EQ(letter->getOpacity(), 255);
        EXPECT_FLOAT_EQ(letter->getScale(), 1.0f);
    }
}

TEST_F(GameLabelTest, RescaleOnlyShrinks) {
    struct Case {
        Size box;
        float expected;
    };
    // The scale is the smaller of box width / 100 and box height / 40, capped at 1. A 25 x 30 box
    // gives min(0.25, 0.75) = 0.25, while 1000 x 1000 would give 10 and stays at 1.
    const Case cases[] = {{{1000, 1000}, 1.0f}, {{50, 1000}, 0.5f}, {{1000, 10}, 0.25f}, {{25, 30}, 0.25f}};
    for (const Case& c : cases) {
        GameLabel* label = GameLabel::create("Hello", Config(1.0f));  // 100 x 40
        label->rescaleWithSize(c.box);
        EXPECT_FLOAT_EQ(label->getScale(), c.expected) << c.box.width << "x" << c.box.height;
    }
    // An empty text offers no extent to divide the box by, so its scale has to stay at 1.
    GameLabel* empty = GameLabel::create("", Config(1.0f));
    empty->rescaleWithSize({10, 10});
    EXPECT_FLOAT_EQ(empty->getScale(), 1.0f);
}

TEST_F(GameLabelTest, WidthIsDividedByTheScaleButAFittingBoxIsNot) {
    GameLabel* label = GameLabel::create("Hello", Config(Color3B::WHITE, Color3B::BLACK, false, 0.5f));
    // The width is given in the label's units but stored on nodes scaled by 0.5, so each node gets
    // 300 / 0.5 = 600, while getWidthSet() hands back the 300 passed in.
    label->setWidth(300);
    EXPECT_FLOAT_EQ(label->getFillLabel()->getWidth(), 600);
    EXPECT_FLOAT_EQ(label->getStrokeLabel()->getWidth(), 600);
    EXPECT_FLOAT_EQ(*label->getWidthSet(), 300);
    // The set width counts as the content width, even though the text itself covers just 50 of it.
    expectSize(label->getContentSize(), {300, 20}, "width");
    // A fitting box goes to the fill node undivided, 300 x 100 despite the scale of 0.5, and the
    // overflow mode changes so that letters shrink instead of running over.
    label->adjustToSize({300, 100});
    EXPECT_FLOAT_EQ(label->getFillLabel()->getWidth(), 300);
    EXPECT_FLOAT_EQ(label->getFillLabel()->getHeight(), 100);
    EXPECT_EQ(label->getStrokeLabel()->getOverflow(), engine::Label::Overflow::SHRINK);
    EXPECT_FLOAT_EQ(label->getAdjustedSize()->width, 300);
}

TEST_F(GameLabelTest, FittingToAWidthWrapsAndFittingToABoxShrinksTheLetters) {
    GameLabel* label = GameLabel::create("Hello world", Config(1.0f));
    EXPECT_EQ(label->getNumLines(), 1);
    // Ten letters of 20 and one space of 12 make 212.
    EXPECT_FLOAT_EQ(label->getLongestLine(), 212);
    // A line of 120 holds one word of 100 but not all 212, so the text breaks at the space. The
    // content is then as wide as the limit, 120, and not as the longest line.
    label->setMaxWidth(120);
    EXPECT_EQ(label->getNumLines(), 2);
    EXPECT_FLOAT_EQ(label->getLongestLine(), 100);
    expectSize(label->getContentSize(), {120, 80}, "wrapped");

    GameLabel* fitted = GameLabel::create("Hello world", Config(1.0f));
    EXPECT_EQ(fitted->getNumLinesIfAdjustedToSize({120, 200}), 2);
    EXPECT_EQ(fitted->getNumLines(), 1);  // the probe is a copy
    // The line of 212 has to shrink to about half to go into 106, so the letter scale drops below
    // 1 while the text stays on one line.
    fitted->adjustToSize({106, 40});
    EXPECT_EQ(fitted->getNumLines(), 1);
    EXPECT_LE(fitted->getLongestLine(), 106.0f);
    EXPECT_LT(fitted->getFillLabel()->getLayout().letterScale, 1.0f);
}

TEST_F(GameLabelTest, AlignmentAndLineHeightReachBothNodes) {
    GameLabel* label = GameLabel::create("A\nB", Config(Color3B::WHITE, Color3B::BLACK, false, 1.0f));
    label->setHorizontalAlignment(engine::TextHAlignment::RIGHT);
    label->setVerticalAlignment(engine::TextVAlignment::BOTTOM);
    // The factor multiplies the font's line height, 40 x 1.5 = 60, so two lines make 120. Both
    // nodes need equal alignment and line height, or the outline would slip off the fill.
    label->setLineHeightWithFactor(1.5f);
    for (engine::Label* node : {label->getFillLabel(), label->getStrokeLabel()}) {
        EXPECT_EQ(node->getHorizontalAlignment(), engine::TextHAlignment::RIGHT);
        EXPECT_EQ(node->getVerticalAlignment(), engine::TextVAlignment::BOTTOM);
        EXPECT_FLOAT_EQ(node->getLineHeight(), 60);
    }
    expectSize(label->getContentSize(), {20, 120}, "two lines of 60");
}

TEST_F(GameLabelTest, OpacityAndBlendingReachTheTextNodes) {
    GameLabel* label = GameLabel::create("Hello", Config(Color3B::WHITE, Color3B::BLACK, false, 1.0f));
    EXPECT_EQ(label->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    label->setOpacity(100);
    EXPECT_EQ(label->getFillLabel()->getOpacity(), 100);
    EXPECT_EQ(label->getStrokeLabel()->getDisplayedOpacity(), 100);
    // The argument acts as the parent's opacity: 100 x 51 / 255 = 20 is what reaches the fill
    // node.
    label->updateDisplayedOpacity(51);
    EXPECT_EQ(label->getFillLabel()->getDisplayedOpacity(), 20);
    // The label reports the blend mode but its children do the drawing, so the setter has to pass
    // the mode on to both of them.
    label->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(label->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(label->getFillLabel()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(label->getStrokeLabel()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
}

TEST_F(GameLabelTest, ProgramsAndUniformsReachTheTextNodes) {
    engine::ProgramCache* cache = engine::ProgramCache::getInstance();
    // The program has to be in the cache under this name before useGLProgram() asks for it. Its
    // source declares u_rt alone, which is why the two other uniform names used below get
    // reported.
    cache->addProgram(engine::Program::createWithSources("shader_test", "", "uniform vec3 u_rt;"), "shader_test");
    GameLabel* label = GameLabel::create("Hello", Config(Color3B::WHITE, Color3B::BLACK, false, 1.0f));
    label->useGLProgram("shader_test");
    engine::ProgramState* fillState = label->getFillLabel()->getProgramState();
    ASSERT_NE(fillState, nullptr);
    label->useGLProgram("shader_test");  // already in use: the state is kept
    // Compared by address, because a fresh state would not hold the uniform values set on the old
    // one.
    EXPECT_EQ(label->getFillLabel()->getProgramState(), fillState);
    // Uniform values live in the program state of each node, so the program is chosen first and
    // the values are set after it.
    label->setUniformVec3("u_rt", {1, 2, 3});
    label->setUniformFloat("u_rt_f", 0.5f);
    label->setUniformVec4("u_rt_v", {1, 2, 3, 4});
    for (engine::Label* node : {label->getFillLabel(), label->getStrokeLabel()}) {
        EXPECT_EQ(node->getProgram(), cache->getProgram("shader_test"));
        EXPECT_EQ(*node->getProgramState()->getUniformVec3("u_rt"), engine::Vec3(1, 2, 3));
        EXPECT_EQ(*node->getProgramState()->getUniformFloat("u_rt_f"), 0.5f);
    }
    log.clear();  // the made-up uniform names are reported once each
}

TEST_F(GameLabelTest, PreloadingLoadsEveryFont) {
    engine::BitmapFontCache* fonts = engine::BitmapFontCache::getInstance();
    // One call has to cover the gui, clock and combo fonts, including the big outline that only
    // some configs use.
    GameLabel::preloadFonts();
    for (const char* font :
         {"font_gui_fill.fnt", "font_gui_stroke.fnt", "font_gui_stroke_big.fnt", "font_clock.fnt", "font_combo.fnt"}) {
        EXPECT_TRUE(fonts->isLoaded(font)) << font;
    }
    // Preloading must also leave the log empty.
    EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(GameLabelTest, MSizeFollowsTheStartUpFitting) {
    // The M size is one letter cell of the gui font, 20 x 40 as long as no view has been fitted.
    expectSize(GameLabel::getMSize(1.0f), {20, 40}, "before the fitting");
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(1024, 768);
    engine::Director::getInstance()->setOpenGLView(view);
    // The view has its frame size and is known to the director by now. The fitting halves the cell
    // to 10 x 20, and the argument then multiplies it, 10 x 3 = 30 by 20 x 3 = 60.
    GraphicsManager::getInstance()->setResourcesQuality();
    expectSize(GameLabel::getMSize(1.0f), {10, 20}, "content scale 1 over hd ratio 2");
    expectSize(GameLabel::getMSize(3.0f), {30, 60}, "scaled");
}

TEST_F(GameLabelTest, KerningFactorIsInUnitsOfTheMWidth) {
    GameLabel* label = GameLabel::create("Hello", Config(Color3B::WHITE, Color3B::BLACK, false, 1.0f));
    // Half the M width of 20 is 10 units per gap. "Hello" has four gaps, so 100 grows to 140;
    // nothing is added after the last letter.
    label->setAdditionalKerningWithFactor(0.5f);
    EXPECT_FLOAT_EQ(label->getFillLabel()->getAdditionalKerning(), 10);
    EXPECT_FLOAT_EQ(label->getStrokeLabel()->getAdditionalKerning(), 10);
    expectSize(label->getContentSize(), {140, 40}, "four gaps of 10 more");
}

// ---- glow ----

class GlowTest : public GameLabelTest {
protected:
    // Building a glow blurs it with these two programs, so both are in the cache before a test
    // body runs. Each source declares the one uniform that belongs to its direction.
    void SetUp() override {
        GameLabelTest::SetUp();
        engine::ProgramCache* cache = engine::ProgramCache::getInstance();
        cache->addProgram(engine::Program::createWithSources("shader_blur_h", "", "uniform float u_widthUnit;"),
                          "shader_blur_h");
        cache->addProgram(engine::Program::createWithSources("shader_blur_v", "", "uniform float u_heightUnit;"),
                          "shader_blur_v");
    }
    // This is a running total, so tests compare values taken before and after a call.
    uint64_t flushes() const { return engine::Director::getInstance()->getRenderer()->getFlushCount(); }
};

TEST_F(GlowTest, GlowIsTheLabelDrawnAndBlurredInARenderTextureBeneathTheText) {
    GameLabel* label = GameLabel::create("Hello", Config(Color3B::WHITE, Color3B::BLACK, false, 1.0f));  // 100 x 40
    label->setPosition(300, 200);
    label->setOpacity(90);
    const uint64_t before = flushes();
    // The glow is rendered inside the setter: no frame is stepped here, yet the flush count is up
    // by three once it returns.
    label->setGlow(true);
    EXPECT_TRUE(label->isGlowEnabled());
    engine::RenderTexture* glow = label->getGlowNode();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getParent(), label);
    EXPECT_EQ(glow->getLocalZOrder(), GameLabel::GLOW_Z_ORDER);
    // The 150 x 60 texture hangs from its lower left corner, so centring it on the 100 x 40 text
    // puts it at (100 - 150) / 2 = -25 and (40 - 60) / 2 = -10.
    expectVec(glow->getPosition(), {-25, -10}, "glow position");
    expectSize(glow->getSprite()->getContentSize(), {150, 60}, "one and a half times the content");
    expectVec(glow->getSprite()->getAnchorPoint(), {0, 0}, "sprite anchor");
    EXPECT_EQ(glow->getSprite()->getProgram()->getName(), engine::ProgramCache::POSITION_TEXTURE_COLOR_NO_MVP);
    EXPECT_EQ(flushes(), before + 3);

    // Its two passes: the label itself, then the vertical blur of the horizontally blurred copy.
    ASSERT_EQ(glow->getPasses().size(), 2u);
    const auto& capture = glow->getPasses()[0];
    // The texture starts out fully transparent, since any other background would be blurred along
    // and show as a rectangle round the text.
    EXPECT_TRUE(capture.cleared);
    EXPECT_EQ(capture.clearColor, engine::Color4F(0, 0, 0, 0));
    const auto drawn = capture.drawnNodes();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), label->getFillLabel()), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), label->getStrokeLabel()), drawn.end());
    const auto& blur = glow->getPasses()[1];
    ASSERT_EQ(blur.commands.size(), 1u);
    EXPECT_EQ(blur.commands[0].program, "shader_blur_v");
    ASSERT_EQ(blur.commands[0].uniforms.size(), 1u);
    EXPECT_EQ(blur.commands[0].uniforms[0].first, "u_heightUnit");
    // One texel of a texture 60 high is 1/60 in texture coordinates.
    EXPECT_FLOAT_EQ(std::get<float>(blur.commands[0].uniforms[0].second), 1.0f / 60);

    // The label is back where it was, and the glow follows its opacity and colour.
    expectVec(label->getPosition(), {300, 200}, "label position");
    EXPECT_EQ(label->getOpacity(), 90);
    // The opacity was set before the glow existed, so it has to be picked up when the glow is
    // made; colour and blend mode change afterwards and must be forwarded.
    EXPECT_EQ(glow->getSprite()->getOpacity(), 90);
    label->setColor({10, 20, 30});
    EXPECT_EQ(glow->getColor(), Color3B(10, 20, 30));
    label->setBlendFunc(engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(glow->getSprite()->getBlendFunc(), engine::BlendFunc::ADDITIVE);
}

TEST_F(GlowTest, EveryContentChangeRebuildsTheGlowAndTurningItOffRemovesIt) {
    GameLabel* label = GameLabel::create("Hello", Config(1.0f));
    label->setGlow(true);
    // Holding a reference keeps the old texture alive after the label drops it. Its parent can
    // still be read, and the new node cannot land at the same address and pass for the old one.
    engine::RefPtr<engine::RenderTexture> first(label->getGlowNode());
    label->setGlow(true);  // unchanged: nothing rebuilt
    EXPECT_EQ(label->getGlowNode(), first.get());
    label->setString("Hello again");
    ASSERT_NE(label->getGlowNode(), nullptr);
    EXPECT_NE(label->getGlowNode(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    // "Hello again" is 212 wide, and 212 x 1.5 = 318; the height is 40 x 1.5 = 60.
    expectSize(label->getGlowNode()->getSprite()->getContentSize(), {318, 60}, "new text");
    label->setGlow(false);
    EXPECT_EQ(label->getGlowNode(), nullptr);
    // The fill is the one child left, so the glow was taken out of the tree and not merely hidden.
    EXPECT_EQ(label->getChildrenCount(), 1u);
}

TEST_F(GlowTest, ProgramsReachTheGlowSpriteToo) {
    engine::ProgramCache::getInstance()->addProgram(engine::Program::createWithSources("shader_test", "", ""),
                                                    "shader_test");
    GameLabel* label = GameLabel::create("Hello", Config(1.0f));
    label->setGlow(true);
    // The glow sprite is drawn with a program of its own at first, so the setter has to replace it
    // there as well as on the text.
    label->useGLProgram("shader_test");
    EXPECT_EQ(label->getGlowNode()->getSprite()->getProgram()->getName(), "shader_test");
    EXPECT_EQ(label->getFillLabel()->getProgram()->getName(), "shader_test");
}

TEST_F(GlowTest, AnEmptyTextHasNoGlowToDraw) {
    GameLabel* label = GameLabel::create("", Config(1.0f));
    // The setting is remembered although there is nothing to draw, so the next text that is not
    // empty builds the glow without another setGlow() call.
    label->setGlow(true);
    EXPECT_TRUE(label->isGlowEnabled());
    EXPECT_EQ(label->getGlowNode(), nullptr);
    label->setString("Hi");
    EXPECT_NE(label->getGlowNode(), nullptr);
}

// ---- typewriter ----

class TypewriterTest : public GameLabelTest {
protected:
    // Puts the label into the running scene, where stepped frames move its reveal forward.
    GameLabel* addLabel(const std::string& text, const Config& config) {
        GameLabel* label = GameLabel::create(text, config);
        scene->addChild(label);
        return label;
    }
    void step() { testsupport::stepFrames(1); }

    // Initialised while the fixture is constructed, which comes before SetUp() runs.
    engine::Scene* scene = testsupport::runEmptyScene();
};

TEST_F(TypewriterTest, LettersAppearOneByOneWithTicksAndAClosingSound) {
    GameLabel* label = addLabel("ab c", Config(Color3B::WHITE, Color3B::BLACK, false, 1.0f));
    // Emptied so that the journal holds only the sounds of this reveal.
    engine::AudioEngine::getInstance()->clearJournal();
    label->RPGWriting();
    EXPECT_TRUE(label->isRPGWriting());
    engine::Label* fill = label->getFillLabel();
    engine::Label* stroke = label->getStrokeLabel();
    // Frames of 1/60 s: letter 0 at once, letter 1 at 0.05 s (frame 3), letter 3 at 0.15 s (frame 9),
    // the flag clears at 0.2 s (frame 12).
    struct Frame {
        int frame;
        bool letters[3];  // indices 0, 1, 3
        // Holds all sounds up to this frame, not just those played in it.
        std::vector<std::string> sounds;
        bool writing;
    };
    // The rows sit on each change and on the frame before it, so a letter that comes early or late
    // is noticed. The space at index 2 uses its slot at 0.1 s without a sound, and the last letter
    // plays the closing sound in place of a tick. Four characters of 0.05 s make up the 0.2 s
    // after which the flag clears.
    const Frame frames[] = {
        {1, {true, false, false}, {"sfx_text.ogg"}, true},
        {2, {true, false, false}, {"sfx_text.ogg"}, true},
        {3, {true, true, false}, {"sfx_text.ogg", "sfx_text.ogg"}, true},
        {8, {true, true, false}, {"sfx_text.ogg", "sfx_text.ogg"}, true},
        {9, {true, true, true}, {"sfx_text.ogg", "sfx_text.ogg", "sfx_text_end.ogg"}, true},
        {11, {true, true, true}, {"sfx_text.ogg", "sfx_text.ogg", "sfx_text_end.ogg"}, true},
        {12, {true, true, true}, {"sfx_text.ogg", "sfx_text.ogg", "sfx_text_end.ogg"}, false},
    };
    int stepped = 0;
    for (const Frame& f : frames) {
        // Stepping goes on from the previous row, so the rows must stay in ascending frame order.
        while (stepped < f.frame) {
            step();
            ++stepped;
        }
        const int indices[] = {0, 1, 3};
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(fill->getLetter(indices[k])->isVisible(), f.letters[k])
                << "frame " << f.frame << " letter " << indices[k];
            EXPECT_EQ(stroke->getLetter(indices[k])->isVisible(), f.letters[k]) << "frame " << f.frame;
        }
        EXPECT_EQ(playedSounds(), f.sounds) << "frame " << f.frame;
        EXPECT_EQ(label->isRPGWriting(), f.writing) << "frame " << f.frame;
    }
}

TEST_F(TypewriterTest, LettersTakeTheBaseColoursWhileRevealed) {
    const Color3B fill{200, 100, 50}, stroke{10, 20, 30};
    GameLabel* label = addLabel("ab", Config(fill, stroke, false, 1.0f));
    label->RPGWriting();
    // Read before any frame is stepped: letter 1 is due only at 0.05 s but already has its colour,
    // so it appears in the right one.
    EXPECT_EQ(label->getFillLabel()->getLetter(1)->getColor(), fill);
    EXPECT_EQ(label->getStrokeLabel()->getLetter(1)->getColor(), stroke);
}

TEST_F(TypewriterTest, ATextEndingInASpacePlaysNoClosingSound) {
    GameLabel* label = addLabel("ab ", Config(1.0f));
    engine::AudioEngine::getInstance()->clearJournal();
    label->RPGWriting();
    // Twenty frames are well past the 3 x 0.05 s = 0.15 s of this text. The b is not the last
    // character, so it ticks like the a, and the trailing space ends the reveal in silence.
    testsupport::stepFrames(20);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"sfx_text.ogg", "sfx_text.ogg"}));
    EXPECT_FALSE(label->isRPGWriting());
}

TEST_F(TypewriterTest, ASecondStartWhileRunningDoesNothing) {
    GameLabel* label = addLabel("abc", Config(1.0f));
    label->RPGWriting();
    testsupport::stepFrames(3);
    engine::AudioEngine::getInstance()->clearJournal();
    // A restart would hide letter 1 again and repeat the ticks. Since the call is ignored, only
    // the closing sound of the c is still to come.
    label->RPGWriting();
    EXPECT_TRUE(label->getFillLabel()->getLetter(1)->isVisible());
    testsupport::stepFrames(20);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"sfx_text_end.ogg"}));
}

TEST_F(TypewriterTest, CancelShowsEveryLetterAndStopsTheReveal) {
    GameLabel* label = addLabel("abcd", Config(Color3B::WHITE, Color3B::BLACK, false, 1.0f));
    label->RPGWriting();
    step();
    engine::AudioEngine::getInstance()->clearJournal();
    // Cancelling has to undo the hiding in both nodes, because no later step would show the
    // remaining letters once the reveal is stopped.
    label->cancelRPGWriting();
    EXPECT_FALSE(label->isRPGWriting());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(label->getFillLabel()->getLetter(i)->isVisible()) << i;
        EXPECT_TRUE(label->getStrokeLabel()->getLetter(i)->isVisible()) << i;
    }
    // Half a second is longer than the whole 0.2 s reveal, so a surviving action would have added
    // sounds of its own by now.
    testsupport::stepFrames(30);
    EXPECT_EQ(playedSounds(), (std::vector<std::string>{"sfx_text_end.ogg"}));
    EXPECT_EQ(label->getActionByTag(GameLabel::TYPEWRITER_ACTION_TAG), nullptr);
    label->cancelRPGWriting();  // not running: the closing sound all the same
    EXPECT_EQ(playedSounds().size(), 2u);
}

}  // namespace
}  // namespace morvane
