#include "run/ActionLayer.h"

#include "characters/Character.h"
#include "run/ActionEntityLayer.h"
#include "run/FXLayer.h"
#include "stages/ParallaxLayer.h"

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

void ActionLayer::update(float dt) {
    ActionEntityLayer* layer = _entityLayer.get();
    if (!layer) return;
    // A copy: an entity's step may add or erase entities.
    const ActionEntityLayer::Entities all = layer->getEntities();
    for (ActionEntity* entity : all) {
        if (!entity->isErased) entity->update(dt);
    }
}

Ground::HeightInfo ActionLayer::getGroundHeightForX(float x) const {
    const ParallaxLayer* ground = _groundLayer.get();
    return ground ? ground->getGroundHeightForX(x) : Ground::noGroundAt(x);
}

void ActionLayer::setGroundLayer(ParallaxLayer* ground) {
    if (ParallaxLayer* old = _groundLayer.get()) old->removeFromParent();
    _groundLayer = ground;
    if (ground) addChild(ground, GROUND, GROUND);
}

void ActionLayer::jumpedOverDummy(ActionEntity* dummy) {
    if (!dummy) return;
    const Character* hero = _character.get();
    dummy->drainHP(dummy->maxHP(), false, hero ? hero->getType() : AEClassification::NONE);
}

void ActionLayer::addCharacter(Character* hero) {
    ActionEntityLayer* layer = _entityLayer.get();
    if (!hero || !layer) return;
    layer->addEntity(hero, CHARACTER_Z, -1);
    _character = hero;
    hero->setPosition(hero->getSpawnPosition());
}

}  // namespace morvane
