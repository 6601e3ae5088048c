/*
 * Gives the enemy kinds their shared behaviour: stats scaled by the level at init, velocity
 * helpers that a kind applies in its own update, shots and damage areas put into the entity layer,
 * and the death sequence. Skeleton events arrive through a listener and end up as a shot or a
 * visual effect. Speeds are written in metres and multiplied by the point-to-metre ratio where
 * they are used. Callbacks that may run later hold weak references, because the enemy, its
 * skeleton or its attack can be gone by then.
 */
#include "enemies/Enemy.h"

#include <cfloat>
#include <cmath>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "enemies/EnemyEffects.h"
#include "enemies/EnemyShot.h"
#include "enemies/HeroLink.h"
#include "enemies/Motion.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

constexpr AEClassification::Type ENEMY_AREA = 62;
constexpr AEClassification::Type BOMB = 38;
constexpr AEClassification::Type ARROW = 39;
constexpr float BASE_SPEED_X = 10.0f;
constexpr float BASE_SPEED_Y = 45.0f;
// Applied to the base x speed of 10, these give a death envelope from -150 to 70 metres per
// second; the lower end also serves as the deceleration of dying and reeling enemies.
constexpr float DEATH_MIN_X_FACTOR = 15.0f;
constexpr float DEATH_MAX_X_FACTOR = 7.0f;
// Metres per second.
constexpr float ARROW_SPEED_X = -50.0f;
constexpr float ARROW_MAX_Y = 40.0f;
constexpr float BOMB_SPEED_X = -100.0f;
constexpr float BOMB_MAX_Y = 90.0f;
constexpr float BOMB_LIFT = 0.65f;
constexpr float BOMB_CURVE_POWER = 7.0f;
const char* const CANNON_SOUND = "sfx_cannon.ogg";

constexpr float DEATH_WAIT = 0.4f;
constexpr float DEATH_FADE = 0.4f;
constexpr float DEATH_TURN = 90.0f;
constexpr float BLINK_TIME = 0.1f;
constexpr float CRITICAL_BLOOD_FADE = 0.8f;
constexpr float FULL_REACH = 1.0f;
constexpr float BURST_SCALE = 3.0f;
constexpr float BURST_RADIUS = 10.0f;
constexpr float BURST_HOLD = 0.1f;
constexpr float BURST_SHRINK = 0.05f;
constexpr float WALK_PULL = 2.0f;
constexpr float REEL_PULL = 0.5f;
constexpr float SLOW_REACH = 0.75f;
const char* const BLOOD_PARTICLES = "particles_blood.plist";
const char* const CRITICAL_BLOOD = "efxc_blood.png";

// Null outside a running game, in which case the callers scale by 1. The pointer leads into the
// game state, so use it at once and do not store it.
const LevelLoader::Info* runningLevel() {
    const GameScene* scene = GameScene::searchGameScene();
    const GameState* state = scene ? scene->getGameState() : nullptr;
    return state ? &state->getLevelInfo() : nullptr;
}

}  // namespace

// Torn down with the whole run, the attack goes with the rest of the layer.
Enemy::~Enemy() { attackEntity.reset(); }

void Enemy::cleanup() {
    dropAttackEntity();
    ActionEntity::cleanup();
}

bool Enemy::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    mainCurrencyReward = 0;
    speedMultiplier = 1.0f;
    isBoss = false;
    // Both values come from virtual base constants and the level of this moment, and are not
    // recalculated later by this class. `hp` has to be set after them, since maxHP() returns
    // maxHitPoints.
    damage = calculateDamage();
    maxHitPoints = calculateMaxHP();
    lastHitByJumping = false;
    hp = maxHP();
    return true;
}

int Enemy::calculateDamage() const {
    const LevelLoader::Info* level = runningLevel();
    return getBaseDamage() * (level ? level->toughness : 1);
}

int Enemy::calculateMaxHP() const {
    const LevelLoader::Info* level = runningLevel();
    return getBaseHP() * (level ? level->strength : 1);
}

void Enemy::setLastHitByJumping(bool byJumping) { lastHitByJumping = byJumping; }

std::string Enemy::getSkinName() const {
    // The first skeleton among the children decides, so a kind with several depends on the order
    // in which they were added.
    for (engine::Node* child : getChildren()) {
        if (const auto* skeleton = dynamic_cast<const SpineSkeleton*>(child)) return skeleton->getSkinName();
    }
    return "";
}

