/*
 * Moves a ground enemy and makes it shoot once when the hero is near enough. Entering the scene
 * creates the laser sight, update starts the attack clip, and the clip's firing event reads the
 * sight's aim height and halts it. The flags attackDone and isHit decide which of these may still
 * happen.
 */
#include "enemies/EnemyGunner.h"

#include "app/ScreenMetrics.h"
#include "characters/LaserSight.h"
#include "characters/SpineSkeleton.h"
#include "enemies/HeroLink.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

constexpr float APPEAR_TIME = 0.5f;
constexpr float AIM_TIME = 1.2f;
// Metres ahead of the hero's anchor, whatever the run's speed.
constexpr float REACH = 32.0f;
constexpr float HIT_PUSH = 0.8f;

}  // namespace

bool EnemyGunner::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    linearVelocity = engine::Vec2::ZERO;
    speedMultiplier = 0.0f;
    attackDone = isHit = false;
    return true;
}

void EnemyGunner::cleanup() {
    // The sight hangs on the front effects layer, not under the gunner, so it would outlive the
    // gunner if it were not removed here.
    if (laserSight) laserSight->removeFromParentAndCleanup(true);
    laserSight.reset();
    Enemy::cleanup();
}

float EnemyGunner::getSpawnPositionY(int, float) { return groundAt(getPositionX()).height; }

void EnemyGunner::onEnter() {
    Enemy::onEnter();
    ActionEntity* hero = HeroLink::getHero(*this);
    FXLayer* front = frontLayer();
    // An existing sight is kept, so entering the scene again does not add a second one.
    if (laserSight || !hero || !front) return;
    laserSight = LaserSight::create(APPEAR_TIME, AIM_TIME, this, hero, followFactor());
    if (laserSight) front->addNonUpdatableChild(laserSight.get());
}

void EnemyGunner::onSkeletonEvent(const std::string& name) {
    if (name != firingEvent()) {
        addCommonEventFX(name, 0.0f);
        return;
    }
    // The aim height is read before the sight is halted; without a sight it is 0.
    addCommonEventFX(name, laserSight ? laserSight->getAimPoint().y : 0.0f);
    if (laserSight) laserSight->halt();
}

void EnemyGunner::update(float dt) {
    engine::Vec2 velocity = linearVelocity + gravity() * dt;
    if (isOutOfHP) velocity.x = deadVelocityX(velocity.x, dt);
    else if (isHit) velocity.x = reelVelocityX(velocity.x, dt);
    else velocity = walkVelocity(velocity, dt);
    engine::Vec2 position = getPosition() + velocity * dt;
    const bool onGround = landOnGround(position, velocity);
    setPosition(position);
    setLinearVelocity(velocity);
    // A hit before the attack only delays it, since isHit is cleared after the reel. Once
    // attackDone is set, nothing here resets it, so an attack broken off by a hit is not repeated.
    if (isOutOfHP || attackDone || isHit || !onGround) return;
    if (position.x > heroSpawnPosition().x + REACH * getPTMRatio()) return;
    attackDone = true;
    engine::WeakRef<EnemyGunner> self(this);
    playOnce(skeleton.get(), attackAnimation(), [self] {
        if (EnemyGunner* gunner = self.get()) loop(gunner->skeleton.get(), gunner->afterAttackAnimation());
    });
}

void EnemyGunner::hpDrained(int) {
    stopAllActions();
    SpineSkeleton* body = skeleton.get();
    blink(body);
    isHit = true;
    setIsInvulnerable(true);
    setLinearVelocity({HIT_PUSH * getDeathMaxVelocity().x, linearVelocity.y});
    engine::WeakRef<EnemyGunner> self(this);
    playOnce(body, "STROKED2", [self] {
        EnemyGunner* gunner = self.get();
        if (!gunner) return;
        gunner->setIsInvulnerable(false);
        gunner->isHit = false;
        loop(gunner->skeleton.get(), gunner->afterAttackAnimation());
    });
    // The lethal hit leaves no slide dust.
    if (!isOutOfHP) addCommonEventFX("SLIDE", 0.0f);
}

void EnemyGunner::entityRunOutOfHP(bool critical) {
    playDeath(skeleton.get(), critical, critical ? "DEATH CUT MID2" : "DEATH", 1.0f, false, false);
}

}  // namespace morvane
