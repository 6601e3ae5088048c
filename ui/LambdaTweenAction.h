#pragma once
#include <functional>

#include "engine/actions/ActionInterval.h"

namespace morvane {

// Hands a value tweened from `from` to `to` to a callback at every update.
class LambdaTweenAction : public engine::ActionInterval {
public:
    using Callback = std::function<void(float)>;

    static LambdaTweenAction* create(float duration, float from, float to, Callback callback);
    bool initWithDuration(float duration, float from, float to, Callback callback);

    LambdaTweenAction* clone() const override;
    // From and to swapped, the same callback.
    LambdaTweenAction* reverse() const override;
    void startWithTarget(engine::Node* target) override;
    // callback(to − (1 − t) · (to − from)).
    void update(float t) override;

private:
    float _from = 0.0f;
    float _to = 0.0f;
    float _delta = 0.0f;
    Callback _callback;
};

}  // namespace morvane