engine::Vec2 Enemy::getBaseMinVelocity() const { return engine::Vec2(-BASE_SPEED_X, -BASE_SPEED_Y) * getPTMRatio(); }

engine::Vec2 Enemy::getBaseMaxVelocity() const { return engine::Vec2(BASE_SPEED_X, BASE_SPEED_Y) * getPTMRatio(); }

// Built on the virtual base velocity, so a kind that overrides the base shifts its death envelope
// too. The speed multiplier plays no part here; it only stretches the living envelope.
engine::Vec2 Enemy::getDeathMinVelocity() const {
    const engine::Vec2 base = getBaseMinVelocity();
    return {DEATH_MIN_X_FACTOR * base.x, base.y};
}

engine::Vec2 Enemy::getDeathMaxVelocity() const {
    const engine::Vec2 base = getBaseMaxVelocity();
    return {DEATH_MAX_X_FACTOR * base.x, base.y};
}

engine::Vec2 Enemy::getMinVelocity() const {
    const engine::Vec2 base = getBaseMinVelocity();
    return {base.x * speedMultiplier, base.y};
}

engine::Vec2 Enemy::getMaxVelocity() const {
    const engine::Vec2 base = getBaseMaxVelocity();
    return {base.x * speedMultiplier, base.y};
}

void Enemy::addCommonEventFX(const std::string& name, float value) {
    const float height = engine::Director::getInstance()->getWinSize().height;
    const float ptm = getPTMRatio();
    if (name == "ARROW") {
        // The aim height sets the climb in proportion: a value of half the window height gives 20
        // metres per second upwards, and 0 a level flight.
        spawnShot(ARROW, {ARROW_SPEED_X * ptm, ARROW_MAX_Y * ptm * value / height});
        return;
    }
    if (name == "SHOOT") {
        float r = value / height;
        // A shot aimed at or below the bottom (a hero falling into a gap) flies as if aimed just above.
        if (!(r > 0.0f)) r = FLT_MIN;
        // The logarithm bends the shot down steeply for low aims. At r = 1 it vanishes and the
        // lift is 0.65 * 90 = 58.5 metres per second; at r = 0.1 it is 58.5 * (0.1 - 1) = -52.65;
        // at r = 0.01 the power reaches 128 and the limit of -90 applies. The r passed in must be
        // above zero, or the division and logarithm would not give a finite number.
        const float lift = BOMB_MAX_Y * ptm * BOMB_LIFT * (r - std::pow(std::log10(1.0f / r), BOMB_CURVE_POWER));
        const float top = BOMB_MAX_Y * ptm;
        spawnShot(BOMB, {BOMB_SPEED_X * ptm, std::fmax(-top, std::fmin(top, lift))});
        AudioManager::getInstance()->playSFX(CANNON_SOUND);
        return;
    }
    EnemyEffects::show(*this, name);
}

void Enemy::spawnShot(AEClassification::Type type, const engine::Vec2& velocity) const {
    ActionEntityLayer* layer = getEntityLayer();
    // Without a layer no shot is created at all, and an entity of another class than EnemyShot is
    // not used.
    auto* shot = layer ? dynamic_cast<EnemyShot*>(createWithType(type)) : nullptr;
    if (!shot) return;
    shot->setDamage(getDamage());
    layer->addEntity(shot, 0, INVALID_TAG);
    shot->setPosition(getRefPoint());
    shot->setLinearVelocity(velocity);
    if (type == BOMB) EnemyEffects::showMuzzleFlash(*this, shot->getPosition());
}

SpineSkeleton* Enemy::addSkeleton(const std::string& name, const std::string& skin, const std::string& idle) {
    SpineSkeleton* skeleton = SpineSkeleton::createWithName(name);
    if (!skeleton) return nullptr;
    if (!skin.empty()) skeleton->setSkin(skin);
    skeleton->runAnimation(0, idle, true, SpineSkeleton::MixingOptions::Default());
    addChild(skeleton);
    return skeleton;
}

// The entity held before is only released, not erased; call dropAttackEntity() first if it must
// also leave the run.
void Enemy::holdAttackEntity(ActionEntity* entity) { attackEntity = entity; }

