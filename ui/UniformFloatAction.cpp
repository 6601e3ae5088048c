/*
 * Moves a shader uniform linearly between two values over the action's duration. Starting and
 * every update both write through one setter, which looks up the program state afresh each time.
 */
#include "ui/UniformFloatAction.h"

#include "engine/render/ProgramState.h"
#include "engine/scene/Node.h"

namespace morvane {

UniformFloatAction* UniformFloatAction::create(float duration, const std::string& uniform, float from, float to) {
    return engine::createAutoreleasedWith<UniformFloatAction>(&UniformFloatAction::initWithDuration, duration, uniform,
                                                              from, to);
}

bool UniformFloatAction::initWithDuration(float duration, const std::string& uniform, float from, float to) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _uniform = uniform;
    _from = from;
    _to = to;
    return true;
}

// Copies carry the settings only, not the target or the progress.
UniformFloatAction* UniformFloatAction::clone() const { return create(_duration, _uniform, _from, _to); }

UniformFloatAction* UniformFloatAction::reverse() const { return create(_duration, _uniform, _to, _from); }

void UniformFloatAction::startWithTarget(engine::Node* target) {
    // The base call comes first because the setter below needs the target.
    ActionInterval::startWithTarget(target);
    setUniform(_from);
}

// From 2 to 6, t = 0.25 writes 3.
void UniformFloatAction::update(float t) { setUniform(_from + (_to - _from) * t); }

void UniformFloatAction::setUniform(float value) {
    engine::ProgramState* state = _target ? _target->getProgramState() : nullptr;
    if (state) state->setUniformFloat(_uniform, value);
}

}  // namespace morvane
