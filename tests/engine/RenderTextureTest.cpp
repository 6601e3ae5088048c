/*
 * Draws nodes into render textures and clipping nodes and inspects the recorded commands instead
 * of pixels. The fixture loads sprite frames and runs an empty scene, after which a test either
 * visits nodes by hand between begin and end, or steps a frame and reads the renderer's frame
 * commands. Passes on a texture and commands in the frame are separate records, and several tests
 * check that nothing crosses from one to the other.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionInterval.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/ClippingRectangleNode.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::RenderCommandKind;

class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The search path has to be set first, because the sheet is then looked up by its bare
        // file name.
        engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("textures")});
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fixture_sheet.plist");
        scene = testsupport::runEmptyScene();
    }
    engine::Renderer* renderer() { return engine::Director::getInstance()->getRenderer(); }
    engine::Scene* scene = nullptr;
};

TEST_F(RenderTextureTest, RecordsClearColourAndTheNodesVisitedIntoIt) {
    auto* target = engine::RenderTexture::create(128, 64, engine::RenderTexture::PixelFormat::RGBA4444,
                                                 engine::gl::DEPTH24_STENCIL8);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getSprite()->getContentSize(), engine::Size(128, 64));
    EXPECT_TRUE(target->getSprite()->isFlippedY());
    EXPECT_EQ(target->getDepthStencilFormat(), engine::gl::DEPTH24_STENCIL8);

    engine::Node* holder = engine::Node::create();
    auto* coin = engine::Sprite::createWithSpriteFrameName("coin.png");
    auto* button = engine::Sprite::createWithSpriteFrameName("button_ok.png");
    holder->addChild(coin);
    holder->addChild(button);
    scene->addChild(holder);
    // Taken before the pass so that the later check measures only the flushes this test causes.
    const auto flushes = renderer()->getFlushCount();

    target->beginWithClear(0, 0, 0, 0.5f);
    // The holder is visited by hand, between begin and end, so its children's commands go to the
    // texture. The holder itself draws nothing and does not appear among the drawn nodes.
    holder->visit();
    target->end();
    renderer()->flush();

    ASSERT_EQ(target->getPasses().size(), 1u);
    const auto& pass = target->getPasses().back();
    EXPECT_TRUE(pass.cleared);
    EXPECT_EQ(pass.clearColor, engine::Color4F(0, 0, 0, 0.5f));
    EXPECT_EQ(pass.drawnNodes(), (std::vector<engine::Node*>{coin, button}));
    EXPECT_EQ(renderer()->getFlushCount(), flushes + 1);
    EXPECT_TRUE(renderer()->getQueuedCommands().empty());  // nothing leaked into the frame

    target->clear(1, 1, 1, 1);
    // A clear counts as a pass of its own, with no commands in it.
    EXPECT_EQ(target->getPasses().size(), 2u);
    EXPECT_TRUE(target->getPasses().back().commands.empty());
}

TEST_F(RenderTextureTest, PassesNestAndOnlyTheLatestAreKept) {
    auto* outer = engine::RenderTexture::create(32, 32);
    auto* inner = engine::RenderTexture::create(16, 16);
    auto* coin = engine::Sprite::createWithSpriteFrameName("coin.png");
    scene->addChild(coin);
    outer->begin();
    inner->begin();
    // Both passes are open here; the coin must go to the inner one, begun last, and leave the
    // outer one empty.
    coin->visit();
    inner->end();
    outer->end();
    EXPECT_EQ(inner->getPasses().back().drawnNodes().size(), 1u);
    EXPECT_TRUE(outer->getPasses().back().commands.empty());
    for (int i = 0; i < 40; ++i) outer->clear(0, 0, 0, 0);
    EXPECT_EQ(outer->getPasses().size(), engine::RenderTexture::kKeptPasses);
    // The begin and end pair above plus 40 clears make 41. The count keeps growing while the
    // stored passes stop at kKeptPasses.
    EXPECT_EQ(outer->getPassCount(), 41u);
}

TEST_F(RenderTextureTest, ClippingNodeRecordsItsStencilBeforeItsChildren) {
    auto* stencil = engine::Sprite::createWithSpriteFrameName("coin.png");
    auto* clipper = engine::ClippingNode::create(stencil);
    clipper->setAlphaThreshold(0.95f);
    clipper->addChild(engine::Sprite::createWithSpriteFrameName("button_ok.png"));
    scene->addChild(clipper);
    testsupport::stepFrames(1);
    std::vector<std::pair<RenderCommandKind, std::string>> seen;
    for (const auto& command : renderer()->getFrameCommands()) seen.emplace_back(command.kind, command.name);
    // The stencil's quad must fall between ClippingBegin and ClippingStencilEnd, and the child's
    // after it, since the position in the list is what tells mask from content.
    std::vector<std::pair<RenderCommandKind, std::string>> expected = {{RenderCommandKind::ClippingBegin, ""},
                                                                       {RenderCommandKind::Quad, "coin.png"},
                                                                       {RenderCommandKind::ClippingStencilEnd, ""},
                                                                       {RenderCommandKind::Quad, "button_ok.png"},
                                                                       {RenderCommandKind::ClippingEnd, ""}};
    EXPECT_EQ(seen, expected);
    EXPECT_FLOAT_EQ(clipper->getAlphaThreshold(), 0.95f);
}

TEST_F(RenderTextureTest, ClippingRectangleRecordsItsRegionInWorldSpace) {
    auto* clipper = engine::ClippingRectangleNode::create(engine::Rect(0, 0, 100, 40));
    clipper->setPosition(10, 20);
    clipper->addChild(engine::Sprite::createWithSpriteFrameName("coin.png"));
    scene->addChild(clipper);
    testsupport::stepFrames(1);
    const auto& commands = renderer()->getFrameCommands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, RenderCommandKind::ClippingBegin);
    // The region is given in the clipper's own space; the position moves its corner from (0, 0) to
    // (10, 20), and the size stays 100 by 40.
    EXPECT_EQ(commands[0].quad.bounds(), engine::Rect(10, 20, 100, 40));
    EXPECT_EQ(commands[2].name, "coin.png");
    clipper->setClippingEnabled(false);
    testsupport::stepFrames(1);
    // With clipping off the three clipping commands vanish, and the coin's quad is all that is
    // left.
    EXPECT_EQ(renderer()->getFrameCommands().size(), 1u);
}

TEST_F(RenderTextureTest, StencilRunsItsActionsWhileTheClippingNodeRunsAndPausesWithIt) {
    auto* stencil = engine::Sprite::createWithSpriteFrameName("coin.png");
    // Held by a RefPtr because frames pass before the clipper has a parent, and an autoreleased
    // object dies at the end of a frame unless something retains it.
    engine::RefPtr<engine::ClippingNode> clipper = engine::ClippingNode::create(stencil);
    stencil->runAction(engine::MoveBy::create(1.0f, engine::Vec2(60, 0)));
    testsupport::stepFrames(10);
    EXPECT_EQ(stencil->getPositionX(), 0);  // not in a running scene yet
    scene->addChild(clipper.get());
    EXPECT_TRUE(stencil->isRunning());
    testsupport::stepFrames(30);
    // Thirty frames are half of the one-second move by 60, hence about 30; the ten frames before
    // the clipper joined the scene must not count. The tolerance leaves room for roughly one frame
    // of movement.
    EXPECT_NEAR(stencil->getPositionX(), 30, 1.5f);
    stencil->pause();
    testsupport::stepFrames(30);
    // Unchanged after 30 more frames, because a paused stencil does not advance its action.
    EXPECT_NEAR(stencil->getPositionX(), 30, 1.5f);
    clipper->removeFromParent();
    // The stencil was handed over through create and not added with addChild, yet it must stop
    // running along with the clipper.
    EXPECT_FALSE(stencil->isRunning());
}

}  // namespace

TEST_F(RenderTextureTest, PlacedAtTheOriginItShowsOverTheAreaItWasDrawnFrom) {
    auto* target = engine::RenderTexture::create(40, 30);
    // Set to the other filter first, so the checks for LINEAR below can pass only if placing the
    // sprite changes it.
    target->getSprite()->getTexture()->setAliasTexParameters();
    target->placeSpriteAtOrigin();
    engine::Sprite* sprite = target->getSprite();
    EXPECT_EQ(sprite->getPosition(), engine::Vec2::ZERO);
    EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2::ANCHOR_BOTTOM_LEFT);
    EXPECT_EQ(sprite->getTexture()->getTexParameters().minFilter, engine::gl::LINEAR);
    EXPECT_EQ(sprite->getTexture()->getTexParameters().magFilter, engine::gl::LINEAR);
    // With the bottom left anchor at the origin, the sprite covers exactly the 40 by 30 area of
    // the texture; a centred anchor would shift it by half its size.
    EXPECT_EQ(sprite->getBoundingBox(), engine::Rect(0, 0, 40, 30));
}
