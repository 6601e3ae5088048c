/*
 * Holds the phase rules and the angry interlude that bosses share. Damage enters through
 * drainHP(), which cuts it so that hit points land on the phase's hold; landing there marks an
 * interlude as owed and blocks damage until runAngryAnimation() clears the mark. The interlude
 * sets the state to ANGRY, and a delayed action brings it back to INTRO. The derived boss must
 * call runAngryAnimation() itself, since nothing here does.
 */
#include "enemies/EnemyBoss.h"

#include <cmath>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameLayer.h"
#include "skeleton/Bone.h"

namespace morvane {
namespace {

constexpr float MOTION_DELAY_MAX = 2.0f;
constexpr float MOTION_SECONDS = 0.5f;
constexpr float RAD_TO_DEG = 57.29578f;
constexpr float TWO_PI = 6.2831853f;
// The roar's shock wave on the world: its time, strength, rings and spread.
constexpr float WAVE_SECONDS = 2.0f;
constexpr float WAVE_STRENGTH = 1.0f;
constexpr float WAVE_RINGS = 48.0f;
constexpr float WAVE_SPREAD = 0.8f;
constexpr float BOB = 1.0f;
constexpr float BOB_SECONDS = 0.85f;

}  // namespace

bool EnemyBoss::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    state = INTRO;
    phase = 1;
    isBoss = true;
    scrollsWithWorld = false;
    aliveWindowFlagEnabled = false;
    // Owed from the start, so damage is refused until the first interlude begins.
    angryPending = true;
    shielded = false;
    blinkOnHit = true;
    return true;
}

void EnemyBoss::bossSpawnMainCurrencyReward() {
    // Starting from 100, successive payments are 100, then 200; the guard stops payments between
    // phase ends.
    if (!angryPending) return;
    spawnMainCurrencyReward();
    mainCurrencyReward *= 2;
}

int EnemyBoss::cutToHold(int damage) {
    // The last phase has no hold, so damage passes uncut and can kill.
    if (phase >= LAST_PHASE) return damage;
    const float share = phase == 1 ? FIRST_HOLD : SECOND_HOLD;
    const int hold = static_cast<int>(static_cast<float>(maxHP()) * share);
    // With 100 maximum hit points the first hold is 66: at 70, a hit of 10 is cut to 4, lands on
    // 66 and moves on to phase 2. At 80 the same hit passes whole and leaves 70.
    const int cut = std::min(damage, hp - hold);
    if (hp - cut <= hold) {
        angryPending = true;
        ++phase;
    }
    return cut;
}

LifeProtocol::HPDrain EnemyBoss::drainHP(int damage, bool critical, AEClassification::Type source) {
    // Must be read before the base call: cutToHold() can set angryPending, yet the hit that landed
    // on the hold still counts.
    const int applied = angryPending || shielded ? 0 : cutToHold(damage);
    if (blinkOnHit && !shielded && skeleton) skeleton->blink(BLINK_SECONDS);
    return Enemy::drainHP(applied, critical, source);
}

bool EnemyBoss::runAngryAnimation(const std::vector<Animation>& animations, bool skipMotionFX) {
    if (!angryPending) return false;
    state = ANGRY;
    // From here on the boss can be hurt again, even while the interlude plays.
    angryPending = false;
    // With skipMotionFX the caller has to bring the state back from ANGRY, because the return is
    // scheduled in there.
    if (!skipMotionFX) motionFXAndReturnToIntroState();
    SpineSkeleton* body = skeleton.get();
    for (const Animation& step : animations) {
        if (!body) break;
        body->runAnimation(step.track, step.name, step.loop);
        if (step.next.empty()) continue;
        engine::WeakRef<SpineSkeleton> weak(body);
        body->executeBlockOnCompletion(
            step.track,
            [weak, step] {
                if (SpineSkeleton* on = weak.get()) on->runAnimation(step.track, step.next, true);
            },
            false);
    }
    return true;
}

