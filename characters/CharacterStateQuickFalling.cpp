/*
 * Pulls the hero down with scaled gravity until the physics step reports ground, then runs the
 * landing callback before its own landing effects. The callback may pick the next state itself;
 * otherwise a foot state follows. canDoubleJump is carried through unchanged, both for a jump
 * gesture and for the ordinary fall after a slash.
 */
#include "characters/CharacterStateQuickFalling.h"

#include "app/AudioManager.h"
#include "characters/Character.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateDoubleJumping.h"
#include "characters/CharacterStateFalling.h"

namespace morvane {

CharacterStateQuickFalling* CharacterStateQuickFalling::createWithActor(StateMachineProtocol* actor, bool canDoubleJump,
                                                                        std::function<void()> onLanded) {
    return make<CharacterStateQuickFalling>(actor, canDoubleJump, std::move(onLanded));
}

bool CharacterStateQuickFalling::initWithActor(StateMachineProtocol* actor, bool doubleJump,
                                               std::function<void()> landed) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = QUICK_FALLING;
    canDoubleJump = doubleJump;
    onLanded = std::move(landed);
    return true;
}

void CharacterStateQuickFalling::start() {
    Character* hero = getCharacter();
    if (!hero) return;
    if (const CharacterSkeleton* skeleton = hero->getSkeleton())
        playAnimations(skeleton->spineAnimationQuickFall(), true, skeleton->spineAnimationScarfFall());
    hero->enableGhost(true);
}

void CharacterStateQuickFalling::finish() {
    if (Character* hero = getCharacter()) hero->enableGhost(false);
}

void CharacterStateQuickFalling::update(float dt) {
    addCommonEventFX("MOTION_QUICKFALL");
    const Physics physics = commonUpdate(dt, GRAVITY_SCALE, true);
    if (hasBeenLeft() || !physics.onGround) return;
    // The callback may change the state; what follows works on the hero and copies only.
    const engine::RefPtr<CharacterStateQuickFalling> keep(this);
    // Fetched before the callback, so the check at the end does not depend on what the callback
    // does to this state.
    Character* hero = getCharacter();
    if (onLanded) onLanded();
    // A state chosen by the callback has the last word: the effect, the sound and the foot state
    // are all skipped.
    if (hasBeenLeft()) return;
    addCommonEventFX("LAND");
    AudioManager::getInstance()->playSFX("sfx_land.ogg");
    if (hero) enterFootState();
}

bool CharacterStateQuickFalling::performAction(PlayerAction action, bool) {
    Character* hero = getCharacter();
    if (!hero || !isJumpGesture(action) || !canDoubleJump) return false;
    changeTo(CharacterStateDoubleJumping::createWithActor(hero));
    return true;
}

int CharacterStateQuickFalling::staminaForAction(PlayerAction action, bool) const {
    return isJumpGesture(action) ? costOf(Character::AIR_JUMP) : 0;
}

void CharacterStateQuickFalling::slashedEntity(ActionEntity*) {
    Character* hero = getCharacter();
    if (!hero) return;
    // The upward speed is set while this state is still the hero's. The ordinary fall can carry
    // the rise as well, since it waits for ground and does not look at the direction of movement.
    bounce();
    changeTo(CharacterStateFalling::createWithActor(hero, canDoubleJump));
}

}  // namespace morvane
