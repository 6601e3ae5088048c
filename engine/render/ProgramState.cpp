/*
 * Stores uniform values in a list searched by name, where the first set fixes a name's place and
 * later sets overwrite it there.
 */
#include "engine/render/ProgramState.h"

#include "engine/base/Log.h"

namespace engine {

ProgramState* ProgramState::create(Program* program) { return createAutoreleased<ProgramState>(program); }

bool ProgramState::init(Program* program) {
    if (!program) return false;
    _program = program;
    return true;
}

void ProgramState::set(const std::string& name, UniformValue value) {
    // The insert comes last so that only undeclared names enter the set.
    if (_program->hasSources() && !_program->declaresUniform(name) && _reportedUnknown.insert(name).second)
        Log::line("ProgramState: " + _program->getName() + " declares no uniform " + name);
    for (auto& entry : _uniforms) {
        if (entry.first == name) {
            // The new value may be of another kind: after a float is replaced by a Vec4,
            // getUniformFloat returns nothing.
            entry.second = std::move(value);
            return;
        }
    }
    _uniforms.emplace_back(name, std::move(value));
}

Texture2D* ProgramState::getUniformTexture(const std::string& name) const {
    auto texture = get<TextureUniform>(name);
    return texture ? texture->texture.get() : nullptr;
}

}  // namespace engine
