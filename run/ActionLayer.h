#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace morvane {

class ActionEntityLayer;
class FXLayer;

// The simulation layer of a run inside the world layer. This first form holds the container of
// every entity and the two effect layers behind and in front of it; the hero, the ground, the
// shadows, the touches, the fixed step with its collision passes and the spawner join it later.
class ActionLayer : public engine::Layer {
public:
    enum Child : int { BACK_FX = 2, ENTITIES = 3, FRONT_FX = 4 };

    static ActionLayer* create();
    bool init() override;

    ActionEntityLayer* getEntityLayer() const { return _entityLayer.get(); }
    FXLayer* getBackFXLayer() const { return _backFXLayer.get(); }
    FXLayer* getFrontFXLayer() const { return _frontFXLayer.get(); }

private:
    engine::WeakRef<ActionEntityLayer> _entityLayer;
    engine::WeakRef<FXLayer> _backFXLayer;
    engine::WeakRef<FXLayer> _frontFXLayer;
};

}  // namespace morvane