void Enemy::dropAttackEntity() {
    // The local reference keeps the entity alive through erase(), and the member is cleared
    // beforehand, so code that erase() leads back to this enemy finds no attack held.
    const engine::RefPtr<ActionEntity> held = attackEntity;
    attackEntity.reset();
    if (held) held->erase(REMOVED);
}

ActionEntity* Enemy::addDamageArea(const engine::Vec2& position, int hits) {
    ActionEntityLayer* layer = getEntityLayer();
    auto* area = layer ? dynamic_cast<DamageArea*>(createWithType(ENEMY_AREA)) : nullptr;
    // Null is a normal result here, and burst() accepts it, so the two can be chained unchecked.
    if (!area) return nullptr;
    area->setDamage(getDamage());
    area->setNumLeft(hits);
    area->setPosition(position);
    layer->addEntity(area, 0, INVALID_TAG);
    return area;
}

void Enemy::burst(ActionEntity* area, float radius, float grow, float hold, float shrink, bool dropHeld,
                  Enemy* holder) {
    if (!area) return;
    engine::WeakRef<ActionEntity> weakArea(area);
    engine::WeakRef<Enemy> weakHolder(holder);
    area->radiusAction(radius, 0.0f, grow, hold, shrink, [weakArea, weakHolder, dropHeld] {
        if (ActionEntity* done = weakArea.get()) done->erase(REMOVED);
        Enemy* owner = weakHolder.get();
        // The comparison protects an attack taken up in the meantime: the member is cleared only
        // while it still holds this very area. As long as it does, its strong reference also keeps
        // the weak one valid.
        if (dropHeld && owner && owner->attackEntity.get() == weakArea.get()) owner->attackEntity.reset();
    });
}

void Enemy::blowUp() {
    EnemyEffects::explode(*this, getRefPoint(), BURST_SCALE);
    // The area is not held as the attack entity, so the enemy's own death does not cut the blast
    // short.
    burst(addDamageArea(getRefPoint(), 1), BURST_RADIUS, 0.0f, BURST_HOLD, BURST_SHRINK, false, nullptr);
}

engine::Vec2 Enemy::heroSpawnPosition() const { return HeroLink::getSpawnPosition(getActionLayer()); }

float Enemy::reachFactor() const {
    const GameState* state = getGameState();
    return state && state->getSpeed() == GameState::MAX_SPEED ? FULL_REACH : SLOW_REACH;
}

Ground::HeightInfo Enemy::groundAt(float x) const {
    const ActionLayer* layer = getActionLayer();
    return layer ? layer->getGroundHeightForX(x) : Ground::noGroundAt(x);
}

bool Enemy::landOnGround(engine::Vec2& position, engine::Vec2& velocity) const {
    const Ground::HeightInfo ground = groundAt(position.x);
    // Only a falling enemy can land. One at rest with a vertical speed of exactly 0 gets false
    // even when it is on the surface, so false does not mean that it is in the air.
    if (!ground.isAboveGround(position.y) || velocity.y >= 0.0f) return false;
    position.y = ground.clampfToLimits(position.y);
    // The clamped y stays in `position` even when this returns false; only the velocity is then
    // left alone.
    if (!ground.isOnGround(position.y)) return false;
    velocity.y = 0.0f;
    return true;
}

float Enemy::deadVelocityX(float vx, float dt, float factor) const {
    const float top = getDeathMaxVelocity().x;
    const float moved = vx + factor * getDeathMinVelocity().x * dt;
    // The bounds are sorted by fmin and fmax, so this also holds for a kind whose death maximum is
    // negative. With the default values and factor 1, a push of 70 metres per second is used up
    // after 70 / 150, about 0.47 s, and the enemy then stays put instead of sliding towards the
    // hero.
    return std::fmax(std::fmin(0.0f, top), std::fmin(std::fmax(0.0f, top), moved));
}

engine::Vec2 Enemy::walkVelocity(engine::Vec2 velocity, float dt) const {
    // The pull uses the base speed without the multiplier, while the envelope includes it. From
    // rest the default of -10 is reached after 0.5 s; with a multiplier of 2 the limit is -20 and
    // takes 1 s.
    velocity.x += WALK_PULL * getBaseMinVelocity().x * dt;
    return clampVelocity(velocity, getMinVelocity(), getMaxVelocity());
}

