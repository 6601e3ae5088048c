#pragma once
#include "ui/FloatTween.h"

namespace morvane {

// Tweens a clipping node's alpha threshold.
class ClippingNodeThresholdAction : public FloatTween<ClippingNodeThresholdAction> {
public:
    static void apply(engine::Node* target, float threshold);
};

}  // namespace morvane
