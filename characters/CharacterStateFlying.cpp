/*
 * Moves the bird with its own velocity arithmetic instead of the shared physics step, and throws
 * shurikens at enemies ahead of it. update first runs down startDelay, then calls fly and
 * throwShurikens on every step. performAction keeps touchesHeld and laneChange, from which
 * animationForNow picks the animation; fly looks at the fingers alone. The vertical part of a lane
 * change is a tagged action on the hero, with a second tagged action that ends the change.
 * Callbacks hold a counted reference to the state, because the hero's actions and skeleton can
 * call them later.
 */
#include "characters/CharacterStateFlying.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterShot.h"
#include "characters/CharacterSkeleton.h"
#include "enemies/Enemy.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameLayer.h"
#include "run/GameState.h"

namespace morvane {
namespace {

constexpr int BIRD_TRACK = 0;
constexpr float ELASTIC_PERIOD = 0.6f;
// Of a negative x speed, kept per step while a finger is down.
constexpr float BRAKE_SHARE = 0.95f;
// The flare sits this many hero radii along the throw.
constexpr float FLARE_RADII = 4.0f;
constexpr uint8_t FLARE_COPY_OPACITY = 100;
constexpr float FLARE_COPY_SCALE = 1.1f;
constexpr float RAD_TO_DEG = 57.29577951308232f;

bool isSwipeUp(PlayerAction action) { return action == SWIPE_UP_LEFT || action == SWIPE_UP_RIGHT; }
bool isSwipeDown(PlayerAction action) { return action == SWIPE_DOWN_LEFT || action == SWIPE_DOWN_RIGHT; }
bool isTouchBegan(PlayerAction action) { return action == TOUCH_BEGAN_LEFT || action == TOUCH_BEGAN_RIGHT; }
bool isTouchEnded(PlayerAction action) { return action == TOUCH_ENDED_LEFT || action == TOUCH_ENDED_RIGHT; }

int heroCard() { return static_cast<int>(NavigationManager::getInstance()->getCharacterBasedOnMode()); }

// Enemies out of HP are no targets, except bosses, which are fought on through their phases.
bool canBeTargeted(const ActionEntity& enemy) {
    // Invulnerability is tested first, so it also rules out a boss that the exception below would
    // let through.
    if (enemy.isInvulnerable) return false;
    if (!enemy.isOutOfHP) return true;
    const auto* boss = dynamic_cast<const Enemy*>(&enemy);
    return boss && boss->getIsBoss();
}

}  // namespace

CharacterStateFlying* CharacterStateFlying::createWithActor(StateMachineProtocol* actor, float startDelay) {
    return make<CharacterStateFlying>(actor, startDelay);
}

bool CharacterStateFlying::initWithActor(StateMachineProtocol* actor, float delay) {
    if (!CharacterState::initWithActor(actor)) return false;
    stateType = FLYING;
    startDelay = delay;
    lane = 0;
    touchesHeld = 0;
    laneChange = NO_CHANGE;
    flightSoundId = -1;
    shurikenTimer = 0.0f;
    // Metres become points here: at 32 points per metre the range of 100 would be 3200.
    targetRange = TARGET_RANGE * getPTMRatio();
    laneTolerance = 0.0f;
    return true;
}

void CharacterStateFlying::start() {
    Character* hero = getCharacter();
    if (!hero) return;
    hero->setLinearVelocity(engine::Vec2::ZERO);
    changeAnimation();
    const std::vector<float>& lanes = hero->getFlightLanes();
    // Lanes at least a window height away are not considered, and lane then stays 0. With lanes at
    // 100, 200, 300 and 400 and the hero at 260, the distances are 160, 60, 40 and 140, so lane
    // becomes 2. On a tie the lower index stays.
    float nearest = engine::Director::getInstance()->getWinSize().height;
    for (size_t i = 0; i < lanes.size(); ++i) {
        const float distance = std::fabs(lanes[i] - hero->getPositionY());
        if (distance < nearest) {
            nearest = distance;
            lane = static_cast<int>(i);
        }
    }
    const engine::RefPtr<CharacterStateFlying> keep(this);
    // The START animation begins halfway through the delay: with a delay of 2 seconds it plays
    // after 1, while fly waits for the whole 2. The max turns a negative delay into no wait.
    hero->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f * std::max(0.0f, startDelay)),
                                             engine::CallFunc::create([keep] {
                                                 Character* bird = keep->getCharacter();
                                                 CharacterSkeleton* skeleton = bird ? bird->getSkeleton() : nullptr;
                                                 if (!skeleton || !skeleton->runAnimation(BIRD_TRACK, "START", false))
                                                     return;
                                                 // START does not loop, so its end has to put a
                                                 // looping animation back on the track. The name is
                                                 // worked out at that moment and so fits fingers that
                                                 // went down meanwhile.
                                                 skeleton->executeBlockOnCompletion(
                                                     BIRD_TRACK,
                                                     [keep] {
                                                         if (!keep->hasBeenLeft()) keep->changeAnimation();
                                                     },
                                                     false);
                                             })));
}

