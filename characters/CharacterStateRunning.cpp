/*
 * Plays the fast ground pace: start() loops the run with its scarf track, fires the dash effect
 * and hands each skeleton event by name to the shared character effects until finish() takes the
 * listener off. beforeStep() adds the motion effect, and otherPace() offers a walking state once
 * the run speed drops below GameState::WALK_SPEED.
 */
#include "characters/CharacterStateRunning.h"

#include "characters/Character.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateWalking.h"
#include "run/GameState.h"

namespace morvane {

CharacterStateRunning* CharacterStateRunning::createWithActor(StateMachineProtocol* actor) {
    return make<CharacterStateRunning>(actor);
}

bool CharacterStateRunning::initWithActor(StateMachineProtocol* actor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = RUNNING;
    setTimeFactor(TIME_FACTOR);
    return true;
}

void CharacterStateRunning::start() {
    Character* hero = getCharacter();
    CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr;
    if (!skeleton) return;
    playAnimations(skeleton->spineAnimationRun(), true, skeleton->spineAnimationScarfRun());
    addCommonEventFX("DASH");
    // Every event of the run, its steps above all.
    engine::WeakRef<Character> self(hero);
    // The listener holds the hero weakly, so an event that comes after the hero is gone does
    // nothing.
    skeleton->setEventListener([self](skeleton::TrackEntry&, const skeleton::EventData& event) {
        if (Character* owner = self.get()) CharacterEffects::addCommonEventFX(*owner, event.name);
    });
}

void CharacterStateRunning::finish() {
    Character* hero = getCharacter();
    if (CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr) skeleton->setEventListener(nullptr);
}

void CharacterStateRunning::beforeStep() { addCommonEventFX("MOTION_RUN"); }

// The test is strict: at exactly WALK_SPEED the hero keeps running, so the two paces never hand
// over to each other at one speed.
CharacterState* CharacterStateRunning::otherPace() {
    return runSpeed() < GameState::WALK_SPEED ? CharacterStateWalking::createWithActor(getCharacter()) : nullptr;
}

}  // namespace morvane
