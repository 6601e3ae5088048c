#pragma once
#include "engine/actions/ActionInterval.h"

namespace morvane {

// Makes a bolt flicker: random cold tints during the first three quarters of its duration, then a
// steady rise towards white.
class LightningAction : public engine::ActionInterval {
public:
    // `extra` is only handed on to copies.
    static LightningAction* create(float duration, float extra);
    bool init(float duration, float extra);

    LightningAction* clone() const override;
    LightningAction* reverse() const override;
    void update(float t) override;

    float getExtra() const { return _extra; }

private:
    float _extra = 0.0f;
};

}  // namespace morvane
