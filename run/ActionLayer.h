#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "stages/Ground.h"

namespace morvane {

class ActionEntity;
class ActionEntityLayer;
class Character;
class FXLayer;
class ParallaxLayer;

// The simulation layer of a run inside the world layer. This form holds the ground, the container
// of every entity with the hero among them, and the two effect layers behind and in front of it;
// once per simulation step it updates every entity. The shadows, the touches, the collision passes
// and the spawner join it later.
class ActionLayer : public engine::Layer {
public:
    enum Child : int { GROUND = 0, BACK_FX = 2, ENTITIES = 3, FRONT_FX = 4 };
    // The hero's z in the entity layer.
    static constexpr int CHARACTER_Z = 1;

    static ActionLayer* create();
    bool init() override;

    // One simulation step: every entity that is not erased, in the entity layer's order.
    void update(float dt) override;
    // The first ground piece holding x answers; with no ground, the no-ground answer.
    Ground::HeightInfo getGroundHeightForX(float x) const;
    // The ground layer of the run, in place of any earlier one.
    void setGroundLayer(ParallaxLayer* ground);
    // The hero joins the entities and stands at its anchor.
    void addCharacter(Character* hero);
    // The hero came down on the training dummy: a blow of its whole HP, from the hero.
    void jumpedOverDummy(ActionEntity* dummy);

    ActionEntityLayer* getEntityLayer() const { return _entityLayer.get(); }
    FXLayer* getBackFXLayer() const { return _backFXLayer.get(); }
    FXLayer* getFrontFXLayer() const { return _frontFXLayer.get(); }
    ParallaxLayer* getGroundLayer() const { return _groundLayer.get(); }
    Character* getCharacter() const { return _character.get(); }

private:
    engine::WeakRef<ActionEntityLayer> _entityLayer;
    engine::WeakRef<FXLayer> _backFXLayer;
    engine::WeakRef<FXLayer> _frontFXLayer;
    engine::WeakRef<ParallaxLayer> _groundLayer;
    engine::WeakRef<Character> _character;
};

}  // namespace morvane
