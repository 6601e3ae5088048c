/*
 * Checks sprites from two sides: the quad each one computes, and the commands the renderer records
 * for a frame. Sizes, texture coordinates, flips, colours and blend functions are read straight
 * from the sprite. Drawing tests put sprites in a scene, step a frame and then inspect the command
 * list and the log of state changes. The last two tests add custom commands, whose callbacks run
 * when the renderer flushes and not when they are added.
 */
#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace {

using engine::RenderCommandKind;
using engine::Sprite;

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath("textures")});
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("fixture_sheet.plist");
    }
    engine::Renderer* renderer() { return engine::Director::getInstance()->getRenderer(); }
    // Picks the commands of one kind in drawing order. The pointers lead into the renderer's own
    // list, so use them before another frame is drawn.
    std::vector<const engine::RenderCommand*> commandsOf(RenderCommandKind kind) {
        std::vector<const engine::RenderCommand*> found;
        for (const auto& command : renderer()->getFrameCommands())
            if (command.kind == kind) found.push_back(&command);
        return found;
    }
};

// The size comes from the frame, else from the whole texture, else from a rect set by hand. A
// missing frame name gives a null sprite on creation, but leaves an existing sprite as it was.
TEST_F(SpriteTest, SpritesTakeTheirContentSizeFromFrameTextureOrNothing) {
    Sprite* fromName = Sprite::createWithSpriteFrameName("button_ok.png");
    ASSERT_NE(fromName, nullptr);
    EXPECT_EQ(fromName->getContentSize(), engine::Size(200, 80));
    EXPECT_EQ(fromName->getSpriteFrameName(), "button_ok.png");
    EXPECT_EQ(fromName->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));

    Sprite* fromTexture = Sprite::create("fixture_sheet.png");
    ASSERT_NE(fromTexture, nullptr);
    EXPECT_EQ(fromTexture->getContentSize(), engine::Size(2100, 138));

    Sprite* plain = Sprite::create();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTexture(), nullptr);
    plain->setTextureRect(engine::Rect(0, 0, 30, 10));
    EXPECT_EQ(plain->getContentSize(), engine::Size(30, 10));

    testsupport::LogCapture log;
    EXPECT_EQ(Sprite::createWithSpriteFrameName("absent.png"), nullptr);
    EXPECT_EQ(log.count("no sprite frame absent.png"), 1u);
    fromName->setSpriteFrame("absent.png");  // keeps its frame
    EXPECT_EQ(fromName->getSpriteFrameName(), "button_ok.png");
    fromName->setSpriteFrame("coin.png");
    EXPECT_EQ(fromName->getContentSize(), engine::Size(32, 32));
}

TEST_F(SpriteTest, QuadCornersTexCoordsFlipsAndColour) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("coin.png");  // {198, 0, 32, 32} on 2100 x 138
    engine::Quad quad = sprite->getQuad();
    EXPECT_EQ(quad.bl.position, engine::Vec3(0, 0, 0));
    EXPECT_EQ(quad.tr.position, engine::Vec3(32, 32, 0));
    // The frame starts at x 198 and ends at 198 + 32 = 230, each divided by the sheet's width. The
    // vertical coordinate counts from the top of the picture, so the upper corners have 0.
    EXPECT_FLOAT_EQ(quad.tl.texCoords.x, 198.0f / 2100);
    EXPECT_FLOAT_EQ(quad.tl.texCoords.y, 0);
    EXPECT_FLOAT_EQ(quad.br.texCoords.x, 230.0f / 2100);
    EXPECT_FLOAT_EQ(quad.br.texCoords.y, 32.0f / 138);

    sprite->setFlippedX(true);
    engine::Quad flipped = sprite->getQuad();
    // Flipping swaps the texture coordinates of the left and right corners.
    EXPECT_EQ(flipped.tl.texCoords, quad.tr.texCoords);
    EXPECT_EQ(flipped.br.texCoords, quad.bl.texCoords);

    sprite->setColor(engine::Color3B(255, 100, 0));
    sprite->setOpacity(128);
    // Each channel is scaled by 128/255, so 100 becomes 50 and 255 becomes 128. With the setting
    // off, the colour stays whole and only alpha carries the opacity.
    EXPECT_EQ(sprite->getQuad().tl.color, engine::Color4B(128, 50, 0, 128));  // opacity modifies colour
    sprite->setOpacityModifyRGB(false);
    EXPECT_EQ(sprite->getQuad().tl.color, engine::Color4B(255, 100, 0, 128));
}

