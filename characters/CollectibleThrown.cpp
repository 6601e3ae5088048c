/*
 * Moves coins and gems by its own small simulation: a random forward throw, then gravity, bounces
 * and rest, or a slowing drift on flying levels. Subclasses supply the sprite and the rest height.
 * autoCollect ends the simulation for good and hands the position to a curve action that leads to
 * the hero.
 */
#include "characters/CollectibleThrown.h"

#include <algorithm>

#include "app/ScreenMetrics.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "run/ActionLayer.h"
#include "run/GameState.h"

namespace morvane {
namespace {

constexpr float THROW_SPEED = 45.0f;
// The largest share taken off the throw: speed across lies between 33.75 and 45 m/s, and speed
// upwards between 22.5 and 45.
constexpr float THROW_SPREAD_X = 0.25f;
constexpr float THROW_SPREAD_Y = 0.5f;
constexpr float STOP_SHARE = 0.05f;
constexpr float BOUNCE_X = 0.8f;
constexpr float BOUNCE_Y = -0.5f;
constexpr float FLIGHT_TIME = 1.0f;

}  // namespace

bool CollectibleThrown::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Collectible::initWithInfo(centre, radius, material)) return false;
    setAliveWindowFlagEnabled(false);
    const float ptm = getPTMRatio();
    const float first = static_cast<float>(engine::random::rand48().nextUnit());
    const float second = static_cast<float>(engine::random::rand48().nextUnit());
    linearVelocity = {THROW_SPEED * ptm * (1.0f - THROW_SPREAD_X * first),
                      THROW_SPEED * ptm * (1.0f - THROW_SPREAD_Y * second)};
    autoCollecting = false;
    return true;
}

engine::Vec2 CollectibleThrown::getMinVelocity() const {
    return engine::Vec2(-THROW_SPEED, -THROW_SPEED) * getPTMRatio();
}

engine::Vec2 CollectibleThrown::getMaxVelocity() const {
    return engine::Vec2(THROW_SPEED, THROW_SPEED) * getPTMRatio();
}

void CollectibleThrown::update(float dt) {
    // During the flight to the hero the action sets the position, and moving it here as well would
    // disturb the curve.
    if (isOutOfHP || autoCollecting) return;
    const GameState* state = getGameState();
    const engine::Vec2 g = state ? state->getGravity() : engine::Vec2::ZERO;
    engine::Vec2 velocity = linearVelocity;
    velocity.x += g.x * dt;
    if (state && state->getLevelInfo().flying) {
        velocity.y = 0.0f;
        // Takes off a share of dt each frame, so 0.02 s keeps 98 per cent. The lower bound stops a
        // frame longer than a second from turning the drift round.
        velocity.x *= std::max(1.0f - dt, 0.0f);
    } else {
        velocity.y += g.y * dt;
    }
    engine::Vec2 position = getPosition() + velocity * dt;
    const ActionLayer* layer = getActionLayer();
    Ground::HeightInfo ground = layer ? layer->getGroundHeightForX(position.x) : Ground::noGroundAt(position.x);
    // The position is that of the node, so the ground is raised by the rest height to compare the
    // two directly.
    ground.height += restHeight();
    if (ground.isAboveGround(position.y) && velocity.y < 0.0f) {
        position.y = ground.clampfToLimits(position.y);
        if (ground.isOnGround(position.y)) {
            // The limit is 5 per cent of 45, or 2.25 m/s. Landing at 10 across and 8 down leaves 8
            // across and 4 up; at 2 across it stops dead.
            const bool rolling = velocity.x > STOP_SHARE * getMaxVelocity().x;
            velocity = rolling ? engine::Vec2(BOUNCE_X * velocity.x, BOUNCE_Y * velocity.y) : engine::Vec2::ZERO;
        }
    }
    setPosition(position);
    setLinearVelocity(velocity);
    watchAliveWindow();
}

void CollectibleThrown::autoCollect() {
    const ActionEntity* target = hero();
    if (!target) return;
    autoCollecting = true;
    // Taken once: the curve ends where the hero was at the call, even if the hero moves on.
    const engine::Vec2 goal(target->getShadowPositionX(), target->getRefPoint().y);
    // Both control points sit at twice the greater height, so the path arches over: from 100 to a
    // goal at 150 they are at 300.
    const float top = 2.0f * std::max(getPositionY(), goal.y);
    runAction(engine::BezierTo::create(FLIGHT_TIME, {{goal.x, top}, {getPositionX(), top}, goal}));
}

}  // namespace morvane
