/*
 * Runs the shared physics step for a hero on foot, then picks the next state from the pace and the
 * ground. Derived classes supply otherPace and may prepare the step in beforeStep.
 */
#include "characters/CharacterStateOnFoot.h"

#include <cfloat>
#include <cmath>

#include "characters/Character.h"
#include "characters/CharacterStateFalling.h"
#include "characters/CharacterStateJumping.h"
#include "characters/CharacterStateSliding.h"

namespace morvane {

void CharacterStateOnFoot::update(float dt) {
    beforeStep();
    const Physics physics = commonUpdate(dt, 1.0f, true);
    Character* hero = getCharacter();
    if (!hero) return;
    // Gravity must not pile up while the hero stands on ground; once the ground ends, the fall
    // starts with no vertical speed.
    hero->setLinearVelocity({hero->getLinearVelocity().x, 0.0f});
    if (CharacterState* pace = otherPace()) changeTo(pace);
    // The later change is the one that stays.
    if (!physics.onGround) hero->getStateMachine()->setState(CharacterStateFalling::createWithActor(hero, true));
}

bool CharacterStateOnFoot::performAction(PlayerAction action, bool) {
    Character* hero = getCharacter();
    if (!hero) return false;
    if (isJumpGesture(action)) {
        changeTo(CharacterStateJumping::createWithActor(hero, 1.0f));
        return true;
    }
    if (!isDownGesture(action) || hero->getPower() == Character::BIG) return false;
    // The tolerance is so small that the hero must practically stand on its spawn x: half a point
    // beside it already refuses the slide.
    if (std::fabs(hero->getPositionX() - hero->getSpawnPosition().x) > FLT_EPSILON) return false;
    changeTo(CharacterStateSliding::createWithActor(hero));
    return true;
}

int CharacterStateOnFoot::staminaForAction(PlayerAction action, bool) const {
    if (isJumpGesture(action)) return costOf(Character::GROUND_JUMP);
    return isDownGesture(action) ? costOf(Character::SLIDE) : 0;
}

}  // namespace morvane
