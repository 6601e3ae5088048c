/*
 * Takes a spear carrier through running, winding up, lunging and reeling, while a damage area
 * follows it at an offset. A kind's update asks mayThrust and then calls thrust, which schedules
 * showStab and lunge as timed actions and keeps isWindingUp set until lunge clears it. attackDone
 * stays set afterwards, so a second thrust has to wait until hpDrained clears the flags and the
 * reel ends. The numbers that differ between kinds come from kind().
 */
#include "enemies/EnemySpear.h"

#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "enemies/EnemyEffects.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "run/GameState.h"

namespace morvane {
namespace {

const char* const RUN = "SPEAR RUN";
const char* const STROKED = "STROKED2";
const char* const DEATH = "DEATH";
const char* const DEATH_CUT = "DEATH CUT MID2";
const char* const STAB_FRAME = "efx_spearman_stab.png";
const char* const STAB_ANIMATION = "animation_enemies_spearman_stab";
constexpr int SPEAR_HITS = 100;
constexpr float STAB_DELAY = 0.3f;
constexpr float LUNGE_START = 0.22f;
constexpr float LUNGE_LENGTH = 0.3f;
constexpr float AFTER_THRUST_GRAVITY = 0.5f;
constexpr float SLOW_DEATH = 0.6f;
constexpr float HIT_PUSH = 0.8f;
constexpr float LUNGE_BRAKE = 5.0f;
constexpr float LUNGE_CRAWL = 0.1f;
constexpr float STAB_SCALE = 2.0f;
constexpr float STAB_MOVE_TIME = 0.5f;

}  // namespace

bool EnemySpear::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    const SpearKind& spear = kind();
    SpineSkeleton* body = addSkeleton("spine_enemies", spear.skin, RUN);
    skeleton = body;
    linearVelocity = engine::Vec2::ZERO;
    mainCurrencyReward = spear.coins;
    speedMultiplier = 1.0f;
    attackDone = isWindingUp = isLunging = isHit = false;
    // The area must be held before setSpearOffset runs, because that method finds it through
    // attackEntity. If no DamageArea comes back the enemy still starts, and later offset changes
    // and the stab do nothing.
    ActionEntity* area = addDamageArea(getRefPoint(), SPEAR_HITS);
    if (auto* spearArea = dynamic_cast<DamageArea*>(area)) {
        spearArea->setCollisionRadius(spear.areaRadius);
        holdAttackEntity(spearArea);
        setSpearOffset(spear.restOffset);
    }
    return true;
}

DamageArea* EnemySpear::getSpearArea() const { return dynamic_cast<DamageArea*>(attackEntity.get()); }

void EnemySpear::setSpearOffset(const engine::Vec2& metres) {
    if (DamageArea* area = getSpearArea()) area->setTarget(this, metres * getPTMRatio());
}

void EnemySpear::onSkeletonEvent(const std::string& name) {
    if (name != "SLASH") addCommonEventFX(name, 0.0f);
}

// attackDone outlasts both wind-up and lunge, so half gravity lasts until a hit clears it. A
// rising enemy slows under full gravity during the wind-up, then gets no downward pull until the
// lunge.
engine::Vec2 EnemySpear::stepGravity(const engine::Vec2& velocity) const {
    const engine::Vec2 g = gravity();
    if (!attackDone) return g;
    if (!isWindingUp) return g * AFTER_THRUST_GRAVITY;
    return velocity.y > 0.0f ? g : engine::Vec2::ZERO;
}

float EnemySpear::deadVelocity(float vx, float dt) const {
    const GameState* state = getGameState();
    const bool fullSpeed = state && state->getSpeed() >= GameState::MAX_SPEED;
    return deadVelocityX(vx, dt, fullSpeed ? 1.0f : SLOW_DEATH);
}

// Velocities towards the hero are negative, so the positive step brakes and the crawl is the upper
// bound. If both minimums were -10 and lungeFactor 2, x would rise from -20 and stop at -1.
float EnemySpear::lungeVelocity(float vx, float dt) const {
    const float moved = vx + LUNGE_BRAKE * getBaseMaxVelocity().x * dt;
    return engine::clampf(moved, kind().lungeFactor * getMinVelocity().x, LUNGE_CRAWL * getBaseMinVelocity().x);
}

// The distance counts from the hero's spawn position, not from where the hero is now, and has no
// lower limit.
bool EnemySpear::mayThrust(const engine::Vec2& position, bool onGround) const {
    return !isOutOfHP && !attackDone && !isHit && onGround &&
           position.x <= heroSpawnPosition().x + kind().reach * getPTMRatio() * reachFactor();
}

