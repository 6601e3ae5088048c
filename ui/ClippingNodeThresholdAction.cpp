/*
 * Writes a tweened value to a clipping node; a target of another type is left alone.
 */
#include "ui/ClippingNodeThresholdAction.h"

#include "engine/render/ClippingNode.h"

namespace morvane {

void ClippingNodeThresholdAction::apply(engine::Node* target, float threshold) {
    if (auto* clipping = dynamic_cast<engine::ClippingNode*>(target)) clipping->setAlphaThreshold(threshold);
}

}  // namespace morvane