// Nothing is clamped here, unlike in deadVelocityX(): x passes through 0 and goes on falling by 75
// metres per second each second until the caller ends the reeling.
float Enemy::reelVelocityX(float vx, float dt) const { return vx + REEL_PULL * getDeathMinVelocity().x * dt; }

engine::Vec2 Enemy::gravity() const {
    const GameState* state = getGameState();
    // The default is in metres and needs the ratio; the state's gravity is used as it comes.
    return state ? state->getGravity() : GameState::DEFAULT_GRAVITY * getPTMRatio();
}

FXLayer* Enemy::frontLayer() const {
    const ActionLayer* layer = getActionLayer();
    return layer ? layer->getFrontFXLayer() : nullptr;
}

FXLayer* Enemy::backLayer() const {
    const ActionLayer* layer = getActionLayer();
    return layer ? layer->getBackFXLayer() : nullptr;
}

void Enemy::addEffect(FXLayer* layer, engine::Node* effect, bool fixed) {
    if (!layer || !effect) return;
    if (fixed) layer->addNonUpdatableChild(effect);
    else layer->addChild(effect);
}

void Enemy::playDeath(SpineSkeleton* skeleton, bool critical, const std::string& animation, float push, bool fixedBlood,
                      bool turn) {
    // This must come before the turn and the timed end below, which are themselves actions and
    // would be stopped with the rest.
    stopAllActions();
    dropAttackEntity();
    FXLayer* front = frontLayer();
    addEffect(front, EnemyEffects::particlesAt(BLOOD_PARTICLES, getRefPoint()), fixedBlood);
    if (critical)
        addEffect(front, EnemyEffects::fadingSprite(CRITICAL_BLOOD, getRefPoint(), CRITICAL_BLOOD_FADE), fixedBlood);
    // Only x is replaced, so an enemy beaten in mid-air keeps its rise or fall.
    setLinearVelocity({push * getDeathMaxVelocity().x, linearVelocity.y});
    engine::WeakRef<Enemy> self(this);
    auto end = engine::CallFunc::create([self] {
        if (Enemy* enemy = self.get()) enemy->erase(OWN_RULE);
    });
    if (turn) runAction(engine::RotateBy::create(DEATH_WAIT, DEATH_TURN));
    if (!skeleton) {
        // With no skeleton to fade, the enemy itself waits the same 0.8 s, so it is still erased
        // at the end.
        runAction(engine::Sequence::create(engine::DelayTime::create(DEATH_WAIT + DEATH_FADE), end));
        return;
    }
    blink(skeleton);
    skeleton->runAnimation(0, animation, false, SpineSkeleton::MixingOptions::Default());
    // The fade runs on the skeleton, while the turn runs on the enemy and ends with the wait, just
    // as the fade starts.
    skeleton->runAction(
        engine::Sequence::create(engine::DelayTime::create(DEATH_WAIT), engine::FadeTo::create(DEATH_FADE, 0), end));
}

void Enemy::playOnce(SpineSkeleton* skeleton, const std::string& animation, std::function<void()> then) {
    if (skeleton) skeleton->runAnimation(0, animation, false, SpineSkeleton::MixingOptions::Default());
    // Without the skeleton or the animation nothing would ever complete: what follows it comes at once.
    if (then && !(skeleton && skeleton->executeBlockOnCompletion(0, then, false))) then();
}

void Enemy::listenToEvents(SpineSkeleton* skeleton) {
    if (!skeleton) return;
    engine::WeakRef<Enemy> self(this);
    skeleton->setEventListener([self](skeleton::TrackEntry&, const skeleton::EventData& event) {
        // The call is virtual, so a kind can answer an event itself. The default handler passes an
        // aim height of 0, and a kind that wants aimed shots has to call addCommonEventFX() with
        // its own value.
        if (Enemy* enemy = self.get()) enemy->onSkeletonEvent(event.name);
    });
}

void Enemy::blink(SpineSkeleton* skeleton) {
    if (skeleton) skeleton->blink(BLINK_TIME);
}

void Enemy::loop(SpineSkeleton* skeleton, const std::string& animation) {
    if (skeleton) skeleton->runAnimation(0, animation, true, SpineSkeleton::MixingOptions::Default());
}

}  // namespace morvane