TEST_F(SpriteTest, OpacityAndColourCascadeFromTheParent) {
    engine::Node* parent = engine::Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    Sprite* sprite = Sprite::createWithSpriteFrameName("coin.png");
    // Keeps the inherited opacity out of the colour channels; otherwise 255 would come out as 51.
    sprite->setOpacityModifyRGB(false);
    parent->addChild(sprite);
    parent->setOpacity(51);
    parent->setColor(engine::Color3B(255, 0, 255));
    EXPECT_EQ(sprite->getQuad().bl.color, engine::Color4B(255, 0, 255, 51));
}

TEST_F(SpriteTest, BlendFunctionFollowsTheTexturesAlphaUnlessChosen) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("coin.png");
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
    engine::Texture2D* straight = engine::TextureCache::getInstance()->addBlankTexture("straight", 4, 4);
    // Marks the texture as straight alpha before the sprite takes it, since the sprite picks its
    // blend function from this flag in setTexture.
    straight->setPremultipliedAlpha(false);
    sprite->setTexture(straight);
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // This texture would bring back premultiplied blending by itself, but a blend function set by
    // hand has priority.
    sprite->setTexture(engine::TextureCache::getInstance()->getTextureForKey("fixture_sheet.png"));
    EXPECT_EQ(sprite->getBlendFunc(), engine::BlendFunc::ADDITIVE);
}

TEST_F(SpriteTest, SpritesKeepFrameAndTextureAfterTheCachesLetGo) {
    engine::Scene* scene = testsupport::runEmptyScene();
    Sprite* sprite = Sprite::createWithSpriteFrameName("hero_idle_02.png");
    scene->addChild(sprite);
    // Both caches drop their entries while the sprite is in use. It has to go on drawing from the
    // frame and texture it holds itself.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("fixture_sheet.plist");
    engine::TextureCache::getInstance()->removeAllTextures();
    testsupport::stepFrames(2);
    ASSERT_EQ(commandsOf(RenderCommandKind::Quad).size(), 1u);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2100);
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), engine::Rect(66, 0, 64, 96));
}

TEST_F(SpriteTest, DrawingRecordsTheQuadInWorldSpaceWithProgramAndUniforms) {
    engine::Scene* scene = testsupport::runEmptyScene();
    Sprite* sprite = Sprite::createWithSpriteFrameName("coin.png");
    sprite->setPosition(100, 50);
    sprite->setProgram(engine::ProgramCache::getInstance()->getProgram("ShaderPositionTexture_uColor"));
    sprite->getProgramState()->setUniformVec4("u_color", engine::Vec4(1, 0, 0, 1));
    scene->addChild(sprite);
    testsupport::stepFrames(1);
    auto quads = commandsOf(RenderCommandKind::Quad);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0]->name, "coin.png");
    // The sprite's anchor is its centre, so the 32 wide quad starts at 100 - 16 = 84 and 50 - 16 =
    // 34.
    EXPECT_EQ(quads[0]->quad.bounds(), engine::Rect(84, 34, 32, 32));
    EXPECT_EQ(quads[0]->program, "ShaderPositionTexture_uColor");
    ASSERT_EQ(quads[0]->uniforms.size(), 1u);
    // std::get throws if the recorded uniform holds another type, so this checks the type as well
    // as the value.
    EXPECT_EQ(std::get<engine::Vec4>(quads[0]->uniforms[0].second), engine::Vec4(1, 0, 0, 1));
    EXPECT_EQ(sprite->getProgramState()->getUniformVec4("u_color"), engine::Vec4(1, 0, 0, 1));
}

