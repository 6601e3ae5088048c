#pragma once
#include "ui/FloatTween.h"

namespace morvane {

// Tweens a collision node's radius (metres).
class RadiusAction : public FloatTween<RadiusAction> {
public:
    static void apply(engine::Node* target, float radius);
};

}  // namespace morvane