void EnemySpear::thrust() {
    const SpearKind& spear = kind();
    setSpearOffset(spear.thrustOffset);
    // The callbacks hold the enemy weakly and do nothing once it is gone.
    engine::WeakRef<EnemySpear> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(STAB_DELAY), engine::CallFunc::create([self] {
                                           if (EnemySpear* enemy = self.get()) enemy->showStab();
                                       })));
    onThrust();
    SpineSkeleton* body = skeleton.get();
    playOnce(body, spear.thrust, [self] {
        EnemySpear* enemy = self.get();
        if (!enemy) return;
        if (enemy->kind().backToRestOffset) enemy->setSpearOffset(*enemy->kind().backToRestOffset);
        loop(enemy->skeleton.get(), RUN);
    });
    // Read after playOnce, so that it measures the thrust and not the run. A thrust of 1 s lunges
    // at 0.22 s, before the stab at 0.3 s; with no skeleton the length is 0 and the lunge has no
    // delay.
    const float length = body ? body->getTimeToFinish(0) : 0.0f;
    runAction(
        engine::Sequence::create(engine::DelayTime::create(LUNGE_START * length), engine::CallFunc::create([self] {
                                     if (EnemySpear* enemy = self.get()) enemy->lunge();
                                 })));
    isWindingUp = true;
    attackDone = true;
}

void EnemySpear::lunge() {
    const SpearKind& spear = kind();
    isWindingUp = false;
    isLunging = true;
    setSpearOffset(spear.lungeOffset);
    // This is the lower bound of lungeVelocity, which brakes from here in the following steps.
    setLinearVelocity({spear.lungeFactor * getMinVelocity().x, linearVelocity.y});
    const float length = skeleton ? skeleton->getTimeToFinish(0) : 0.0f;
    engine::WeakRef<EnemySpear> self(this);
    runAction(
        engine::Sequence::create(engine::DelayTime::create(LUNGE_LENGTH * length), engine::CallFunc::create([self] {
                                     EnemySpear* enemy = self.get();
                                     if (!enemy) return;
                                     if (enemy->kind().lungeEndOffset)
                                         enemy->setSpearOffset(*enemy->kind().lungeEndOffset);
                                     enemy->isLunging = false;
                                 })));
}

void EnemySpear::showStab() {
    FXLayer* layer = frontLayer();
    const DamageArea* area = getSpearArea();
    if (!layer || !area) return;
    const bool fixed = kind().fixedStab;
    engine::Sprite* stab = EnemyEffects::playingSprite(STAB_FRAME, STAB_ANIMATION, STAB_SCALE);
    if (!stab) return;
    // The bounding box counts the sprite's scale, the content size does not. A frame 100 wide at
    // scale 2 starts 50 ahead of the area and slides 200 further towards the hero.
    const engine::Size size = stab->getBoundingBox().size;
    stab->setPosition(area->getPosition() + engine::Vec2(-0.5f * stab->getContentSize().width, 0));
    stab->runAction(engine::MoveBy::create(STAB_MOVE_TIME, engine::Vec2(-size.width, 0)));
    addEffect(layer, stab, fixed);
    engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(STAB_FRAME);
    if (!flash) return;
    const float d = EnemyEffects::animationDuration(STAB_ANIMATION);
    flash->setScale(10.0f, 2.0f);
    flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flash->setPosition(stab->getPosition());
    // Scaling and the fade below both take 0.8 of the animation, so the flash has faded out when
    // RemoveSelf takes it away: with d at 0.5 s both end at 0.4 s.
    flash->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f * d, 10.0f, 0.4f),
                                              engine::ScaleTo::create(0.5f * d, 20.0f, 0.0f),
                                              engine::RemoveSelf::create()));
    flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f * d, 255),
                                              engine::DelayTime::create(0.4f * d),
                                              engine::FadeTo::create(0.2f * d, 0)));
    addEffect(layer, flash, fixed);
}

void EnemySpear::hpDrained(int) {
    // Drops a pending stab, lunge or lunge end, which would otherwise move the spear and change
    // isLunging in the middle of the reel.
    stopAllActions();
    SpineSkeleton* body = skeleton.get();
    blink(body);
    isHit = true;
    attackDone = isWindingUp = isLunging = false;
    onHitStart();
    // The area stays off and the enemy invulnerable until STROKED ends; its callback undoes both.
    if (DamageArea* area = getSpearArea()) area->setAreCollisionsEnabled(false);
    setIsInvulnerable(true);
    setLinearVelocity({HIT_PUSH * getDeathMaxVelocity().x, linearVelocity.y});
    engine::WeakRef<EnemySpear> self(this);
    playOnce(body, STROKED, [self] {
        EnemySpear* enemy = self.get();
        if (!enemy) return;
        if (DamageArea* area = enemy->getSpearArea()) area->setAreCollisionsEnabled(true);
        enemy->setIsInvulnerable(false);
        enemy->isHit = false;
        loop(enemy->skeleton.get(), RUN);
        if (enemy->kind().backToRestOffset) enemy->setSpearOffset(*enemy->kind().backToRestOffset);
        enemy->onHitEnd();
    });
    if (!isOutOfHP) addCommonEventFX("SLIDE", 0.0f);
}

void EnemySpear::entityRunOutOfHP(bool critical) {
    onDeath();
    playDeath(skeleton.get(), critical, critical ? DEATH_CUT : DEATH, kind().deathPush, false, false);
}

}  // namespace morvane