// A sprite that subtracts itself from what lies beneath, through a pair of custom commands.
class SubtractingSprite : public Sprite {
public:
    static SubtractingSprite* create(const std::string& frame) {
        auto* sprite = new SubtractingSprite();
        sprite->initWithSpriteFrameName(frame);
        // Hands the reference from new to the autorelease pool, so callers add the sprite to a
        // parent and do not release it.
        sprite->autorelease();
        return sprite;
    }
    // Changing the blend equation directly here would come too early, as the quad is drawn only at
    // the flush. Two custom commands around the quad put the change in the right place. The second
    // one restores addition; without it, sprites drawn later would be subtracted too.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override {
        renderer->addCommand(engine::RenderCommand::customFor(
            this, getGlobalZOrder(), transform, [renderer] { renderer->setBlendEquation(engine::gl::FUNC_SUBTRACT); }));
        Sprite::draw(renderer, transform, flags);
        renderer->addCommand(engine::RenderCommand::customFor(
            this, getGlobalZOrder(), transform, [renderer] { renderer->setBlendEquation(engine::gl::FUNC_ADD); }));
    }
};

TEST_F(SpriteTest, CustomCommandPairWrapsTheSpritesQuadInTheLog) {
    engine::Scene* scene = testsupport::runEmptyScene();
    scene->addChild(SubtractingSprite::create("coin.png"));
    scene->addChild(Sprite::createWithSpriteFrameName("hero_idle_01.png"));
    // Read before the step, so the check measures this frame alone: one frame, one flush.
    const uint64_t flushes = renderer()->getFlushCount();
    testsupport::stepFrames(1);
    EXPECT_EQ(renderer()->getFlushCount(), flushes + 1);
    const auto& commands = renderer()->getFrameCommands();
    // Three commands come from the subtracting sprite and one from the plain sprite after it.
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0].kind, RenderCommandKind::Custom);
    EXPECT_EQ(commands[1].name, "coin.png");
    EXPECT_EQ(commands[2].kind, RenderCommandKind::Custom);
    EXPECT_EQ(commands[3].name, "hero_idle_01.png");
    const auto& state = renderer()->getStateLog();
    ASSERT_EQ(state.size(), 2u);
    // For a blend equation change, the log keeps the new equation in the first field.
    EXPECT_EQ(state[0].first, engine::gl::FUNC_SUBTRACT);
    EXPECT_EQ(state[1].first, engine::gl::FUNC_ADD);
    EXPECT_EQ(renderer()->getBlendEquation(), engine::gl::FUNC_ADD);
}

TEST_F(SpriteTest, HandDrawnCommandsRecordProgramUniformTextureAndDraw) {
    engine::Scene* scene = testsupport::runEmptyScene();
    engine::Node* bolt = engine::Node::create();
    scene->addChild(bolt);
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram("ShaderPositionTexture_uColor");
    engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey("fixture_sheet.png");
    // The callback captures local variables by reference, so the flush has to happen before this
    // test returns. Here it is called directly, without stepping a frame.
    renderer()->addCommand(engine::RenderCommand::customFor(bolt, 0, engine::AffineTransform::identity(), [&] {
        // The renderer's blend function outlasts this command, so it is saved and put back for
        // whatever is drawn next.
        const engine::BlendFunc saved = renderer()->getBlendFunc();
        renderer()->useProgram(program);
        renderer()->setBlendFunc(engine::BlendFunc::ADDITIVE);
        renderer()->setUniform("u_color", engine::Vec4(1, 1, 1, 0.5f));
        renderer()->bindTexture(texture);
        renderer()->drawArrays(engine::gl::TRIANGLE_STRIP, 8);
        renderer()->setBlendFunc(saved);
    }));
    renderer()->flush();
    using What = engine::RendererStateChange::What;
    std::vector<What> kinds;
    for (const auto& change : renderer()->getStateLog()) kinds.push_back(change.what);
    // The blend function shows up twice, once when set and once when restored. The fixed order
    // also makes index 2 the uniform and index 4 the draw call, which the next checks rely on.
    EXPECT_EQ(kinds, (std::vector<What>{What::UseProgram, What::BlendFunc, What::Uniform, What::BindTexture,
                                        What::DrawArrays, What::BlendFunc}));
    EXPECT_EQ(renderer()->getStateLog()[2].value, engine::Vec4(1, 1, 1, 0.5f));
    // For a draw call the second field holds the vertex count, 8 here.
    EXPECT_EQ(renderer()->getStateLog()[4].second, 8u);
    EXPECT_EQ(renderer()->getBlendFunc(), engine::BlendFunc::ALPHA_PREMULTIPLIED);
}

}  // namespace
