#pragma once
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"

namespace morvane {

// A layer of effects in the world: its children move with the world's scroll, except those added as
// non-updatable, which stay where they are put.
class FXLayer : public engine::Layer {
public:
    static FXLayer* create();

    void addNonUpdatableChild(engine::Node* node);
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Every child that is not non-updatable moves by -translation.
    void updateWithTraslation(const engine::Vec2& translation);

    bool isNonUpdatable(engine::Node* node) const { return _nonUpdatable.contains(node); }

private:
    engine::RefVector<engine::Node*> _nonUpdatable;
};

}  // namespace morvane
