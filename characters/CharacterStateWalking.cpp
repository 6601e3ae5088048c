/*
 * Plays the slow ground pace: start() loops the walk with the same scarf animation as the run, and
 * otherPace() offers a running state as soon as the run speed reaches GameState::WALK_SPEED.
 */
#include "characters/CharacterStateWalking.h"

#include "characters/Character.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateRunning.h"
#include "run/GameState.h"

namespace morvane {

CharacterStateWalking* CharacterStateWalking::createWithActor(StateMachineProtocol* actor) {
    return make<CharacterStateWalking>(actor);
}

bool CharacterStateWalking::initWithActor(StateMachineProtocol* actor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = WALKING;
    return true;
}

void CharacterStateWalking::start() {
    Character* hero = getCharacter();
    if (const CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr)
        playAnimations(skeleton->spineAnimationWalk(), true, skeleton->spineAnimationScarfRun());
}

// Nothing to undo: start() sets no listener here.
void CharacterStateWalking::finish() {}

// Null means that walking is still the right pace; a speed equal to WALK_SPEED already counts as
// running.
CharacterState* CharacterStateWalking::otherPace() {
    return runSpeed() >= GameState::WALK_SPEED ? CharacterStateRunning::createWithActor(getCharacter()) : nullptr;
}

}  // namespace morvane
