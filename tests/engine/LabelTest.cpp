/*
 * Checks how labels break, measure and place their text, using a small bitmap font from the
 * fixtures and the fixed metrics of system fonts. Expected numbers follow from the font: A and B
 * advance 10, W 14, a space 6, and a line is 20 high. Setters are followed directly by getters, so
 * each change must show in the layout without a frame being run. The last test steps a frame and
 * reads the recorded draw command.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::Label;
using engine::TextHAlignment;

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("fonts")}); }
    Label* bitmapLabel(const std::string& text) {
        Label* label = Label::createWithBMFont("fixture_font.fnt", text);
        // Only EXPECT works here, as ASSERT needs a void function; a null label is still returned
        // to the caller.
        EXPECT_NE(label, nullptr);
        return label;
    }
};

TEST_F(LabelTest, SizeLinesAndLongestLineForTextsAndWidths) {
    // "AB AB" is 20 + 6 + 20 = 46 wide: it fits in 50, which gives two lines, but not in 45, which
    // gives three lines of 20. A width of 0 sets no limit, and an empty text has no lines.
    struct Case {
        const char* text;
        float maxWidth;
        engine::Size size;
        int lines;
        float longest;
    } cases[] = {
        {"AV", 0, {18, 20}, 1, 18},        {"AB AB AB", 0, {72, 20}, 1, 72}, {"AB AB AB", 50, {46, 40}, 2, 46},
        {"AB AB AB", 45, {20, 60}, 3, 20}, {"A\nWW", 0, {28, 40}, 2, 28},    {"", 0, {0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        Label* label = bitmapLabel(c.text);
        label->setMaxLineWidth(c.maxWidth);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text << " at " << c.maxWidth;
        EXPECT_EQ(label->getStringNumLines(), c.lines) << c.text;
        EXPECT_EQ(label->getLongestLineWidth(), c.longest) << c.text;
    }
}

TEST_F(LabelTest, LettersAreSpritesPlacedByTheLayout) {
    Label* label = bitmapLabel("A B\nm");
    // The space and the line break count and keep their indexes, though neither has a sprite.
    EXPECT_EQ(label->getStringLength(), 5);
    engine::Sprite* a = label->getLetter(0);
    ASSERT_NE(a, nullptr);
    // Positions are sprite centres measured from the bottom left of the box: the first of two
    // lines spans 20 to 40, so its middle is 30.
    EXPECT_EQ(a->getPosition(), engine::Vec2(5, 30));
    EXPECT_EQ(a->getContentSize(), engine::Size(10, 12));
    EXPECT_EQ(a->getTextureRect(), engine::Rect(0, 0, 10, 12));
    EXPECT_EQ(a->getTexture()->getKey(), testsupport::fixturePath("fonts") + "/fixture_font.png");
    EXPECT_EQ(label->getLetter(1), nullptr);  // space
    EXPECT_EQ(label->getLetter(2)->getPosition(), engine::Vec2(16 + 5, 30));
    EXPECT_EQ(label->getLetter(3), nullptr);  // line break
    EXPECT_EQ(label->getLetter(4)->getPosition(), engine::Vec2(6, 8));
    EXPECT_EQ(label->getLetter(5), nullptr);
    EXPECT_EQ(label->getLetter(-1), nullptr);
    EXPECT_EQ(label->getLetter(0), a);  // made once

    label->setAlignment(TextHAlignment::RIGHT);  // lines 26 and 12 wide in a 26-wide box
    EXPECT_EQ(a->getPosition(), engine::Vec2(5, 30));
    EXPECT_EQ(label->getLetter(4)->getPosition(), engine::Vec2(14 + 6, 8));
    label->setString("A");
    EXPECT_EQ(label->getLetter(4), nullptr);
    // The shorter text keeps its first letter's sprite attached to the label.
    EXPECT_EQ(a->getParent(), label);
}

TEST_F(LabelTest, WidthLineHeightKerningAndShrink) {
    Label* label = bitmapLabel("AB AB AB");
    EXPECT_EQ(label->getLineHeight(), 20);
    label->setWidth(50);
    label->setAlignment(TextHAlignment::CENTER);
    EXPECT_EQ(label->getContentSize(), engine::Size(50, 40));
    // The second space, index 5, becomes the break, so letter 6 is the A that opens line two; (50
    // - 20) / 2 = 15 and half a letter is 5.
    EXPECT_EQ(label->getLetter(6)->getPosition().x, 15 + 5);  // second line: 20 wide, centred in 50
    label->setLineHeight(30);
    EXPECT_EQ(label->getContentSize(), engine::Size(50, 60));
    label->setAdditionalKerning(1);
    EXPECT_EQ(label->getStringNumLines(), 2);  // "AB AB": 46 + 4 gaps, just fits
    label->setAdditionalKerning(2);
    // Now "AB AB" takes 46 + 4 * 2 = 54, more than 50, so each pair gets its own line.
    EXPECT_EQ(label->getStringNumLines(), 3);

    Label* shrinking = bitmapLabel("WWWW");
    shrinking->setDimensions(30, 20);
    shrinking->setOverflow(Label::Overflow::SHRINK);
    EXPECT_EQ(shrinking->getStringNumLines(), 1);
    // Four W are 56 wide. At 0.54 they take 30.24, too much for 30; at 0.53 they take 29.68, so
    // the scale is the largest hundredth that fits.
    EXPECT_FLOAT_EQ(shrinking->getLetter(0)->getScale(), 0.53f);
    EXPECT_EQ(shrinking->getContentSize(), engine::Size(30, 20));
}

TEST_F(LabelTest, MissingFontGivesNoLabelAndMissingLettersAreLoggedOnce) {
    testsupport::LogCapture log;
    EXPECT_EQ(Label::createWithBMFont("absent.fnt", "x"), nullptr);
    Label* label = bitmapLabel("AzA");
    label->setString("zz");
    // U+007A is 'z'. It occurs three times over two texts, yet is logged once.
    EXPECT_EQ(log.count("fixture_font.fnt has no letter U+007A"), 1u);
    // Letters missing from the font take no width.
    EXPECT_EQ(label->getContentSize().width, 0);
}

TEST_F(LabelTest, SystemFontHasFixedMetricsAndTheOutlineWidensIt) {
    Label* label = Label::createWithSystemFont("Name", "Helvetica-Bold", 24);
    ASSERT_NE(label, nullptr);
    // 24 points: letters advance 14, lines 29 high.
    EXPECT_EQ(label->getContentSize(), engine::Size(56, 29));
    label->enableOutline(engine::Color4B(91, 45, 29, 255), 3);
    // The outline of 3 is added on each side: 56 + 6 and 29 + 6.
    EXPECT_EQ(label->getContentSize(), engine::Size(62, 35));
    EXPECT_EQ(label->getOutlineSize(), 3);
    // The first three bytes are one UTF-8 character and advance once: 14, then 7 for the space and
    // 14 for the x.
    EXPECT_EQ(Label::createWithSystemFont("\xe5\xbc\xa0 x", "Helvetica-Bold", 24)->getContentSize().width, 14 + 7 + 14);
}

TEST_F(LabelTest, DrawingRecordsTheTextInItsBox) {
    engine::Scene* scene = testsupport::runEmptyScene();
    Label* label = bitmapLabel("AB");
    label->setPosition(100, 100);
    scene->addChild(label);
    testsupport::stepFrames(1);
    const auto& commands = engine::Director::getInstance()->getRenderer()->getFrameCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].kind, engine::RenderCommandKind::Text);
    EXPECT_EQ(commands[0].name, "AB");
    // The position is the middle of the 20 by 20 box, which therefore starts at 90.
    EXPECT_EQ(commands[0].quad.bounds(), engine::Rect(90, 90, 20, 20));
}

}  // namespace
