/*
 * Collects draw commands and replays them in order of global z, batch by batch.
 */
#include "engine/Renderer.h"

#include <algorithm>

namespace engine {

void Renderer::beginFrame() {
    _queued.clear();
    _flushed.clear();
}

void Renderer::addCommand(RenderCommand command) { _queued.push_back(std::move(command)); }

void Renderer::flush() {
    std::vector<RenderCommand> batch;
    // Emptying the queue first lets a callable add commands during the flush: they wait for the
    // next one and do not disturb this loop.
    batch.swap(_queued);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const RenderCommand& l, const RenderCommand& r) { return l.globalZ < r.globalZ; });
    ++_flushCount;
    for (auto& command : batch) {
        if (command.custom) command.custom();
        _flushed.push_back(std::move(command));
    }
}

}  // namespace engine