void CharacterStateFlying::finish() {
    if (Character* hero = getCharacter()) {
        // Both actions run on the hero and would outlive the state: the move would go on shifting
        // the hero, and the end callback would put a flying animation on the track.
        hero->stopActionByTag(laneMoveTag);
        hero->stopActionByTag(laneEndTag);
    }
    stopFlightSound();
}

std::string CharacterStateFlying::animationForNow() const {
    // A lane change takes precedence over the fingers; touchesHeld decides between the last two
    // once laneChange is back to NO_CHANGE.
    if (laneChange == MOVING_UP) return "FLYING HARD NSWEAT UP";
    if (laneChange == MOVING_DOWN) return "FLYING HARD NSWEAT DOWN";
    return touchesHeld > 0 ? "FLYING" : "GLIDE";
}

void CharacterStateFlying::changeAnimation() {
    Character* hero = getCharacter();
    CharacterSkeleton* skeleton = hero ? hero->getSkeleton() : nullptr;
    if (!skeleton) return;
    const std::string name = animationForNow();
    // A second finger leaves the name at "FLYING", so the loop runs on undisturbed.
    if (skeleton->getCurrentAnimation(BIRD_TRACK) != name) skeleton->runAnimation(BIRD_TRACK, name, true);
}

void CharacterStateFlying::update(float dt) {
    // Zero still counts as waiting: a delay of 0 uses up one update and flight begins with the
    // next.
    if (startDelay >= 0.0f) {
        startDelay -= dt;
        return;
    }
    fly(dt);
    throwShurikens(dt);
}

void CharacterStateFlying::fly(float dt) {
    Character* hero = getCharacter();
    if (!hero) return;
    const engine::Vec2 low = hero->getFlightMinVelocity();
    const engine::Vec2 high = hero->getFlightMaxVelocity();
    engine::Vec2 v = hero->getLinearVelocity();
    if (touchesHeld > 0) {
        // Backward speed is cut before the push forward is added. With v.x at -100, a step of 0.02
        // and high.x at 300, the speed becomes -95 and then -89.
        if (v.x < 0.0f) v.x *= BRAKE_SHARE;
        // The speed limit serves as the acceleration too, so holding a finger from rest reaches
        // high.x in one second. In the same way low.x must be negative for the bird to drift back.
        v.x += dt * high.x;
    } else {
        v.x += dt * low.x;
    }
    v.x = std::clamp(v.x, low.x, high.x);
    v.y = std::clamp(v.y, low.y, high.y);
    // The step is added to the hero's current position, which keeps the height the lane action has
    // given it.
    engine::Vec2 p = hero->getPosition() + v * dt;
    if (p.x < hero->getFlightMinX()) {
        p.x = hero->getFlightMinX();
        // Dropping the speed at the bound lets the bird leave the edge as soon as the fingers
        // change, with no stored speed to undo first.
        v.x = 0.0f;
    } else if (p.x > hero->getFlightMaxX()) {
        p.x = hero->getFlightMaxX();
        v.x = 0.0f;
    }
    hero->setPosition(p);
    hero->setLinearVelocity(v);
}

void CharacterStateFlying::throwShurikens(float dt) {
    const Character* hero = getCharacter();
    const GameState* run = hero ? hero->getGameState() : nullptr;
    // Outside the running phase the cooldown stands still as well, since the timer is lowered
    // further down.
    if (!run || run->getPhase() != GameStatePhase::RUNNING) return;
    if (shurikenTimer > FLT_EPSILON) {
        // A cooldown that ends in this step allows a throw in the same step: 0.01 left and a step
        // of 0.016 give 0. Without a target the timer stays at 0, so the next enemy that qualifies
        // is shot at without a wait.
        shurikenTimer = std::max(0.0f, shurikenTimer - dt);
        if (shurikenTimer > FLT_EPSILON) return;
    }
    if (const ActionEntity* target = findTarget()) throwAt(*target);
}

