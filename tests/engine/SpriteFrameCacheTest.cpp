/*
 * Covers loading sprite sheets into the frame cache, looking frames up by name, and dropping them
 * again. Frames point at a texture held in the texture cache, so many tests check both caches
 * together. Shared names, repeated loads, background loading and sheets without a picture are all
 * tried against small fixture files. Several tests write their own sheets into the save folder and
 * narrow the search paths to it.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnvironment.h"

namespace {

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // Set again before each test, because some tests replace the search paths with their own
    // folder.
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("textures")}); }
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, SheetFramesResolveWithTheirRectsOnTheSheetTexture) {
    frames->addSpriteFramesWithFile("fixture_sheet.plist");
    struct Case {
        const char* name;
        engine::Rect rect;
    } cases[] = {{"hero_idle_01.png", {0, 0, 64, 96}},
                 {"hero_idle_03.png", {132, 0, 64, 96}},
                 {"coin.png", {198, 0, 32, 32}},
                 {"wide_banner.png", {0, 98, 2100, 40}}};
    engine::Texture2D* sheet = textures->getTextureForKey("fixture_sheet.png");
    // Each frame below is compared with this pointer, so a missing texture has to end the test
    // here.
    ASSERT_NE(sheet, nullptr);
    for (const auto& c : cases) {
        engine::SpriteFrame* frame = frames->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.rect.size) << c.name;
        EXPECT_EQ(frame->getTexture(), sheet);
        EXPECT_EQ(frame->getName(), c.name);
    }
    // The sheet holds six frames, of which the table above checks four.
    EXPECT_EQ(frames->frameCount(), 6u);
}

TEST_F(SpriteFrameCacheTest, AddingASheetTwiceIsHarmlessAndAMissingFrameIsLoggedOnceByName) {
    frames->addSpriteFramesWithFile("fixture_sheet.plist");
    engine::SpriteFrame* first = frames->getSpriteFrameByName("coin.png");
    frames->addSpriteFramesWithFile("fixture_sheet.plist");
    // The same pointer shows that the second load neither rebuilt nor replaced the frame.
    EXPECT_EQ(frames->getSpriteFrameByName("coin.png"), first);

    testsupport::LogCapture log;
    EXPECT_EQ(frames->getSpriteFrameByName("flags_XX.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("flags_XX.png"), nullptr);
    EXPECT_EQ(frames->findSpriteFrame("flags_YY.png"), nullptr);
    // Comparing the whole list proves two things: the second request for the same name stays
    // silent, and findSpriteFrame does not log a miss at all.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"SpriteFrameCache: no sprite frame flags_XX.png"});
}

TEST_F(SpriteFrameCacheTest, RemovingASheetForgetsItsFramesButLiveHoldersKeepThem) {
    frames->addSpriteFramesWithFile("fixture_sheet.plist");
    // This reference is what keeps the frame, and through it the texture, alive after both caches
    // have let go.
    engine::RefPtr<engine::SpriteFrame> held = frames->getSpriteFrameByName("coin.png");
    engine::SpriteFrame* replacement = engine::SpriteFrame::createWithTexture(held->getTexture(), {0, 0, 1, 1});
    // Takes over a name that the sheet also supplied. Unloading the sheet must remove only its own
    // frames, so this one has to survive.
    frames->addSpriteFrame(replacement, "button_ok.png");  // a later owner of that name

    frames->removeSpriteFramesFromFile("fixture_sheet.plist");
    textures->removeTextureForKey("fixture_sheet.png");
    // Runs a frame after the removal, so the checks below also hold once that frame has ended.
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(frames->findSpriteFrame("coin.png"), nullptr);
    EXPECT_EQ(frames->findSpriteFrame("button_ok.png"), replacement);
    EXPECT_EQ(held->getTexture()->getPixelsWide(), 2100);
    EXPECT_FALSE(frames->isSpriteFramesWithFileLoaded("fixture_sheet.plist"));
    // Loading works again after removal, so the cache did not go on treating the sheet as loaded.
    frames->addSpriteFramesWithFile("fixture_sheet.plist");
    EXPECT_NE(frames->findSpriteFrame("coin.png"), nullptr);
}

// The run's sheet and the dialogs' sheet both carry the rank badges: unloading the run's sheet after
// a run must leave the dialogs' badges drawable.
TEST_F(SpriteFrameCacheTest, ANameTwoSheetsShareFallsBackToTheSheetStillLoaded) {
    frames->addSpriteFramesWithFile("fixture_sheet.plist");
    engine::SpriteFrame* first = frames->getSpriteFrameByName("coin.png");
    frames->addSpriteFramesWithFile("fixture_sheet_again.plist");
    engine::SpriteFrame* second = frames->getSpriteFrameByName("coin.png");
    // The sheet loaded last wins the name, with a frame object of its own.
    ASSERT_NE(second, first);

    frames->removeSpriteFramesFromFile("fixture_sheet_again.plist");
    // The earlier frame comes back as the same object, without its sheet being loaded again.
    EXPECT_EQ(frames->findSpriteFrame("coin.png"), first);
    EXPECT_EQ(frames->frameCount(), 6u);
    frames->removeSpriteFramesFromFile("fixture_sheet.plist");
    EXPECT_EQ(frames->findSpriteFrame("coin.png"), nullptr);
    EXPECT_EQ(frames->frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, BackgroundSheetShowsItsFramesOnlyAfterTheCompletionFrame) {
    // The callback runs from the main loop, not from this call, which is why the frame is still
    // absent right below. It uses the fixture, so the loop has to run before the test ends.
    textures->addImageAsync("fixture_sheet.png", [this](engine::Texture2D* texture) {
        frames->addSpriteFramesWithFile("fixture_sheet.plist", texture);
    });
    EXPECT_EQ(frames->findSpriteFrame("coin.png"), nullptr);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    ASSERT_NE(frames->findSpriteFrame("coin.png"), nullptr);
    // The sheet uses the texture handed to it, the very one cached under the picture's name.
    EXPECT_EQ(frames->findSpriteFrame("coin.png")->getTexture(), textures->getTextureForKey("fixture_sheet.png"));
}

TEST_F(SpriteFrameCacheTest, ASheetWithoutItsPictureKeepsFrameSizesOnABlankTexture) {
    std::string folder = testsupport::saveFolder();
    std::ifstream in(testsupport::fixturePath("textures/fixture_sheet.plist"));
    std::ofstream(folder + "/lonely.plist") << in.rdbuf();
    // Only the copied sheet can be found now; the fixture folder with the real picture is out of
    // reach.
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    testsupport::LogCapture log;
    frames->addSpriteFramesWithFile("lonely.plist");
    EXPECT_EQ(log.count("missing picture fixture_sheet.png of lonely.plist"), 1u);
    ASSERT_NE(frames->findSpriteFrame("button_ok.png"), nullptr);
    EXPECT_EQ(frames->findSpriteFrame("button_ok.png")->getOriginalSize(), engine::Size(200, 80));
    // The blank texture has the real sheet's size, so frame rects still fall inside it and texture
    // coordinates stay right.
    EXPECT_EQ(textures->getTextureForKey("fixture_sheet.png")->getContentSizeInPixels(), engine::Size(2100, 138));
}

TEST_F(SpriteFrameCacheTest, ASheetWithoutItsPictureAndAnOutOfRangeSizeGetsOnePixel) {
    const std::string folder = testsupport::saveFolder();
    // Each entry breaks a size in another way: too large, beyond the range of a float, negative,
    // not a number, slightly too big, or less than a pixel. One bad side is enough to make both
    // sides 1.
    const char* sizes[] = {"{1e30,1e30}", "{1e60,4}", "{4,-1e30}", "{nan,4}", "{16385,4}", "{0.5,4}"};
    engine::FileUtils::getInstance()->setSearchPaths({folder});
    for (size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
        // A name for each size keeps a blank texture cached by an earlier round from answering for
        // this one.
        const std::string name = "huge" + std::to_string(i);
        // The sheet names no picture, so the expected picture name comes from the sheet's own:
        // huge0.plist asks for huge0.png.
        std::ofstream(folder + "/" + name + ".plist")
            << "<plist><dict><key>frames</key><dict><key>" << name
            << ".png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string></dict></dict>"
               "<key>metadata</key><dict><key>format</key><integer>2</integer><key>size</key><string>"
            << sizes[i] << "</string></dict></dict></plist>";
        // Made inside the loop, so each count covers one sheet only.
        testsupport::LogCapture log;
        frames->addSpriteFramesWithFile(name + ".plist");
        EXPECT_EQ(log.count("missing picture " + name + ".png"), 1u) << sizes[i];
        engine::Texture2D* blank = textures->getTextureForKey(name + ".png");
        ASSERT_NE(blank, nullptr) << sizes[i];
        EXPECT_EQ(blank->getContentSizeInPixels(), engine::Size(1, 1)) << sizes[i];
        EXPECT_NE(frames->findSpriteFrame(name + ".png"), nullptr) << sizes[i];
    }
}

TEST_F(SpriteFrameCacheTest, RefusesOtherSheetFormatsAndBrokenRects) {
    std::string folder = testsupport::saveFolder();
    std::ofstream(folder + "/old.plist")
        << "<plist><dict><key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}"
           "</string></dict></dict><key>metadata</key><dict><key>format</key><integer>1</integer>"
           "<key>textureFileName</key><string>fixture_sheet.png</string></dict></dict></plist>";
    std::ofstream(folder + "/broken.plist")
        << "<plist><dict><key>frames</key><dict><key>b.png</key><dict><key>frame</key><string>{{0,0},{4}}"
           "</string></dict><key>c.png</key><dict><key>frame</key><string>{{0,0},{4,5}}</string></dict>"
           "</dict><key>metadata</key><dict><key>textureFileName</key><string>fixture_sheet.png</string>"
           "</dict></dict></plist>";
    engine::FileUtils::getInstance()->setSearchPaths({folder, testsupport::fixturePath("textures")});
    testsupport::LogCapture log;
    frames->addSpriteFramesWithFile("old.plist");
    frames->addSpriteFramesWithFile("broken.plist");
    EXPECT_EQ(frames->findSpriteFrame("a.png"), nullptr);
    EXPECT_EQ(frames->findSpriteFrame("b.png"), nullptr);
    ASSERT_NE(frames->findSpriteFrame("c.png"), nullptr);
    EXPECT_EQ(frames->findSpriteFrame("c.png")->getOriginalSize(), engine::Size(4, 5));
    EXPECT_EQ(log.count("has sheet format 1, not 2"), 1u);
    EXPECT_EQ(log.count("frame b.png of broken.plist has no usable rect"), 1u);
}

}  // namespace
