/*
 * Flies an enemy along scripted actions and lets its attack animation time the shots. The first
 * update starts a glide to a spot near the hero, and startCycle then repeats attack, wait and loop
 * without end. The attack animation's events call charge, which creates a ball and remembers it in
 * chargingBall, and later cast, which sends that ball at the hero and forgets it. Since
 * chargingBall holds just a ball not yet cast, death removes that one and leaves balls in flight
 * alone.
 */
#include "enemies/EnemyWizard.h"

#include <algorithm>

#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "enemies/EnemyEffects.h"
#include "enemies/EnemyShotEnergyBall.h"
#include "enemies/HeroLink.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionEntityLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

const char* const IDLE = "MAGICIAN IDLE 02";
const char* const ATTACK = "MAGICIAN ATTACK";
constexpr AEClassification::Type ENERGY_BALL = 42;
// In metres, from the hero's anchor: 20 to the right and 3 up.
const engine::Vec2 SPOT_AHEAD{20.0f, 3.0f};
constexpr float GLIDE_TIME = 5.0f;
constexpr float WAIT_TIME = 4.0f;
constexpr float LOOP_TIME = 6.0f;
// Control points of the loop, in metres from the spot it starts at.
const engine::Vec2 LOOP_FIRST{-28.0f, -9.0f};
const engine::Vec2 LOOP_SECOND{-22.0f, 32.0f};
constexpr float CHARGE_FADE = 0.3f;
constexpr float GROW_DELAY = 0.3f;
constexpr float GROW_TIME = 0.7f;
constexpr float BALL_SPEED = 10.0f;
constexpr float LARGEST_BALL = 3.0f;
constexpr float DUST_SCALE = 3.0f;

}  // namespace

EnemyWizard* EnemyWizard::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyWizard>(&EnemyWizard::initWithInfo, centre, radius, material);
}

bool EnemyWizard::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    SpineSkeleton* body = addSkeleton("spine_enemies", "MAGICIAN 01", IDLE);
    skeleton = body;
    linearVelocity = engine::Vec2::ZERO;
    ballScale = 1.0f;
    mainCurrencyReward = 10;
    speedMultiplier = 0.0f;
    // The glide and the loop aim at fixed points, so scrolling must not shift the wizard under
    // them.
    scrollsWithWorld = false;
    moveStarted = false;
    listenToEvents(body);
    return true;
}

float EnemyWizard::getSpawnPositionY(int, float) { return groundAt(getPositionX()).height; }

EnemyShotEnergyBall* EnemyWizard::getChargingBall() const {
    EnemyShotEnergyBall* ball = chargingBall.get();
    // An erased ball can still exist as an object for a while; it counts as no ball, so it is
    // neither launched nor erased twice.
    return ball && !ball->isErased ? ball : nullptr;
}

void EnemyWizard::update(float) {
    // Movement belongs to the actions from here on; without this guard a new glide would start
    // every frame and fight the ones already running.
    if (moveStarted) return;
    moveStarted = true;
    const engine::Vec2 spot = heroSpawnPosition() + SPOT_AHEAD * getPTMRatio();
    engine::WeakRef<EnemyWizard> self(this);
    runAction(engine::Sequence::create(engine::MoveTo::create(GLIDE_TIME, spot), engine::CallFunc::create([self, spot] {
                                           if (EnemyWizard* wizard = self.get()) wizard->startCycle(spot);
                                       })));
}

void EnemyWizard::startCycle(const engine::Vec2& spot) {
    const float ptm = getPTMRatio();
    // The loop closes on the spot, so the next round casts from the same place again.
    engine::BezierConfig loopAround{spot + LOOP_FIRST * ptm, spot + LOOP_SECOND * ptm, spot};
    engine::WeakRef<EnemyWizard> self(this);
    auto castNow = engine::CallFunc::create([self] {
        EnemyWizard* wizard = self.get();
        if (!wizard) return;
        playOnce(wizard->skeleton.get(), ATTACK, [self] {
            if (EnemyWizard* again = self.get()) loop(again->skeleton.get(), IDLE);
        });
    });
    // The call takes no time, so attacks start 10 s apart: 4 s of waiting, during which the
    // animation plays, and 6 s of looping.
    runAction(engine::RepeatForever::create(engine::Sequence::create(castNow, engine::DelayTime::create(WAIT_TIME),
                                                                     engine::BezierTo::create(LOOP_TIME, loopAround))));
}

