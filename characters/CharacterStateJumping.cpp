/*
 * Launches the hero upward in start and follows the rise until the vertical speed turns negative,
 * when an ordinary fall takes over. update adds up jumpTime, which performAction compares with
 * DOUBLE_JUMP_AFTER before it allows a second jump. The ghost trail lasts from start to finish.
 */
#include "characters/CharacterStateJumping.h"

#include "characters/Character.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateDoubleJumping.h"
#include "characters/CharacterStateFalling.h"
#include "characters/CharacterStateQuickFalling.h"
#include "run/GameState.h"

namespace morvane {

CharacterStateJumping* CharacterStateJumping::createWithActor(StateMachineProtocol* actor, float jumpFactor) {
    return make<CharacterStateJumping>(actor, jumpFactor);
}

bool CharacterStateJumping::initWithActor(StateMachineProtocol* actor, float factor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = JUMPING;
    jumpTime = 0.0f;
    jumpFactor = factor;
    return true;
}

void CharacterStateJumping::start() {
    Character* hero = getCharacter();
    if (!hero) return;
    if (const CharacterSkeleton* skeleton = hero->getSkeleton())
        playAnimations(skeleton->spineAnimationJump(), true, skeleton->spineAnimationScarfJump());
    jumpUp(jumpFactor);
    addCommonEventFX("HOP");
    if (GameState* run = hero->getGameState()) run->notifyJumpMiniEvent();
    hero->enableGhost(true);
}

void CharacterStateJumping::finish() {
    if (Character* hero = getCharacter()) hero->enableGhost(false);
}

void CharacterStateJumping::update(float dt) {
    addCommonEventFX("MOTION_JUMP");
    jumpTime += dt;
    commonUpdate(dt, 1.0f, true);
    Character* hero = getCharacter();
    // Read after the physics step, so the speed includes this step's gravity. A speed of exactly 0
    // at the top still belongs to the jump. The flag is true because the second jump has not been
    // used.
    if (hero && hero->getLinearVelocity().y < 0.0f) changeTo(CharacterStateFalling::createWithActor(hero, true));
}

bool CharacterStateJumping::performAction(PlayerAction action, bool) {
    Character* hero = getCharacter();
    if (!hero) return false;
    if (isDownGesture(action)) {
        changeTo(CharacterStateQuickFalling::createWithActor(hero, true, nullptr));
        return true;
    }
    // With steps of 0.016 seconds, nine updates give 0.144 and the gesture is refused; the tenth
    // gives 0.16 and it passes. A downward gesture has no such wait.
    if (!isJumpGesture(action) || jumpTime < DOUBLE_JUMP_AFTER) return false;
    changeTo(CharacterStateDoubleJumping::createWithActor(hero));
    return true;
}

int CharacterStateJumping::staminaForAction(PlayerAction action, bool) const {
    if (isJumpGesture(action)) return costOf(Character::AIR_JUMP);
    return isDownGesture(action) ? costOf(Character::QUICK_FALL) : 0;
}

}  // namespace morvane
