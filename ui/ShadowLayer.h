#pragma once
#include <functional>

#include "engine/base/RefVector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Layer.h"

namespace morvane {

class CollisionNode;

// The blob shadows under the characters, enemies and props of a run. Each follows one collision
// node along the ground, shrinks and fades as the node rises, dims at ground edges and disappears
// over gaps. A shadow keeps its node alive as its user object; once it is the node's last holder
// (the entity is gone) the shadow goes too.
class ShadowLayer : public engine::Layer {
public:
    // The ground height under an x; negative where no ground piece lies.
    using GroundHeight = std::function<float(float x)>;

    static ShadowLayer* create();
    bool init() override;

    // Replaces any shadow the node had.
    void addShadowForCollisionNode(CollisionNode* node);
    void removeShadowForCollisionNode(CollisionNode* node);
    // The layer's parent: the run's action layer.
    engine::Node* getActionLayer() const { return getParent(); }
    // The action layer tells the shadows where the ground is; without it the ground lies at 0.
    void setGroundHeight(GroundHeight ground) { _ground = std::move(ground); }

    // Places every shadow; the run calls it once a frame after its steps.
    void update(float dt) override;
    const engine::RefVector<engine::Sprite*>& getShadows() const { return _shadows; }

private:
    float groundAt(float x) const { return _ground ? _ground(x) : 0.0f; }
    void place(engine::Sprite* shadow, CollisionNode* node);
    void dropOrphans();

    engine::RefVector<engine::Sprite*> _shadows;
    GroundHeight _ground;
};

}  // namespace morvane
