/*
 * Collects draw commands and runs them in batches. A command goes to the main queue, or to the
 * innermost capture while one is open. Both flush and endCapture send their batch through run,
 * which sorts it, calls the callables and stamps each command with the blend equation. Flushed
 * commands then pile up in the frame's record until beginFrame, while captured ones go to the
 * caller and stay out of that record.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

// Reads the node at once, so it must not be null. The uniform values are copied, so later changes
// to the program state do not reach a command already queued.
RenderCommand RenderCommand::forNode(RenderCommandKind kind, Node* node, const AffineTransform& transform) {
    RenderCommand command;
    command.kind = kind;
    command.node = node;
    command.globalZ = node->getGlobalZOrder();
    command.transform = transform;
    command.blend = node->getBlendFunc();
    if (ProgramState* state = node->getProgramState()) {
        command.program = state->getProgram()->getName();
        command.uniforms = state->getUniforms();
    }
    return command;
}

RenderCommand RenderCommand::customFor(Node* node, float globalZ, const AffineTransform& transform,
                                       std::function<void()> callable) {
    RenderCommand command;
    command.node = node;
    command.globalZ = globalZ;
    command.transform = transform;
    command.custom = std::move(callable);
    return command;
}

void Renderer::beginFrame() {
    // Only the records are cleared. The blend equation and factors, the flush count and any open
    // captures carry over into the new frame.
    _queued.clear();
    _flushed.clear();
    _stateLog.clear();
}

void Renderer::addCommand(RenderCommand command) {
    (_captures.empty() ? _queued : _captures.back()).push_back(std::move(command));
}

std::vector<RenderCommand> Renderer::run(std::vector<RenderCommand> batch) {
    // The sort must be stable to keep visit order for equal z: A, B, C, D with z 0, 1, 0, -1 run
    // as D, A, C, B.
    std::stable_sort(batch.begin(), batch.end(),
                     [](const RenderCommand& l, const RenderCommand& r) { return l.globalZ < r.globalZ; });
    for (auto& command : batch) {
        if (command.custom) command.custom();
        // Read after the callable, so a command that changes the equation carries the new one, as
        // do the commands after it until the next change.
        command.blendEquation = _blendEquation;
    }
    return batch;
}

void Renderer::flush() {
    std::vector<RenderCommand> batch;
    // Empties the queue before any callable runs, so a command queued by a callable waits for the
    // next flush and does not disturb the batch being walked.
    batch.swap(_queued);
    ++_flushCount;
    for (auto& command : run(std::move(batch))) _flushed.push_back(std::move(command));
}

void Renderer::beginCapture() { _captures.emplace_back(); }

std::vector<RenderCommand> Renderer::endCapture() {
    if (_captures.empty()) return {};
    std::vector<RenderCommand> batch = std::move(_captures.back());
    // Removed before the batch runs, so commands added by its callables go to the enclosing
    // capture or the main queue.
    _captures.pop_back();
    return run(std::move(batch));
}

void Renderer::setBlendEquation(uint32_t equation) {
    _blendEquation = equation;
    _stateLog.push_back({RendererStateChange::What::BlendEquation, equation, 0, "", {}});
}

void Renderer::setBlendFunc(const BlendFunc& blend) {
    _blendFunc = blend;
    _stateLog.push_back({RendererStateChange::What::BlendFunc, blend.src, blend.dst, "", {}});
}

void Renderer::bindTexture(Texture2D* texture) {
    // Unbinding is logged too: a null texture is recorded as name 0 with an empty key.
    _stateLog.push_back({RendererStateChange::What::BindTexture,
                         texture ? texture->getName() : 0,
                         0,
                         texture ? texture->getKey() : "",
                         {}});
}

void Renderer::useProgram(Program* program) {
    _stateLog.push_back({RendererStateChange::What::UseProgram, 0, 0, program ? program->getName() : "", {}});
}

void Renderer::setUniform(const std::string& name, const Vec4& value) {
    _stateLog.push_back({RendererStateChange::What::Uniform, 0, 0, name, value});
}

void Renderer::drawArrays(uint32_t mode, uint32_t count) {
    _stateLog.push_back({RendererStateChange::What::DrawArrays, mode, count, "", {}});
}

}  // namespace engine
