/*
 * Runs a walker with a burning fuse whose sparks are a separate sprite in the front effects layer,
 * moved to the skeleton's wick bone each frame. Being struck or touching the hero leads to erase()
 * with a context, and eraseFX() decides from that context whether it blows up.
 */
#include "enemies/EnemyBomber.h"

#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

const char* const WICK = "BOMB WICK EDGE";
const char* const SPARKS = "efx_sparks.png";
const char* const SPARKS_ANIMATION = "animation_enemies_sparks";
constexpr float MIX = 0.1f;

}  // namespace

EnemyBomber* EnemyBomber::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyBomber>(&EnemyBomber::initWithInfo, centre, radius, material);
}

bool EnemyBomber::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    SpineSkeleton* body = SpineSkeleton::createWithName("spine_enemies");
    if (body) {
        body->setSkin("BOMBERMAN");
        body->runAnimation(0, "BOMBERMAN RUN", true, SpineSkeleton::MixingOptions(false, true, MIX, nullptr));
        addChild(body);
    }
    // May be null when the skeleton could not be made; placeSparks() checks for that.
    skeleton = body;
    linearVelocity = engine::Vec2::ZERO;
    mainCurrencyReward = 0;
    speedMultiplier = 1.0f;
    listenToEvents(body);
    return true;
}

float EnemyBomber::getSpawnPositionY(int, float) { return groundAt(getPositionX()).height; }

void EnemyBomber::update(float dt) {
    if (!sparksMade) {
        // Set before the attempt, so a missing layer or sprite is not tried again on later frames.
        sparksMade = true;
        FXLayer* front = frontLayer();
        engine::Sprite* fuse = front ? engine::Sprite::createWithSpriteFrameName(SPARKS) : nullptr;
        if (fuse) {
            if (engine::Animation* burn = engine::AnimationCache::getInstance()->getAnimation(SPARKS_ANIMATION))
                fuse->runAction(engine::RepeatForever::create(engine::Animate::create(burn)));
            front->addChild(fuse);
            sparks = fuse;
        }
    }
    placeSparks();
    engine::Vec2 velocity = linearVelocity + gravity() * dt;
    // Dead, only the horizontal speed is overridden, so gravity still acts on the fall.
    if (isOutOfHP) velocity.x = deadVelocityX(velocity.x, dt);
    else velocity = walkVelocity(velocity, dt);
    engine::Vec2 position = getPosition() + velocity * dt;
    landOnGround(position, velocity);
    setPosition(position);
    setLinearVelocity(velocity);
}

void EnemyBomber::placeSparks() {
    engine::Sprite* fuse = sparks.get();
    SpineSkeleton* body = skeleton.get();
    const skeleton::Bone* wick = body ? body->findBone(WICK) : nullptr;
    if (!fuse || !wick) return;
    const engine::Size size = fuse->getContentSize();
    // The offset follows the sprite's size: a 40 by 20 sprite is shifted by 14 to the right and 2
    // down.
    fuse->setPosition(body->getBoneWorldPosition(*wick) + engine::Vec2(0.35f * size.width, -0.1f * size.height));
}

void EnemyBomber::hpDrained(int) {
    // The amount does not matter: a drain on a living bomber sets it off.
    if (!isOutOfHP) suicide();
}

// Uses a context that eraseFX() answers with an explosion, and skips the base class's handling of
// death.
void EnemyBomber::entityRunOutOfHP(bool) { erase(OWN_RULE); }

void EnemyBomber::suicide() { erase(SELF_DESTROYED); }

void EnemyBomber::eraseFX(EraseContext context) {
    if (context == OWN_RULE || context == SELF_DESTROYED) explode();
    // Runs for other contexts too: the sparks are not the bomber's child and would otherwise stay
    // in the layer.
    if (engine::Sprite* fuse = sparks.get()) fuse->removeFromParentAndCleanup(true);
    sparks.reset();
}

void EnemyBomber::explode() { blowUp(); }

}  // namespace morvane
