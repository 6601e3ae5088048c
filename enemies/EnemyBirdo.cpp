/*
 * Keeps a small flyer at a spawn height chosen by lane and picks its velocity each frame by
 * condition: dead, reeling or free. Whichever is chosen, glide() applies it.
 */
#include "enemies/EnemyBirdo.h"

#include "enemies/Motion.h"
#include "run/GameLayer.h"
#include "run/GameState.h"

namespace morvane {
namespace {

constexpr float AREA_RADIUS = 1.6f;
constexpr float LOWEST_LANE = 0.2f;
constexpr float LANE_STEP = 0.12f;

}  // namespace

EnemyBirdo* EnemyBirdo::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyBirdo>(&EnemyBirdo::initWithInfo, centre, radius, material);
}

bool EnemyBirdo::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!initFlyer(centre, radius, material, "KARASU", AREA_RADIUS)) return false;
    mainCurrencyReward = 1;
    speedMultiplier = 0.0f;
    return true;
}

float EnemyBirdo::getSpawnPositionY(int lane, float) {
    const engine::Rect window = GameLayer::SpawnWindow();
    // Lane 0 lies at 0.2 of the window's height and lane 4 at 0.2 + 4 * 0.12 = 0.68.
    return window.origin.y + (LOWEST_LANE + LANE_STEP * static_cast<float>(lane)) * window.size.height;
}

bool EnemyBirdo::reels() const {
    const GameState* state = getGameState();
    // Without a game state it reels, as in a level that is not a flying one.
    return !(state && state->getLevelInfo().flying);
}

void EnemyBirdo::update(float dt) {
    engine::Vec2 velocity = linearVelocity;
    if (isOutOfHP) {
        velocity = deadVelocity(velocity, dt);
    } else if (isHit) {
        velocity.x = reelVelocityX(velocity.x, dt);
    } else {
        // The minimum is added on each free frame, and the clamp keeps the sum within the limits.
        velocity.x += getMinVelocity().x;
        velocity = clampVelocity(velocity, getMinVelocity(), getMaxVelocity());
    }
    glide(velocity, dt);
}

}  // namespace morvane
