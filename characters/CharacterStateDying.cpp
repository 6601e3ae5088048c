/*
 * Takes the hero from its last cry to the end of the run. The physics step goes on in every
 * update, while the death animation and the change of the run's state happen once, guarded by
 * hasEnded.
 */
#include "characters/CharacterStateDying.h"

#include "app/AudioManager.h"
#include "characters/Character.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterSkeleton.h"
#include "run/GameState.h"

namespace morvane {
namespace {

constexpr float BIRD_GRAVITY = 0.6f;

}  // namespace

CharacterStateDying* CharacterStateDying::createWithActor(StateMachineProtocol* actor) {
    return make<CharacterStateDying>(actor);
}

bool CharacterStateDying::initWithActor(StateMachineProtocol* actor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = DYING;
    hasEnded = false;
    return true;
}

void CharacterStateDying::start() {
    Character* hero = getCharacter();
    if (!hero) return;
    AudioManager::getInstance()->playSFX(CharacterEffects::withGenre("sfx_voice_%s_death.ogg", hero->getGenre()));
    hero->setAreCollisionsEnabled(false);
    hero->enableGhost(true);
    // Drops any power, so the hero dies in its normal form.
    hero->setPower(Character::NORMAL);
}

void CharacterStateDying::finish() {
    if (Character* hero = getCharacter()) hero->enableGhost(false);
}

void CharacterStateDying::update(float dt) {
    Character* hero = getCharacter();
    if (!hero) return;
    // Birds sink more slowly, at 0.6 of gravity and of the upper speed limits.
    const Physics physics = commonUpdate(dt, hero->getIsBird() ? BIRD_GRAVITY : 1.0f, true);
    // A bird ends on its first update, still in the air; others wait for the ground or the fall
    // out. The test follows the physics step, so the body keeps moving after the end.
    if (hasEnded || !(hero->getIsBird() || physics.onGround || physics.fellOut)) return;
    hasEnded = true;
    playDeath();
    if (GameState* run = hero->getGameState()) run->setState(ENDING);
}

void CharacterStateDying::playDeath() {
    Character* hero = getCharacter();
    CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr;
    if (!skeleton) return;
    // Neither track loops, so the death plays through once.
    skeleton->runAnimation(skeleton->spineTrackBody(), skeleton->spineAnimationDeath(), false);
    skeleton->runAnimation(skeleton->spineTrackScarf(), skeleton->spineAnimationScarfDeath(), false);
}

}  // namespace morvane