void EnemyBoss::motionFXAndReturnToIntroState() {
    AudioManager::getInstance()->playSFX(angrySFX());
    engine::WeakRef<EnemyBoss> self(this);
    for (int i = 0; i < MOTION_SPRITES; ++i) {
        // Spreads the 100 sprites at random over the same 2 s that the interlude lasts.
        const float delay = engine::random::uniformFloat(0.0f, MOTION_DELAY_MAX);
        runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([self] {
                                               if (EnemyBoss* boss = self.get()) boss->addMotionSprite();
                                           })));
    }
    shockWave();
    runAction(engine::Sequence::create(engine::DelayTime::create(RETURN_SECONDS), engine::CallFunc::create([self] {
                                           if (EnemyBoss* boss = self.get()) boss->state = INTRO;
                                       })));
}

void EnemyBoss::shockWave() const {
    const ActionLayer* layer = getActionLayer();
    GameLayer* world = layer ? layer->getGameLayer() : nullptr;
    if (!world) return;
    const engine::Size size = world->getContentSize();
    // Guards the divisions below against an empty layer.
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    const engine::Vec2 reference = getRefPoint();
    // In a layer of 1600 by 600, a reference point at (400, 300) becomes (0.25, 0.5).
    world->setShockWave({reference.x / size.width, reference.y / size.height}, WAVE_SECONDS, WAVE_STRENGTH, WAVE_RINGS,
                        WAVE_SPREAD);
}

engine::Action* EnemyBoss::bobbing() {
    const float bob = BOB * getPTMRatio();
    // The two moves are relative and cancel out, so repeating them causes no drift.
    return engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(BOB_SECONDS, {0.0f, bob}),
                                                                  engine::MoveBy::create(BOB_SECONDS, {0.0f, -bob})));
}

engine::Vec2 EnemyBoss::bonePositionInParent(const std::string& name) const {
    const SpineSkeleton* body = skeleton.get();
    const skeleton::Bone* bone = body ? body->findBone(name) : nullptr;
    if (!bone) return getRefPoint();
    const engine::Vec2 onScreen = body->getBoneWorldPosition(*bone);
    // Without a parent the position is returned unconverted.
    return getParent() ? getParent()->convertToNodeSpace(onScreen) : onScreen;
}

void EnemyBoss::addMotionSprite() {
    const ActionLayer* layer = getActionLayer();
    engine::Sprite* sprite = layer ? engine::Sprite::createWithSpriteFrameName(MOTION_FRAME) : nullptr;
    if (!sprite) return;
    const float scale = engine::random::uniformFloat(1.2f, 1.6f);
    sprite->setScale(scale);
    sprite->setOpacity(static_cast<uint8_t>(engine::random::uniformInt(160, 255)));
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    layer->getFrontFXLayer()->addNonUpdatableChild(sprite);
    const float theta = engine::random::uniformFloat(0.0f, TWO_PI);
    // The sine is negated because a positive rotation turns clockwise: at 90 degrees the sprite
    // points down and also moves down.
    const engine::Vec2 out(std::cos(theta), -std::sin(theta));
    const float width = sprite->getContentSize().width;
    sprite->setRotation(theta * RAD_TO_DEG);
    const engine::Vec2 at = getRefPoint() + out * (width * engine::random::uniformFloat(2.0f, 3.0f));
    sprite->setPosition(at);
    // For a sprite 20 wide, it starts 40 to 60 from the boss and flies another 50 to 70 outwards.
    const engine::Vec2 to = at + out * (width * engine::random::uniformFloat(2.5f, 3.5f));
    const float grown = scale * engine::random::uniformFloat(1.2f, 1.6f);
    // Moving, growing and fading share the same half second; the sprite then removes itself.
    sprite->runAction(engine::Sequence::create(engine::Spawn::create(engine::MoveTo::create(MOTION_SECONDS, to),
                                                                     engine::ScaleTo::create(MOTION_SECONDS, grown),
                                                                     engine::FadeTo::create(MOTION_SECONDS, 0)),
                                               engine::RemoveSelf::create()));
}

}  // namespace morvane
