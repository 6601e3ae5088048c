/*
 * Loops the standing animation and runs the shared physics step without acting on its result, so
 * nothing here leads to another state. The listener set in start works from its captures alone,
 * not from this object.
 */
#include "characters/CharacterStateIdle.h"

#include "characters/Character.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterSkeleton.h"

namespace morvane {

CharacterStateIdle* CharacterStateIdle::createWithActor(StateMachineProtocol* actor) {
    return make<CharacterStateIdle>(actor);
}

bool CharacterStateIdle::initWithActor(StateMachineProtocol* actor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = IDLE;
    return true;
}

void CharacterStateIdle::start() {
    Character* hero = getCharacter();
    CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr;
    if (!skeleton) return;
    playAnimations(skeleton->spineAnimationIdle(), true, skeleton->spineAnimationScarfIdle(), false);
    // The skeleton keeps the listener, so a strong reference could hold the hero alive through its
    // own skeleton; the weak one yields null once the hero is gone.
    engine::WeakRef<Character> self(hero);
    const std::string drawWeapon = skeleton->spineEventsDrawWeapon();
    skeleton->setEventListener([self, drawWeapon](skeleton::TrackEntry&, const skeleton::EventData& event) {
        Character* owner = self.get();
        if (owner && event.name == drawWeapon) CharacterEffects::addCommonEventFX(*owner, event.name);
    });
}

void CharacterStateIdle::update(float dt) { commonUpdate(dt, 1.0f, true); }

}  // namespace morvane
