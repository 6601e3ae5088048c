#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/base/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

namespace gl {
constexpr uint32_t DEPTH24_STENCIL8 = 0x88F0;
}  // namespace gl

// A texture that nodes are drawn into between `begin` and `end`. Headless, nothing is drawn: every
// pass records whether and how it cleared and the commands of the nodes visited into it. Its sprite
// (a child, flipped vertically as render targets are) shows the texture in the scene.
class RenderTexture : public Node {
public:
    enum class PixelFormat { RGBA8888, RGBA4444, RGB565, A8 };

    struct Pass {
        bool cleared = false;
        Color4F clearColor{0, 0, 0, 0};
        std::vector<RenderCommand> commands;
        // The nodes drawn, in drawing order (a node drawn twice appears twice).
        std::vector<Node*> drawnNodes() const;
    };
    static constexpr size_t kKeptPasses = 16;

    // Width and height in points; the texture has that many points in pixels of the content scale.
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888,
                                 uint32_t depthStencilFormat = 0);
    bool initWithWidthAndHeight(int width, int height, PixelFormat format, uint32_t depthStencilFormat);

    Sprite* getSprite() const { return _sprite.get(); }
    void setSprite(Sprite* sprite);
    // Shows the texture over the area it was drawn from: its sprite at the origin, anchored at its
    // bottom left, sampled smoothly.
    void placeSpriteAtOrigin();
    Texture2D* getTexture() const { return _texture.get(); }
    PixelFormat getPixelFormat() const { return _format; }
    uint32_t getDepthStencilFormat() const { return _depthStencilFormat; }

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    // A pass that only clears.
    void clear(float r, float g, float b, float a);
    void end();
    bool isDrawing() const { return _drawing; }

    // The most recent passes (at most kKeptPasses), oldest first.
    const std::deque<Pass>& getPasses() const { return _passes; }
    uint64_t getPassCount() const { return _passCount; }

private:
    void startPass(bool cleared, const Color4F& color);

    RefPtr<Texture2D> _texture;
    RefPtr<Sprite> _sprite;
    PixelFormat _format = PixelFormat::RGBA8888;
    uint32_t _depthStencilFormat = 0;
    bool _drawing = false;
    Pass _current;
    std::deque<Pass> _passes;
    uint64_t _passCount = 0;
};

}  // namespace engine