ActionEntity* CharacterStateFlying::findTarget() const {
    const Character* hero = getCharacter();
    const ActionEntityLayer* entities = hero ? hero->getEntityLayer() : nullptr;
    if (!entities) return nullptr;
    const engine::Vec2 h = hero->getWorldCollisionCenter();
    const engine::Rect window = GameLayer::ActionWindow();
    ActionEntity* best = nullptr;
    // Starting from the range makes one comparison do both jobs: an enemy must be nearer than the
    // range and nearer than the best so far.
    float bestDistance = targetRange;
    for (ActionEntity* enemy : entities->getEnemies()) {
        if (!canBeTargeted(*enemy)) continue;
        const engine::Vec2 c = enemy->getWorldCollisionCenter();
        const float r = enemy->getCollisionRadius();
        // Either end of the enemy's horizontal diameter inside the window is enough, so an enemy
        // half in at the right edge already counts.
        const bool onScreen = window.containsPoint({c.x - r, c.y}) || window.containsPoint({c.x + r, c.y});
        // The target must be ahead, and its circle widened by laneTolerance must cross the hero's
        // height. With a tolerance of 0 and a radius of 20, an enemy 15 points higher passes and
        // one exactly 20 higher does not.
        if (c.x <= h.x || !onScreen || std::fabs(c.y - h.y) >= laneTolerance + r) continue;
        // Measured to the enemy's edge: a centre 300 points away with a radius of 40 counts as
        // 260, so a big enemy can win over a small one whose centre is nearer.
        const float distance = c.distance(h) - r;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = enemy;
        }
    }
    return best;
}

// Relies on findTarget having returned an enemy, which proves that the hero and its entity layer
// exist; neither is checked again here.
void CharacterStateFlying::throwAt(const ActionEntity& target) {
    Character* hero = getCharacter();
    ActionEntityLayer* entities = hero->getEntityLayer();
    const engine::Vec2 h = hero->getWorldCollisionCenter();
    const engine::Vec2 towards = target.getWorldCollisionCenter() - h;
    // atan2 counts counterclockwise, and the minus sign turns that into clockwise degrees: a
    // target equally far ahead and above gives -45.
    addFlare(h, -std::atan2(towards.y, towards.x) * RAD_TO_DEG);
    AudioManager::getInstance()->playSFX("sfx_shuriken_throw.ogg");
    if (auto* shot = dynamic_cast<CharacterShot*>(ActionEntity::createWithType(SHURIKEN_TYPE))) {
        shot->setDamage(hero->getShurikenDamage());
        entities->addEntity(shot, 0, -1);
        shot->setPosition(h);
        shot->setLinearVelocity(towards.getNormalized() * (SHURIKEN_SPEED * getPTMRatio()));
        // The shot has its speed already and moves unseen while the flare plays; Show reveals it
        // after the flare animation's duration.
        shot->setVisible(false);
        shot->runAction(engine::Sequence::create(
            engine::DelayTime::create(CharacterEffects::animationDuration(FLARE_ANIMATION)), engine::Show::create()));
    }
    shurikenTimer = hero->getShurikenCooldown();
}

void CharacterStateFlying::addFlare(const engine::Vec2& from, float degrees) const {
    const Character* hero = getCharacter();
    const ActionLayer* layer = hero->getActionLayer();
    engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(FLARE_ANIMATION);
    engine::Node* flare = layer ? engine::Node::create() : nullptr;
    if (!flare) return;
    flare->setPosition(from);
    flare->setRotation(degrees);
    layer->getFrontFXLayer()->addNonUpdatableChild(flare);
    // The offset lies on the flare node's own x axis, and the node's rotation turns it into the
    // throw's direction. A radius of 10 puts the sprites 40 points out.
    const engine::Vec2 along(FLARE_RADII * hero->getCollisionRadius(), 0.0f);
    engine::Sprite* flash = CharacterEffects::shiftedSprite(FLARE_FRAME, heroCard());
    if (!flash) return;
    flash->setPosition(along);
    flash->setScale(1.0f, 3.0f);
    flare->addChild(flash);
    // The sequence runs on a child of the flare, so the captured pointer is still good when the
    // callback runs. Removing the node takes the glow away along with the flash.
    if (frames)
        flash->runAction(engine::Sequence::create(engine::Animate::create(frames),
                                                  engine::CallFunc::create([flare] { flare->removeFromParent(); })));
    engine::Sprite* glow = CharacterEffects::shiftedSprite(FLARE_FRAME, heroCard());
    if (!glow) return;
    glow->setPosition(along);
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    glow->setOpacity(FLARE_COPY_OPACITY);
    // Taken from the flash's scale of 1 by 3, which makes the glow 1.1 by 3.3, so a change to the
    // flash carries over.
    glow->setScale(FLARE_COPY_SCALE * flash->getScaleX(), FLARE_COPY_SCALE * flash->getScaleY());
    flare->addChild(glow);
    if (frames) glow->runAction(engine::Animate::create(frames));
}

