/*
 * Runs the second jump: the start sets a full upward velocity, each update applies the common
 * physics, and the state gives way to falling once the hero moves down. A downward gesture cuts it
 * short with a quick fall.
 */
#include "characters/CharacterStateDoubleJumping.h"

#include "characters/Character.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateFalling.h"
#include "characters/CharacterStateQuickFalling.h"
#include "run/GameState.h"

namespace morvane {

CharacterStateDoubleJumping* CharacterStateDoubleJumping::createWithActor(StateMachineProtocol* actor) {
    return make<CharacterStateDoubleJumping>(actor);
}

bool CharacterStateDoubleJumping::initWithActor(StateMachineProtocol* actor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = DOUBLE_JUMPING;
    return true;
}

void CharacterStateDoubleJumping::start() {
    Character* hero = getCharacter();
    if (!hero) return;
    if (const CharacterSkeleton* skeleton = hero->getSkeleton())
        playAnimations(skeleton->spineAnimationJump(), true, skeleton->spineAnimationScarfJump());
    // Sets the upward speed afresh, so the height gained does not depend on how fast the hero was
    // falling.
    jumpUp(1.0f);
    addCommonEventFX("DOUBLE HOP");
    if (GameState* run = hero->getGameState()) run->notifyDoubleJumpMiniEvent();
    hero->enableGhost(true);
}

// Ends the ghost begun in start(), whichever way the state is left.
void CharacterStateDoubleJumping::finish() {
    if (Character* hero = getCharacter()) hero->enableGhost(false);
}

void CharacterStateDoubleJumping::update(float dt) {
    addCommonEventFX("MOTION_JUMP");
    commonUpdate(dt, 1.0f, true);
    // Looked up after the physics step, because falling out of the world drains the HP there and
    // may already have replaced this state, which then has no actor.
    Character* hero = getCharacter();
    if (hero && hero->getLinearVelocity().y < 0.0f) changeTo(CharacterStateFalling::createWithActor(hero, false));
}

bool CharacterStateDoubleJumping::performAction(PlayerAction action, bool) {
    Character* hero = getCharacter();
    if (!hero || !isDownGesture(action)) return false;
    changeTo(CharacterStateQuickFalling::createWithActor(hero, false, nullptr));
    return true;
}

int CharacterStateDoubleJumping::staminaForAction(PlayerAction action, bool) const {
    // Uses the same gesture test as performAction(), so a gesture that does nothing here costs
    // nothing.
    return isDownGesture(action) ? costOf(Character::QUICK_FALL) : 0;
}

}  // namespace morvane
