/*
 * Flies an arrow under weakened gravity and turns its sprite to match. Each update moves first and
 * then reads the resulting velocity, so the drawn angle belongs to the current step.
 */
#include "enemies/EnemyShotArrow.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "run/GameState.h"

namespace morvane {
namespace {

constexpr float SPEED_X = 50.0f;
constexpr float SPEED_Y = 40.0f;
constexpr float GRAVITY_SHARE = 0.2f;
constexpr float TWO_PI = 6.28318530718f;
constexpr float RADIANS_TO_DEGREES = 57.29577951f;

}  // namespace

EnemyShotArrow* EnemyShotArrow::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyShotArrow>(&EnemyShotArrow::initWithInfo, centre, radius, material);
}

bool EnemyShotArrow::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyShot::initWithInfo(centre, radius, material)) return false;
    speedLimit = {SPEED_X, SPEED_Y};
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("misc_enemy_arrow.png");
    if (arrow) addChild(arrow);
    sprite = arrow;
    return true;
}

void EnemyShotArrow::update(float dt) {
    const GameState* state = getGameState();
    // Without a run state the arrow flies straight.
    const engine::Vec2 gravity = state ? state->getGravity() : engine::Vec2::ZERO;
    moveStraight(dt, gravity * GRAVITY_SHARE);
    float angle = std::atan2(linearVelocity.y, linearVelocity.x);
    // Brings atan2's result into 0 to 2 pi before it is negated and turned into degrees. A
    // velocity of (-1, -1) gives -135 degrees, then 225, and the sprite is set to -225.
    if (angle < 0.0f) angle += TWO_PI;
    if (engine::Sprite* arrow = sprite.get()) arrow->setRotation(-angle * RADIANS_TO_DEGREES);
}

}  // namespace morvane
