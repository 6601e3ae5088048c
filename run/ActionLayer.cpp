#include "run/ActionLayer.h"

#include "run/ActionEntityLayer.h"
#include "run/FXLayer.h"

namespace morvane {

ActionLayer* ActionLayer::create() { return engine::createAutoreleased<ActionLayer>(); }

bool ActionLayer::init() {
    if (!Layer::init()) return false;
    ActionEntityLayer* entities = ActionEntityLayer::create();
    FXLayer* back = FXLayer::create();
    FXLayer* front = FXLayer::create();
    if (!entities || !back || !front) return false;
    addChild(entities, ENTITIES, ENTITIES);
    addChild(back, BACK_FX, BACK_FX);
    addChild(front, FRONT_FX, FRONT_FX);
    _entityLayer = entities;
    _backFXLayer = back;
    _frontFXLayer = front;
    return true;
}

}  // namespace morvane
