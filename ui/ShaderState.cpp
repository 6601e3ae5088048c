/*
 * Keeps, for each pushed shader, the program state the node had before it, so effects can end in
 * any order.
 */
#include "ui/ShaderState.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace morvane {

ShaderState* ShaderState::create(engine::Node* node) { return engine::createAutoreleased<ShaderState>(node); }

bool ShaderState::init(engine::Node* node) {
    _node = node;
    return node != nullptr;
}

int ShaderState::pushShader(engine::Program* program, engine::ProgramState* state) {
    const int handle = ++_counter;
    // Saved before the node changes; this is what popShader puts back.
    _entries[handle] = Entry{_node->getProgram(), _node->getProgramState()};
    engine::RefPtr<engine::ProgramState> pushed = state;
    // A program given without a state gets a fresh one.
    if (!pushed && program) pushed = engine::ProgramState::create(program);
    _node->setProgramState(pushed.get());
    return handle;
}

void ShaderState::popShader(int handle) {
    auto entry = _entries.find(handle);
    if (entry == _entries.end()) {
        engine::Log::line("ShaderState: no pushed shader with handle " + std::to_string(handle));
        return;
    }
    auto above = std::next(entry);
    if (above == _entries.end()) {
        _node->setProgramState(entry->second.savedState.get());
    } else {
        // The next push above now restores what this one would have.
        above->second = entry->second;
    }
    _entries.erase(entry);
    if (_entries.empty()) _counter = 0;
}

}  // namespace morvane
