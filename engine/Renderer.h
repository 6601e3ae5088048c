#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/AffineTransform.h"

namespace engine {

class Node;

enum class RenderCommandKind {
    Custom,     // only its callable does anything
    ColorRect,  // a colour layer's rectangle
};

// One recorded draw: what kind, which node, its global z and model transform, and an optional
// callable run when the command is flushed.
struct RenderCommand {
    RenderCommandKind kind = RenderCommandKind::Custom;
    Node* node = nullptr;
    float globalZ = 0;
    AffineTransform transform;
    std::function<void()> custom;
};

// Headless renderer: nothing is rasterised. Commands queue during the visit; a flush orders them by
// global z (visit order for equal z), runs their callables and keeps them as the frame's record.
class Renderer {
public:
    void beginFrame();
    void addCommand(RenderCommand command);
    void flush();

    const std::vector<RenderCommand>& getQueuedCommands() const { return _queued; }
    // Everything flushed since the frame began, in execution order.
    const std::vector<RenderCommand>& getFrameCommands() const { return _flushed; }
    uint64_t getFlushCount() const { return _flushCount; }

private:
    std::vector<RenderCommand> _queued;
    std::vector<RenderCommand> _flushed;
    uint64_t _flushCount = 0;
};

}  // namespace engine
