/*
 * Sets up a barrel that turns into a poison burst when its HP runs out. Breaking it leaves the
 * remains, scatters a purely visual cloud on the front effects layer and adds a separate damage
 * area to the entity layer. The cloud and the area share only the reference point: the puffs hurt
 * nobody, and the area does its work even if no puff can be drawn. The barrel erases itself last,
 * because the earlier steps still read its layers and position.
 */
#include "enemies/OtherPoisonVessel.h"

#include "characters/SpineSkeleton.h"
#include "enemies/HeroLink.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

constexpr float SHADOW_SCALE = 1.8f;
constexpr int CLOUD_PUFFS = 30;
// Puff i appears after i * 0.01 s, so the last of the 30 starts at 0.29 s, later than the end of
// the poison itself.
constexpr float PUFF_STAGGER = 0.01f;
constexpr float POISON_SHARE = 0.25f;
constexpr float POISON_RADIUS = 100.0f;
constexpr float POISON_HOLD = 0.1f;
constexpr float POISON_SHRINK = 0.05f;
constexpr AEClassification::Type ENEMY_AREA = 62;

}  // namespace

OtherPoisonVessel* OtherPoisonVessel::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<OtherPoisonVessel>(&OtherPoisonVessel::initWithInfo, centre, radius,
                                                             material);
}

bool OtherPoisonVessel::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Other::initWithInfo(centre, radius, material)) return false;
    SpineSkeleton* barrel = SpineSkeleton::createWithName("spine_vessel");
    // A missing skeleton does not fail the creation; the entity then exists without its barrel
    // picture.
    if (barrel) {
        barrel->setSkin("EXPLOSIVE BARRELL");
        barrel->runAnimation(0, "EXPLOSIVE BARRELL IDLE", true, SpineSkeleton::MixingOptions::Default());
        addChild(barrel);
    }
    shadowScale = SHADOW_SCALE;
    return true;
}

void OtherPoisonVessel::showCloud() const {
    const ActionLayer* layer = getActionLayer();
    if (!layer) return;
    engine::Animation* puff = engine::AnimationCache::getInstance()->getAnimation("animation_misc_poison");
    for (int i = 0; i < CLOUD_PUFFS; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("misc_poison.png");
        // The puffs share one frame name, so if it is missing the rest would fail too and the loop
        // gives up.
        if (!sprite) return;
        sprite->setRotation(360.0f * engine::random::uniformFloat());
        sprite->setScale(2.0f + 2.0f * engine::random::uniformFloat());
        sprite->setOpacity(static_cast<uint8_t>(engine::random::uniformInt(50, 255)));
        if (engine::random::uniformInt(0, 1) == 0) sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        // Hidden until its own delay has passed; otherwise the 30 puffs would be visible at once
        // as still sprites.
        sprite->setVisible(false);
        sprite->setPosition(getRefPoint());
        layer->getFrontFXLayer()->addChild(sprite);
        std::vector<engine::FiniteTimeAction*> steps = {engine::DelayTime::create(PUFF_STAGGER * static_cast<float>(i)),
                                                        engine::Show::create()};
        // Without the animation the puff is shown and then removed straight away, since no timed
        // step lies between the two.
        if (puff) steps.push_back(engine::Animate::create(puff));
        steps.push_back(engine::RemoveSelf::create());
        sprite->runAction(engine::Sequence::createWithArray(steps));
    }
}

void OtherPoisonVessel::entityRunOutOfHP(bool) {
    stopAllActions();
    leaveBehind("spine_vessel", "EXPLOSIVE BARRELL", "EXPLOSIVE BARRELL CUT RIGHT2", 1.0f, true);
    showCloud();
    ActionEntityLayer* layer = getEntityLayer();
    // A null layer or a created object of another type means no poison, but the barrel is still
    // erased below.
    auto* poison = layer ? dynamic_cast<DamageArea*>(createWithType(ENEMY_AREA)) : nullptr;
    if (poison) {
        const ActionEntity* hero = HeroLink::getHero(*this);
        // The damage is fixed at the moment of breaking, from maximum and not current HP, and the
        // cast drops the fraction: 250 HP gives 62, not 62.5. With no hero it is 0.
        poison->setDamage(static_cast<int>(static_cast<float>(hero ? hero->maxHP() : 0) * POISON_SHARE));
        poison->setPosition(getRefPoint());
        engine::WeakRef<DamageArea> weak(poison);
        // The full radius is held for 0.1 s and shrinks for 0.05 s, after which the area erases
        // itself. The weak reference covers an area that has already gone by then.
        poison->radiusAction(POISON_RADIUS, 0.0f, 0.0f, POISON_HOLD, POISON_SHRINK, [weak] {
            if (DamageArea* area = weak.get()) area->erase(REMOVED);
        });
        layer->addEntity(poison, 0, INVALID_TAG);
    }
    erase(OWN_RULE);
}

}  // namespace morvane
