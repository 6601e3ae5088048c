#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Quad.h"
#include "engine/render/Texture2D.h"

namespace engine {

class Node;

namespace gl {
constexpr uint32_t FUNC_ADD = 0x8006;
constexpr uint32_t FUNC_SUBTRACT = 0x800A;
constexpr uint32_t FUNC_REVERSE_SUBTRACT = 0x800B;
constexpr uint32_t TRIANGLES = 0x0004;
constexpr uint32_t TRIANGLE_STRIP = 0x0005;
}  // namespace gl

enum class RenderCommandKind {
    Custom,              // only its callable does anything
    ColorRect,           // a colour layer's rectangle
    Quad,                // a sprite: `quad` (and `quads` for sliced sprites)
    Text,                // a label: `name` is the text, `quad` its box
    Particles,           // `quads` of the live particles
    Strip,               // a triangle strip (streaks): `strip` holds its vertices
    ClippingBegin,       // a clipping node's stencil follows
    ClippingStencilEnd,  // the clipped children follow
    ClippingEnd,
};

// One recorded draw: what kind, which node, its global z and model transform, and an optional
// callable run when the command is flushed. Geometry is in world space.
struct RenderCommand {
    RenderCommandKind kind = RenderCommandKind::Custom;
    Node* node = nullptr;
    float globalZ = 0;
    AffineTransform transform;
    std::function<void()> custom;

    std::string name;  // the sprite frame's name, the label's text, the particles' texture
    engine::Quad quad;
    std::vector<engine::Quad> quads;
    std::vector<Vec2> strip;
    RefPtr<Texture2D> texture;
    BlendFunc blend;
    std::string program;
    std::vector<std::pair<std::string, UniformValue>> uniforms;
    // The blend equation in force when the command ran (custom commands may change it).
    uint32_t blendEquation = gl::FUNC_ADD;

    // A command for `node` with its global z, blend function, program and uniform values.
    static RenderCommand forNode(RenderCommandKind kind, Node* node, const AffineTransform& transform);
    // A custom command that runs `callable` when flushed.
    static RenderCommand customFor(Node* node, float globalZ, const AffineTransform& transform,
                                   std::function<void()> callable);
};

// A change of drawing state made by a custom command.
struct RendererStateChange {
    enum class What { BlendEquation, BlendFunc, BindTexture, UseProgram, Uniform, DrawArrays };
    What what;
    uint32_t first = 0;   // equation, source factor, texture name, mode
    uint32_t second = 0;  // destination factor, vertex count
    std::string name;     // program, texture key or uniform
    Vec4 value;           // a uniform's value
};

// Headless renderer: nothing is rasterised. Commands queue during the visit; a flush orders them by
// global z (visit order for equal z), runs their callables and keeps them as the frame's record.
// Custom commands change a recorded stand-in of the drawing state (blend equation and factors, bound
// texture, program) and record their draws.
class Renderer {
public:
    void beginFrame();
    void addCommand(RenderCommand command);
    void flush();

    const std::vector<RenderCommand>& getQueuedCommands() const { return _queued; }
    // Everything flushed since the frame began, in execution order.
    const std::vector<RenderCommand>& getFrameCommands() const { return _flushed; }
    uint64_t getFlushCount() const { return _flushCount; }

    // Commands added between the two calls go to the capture instead (render textures draw into
    // themselves); `endCapture` runs them like a flush and hands them over. Captures nest.
    void beginCapture();
    std::vector<RenderCommand> endCapture();
    bool isCapturing() const { return !_captures.empty(); }

    // The drawing-state stand-in.
    void setBlendEquation(uint32_t equation);
    uint32_t getBlendEquation() const { return _blendEquation; }
    void setBlendFunc(const BlendFunc& blend);
    const BlendFunc& getBlendFunc() const { return _blendFunc; }
    void bindTexture(Texture2D* texture);
    void useProgram(Program* program);
    // A uniform set directly on the program in use (by the commands that draw by hand).
    void setUniform(const std::string& name, const Vec4& value);
    void drawArrays(uint32_t mode, uint32_t count);
    // State changes since the frame began, in order.
    const std::vector<RendererStateChange>& getStateLog() const { return _stateLog; }

private:
    std::vector<RenderCommand> run(std::vector<RenderCommand> batch);

    std::vector<RenderCommand> _queued;
    std::vector<RenderCommand> _flushed;
    std::vector<std::vector<RenderCommand>> _captures;
    uint64_t _flushCount = 0;
    uint32_t _blendEquation = gl::FUNC_ADD;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<RendererStateChange> _stateLog;
};

}  // namespace engine
