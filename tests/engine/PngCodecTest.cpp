/*
 * Writes pictures as PNG and reads them back, checks that unusable input is refused, and tests the
 * pixel font on an image in memory. Files that are written go to the test's save folder.
 */
#include <gtest/gtest.h>

#include "engine/io/PngCodec.h"
#include "engine/render/PixelFont.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Unequal sides would expose swapped width and height, and the half transparent border shows that
// colours come back unchanged by their alpha. The filled part covers x 2 to 4 and y 1 to 2.
TEST(PngCodecTest, WritesAPictureThatReadsBackPixelForPixel) {
    engine::Image image(7, 5, engine::Color4B(10, 20, 30, 255));
    image.fillRect(2, 1, 3, 2, engine::Color4B(200, 0, 0, 255));
    image.strokeRect(0, 0, 7, 5, engine::Color4B(0, 0, 255, 128));
    std::string path = testsupport::saveFolder() + "/picture.png";
    ASSERT_TRUE(engine::PngCodec::writeFile(path, image));

    int width = 0, height = 0;
    ASSERT_TRUE(engine::PngCodec::readSizeOfFile(path, width, height));
    EXPECT_EQ(width, 7);
    EXPECT_EQ(height, 5);
    engine::Image back;
    ASSERT_TRUE(engine::PngCodec::decodeFile(path, back));
    EXPECT_EQ(back.pixels(), image.pixels());
    EXPECT_EQ(back.pixel(3, 2), engine::Color4B(200, 0, 0, 255));
    EXPECT_EQ(back.pixel(0, 4), engine::Color4B(0, 0, 255, 128));
}

TEST(PngCodecTest, SizeComesFromTheHeaderOfAnyPng) {
    int width = 0, height = 0;
    ASSERT_TRUE(engine::PngCodec::readSizeOfFile(testsupport::fixturePath("fonts/fixture_font.png"), width, height));
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 64);
}

TEST(PngCodecTest, RefusesWhatIsNoPng) {
    int width = 0, height = 0;
    std::vector<unsigned char> text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_FALSE(engine::PngCodec::readSize(text, width, height));
    EXPECT_FALSE(engine::PngCodec::readSizeOfFile(testsupport::saveFolder() + "/absent.png", width, height));
    engine::Image out(1, 1);
    EXPECT_FALSE(engine::PngCodec::decode(text, out));
    EXPECT_EQ(out.width(), 1);  // untouched
    // Begins as a PNG does and then stops, so recognising the opening bytes is not enough to
    // accept it.
    std::vector<unsigned char> truncated = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    EXPECT_FALSE(engine::PngCodec::decode(truncated, out));
    // An image without pixels is refused rather than written as an empty file.
    EXPECT_FALSE(engine::PngCodec::writeFile(testsupport::saveFolder() + "/empty.png", engine::Image()));
}

TEST(PixelFontTest, DrawsLettersInsideTheirCells) {
    engine::Image image(40, 20);
    const engine::Color4B ink(255, 255, 255, 255);
    engine::PixelFont::drawText(image, 1, 2, "Hi\n-", ink);
    EXPECT_EQ(image.pixel(1, 2), ink);  // H: top-left stem
    EXPECT_EQ(image.pixel(3, 2), engine::Color4B(0, 0, 0, 0));
    EXPECT_EQ(image.pixel(3, 5), ink);          // H: crossbar
    EXPECT_EQ(image.pixel(9, 2), ink);          // I (lower case drawn as upper): top bar
    EXPECT_EQ(image.pixel(1, 2 + 9 + 3), ink);  // '-' on the second line
    EXPECT_EQ(engine::PixelFont::textWidth("Hi\n-"), 11);
    EXPECT_EQ(engine::PixelFont::textHeight("Hi\n-"), 16);
    EXPECT_EQ(engine::PixelFont::textWidth("\xc3\xa9t\xc3\xa9"), 17);  // one cell per code point
}

}  // namespace
