/*
 * Starts the jumping pose once and turns the ghost trail on, then leaves the hero alone until
 * finish turns the trail off.
 */
#include "characters/CharacterStateIntroFlying.h"

#include "characters/Character.h"
#include "characters/CharacterSkeleton.h"

namespace morvane {

CharacterStateIntroFlying* CharacterStateIntroFlying::createWithActor(StateMachineProtocol* actor) {
    return make<CharacterStateIntroFlying>(actor);
}

bool CharacterStateIntroFlying::initWithActor(StateMachineProtocol* actor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = INTRO_FLYING;
    return true;
}

void CharacterStateIntroFlying::start() {
    Character* hero = getCharacter();
    if (!hero) return;
    if (CharacterSkeleton* skeleton = hero->getSkeleton()) {
        const SpineSkeleton::MixingOptions once = SpineSkeleton::MixingOptions::NoMix();
        // Neither track loops or mixes: the pose replaces what was playing at once instead of
        // blending from it.
        skeleton->runAnimation(skeleton->spineTrackBody(), skeleton->spineAnimationJump(), false, once);
        skeleton->runAnimation(skeleton->spineTrackScarf(), skeleton->spineAnimationScarfJump(), false, once);
    }
    hero->enableGhost(true);
}

void CharacterStateIntroFlying::finish() {
    // Pairs with start, so the trail does not carry over into the state that follows.
    if (Character* hero = getCharacter()) hero->enableGhost(false);
}

}  // namespace morvane
