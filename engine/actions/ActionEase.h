#pragma once
#include "engine/actions/ActionInterval.h"
#include "engine/actions/Easing.h"

namespace engine {

// Runs any interval action (composites included) through an easing curve.
class EaseAction : public ActionInterval {
public:
    // A negative parameter takes the curve's default (see Easing.h).
    static EaseAction* create(ActionInterval* inner, EaseType type, float parameter = -1.0f);
    bool init(ActionInterval* inner, EaseType type, float parameter);
    ~EaseAction() override;

    EaseAction* clone() const override;
    EaseAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return _inner; }
    EaseType getType() const { return _type; }
    float getParameter() const { return _parameter; }

private:
    ActionInterval* _inner = nullptr;
    EaseType _type = EaseType::Linear;
    float _parameter = -1.0f;
};

}  // namespace engine
