/*
 * Steps the shared physics at normal gravity until it reports ground, then plays the landing
 * effect and hands over to a foot state. Gestures can end the fall earlier, and canDoubleJump
 * decides whether a jump gesture does. That flag is set when the state is created and passed on to
 * a quick fall, so switching falls neither grants nor uses up the second jump.
 */
#include "characters/CharacterStateFalling.h"

#include "characters/Character.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateDoubleJumping.h"
#include "characters/CharacterStateQuickFalling.h"

namespace morvane {

CharacterStateFalling* CharacterStateFalling::createWithActor(StateMachineProtocol* actor, bool canDoubleJump) {
    return make<CharacterStateFalling>(actor, canDoubleJump);
}

bool CharacterStateFalling::initWithActor(StateMachineProtocol* actor, bool doubleJump) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = FALLING;
    canDoubleJump = doubleJump;
    return true;
}

void CharacterStateFalling::start() {
    Character* hero = getCharacter();
    if (const CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr)
        playAnimations(skeleton->spineAnimationFall(), true, skeleton->spineAnimationScarfFall());
}

void CharacterStateFalling::update(float dt) {
    addCommonEventFX("MOTION_FALL");
    const Physics physics = commonUpdate(dt, 1.0f, true);
    // The state may have been left during the physics step; going on would then replace the newer
    // state with a foot state.
    if (hasBeenLeft() || !physics.onGround) return;
    addCommonEventFX("LAND");
    enterFootState();
}

bool CharacterStateFalling::performAction(PlayerAction action, bool) {
    Character* hero = getCharacter();
    if (!hero) return false;
    if (isDownGesture(action)) {
        changeTo(CharacterStateQuickFalling::createWithActor(hero, canDoubleJump, nullptr));
        return true;
    }
    // Refusing here leaves the fall running, so the gesture has no effect on the movement.
    if (!isJumpGesture(action) || !canDoubleJump) return false;
    changeTo(CharacterStateDoubleJumping::createWithActor(hero));
    return true;
}

int CharacterStateFalling::staminaForAction(PlayerAction action, bool) const {
    if (isJumpGesture(action)) return costOf(Character::AIR_JUMP);
    return isDownGesture(action) ? costOf(Character::QUICK_FALL) : 0;
}

}  // namespace morvane
