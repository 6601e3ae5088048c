#pragma once
#include <map>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Program.h"
#include "engine/render/ProgramState.h"

namespace engine {
class Node;
}

namespace morvane {

// Lets several effects put their program on one node at once and undo them in any order: popping a
// handle restores what the node would have had without that effect, whether the handle is on top or
// buried under later pushes.
class ShaderState : public engine::Ref {
public:
    // The node is not retained: it owns or outlives its shader state.
    static ShaderState* create(engine::Node* node);
    bool init(engine::Node* node);

    // The node's current program and state are kept, the given ones put on the node; the handle is
    // one more than the last, counting from 1 again once the stack has emptied.
    int pushShader(engine::Program* program, engine::ProgramState* state);
    // A handle that is not pushed (never, or popped already) is refused with one log line.
    void popShader(int handle);
    size_t size() const { return _entries.size(); }

private:
    struct Entry {
        engine::RefPtr<engine::Program> savedProgram;
        engine::RefPtr<engine::ProgramState> savedState;
    };

    engine::Node* _node = nullptr;
    int _counter = 0;
    std::map<int, Entry> _entries;  // by handle: the newest last
};

}  // namespace morvane
