/*
 * Records what is drawn into a texture as a series of passes. Starting a pass opens a capture on
 * the shared renderer, nodes visited after that add their commands to it, and end takes them back
 * and stores the pass. The renderer keeps captures as a stack, so when passes of several render
 * textures are nested, the one begun last must end first.
 */
#include "engine/render/RenderTexture.h"

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
// Goes up with each texture made, so keys are not reused. SceneSnapshot recognises render textures
// by the text put before this number.
uint32_t s_renderTextureSerial = 0;
}

std::vector<Node*> RenderTexture::Pass::drawnNodes() const {
    std::vector<Node*> nodes;
    // Commands without a node are left out. The pointers do not own their nodes, which must still
    // be alive when the result is used.
    for (const auto& command : commands)
        if (command.node) nodes.push_back(command.node);
    return nodes;
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, uint32_t depthStencilFormat) {
    return createAutoreleasedWith<RenderTexture>([&](RenderTexture* texture) {
        return texture->initWithWidthAndHeight(width, height, format, depthStencilFormat);
    });
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format, uint32_t depthStencilFormat) {
    if (!Node::init() || width <= 0 || height <= 0) return false;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // Rounds to the nearest pixel: 101 points at scale 1.5 make 151.5, stored as 152. A size that
    // rounds to 0 is raised to 1 below.
    const int pixelsWide = static_cast<int>(std::lround(width * scale));
    const int pixelsHigh = static_cast<int>(std::lround(height * scale));
    _texture = Texture2D::create("render-texture-" + std::to_string(++s_renderTextureSerial), std::max(1, pixelsWide),
                                 std::max(1, pixelsHigh));
    if (!_texture) return false;
    _format = format;
    _depthStencilFormat = depthStencilFormat;
    Sprite* sprite = Sprite::createWithTexture(_texture.get());
    if (!sprite) return false;
    sprite->setFlippedY(true);
    setSprite(sprite);
    return true;
}

void RenderTexture::setSprite(Sprite* sprite) {
    // The old child has to go while _sprite still points to it. Null is accepted and leaves no
    // sprite, but placeSpriteAtOrigin needs one.
    if (_sprite) removeChild(_sprite.get());
    _sprite = sprite;
    if (_sprite) addChild(_sprite.get());
}

void RenderTexture::placeSpriteAtOrigin() {
    _sprite->setPosition(Vec2::ZERO);
    _sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _sprite->getTexture()->setAntiAliasTexParameters();
}

void RenderTexture::startPass(bool cleared, const Color4F& color) {
    if (_drawing) {
        Log::line("RenderTexture: begin while already drawing; the open pass ends first");
        // Closes the open capture, which would otherwise stay on the renderer's stack.
        end();
    }
    _drawing = true;
    _current = Pass();
    _current.cleared = cleared;
    _current.clearColor = color;
    Director::getInstance()->getRenderer()->beginCapture();
}

void RenderTexture::begin() { startPass(false, Color4F(0, 0, 0, 0)); }

void RenderTexture::beginWithClear(float r, float g, float b, float a) { startPass(true, Color4F(r, g, b, a)); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int) { beginWithClear(r, g, b, a); }

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::end() {
    // Without an open pass, endCapture could take a capture that belongs to another render
    // texture.
    if (!_drawing) return;
    _drawing = false;
    _current.commands = Director::getInstance()->getRenderer()->endCapture();
    _passes.push_back(std::move(_current));
    _current = Pass();
    // The counter below keeps rising when old passes are dropped: after 20 passes it reads 20,
    // while the queue holds passes 5 to 20.
    if (_passes.size() > kKeptPasses) _passes.pop_front();
    ++_passCount;
}

}  // namespace engine
