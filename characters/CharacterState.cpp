/*
 * Holds what the hero's states share: one physics step, changes of state, jumps, animations and
 * event effects. A state calls commonUpdate() from its update and decides from the result, or from
 * the hero's velocity, whether to hand over through changeTo(). Position and velocity live in the
 * hero, so they carry over from state to state. The helpers look the hero up on each call and do
 * nothing, or give a neutral value, without one.
 */
#include "characters/CharacterState.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateRunning.h"
#include "characters/CharacterStateWalking.h"
#include "run/ActionLayer.h"
#include "run/GameLayer.h"
#include "run/GameState.h"

namespace morvane {
namespace {

// Of a whole jump.
constexpr float BIG_POWER_JUMP = 0.7f;
constexpr float BOUNCE = 0.7f;

}  // namespace

bool CharacterState::initWithActor(StateMachineProtocol* actor) { return State::initWithActor(actor); }

// Null when the state has no actor or the actor is no Character, so callers check the result.
Character* CharacterState::getCharacter() const { return dynamic_cast<Character*>(getActor()); }

CharacterState::Physics CharacterState::commonUpdate(float dt, float gravityScale, bool moveHorizontally) {
    Physics result;
    Character* hero = getCharacter();
    if (!hero) return result;
    const GameState* run = hero->getGameState();
    const engine::Vec2 gravity = run ? run->getGravity() : engine::Vec2::ZERO;
    const engine::Vec2 anchor = hero->getSpawnPosition();
    engine::Vec2 p = hero->getPosition();
    // Velocity changes before position, so this step's gravity already counts in this step's move.
    engine::Vec2 v = hero->getLinearVelocity() + gravity * (gravityScale * dt);
    const engine::Vec2 low = hero->getMinVelocity();
    // The scale lowers the upper speed limits as well as gravity: at 0.6 a limit of 1000 becomes
    // 600. The lower limits stay whole. The std::max below keeps the bounds in order, which
    // std::clamp requires.
    const engine::Vec2 high = hero->getMaxVelocity() * gravityScale;
    if (stateType != SLIDING && std::fabs(p.x - anchor.x) > FLT_EPSILON) v.x += dt * low.x;
    v.x = std::clamp(v.x, low.x, std::max(low.x, high.x));
    v.y = std::clamp(v.y, low.y, std::max(low.y, high.y));
    if (!moveHorizontally) v.x = 0.0f;
    p += v * dt;

    const ActionLayer* layer = hero->getActionLayer();
    const Ground::HeightInfo ground = layer ? layer->getGroundHeightForX(p.x) : Ground::noGroundAt(p.x);
    // Landing needs a downward velocity, so a hero who has just jumped is not caught by the ground
    // again. It corrects the height but leaves v.y as it is.
    if (ground.isAboveGround(p.y) && v.y < 0.0f) {
        p.y = ground.clampfToLimits(std::max(p.y, ground.height));
        result.onGround = ground.isOnGround(p.y);
    }
    // Stops the drift at the anchor instead of letting it run past. Sliding heroes and dying birds
    // are exempt and may move further left.
    const bool clampsToAnchor = stateType != SLIDING && !(stateType == DYING && hero->getIsBird());
    if (clampsToAnchor && p.x < anchor.x) {
        p.x = anchor.x;
        v.x = 0.0f;
    }
    hero->setPosition(p);
    hero->setLinearVelocity(v);

    // Runs after the hero has been updated, since draining the HP may lead to another state. A
    // dying hero is not drained again, and falling out overrides a landing found in the same step.
    if (p.y <= GameLayer::AliveWindow().getMinY()) {
        if (stateType != DYING) hero->drainHP(hero->maxHP(), false, hero->getType());
        result.onGround = false;
        result.fellOut = true;
    }
    return result;
}

float CharacterState::runSpeed() const {
    const Character* hero = getCharacter();
    const GameState* run = hero ? hero->getGameState() : nullptr;
    return run ? run->getSpeed() : 0.0f;
}

void CharacterState::enterFootState() {
    Character* hero = getCharacter();
    if (!hero) return;
    // Exactly WALK_SPEED already runs. Without a run the speed is 0, so the hero walks.
    if (runSpeed() < GameState::WALK_SPEED) {
        changeTo(CharacterStateWalking::createWithActor(hero));
    } else {
        changeTo(CharacterStateRunning::createWithActor(hero));
    }
}

void CharacterState::changeTo(CharacterState* next) {
    Character* hero = getCharacter();
    // A null `next`, from a state that failed to initialise, leaves the present state in place.
    if (hero && next && hero->getStateMachine()) hero->getStateMachine()->setState(next);
}

bool CharacterState::standsOnGround() const {
    const Character* hero = getCharacter();
    const ActionLayer* layer = hero ? hero->getActionLayer() : nullptr;
    if (!layer) return false;
    return layer->getGroundHeightForX(hero->getPositionX()).isOnGround(hero->getPositionY());
}

void CharacterState::playAnimations(const std::string& body, bool bodyLoop, const std::string& scarf, bool mix) {
    Character* hero = getCharacter();
    CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr;
    if (!skeleton) return;
    const SpineSkeleton::MixingOptions options =
        mix ? SpineSkeleton::MixingOptions::Default() : SpineSkeleton::MixingOptions::NoMix();
    skeleton->runAnimation(skeleton->spineTrackBody(), body, bodyLoop, options);
    skeleton->runAnimation(skeleton->spineTrackScarf(), scarf, true, options);
}

void CharacterState::jumpUp(float factor) {
    Character* hero = getCharacter();
    if (!hero) return;
    const float big = hero->getPower() == Character::BIG ? BIG_POWER_JUMP : 1.0f;
    // Replaces the vertical speed instead of adding to it, so a jump during a fall rises just as
    // fast. With a maximum of 1000, a factor of 1 gives 1000, or 700 under the big power.
    hero->setLinearVelocity({hero->getLinearVelocity().x, factor * hero->getMaxVelocity().y * big});
}

void CharacterState::bounce() {
    Character* hero = getCharacter();
    if (!hero) return;
    // Unlike jumpUp(), this ignores the big power: every hero bounces at 0.7 of the maximum.
    hero->setLinearVelocity({hero->getLinearVelocity().x, BOUNCE * hero->getMaxVelocity().y});
    addCommonEventFX("DOUBLE HOP");
}

int CharacterState::costOf(int staminaAction) const {
    const Character* hero = getCharacter();
    return hero ? hero->staminaForAction(static_cast<Character::StaminaAction>(staminaAction)) : 0;
}

void CharacterState::addCommonEventFX(const std::string& eventName) {
    if (Character* hero = getCharacter()) CharacterEffects::addCommonEventFX(*hero, eventName);
}

}  // namespace morvane
