/*
 * Runs a simple hero as a small state machine without a skeleton. The enter methods, hits and taps
 * change the state and its flags; update then moves the hero once per step and acts on that state:
 * it falls, lands, waits out the victory or reports the death. The time in stateTime is restarted
 * on victory and on death, and two flags make sure that each ending is reported to the game once.
 */
#include "characters/CharacterPlaceholder.h"

#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/DamageArea.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"

namespace morvane {
namespace {

// Null while no game scene is found, so each user has to check it.
GameState* runState() {
    GameScene* scene = GameScene::searchGameScene();
    return scene ? scene->getGameState() : nullptr;
}

}  // namespace

CharacterPlaceholder* CharacterPlaceholder::createWithInfo(const engine::Vec2& centre, float radius,
                                                           Material material) {
    return engine::createAutoreleasedWith<CharacterPlaceholder>(&CharacterPlaceholder::initWithInfo, centre, radius,
                                                                material);
}

Card::Id CharacterPlaceholder::getIdent() const { return NavigationManager::getInstance()->getCharacterBasedOnMode(); }

void CharacterPlaceholder::performAction(PlayerAction action, bool first) {
    // Only the first call of a tap counts, so holding the finger down does not repeat the strike.
    if (action != TAP_RIGHT || !first) return;
    if (stateType == DYING || stateType == VICTORY || isOutOfHP) return;
    strike();
}

void CharacterPlaceholder::strike() {
    ActionEntityLayer* layer = getEntityLayer();
    auto* area = static_cast<DamageArea*>(ActionEntity::createWithType(ActionEntityLayer::CHARACTER_DAMAGE_AREA));
    if (!layer || !area) return;
    area->setPosition(getRefPoint() + engine::Vec2(STRIKE_AHEAD * getPTMRatio(), 0.0f));
    area->setDamage(getDamage());
    area->setNumLeft(1);
    // The area may be gone before its hold time ends, so the callback keeps a weak reference and
    // erases the area only if it still exists.
    engine::WeakRef<DamageArea> weak(area);
    area->radiusAction(STRIKE_RADIUS, 0.0f, 0.0f, STRIKE_HOLD, 0.0f, [weak] {
        if (DamageArea* done = weak.get()) done->erase(OWN_RULE);
    });
    layer->addEntity(area, 0, -1);
}

bool CharacterPlaceholder::fall(float dt) {
    const ActionLayer* layer = getActionLayer();
    GameState* state = runState();
    if (!layer || !state) return false;
    const float gravity = state->getGravity().y * getPTMRatio();
    const float factor = stateType == QUICK_FALLING ? QUICK_FALL_SPEED_FACTOR : 1.0f;
    engine::Vec2 velocity = linearVelocity;
    // The velocity is updated before the position, so this step's gravity already counts in this
    // step's move. A quick fall multiplies the gravity, not the speed.
    velocity.y += gravity * factor * dt;
    float y = getPositionY() + velocity.y * dt;
    const Ground::HeightInfo ground = layer->getGroundHeightForX(getPositionX());
    bool landed = false;
    // The new height must reach the ground and the old one may be at most the tolerance below it.
    // With ground at 100 and tolerance 5, a hero at 98 is set onto it, while one at 94 keeps
    // falling rather than jumping up to the edge. A standing hero passes this test on every step
    // too.
    if (!ground.noGround && y <= ground.height && getPositionY() >= ground.height - ground.tolerance) {
        y = ground.height;
        velocity.y = 0.0f;
        landed = true;
    }
    linearVelocity = velocity;
    setPositionY(y);
    return landed;
}

void CharacterPlaceholder::update(float dt) {
    ActionEntity::update(dt);
    stateTime += dt;
    // Returning before fall keeps the hero in place during the victory, even in the air.
    if (stateType == VICTORY) return updateVictory(dt);
    // A bird, or the hero flying in, does not fall; a bird dies where it is.
    if (isBird || stateType == INTRO_FLYING) {
        if (stateType == DYING) updateDying();
        return;
    }
    const bool landed = fall(dt);
    if (stateType == DYING) return updateDying();
    if (landed) {
        if (stateType == FALLING || stateType == QUICK_FALLING) stateType = running ? WALKING : IDLE;
        if (onLanded) {
            // The callback is moved out and the member cleared before the call, so a callback that
            // starts another quick fall can store a new one without losing it.
            const std::function<void()> callback = std::move(onLanded);
            onLanded = nullptr;
            callback();
        }
    } else if (linearVelocity.y < 0.0f && stateType != QUICK_FALLING) {
        stateType = FALLING;
    }
    // Below the window the hero loses all its remaining HP; the flag keeps this from being
    // repeated on later steps.
    if (getPositionY() < GameLayer::AliveWindow().getMinY() && !isOutOfHP) drainHP(hp, false, getType());
}

void CharacterPlaceholder::updateDying() {
    if (deathReported) return;
    const ActionLayer* layer = getActionLayer();
    const bool onGround = layer && layer->getGroundHeightForX(getPositionX()).isOnGround(getPositionY());
    const bool belowWorld = getPositionY() < GameLayer::AliveWindow().getMinY();
    // A dying hero goes on falling, and the end waits until it lies on the ground or has left the
    // world. A bird does not fall, so it must not wait.
    if (!isBird && !onGround && !belowWorld) return;
    deathReported = true;
    if (GameState* state = runState()) state->setState(ENDING);
}

void CharacterPlaceholder::updateVictory(float) {
    if (victoryReported || stateTime < VICTORY_TIME) return;
    victoryReported = true;
    if (GameScene* scene = GameScene::searchGameScene()) scene->characterFinishedVictoryAnimation();
}

void CharacterPlaceholder::hpDrained(int amount) {
    // A hit of nothing is no hit.
    if (amount <= 0) return;
    ++hitsReceived;
    if (GameState* state = runState()) {
        state->setLife(hp);
        state->playerGotHit(amount);
    }
}

void CharacterPlaceholder::entityRunOutOfHP(bool) {
    stateType = DYING;
    stateTime = 0.0f;
    deathReported = false;
    // Otherwise a hero revived later would run the old callback at its next landing.
    onLanded = nullptr;
}

void CharacterPlaceholder::revive(int points) {
    Character::revive(points);
    deathReported = false;
    stateType = running ? WALKING : IDLE;
}

void CharacterPlaceholder::runDeactivateInvulnerabilitySequence(int) { setIsInvulnerable(false); }

void CharacterPlaceholder::bounce(float factor) {
    // The speed is set, not added, so the height does not depend on how fast the hero was falling.
    // It turns to FALLING once the speed is negative.
    stateType = JUMPING;
    linearVelocity.y = JUMP_SPEED * factor * getPTMRatio();
}

void CharacterPlaceholder::startRun() {
    if (isBird) return;
    running = true;
    stateType = WALKING;
}

void CharacterPlaceholder::becomeBird(float) {
    isBird = true;
    stateType = FLYING;
}

void CharacterPlaceholder::enterIdleState() {
    stateType = IDLE;
    running = false;
}

void CharacterPlaceholder::enterVictoryState() {
    stateType = VICTORY;
    stateTime = 0.0f;
    victoryReported = false;
}

void CharacterPlaceholder::enterFlyingState() { stateType = FLYING; }

// Starts from rest, whatever the speed before; the callback replaces an earlier one and runs once,
// at the next landing. It may be empty.
void CharacterPlaceholder::enterQuickFallingState(std::function<void()> landed) {
    stateType = QUICK_FALLING;
    linearVelocity = engine::Vec2(0.0f, 0.0f);
    onLanded = std::move(landed);
}

}  // namespace morvane