void EnemyWizard::onSkeletonEvent(const std::string& name) {
    if (name == "MAGICIAN CAST") charge();
    else if (name == "MAGICIAN SHOT") cast();
    else addCommonEventFX(name, 0.0f);
}

void EnemyWizard::charge() {
    FXLayer* front = frontLayer();
    ActionEntityLayer* layer = getEntityLayer();
    if (!front || !layer) return;
    const engine::Size body = skeleton ? skeleton->getBoundingBox().size : engine::Size();
    // Up and to the left of the anchor, in shares of the body's box: a box of 100 by 200 puts the
    // charge 30 to the left and 160 up. Without a skeleton it sits on the anchor.
    const engine::Vec2 at = getPosition() + engine::Vec2(-0.3f * body.width, 0.8f * body.height);
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName("efx_wizard_charge.png")) {
        glow->setPosition(at);
        glow->setOpacity(0);
        glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        front->addNonUpdatableChild(glow);
        engine::Animation* shine =
            engine::AnimationCache::getInstance()->getAnimation("animation_enemies_wizard_charge");
        if (shine)
            glow->runAction(engine::Sequence::create(engine::Repeat::create(engine::Animate::create(shine), 2),
                                                     engine::RemoveSelf::create()));
        else
            glow->runAction(
                engine::Sequence::create(engine::DelayTime::create(CHARGE_FADE), engine::RemoveSelf::create()));
        // Runs beside the action above, which removes the glow. Without the animation that removal
        // waits just as long as this fade.
        glow->runAction(engine::FadeTo::create(CHARGE_FADE, 255));
    }
    auto* ball = dynamic_cast<EnemyShotEnergyBall*>(createWithType(ENERGY_BALL));
    if (!ball) return;
    layer->addEntity(ball, 0, INVALID_TAG);
    ball->setPosition(at);
    // The ball starts at nothing, waits 0.3 s and grows for 0.7 s, so it reaches full size one
    // second after the charge begins.
    ball->setScale(0.0f);
    ball->runAction(
        engine::Sequence::create(engine::DelayTime::create(GROW_DELAY), engine::ScaleTo::create(GROW_TIME, 1.0f)));
    ball->setBallScale(ballScale);
    ball->setDamage(getDamage());
    // Kept so that cast can launch this ball and a death before then can take it away.
    chargingBall = ball;
}

void EnemyWizard::cast() {
    EnemyShotEnergyBall* ball = getChargingBall();
    const ActionEntity* hero = HeroLink::getHero(*this);
    if (ball && hero) {
        // Normalizing leaves just the direction, so the ball flies at 10 m per second however far
        // away the hero is. The aim is taken once, here.
        const engine::Vec2 towards = (hero->getWorldCollisionCenter() - ball->getPosition()).getNormalized();
        ball->setLinearVelocity(towards * (BALL_SPEED * getPTMRatio()));
    }
    // Letting go here is what keeps a flying ball alive when the wizard dies.
    chargingBall.reset();
    // Steps up even when nothing was launched: 1, 2, 3, then 3 from there on.
    ballScale = std::min(ballScale + 1.0f, LARGEST_BALL);
}

void EnemyWizard::hpDrained(int) { blink(skeleton.get()); }

void EnemyWizard::entityRunOutOfHP(bool) {
    // Ends the endless cycle, so no further attack begins.
    stopAllActions();
    blink(skeleton.get());
    if (EnemyShotEnergyBall* ball = getChargingBall()) ball->erase(REMOVED);
    chargingBall.reset();
    if (FXLayer* front = frontLayer()) {
        if (engine::Sprite* dust =
                EnemyEffects::playingSprite("efx_wizard_dust.png", "animation_enemies_wizard_dust", DUST_SCALE)) {
            dust->setPosition(getRefPoint());
            // The dust hangs in the front layer, not on the wizard, so it can play on after the
            // erase below.
            front->addNonUpdatableChild(dust);
        }
    }
    erase(OWN_RULE);
}

}  // namespace morvane
