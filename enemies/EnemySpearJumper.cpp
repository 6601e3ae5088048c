/*
 * Adds two jumps to the shared spear carrier: an entry leap at the edge of the spawn window and a
 * hop at the start of a thrust. Each update works out the velocity from the state flags, moves and
 * lands the enemy, and then lets leapOrLand and thrust replace the stored velocity for the next
 * step.
 */
#include "enemies/EnemySpearJumper.h"

#include "characters/SpineSkeleton.h"
#include "run/GameLayer.h"

namespace morvane {
namespace {

// The values follow the order of SpearKind's fields. With both optional offsets empty, the area
// stays at the lunge offset, 8 m ahead, until another thrust moves it, even after a hit.
const SpearKind SPEAR_JUMPER = {7,
                                8,
                                6,
                                "MONKEY MAGIC",
                                1.6f,
                                {-5.2f, -1.2f},
                                18.0f,
                                "SPEAR ATTACK HIGH",
                                {-5.2f, 1.2f},
                                {-8.0f, 1.2f},
                                std::nullopt,
                                std::nullopt,
                                3.0f,
                                1.0f,
                                false};
const char* const RUN = "SPEAR RUN";
constexpr float RUN_START_SHARE = 0.28f;
constexpr float WIND_UP_BRAKE = 2.0f;
constexpr float ENTRY_LEAP = 0.75f;
constexpr float THRUST_JUMP = 0.95f;

}  // namespace

EnemySpearJumper* EnemySpearJumper::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemySpearJumper>(&EnemySpearJumper::initWithInfo, centre, radius, material);
}

const SpearKind& EnemySpearJumper::kind() const { return SPEAR_JUMPER; }

bool EnemySpearJumper::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemySpear::initWithInfo(centre, radius, material)) return false;
    // Starts the run 28% into its cycle, so 0.28 s into one of 1 s.
    if (auto entry = skeleton ? skeleton->getCurrent(0) : nullptr)
        entry->setTrackTime(RUN_START_SHARE * skeleton->getTimeToFinish(0));
    entryJumpDone = false;
    listening = false;
    return true;
}

float EnemySpearJumper::getSpawnPositionY(int, float) {
    const engine::Rect window = GameLayer::SpawnWindow();
    return window.origin.y + 0.5f * window.size.height;
}

engine::Vec2 EnemySpearJumper::stepVelocity(engine::Vec2 velocity, float dt) const {
    // Death is tested first because hpDrained sets isHit even when no HP is left.
    if (isOutOfHP) return {deadVelocity(velocity.x, dt), velocity.y};
    if (isHit) return {reelVelocityX(velocity.x, dt), velocity.y};
    if (isWindingUp) {
        // Brakes to a standstill without turning back: from -10, with a maximum of 10, x reaches 0
        // after 0.5 s.
        velocity.x = std::fmin(0.0f, velocity.x + WIND_UP_BRAKE * getMaxVelocity().x * dt);
        velocity.y = engine::clampf(velocity.y, getMinVelocity().y, getMaxVelocity().y);
        return velocity;
    }
    if (isLunging) return {lungeVelocity(velocity.x, dt), velocity.y};
    return walkVelocity(velocity, dt);
}

void EnemySpearJumper::update(float dt) {
    engine::Vec2 velocity = stepVelocity(linearVelocity + stepGravity(linearVelocity) * dt, dt);
    engine::Vec2 position = getPosition() + velocity * dt;
    const bool onGround = landOnGround(position, velocity);
    setPosition(position);
    setLinearVelocity(velocity);
    // Has to follow setLinearVelocity, which would otherwise overwrite the leap's speed; the same
    // holds for thrust.
    if (!isOutOfHP && !isHit) leapOrLand(onGround);
    if (mayThrust(position, onGround)) thrust();
}

void EnemySpearJumper::leapOrLand(bool onGround) {
    SpineSkeleton* body = skeleton.get();
    if (!entryJumpDone && getPositionX() <= GameLayer::SpawnWindow().getMaxX()) {
        setLinearVelocity({getMinVelocity().x, ENTRY_LEAP * getMaxVelocity().y});
        // Borrows the thrust animation for the leap without setting attackDone, so no lunge
        // follows and the real thrust is still to come.
        if (body) body->runAnimation(0, kind().thrust, false, SpineSkeleton::MixingOptions::Default());
        entryJumpDone = true;
        return;
    }
    if (!onGround || !body || body->getCurrentAnimation(0) == RUN) return;
    // Registers for events once, though later landings pass here too.
    if (!listening) {
        listening = true;
        listenToEvents(body);
    }
    loop(body, RUN);
    addCommonEventFX("LAND", 0.0f);
}

void EnemySpearJumper::onThrust() {
    addCommonEventFX("HOP", 0.0f);
    setLinearVelocity({linearVelocity.x, THRUST_JUMP * getMaxVelocity().y});
}

}  // namespace morvane
