/*
 * Draws one frame of a small scene, writes it to a PNG, decodes that file and checks single pixels
 * at known world positions. The scene mixes a sprite, a label, a clipping node and a render
 * texture, each placed well apart so that one pixel identifies one node. The frame has to be
 * stepped before the snapshot, since the snapshot writes the last frame drawn. A second test
 * checks that colours depend on the frame name.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/PngCodec.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneSnapshot.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"
#include "tests/support/TestEnvironment.h"

namespace {

// Picture rows run from the top; the scene's y from the bottom.
engine::Color4B pixelAtWorld(const engine::Image& image, float x, float y) {
    // World y 5 becomes row height - 6. The y must be at least 0 and below the height, or the row
    // falls outside the picture.
    return image.pixel(static_cast<int>(x), image.height() - 1 - static_cast<int>(y));
}

TEST(SceneSnapshotTest, AFixtureSceneIsWrittenAndReadsBackAsAPicture) {
    engine::FileUtils::getInstance()->setSearchPaths(
        {testsupport::fixturePath("textures"), testsupport::fixturePath("fonts")});
    // Needs the search paths set just above to find the sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fixture_sheet.plist");
    engine::Scene* scene = testsupport::runEmptyScene();

    auto* button = engine::Sprite::createWithSpriteFrameName("button_ok.png");  // 200 x 80
    button->setPosition(200, 200);
    scene->addChild(button);
    auto* label = engine::Label::createWithBMFont("fixture_font.fnt", "AB");
    label->setPosition(500, 500);
    scene->addChild(label);
    auto* clipper = engine::ClippingNode::create(engine::Sprite::createWithSpriteFrameName("coin.png"));
    clipper->setPosition(700, 200);
    scene->addChild(clipper);
    auto* target = engine::RenderTexture::create(64, 64);
    target->setPosition(800, 500);
    scene->addChild(target);
    testsupport::stepFrames(1);

    const std::string path = testsupport::saveFolder() + "/scene.png";
    ASSERT_TRUE(engine::SceneSnapshot::writeLastFrame(path));
    engine::Image picture;
    ASSERT_TRUE(engine::PngCodec::decodeFile(path, picture));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(picture.width(), static_cast<int>(window.width));
    EXPECT_EQ(picture.height(), static_cast<int>(window.height));

    // No node reaches this corner, so it serves as the reference for empty space.
    const engine::Color4B background = pixelAtWorld(picture, 5, 5);
    EXPECT_NE(pixelAtWorld(picture, 200, 200), background);                              // inside the button's box
    EXPECT_EQ(pixelAtWorld(picture, 320, 200), background);                              // outside it
    // The stencil is the 32 wide coin centred on x 700, so its left edge lies at 684. The 64 wide
    // render texture centred on 800 has its own at 768.
    EXPECT_EQ(pixelAtWorld(picture, 700 - 16, 200), engine::Color4B(255, 0, 255, 255));  // stencil outline
    EXPECT_EQ(pixelAtWorld(picture, 800 - 32, 500), engine::Color4B(0, 255, 255, 255));  // render texture outline
    int ink = 0;  // the label's text, in white, around (490..510, 490..510)
    // Counts white pixels in a 24 by 24 square, each match adding 1. Asking for more than 10 of
    // the 576 leaves the exact glyph shapes open.
    for (int y = 488; y < 512; ++y)
        for (int x = 488; x < 512; ++x) ink += pixelAtWorld(picture, x, y) == engine::Color4B(255, 255, 255, 255);
    EXPECT_GT(ink, 10);
}

TEST(SceneSnapshotTest, ColoursComeFromFrameNames) {
    EXPECT_EQ(engine::SceneSnapshot::colorForName("coin.png"), engine::SceneSnapshot::colorForName("coin.png"));
    EXPECT_NE(engine::SceneSnapshot::colorForName("coin.png"), engine::SceneSnapshot::colorForName("coin2.png"));
}

}  // namespace
