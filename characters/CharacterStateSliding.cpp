/*
 * Drives a timed slide in which update() sets the forward speed each frame, lets the shared
 * physics step move the hero, then flattens the vertical speed, limits the position and decides
 * whether the slide is over. The cloud sprite made in start() follows the hero through
 * placeSprite() and outlives the state's active time, as finish() only starts its fade. Ghosting
 * is switched on in start() and off in finish(), so the two must stay paired.
 */
#include "characters/CharacterStateSliding.h"

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "characters/Character.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStateFalling.h"
#include "characters/CharacterStateJumping.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameState.h"

namespace morvane {

CharacterStateSliding* CharacterStateSliding::createWithActor(StateMachineProtocol* actor) {
    return make<CharacterStateSliding>(actor);
}

bool CharacterStateSliding::initWithActor(StateMachineProtocol* actor) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = SLIDING;
    slideTime = 0.0f;
    startedOnGround = false;
    return true;
}

void CharacterStateSliding::start() {
    Character* hero = getCharacter();
    if (!hero) return;
    if (CharacterSkeleton* skeleton = hero->getSkeleton()) {
        playAnimations(skeleton->spineAnimationSlide(), false, skeleton->spineAnimationScarfFall());
        // A slash still playing on its own track is ended here, or it would go on over the slide.
        if (skeleton->getCurrent(skeleton->spineTrackSlash()))
            skeleton->endCurrentAnimation(skeleton->spineTrackSlash());
    }
    // Remembered for update(): only a slide that began on the ground turns into a fall when the
    // ground is lost.
    startedOnGround = standsOnGround();
    ActionLayer* layer = hero->getActionLayer();
    const int card = static_cast<int>(NavigationManager::getInstance()->getCharacterBasedOnMode());
    if (engine::Sprite* cloud = layer ? CharacterEffects::shiftedSprite(SPRITE, card) : nullptr) {
        // The scale is 2 for a normal hero and 2 * 3 = 6 for a big one. It is set before
        // placeSprite(), whose offsets come from the scaled bounding box.
        cloud->setScale(2.0f * (hero->getPower() == Character::BIG ? 3.0f : 1.0f));
        layer->getFrontFXLayer()->addChild(cloud);
        if (engine::Animation* frames =
                engine::AnimationCache::getInstance()->getAnimation("animation_characters_slide"))
            cloud->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
        slideSprite = cloud;
        placeSprite(startedOnGround);
    }
    AudioManager::getInstance()->playSFX("sfx_slide.ogg");
    if (GameState* run = hero->getGameState()) run->notifySlideMiniEvent();
    hero->enableGhost(true);
}

void CharacterStateSliding::placeSprite(bool onGround) {
    const Character* hero = getCharacter();
    engine::Sprite* cloud = slideSprite.get();
    if (!hero || !cloud) return;
    const engine::Size size = cloud->getBoundingBox().size;
    // A cloud of 200 by 80 is placed 70 behind the hero's position and 20 above it.
    cloud->setPosition(hero->getPosition() + engine::Vec2(-0.35f * size.width, 0.25f * size.height));
    cloud->setOpacity(onGround ? 255 : 0);
}

void CharacterStateSliding::finish() {
    if (Character* hero = getCharacter()) hero->enableGhost(false);
    engine::Sprite* cloud = slideSprite.get();
    if (!cloud) return;
    // The callback's strong reference keeps this state alive during the fade. Sprite, action and
    // state then hold one another until reset() drops the sprite; it comes after
    // removeFromParent(), so the sprite still exists while it is being removed.
    const engine::RefPtr<CharacterStateSliding> keep(this);
    cloud->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 0), engine::CallFunc::create([keep] {
                                                  if (engine::Sprite* gone = keep->slideSprite.get())
                                                      gone->removeFromParent();
                                                  keep->slideSprite.reset();
                                              })));
}

void CharacterStateSliding::update(float dt) {
    Character* hero = getCharacter();
    if (!hero) return;
    addCommonEventFX("MOTION_SLIDE");
    // Set before commonUpdate() so that this frame's step already uses the slide speed: 0.45 of a
    // highest speed of 35 m/s is 15.75 m/s.
    hero->setLinearVelocity({SPEED_SHARE * hero->getMaxVelocity().x, 0.0f});
    const Physics physics = commonUpdate(dt, 1.0f, true);
    // Once the shared step has led out of this state, nothing below may touch the hero's speed,
    // position or next state.
    if (hasBeenLeft()) return;
    // Drops the vertical speed the shared step may have left and keeps its forward speed.
    hero->setLinearVelocity({hero->getLinearVelocity().x, 0.0f});
    // With a spawn position at x = 200 the hero is held at 400.
    const float farthest = 2.0f * hero->getSpawnPosition().x;
    if (hero->getPositionX() > farthest) hero->setPositionX(farthest);
    placeSprite(physics.onGround);
    slideTime += dt;
    const bool ended = slideTime >= SLIDE_SECONDS;
    const bool lostGround = startedOnGround && !physics.onGround;
    if (ended) enterFootState();
    // The later change is the one that stays.
    if (lostGround) hero->getStateMachine()->setState(CharacterStateFalling::createWithActor(hero, true));
}

bool CharacterStateSliding::performAction(PlayerAction action, bool) {
    Character* hero = getCharacter();
    // False leaves the gesture unused; in the air that goes for jump gestures too.
    if (!hero || !isJumpGesture(action) || !standsOnGround()) return false;
    changeTo(CharacterStateJumping::createWithActor(hero, 1.0f));
    return true;
}

// The ground is not checked here, so a jump gesture is priced as a ground jump even when
// performAction() would turn it down.
int CharacterStateSliding::staminaForAction(PlayerAction action, bool) const {
    return isJumpGesture(action) ? costOf(Character::GROUND_JUMP) : 0;
}

}  // namespace morvane
