/*
 * Loads, shares and removes textures through the engine's texture cache, using fixture files on
 * disk. Synchronous loads are checked at once, while asynchronous ones need a turn of the
 * Director's main loop before they arrive. That same loop drains the pool, so the reference counts
 * are read after it has run. The cache is a singleton reached through one pointer in the fixture,
 * and the checks on its whole key list need it to be empty when a test starts.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/support/TestEnvironment.h"

namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("textures")}); }
    engine::TextureCache* cache = engine::TextureCache::getInstance();
};

TEST_F(TextureCacheTest, AddImageKeysByTheNameAndReadsTheSizeFromTheHeader) {
    engine::Texture2D* texture = cache->addImage("fixture_sheet.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getKey(), "fixture_sheet.png");
    EXPECT_EQ(texture->getContentSizeInPixels(), engine::Size(2100, 138));
    // A second request returns the same object instead of loading another.
    EXPECT_EQ(cache->addImage("fixture_sheet.png"), texture);
    EXPECT_EQ(cache->getTextureForKey("fixture_sheet.png"), texture);
}

TEST_F(TextureCacheTest, MissingOrForeignFilesGiveNoTexture) {
    testsupport::LogCapture log;
    EXPECT_EQ(cache->addImage("absent.png"), nullptr);
    EXPECT_EQ(log.count("absent.png"), 1u);
    EXPECT_EQ(cache->addImage("fixture_sheet.txt"), nullptr);
    EXPECT_EQ(log.count("not a PNG image: fixture_sheet.txt"), 1u);
    // A failed load leaves no key behind.
    EXPECT_TRUE(cache->keys().empty());
}

// Two requests for one file count as a single pending load, yet each completion is called, which
// makes two calls with one texture.
TEST_F(TextureCacheTest, AsyncLoadArrivesOnTheNextFrameOnceForAllRequests) {
    int calls = 0;
    engine::Texture2D* delivered = nullptr;
    auto completion = [&](engine::Texture2D* texture) {
        ++calls;
        delivered = texture;
    };
    cache->addImageAsync("fixture_sheet.png", completion);
    cache->addImageAsync("fixture_sheet.png", completion);
    // Nothing is cached until the frame runs, even though the load has been requested.
    EXPECT_EQ(cache->getTextureForKey("fixture_sheet.png"), nullptr);
    EXPECT_EQ(cache->pendingAsyncCount(), 1u);

    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(calls, 2);
    ASSERT_NE(delivered, nullptr);
    EXPECT_EQ(cache->getTextureForKey("fixture_sheet.png"), delivered);

    // Starts as a non-null pointer, so that finding null afterwards proves the completion ran and
    // reported the failure.
    engine::Texture2D* failed = delivered;
    cache->addImageAsync("absent.png", [&](engine::Texture2D* texture) { failed = texture; });
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(failed, nullptr);
}

TEST_F(TextureCacheTest, RemovalLeavesTheTextureToItsOtherHolders) {
    engine::RefPtr<engine::Texture2D> held = cache->addImage("fixture_sheet.png");
    cache->addBlankTexture("blank", 4, 4);
    cache->removeTextureForKey("fixture_sheet.png");
    engine::Director::getInstance()->mainLoop(1.0f / 60);  // drains the pool
    EXPECT_EQ(cache->getTextureForKey("fixture_sheet.png"), nullptr);
    // With the cache's and the pool's references gone, held is the sole owner.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    EXPECT_EQ(held->getPixelsWide(), 2100);

    // The second holder is what lets this texture survive removeUnusedTextures.
    engine::RefPtr<engine::Texture2D> blank = cache->getTextureForKey("blank");
    cache->addBlankTexture("unused", 2, 2);
    // The pool has to drain before the sweep, so that nothing but the cache still holds "unused".
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->keys(), std::vector<std::string>{"blank"});
}

}  // namespace