bool CharacterStateFlying::performAction(PlayerAction action, bool) {
    // A swipe during a lane change is dropped, not queued, while touches below are counted in any
    // case. With four lanes, an upward swipe is refused in lane 3 and a downward one in lane 0.
    if (laneChange == NO_CHANGE) {
        if (isSwipeUp(action) && !preventSwipeUp && lane < Character::NUM_LANES - 1) beginLaneChange(MOVING_UP, 1);
        if (isSwipeDown(action) && !preventSwipeDown && lane > 0) beginLaneChange(MOVING_DOWN, -1);
    }
    if (isTouchBegan(action)) touchBegan();
    if (isTouchEnded(action)) touchEnded();
    return false;
}

void CharacterStateFlying::beginLaneChange(LaneChange change, int step) {
    Character* hero = getCharacter();
    if (!hero) return;
    laneChange = change;
    AudioManager::getInstance()->playSFX("sfx_bird_change_lane.ogg");
    hero->enableGhost(true);
    changeAnimation();
    const engine::Vec2 by(0.0f, static_cast<float>(step) * hero->getLaneSpacing());
    engine::Action* move = engine::EaseAction::create(engine::MoveBy::create(LANE_MOVE_SECONDS, by),
                                                      engine::EaseType::ElasticOut, ELASTIC_PERIOD);
    move->setTag(laneMoveTag);
    hero->runAction(move);
    const engine::RefPtr<CharacterStateFlying> keep(this);
    // The change ends after 0.2 seconds although the move takes 1, so another swipe can be
    // accepted while the elastic move is still settling.
    engine::Action* end = engine::Sequence::create(engine::DelayTime::create(LANE_INDEX_SECONDS),
                                                   engine::CallFunc::create([keep, change, step] {
                                                       Character* bird = keep->getCharacter();
                                                       if (!bird) return;
                                                       bird->enableGhost(false);
                                                       // Must come before changeAnimation, which would
                                                       // otherwise still pick the UP or DOWN animation.
                                                       if (keep->laneChange == change) keep->laneChange = NO_CHANGE;
                                                       keep->changeAnimation();
                                                       // Until this point lane names the lane being left; a
                                                       // swipe up from lane 1 makes it 2 here.
                                                       keep->lane += step;
                                                   }));
    end->setTag(laneEndTag);
    hero->runAction(end);
}

void CharacterStateFlying::touchBegan() {
    // Tested before the count goes up, so the first finger starts the loop and a second one shares
    // it.
    if (touchesHeld == 0) flightSoundId = AudioManager::getInstance()->playSFX(FLIGHT_SOUND, true);
    ++touchesHeld;
    changeAnimation();
}

void CharacterStateFlying::touchEnded() {
    // An end without its beginning (a touch that began while the controls were silent) is no finger.
    if (touchesHeld == 0) return;
    --touchesHeld;
    changeAnimation();
    if (touchesHeld == 0) stopFlightSound();
}

// End events for the dropped fingers may still arrive; touchEnded ignores them because the count
// is already 0.
void CharacterStateFlying::releaseTouches() {
    touchesHeld = 0;
    changeAnimation();
    stopFlightSound();
}

void CharacterStateFlying::stopFlightSound() {
    if (flightSoundId == -1) return;
    AudioManager::getInstance()->stopLoopedSFX(flightSoundId);
    // Clearing the id makes a repeated call harmless, as when finish follows the lifting of the
    // last finger.
    flightSoundId = -1;
}

}  // namespace morvane
