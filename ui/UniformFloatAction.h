#pragma once
#include <string>

#include "engine/actions/ActionInterval.h"

namespace morvane {

// Tweens one float uniform of the target's program state; a target without one is left alone.
class UniformFloatAction : public engine::ActionInterval {
public:
    static UniformFloatAction* create(float duration, const std::string& uniform, float from, float to);
    bool initWithDuration(float duration, const std::string& uniform, float from, float to);

    UniformFloatAction* clone() const override;
    UniformFloatAction* reverse() const override;
    // The uniform takes `from` at once.
    void startWithTarget(engine::Node* target) override;
    void update(float t) override;

private:
    void setUniform(float value);

    std::string _uniform;
    float _from = 0.0f;
    float _to = 0.0f;
};

}  // namespace morvane
