/*
 * Runs the player's hero: it builds the body, turns saved stats into combat numbers, and passes
 * gestures and timing to a current state object held by the state machine. update steps the state,
 * then stamina, animation speed and the slash cooldown; performAction lets the state act first and
 * then may start a slash, which opens a damage area that reports hits back. hpDrained and setPower
 * both use invulnerability, so a tag lets the power cancel the blinking after a hit. Skeleton,
 * ghost and state can be missing or replaced, so methods look them up anew and delayed callbacks
 * hold the hero weakly.
 */
#include "characters/Character.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <memory>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/ScreenMetrics.h"
#include "app/StateMachine.h"
#include "characters/CharacterData.h"
#include "characters/CharacterEffects.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterState.h"
#include "characters/CharacterStateDying.h"
#include "characters/CharacterStateFlying.h"
#include "characters/CharacterStateIdle.h"
#include "characters/CharacterStateIntroFlying.h"
#include "characters/CharacterStateJumping.h"
#include "characters/CharacterStateQuickFalling.h"
#include "characters/CharacterStateVictory.h"
#include "characters/CharacterStateWalking.h"
#include "characters/Ghost.h"
#include "characters/SlashCombo.h"
#include "data/PlayerData.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/ControlManager.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "skeleton/Bone.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

constexpr engine::Color3B GHOST_COLOR{41, 97, 148};
// Metres.
constexpr engine::Vec2 BIRD_COLLISION_CENTRE{0.0f, 1.15f};
const char* const BIRD_BONE = "root";
constexpr float SLASH_REACH = 4.0f;   // metres ahead of the reference point
constexpr float SLASH_RADIUS = 3.2f;  // metres
constexpr float SLASH_HOLD = 0.08f;
constexpr float SLASH_SPRITE_SCALE = 1.25f;
constexpr float CUT_SCALE = 3.0f;
constexpr float CUT_SECONDS = 0.2f;
// The growth runs while time is slowed to POWER_WARP_SCALE: 0.0004 / 0.001 = 0.4 seconds as the
// player sees it, and the two growth steps together fill the 0.8 seconds of the warp. Change one
// of these values and the others have to follow.
constexpr float POWER_GROW = 0.0004f;
constexpr float POWER_HOLD = 5.4f;
constexpr int POWER_BLINKS = 4;
constexpr float POWER_BLINK = 0.075f;
constexpr float POWER_WARP_SECONDS = 0.8f;
constexpr float POWER_WARP_SCALE = 0.001f;
// Just under 5: the speed of the eyes' hit animation.
constexpr float EYES_SPEED = 4.9999995f;

// Shares of the maximum stamina, by StaminaAction.
constexpr int STAMINA_PERCENT[] = {22, 0, 5, 50, 5};

const std::vector<std::string> AIR_SOUNDS = {"sfx_slash_air_01.ogg", "sfx_slash_air_02.ogg", "sfx_slash_air_03.ogg"};

// The three strike sounds of a material; none for the others.
std::vector<std::string> materialSounds(CollisionNode::Material material) {
    const char* kind = material == CollisionNode::FLESH   ? "flesh"
                       : material == CollisionNode::METAL ? "metal"
                       : material == CollisionNode::WOOD  ? "wood"
                                                          : nullptr;
    if (!kind) return {};
    std::vector<std::string> names;
    for (int i = 1; i <= 3; ++i) names.push_back(std::string("sfx_slash_") + kind + "_0" + std::to_string(i) + ".ogg");
    return names;
}

bool isHigh() { return GraphicsManager::getInstance()->getPerformance() == GraphicsManager::HIGH; }

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

// ---- the pick-up circle ----

Character::DummyCollisionNode* Character::DummyCollisionNode::createWithInfo(const engine::Vec2& centre, float radius,
                                                                             Material material) {
    return engine::createAutoreleasedWith<DummyCollisionNode>(&DummyCollisionNode::initWithInfo, centre, radius,
                                                              material);
}

bool Character::DummyCollisionNode::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!CollisionNode::initWithInfo(centre, radius, material)) return false;
    hp = 1;
    hasShadow = false;
    return true;
}

engine::Vec2 Character::DummyCollisionNode::getWorldCollisionCenter() const {
    const engine::Node* parent = getParent();
    return CollisionNode::getWorldCollisionCenter() + (parent ? parent->getPosition() : engine::Vec2::ZERO);
}

// ---- creation ----

Character::~Character() {
    // The control manager keeps the observer added in initWithInfo, so it has to be told before
    // the hero is gone.
    ControlManager::getInstance()->removeObserver(this);
    // Ends the current state while the hero's own members still exist, since the state works on
    // this hero as its actor.
    if (stateMachine) stateMachine->setState(nullptr);
}

bool Character::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!ActionEntity::initWithInfo(centre, radius, material)) return false;
    isBird = false;
    // The unscaled circle is kept apart because scaleCollider works from these values in each
    // step; scaling the live values instead would compound.
    baseCollisionCenter = centre;
    baseCollisionRadiusMetres = radius;
    const float scale = getCollectibleNodeScale();
    DummyCollisionNode* collectible = DummyCollisionNode::createWithInfo(centre * scale, radius * scale, NONE);
    if (!collectible) return false;
    addChild(collectible);
    collectibleNode = collectible;
    buildSkeleton();
    damage = calculateDamage();
    baseMaxHP = calculateMaxHP();
    shurikenCooldown = calculateShurikenCooldown();
    shurikenDamage = calculateShurikenDamage();
    hitsReceived = 0;
    stateMachine = StateMachine::createWithActor(this);
    if (!stateMachine) return false;
    stateMachine->setFirstState(CharacterStateIdle::createWithActor(this));
    linearVelocity = engine::Vec2::ZERO;
    slashCooldown = 0.0f;
    lastSlashAnimation.clear();
    // maxHP() starts from baseMaxHP, so the stats above have to be worked out before this.
    hp = maxHP();
    stamina = maxStamina();
    buildFlightLanes();
    // Registered last, after the steps that can fail, so a hero that failed to initialise gets no
    // gestures.
    ControlManager::getInstance()->addObserver(this);
    return true;
}

void Character::buildSkeleton() {
    CharacterSkeleton* body = CharacterSkeleton::create(getIdent(), true);
    if (isHigh()) {
        if (Ghost* trail = Ghost::create()) {
            trail->setSpineSkeleton(body);
            trail->setGhostColor(GHOST_COLOR);
            trail->setCharacterSkeleton(true);
            trail->setCharacterIdent(getIdent());
            addChild(trail);
            ghost = trail;
        }
    }
    if (!body) return;
    // Above the ghost.
    addChild(body);
    skeleton = body;
    referenceBone = body->spineBoneShadow();
}

void Character::buildFlightLanes() {
    const engine::Size window = windowSize();
    numLanes = NUM_LANES;
    flightMinX = 0.1f * window.width;
    flightMaxX = 0.9f * window.width;
    // Three gaps share 0.7 of the height: in a window 720 high the spacing is 168 and the first
    // four lanes lie at 50.4, 218.4, 386.4 and 554.4. BirdMorph reads lanes 1 and 3 by index, so
    // the order from low to high matters.
    laneSpacing = 0.7f * window.height / 3.0f;
    laneHeights.clear();
    for (int lane = 0; lane < numLanes; ++lane)
        laneHeights.push_back(static_cast<float>(lane) * laneSpacing + 0.07f * window.height);
}

// ---- place ----

engine::Vec2 Character::getSpawnPosition() const {
    const float x = SPAWN_X * windowSize().width;
    const ActionLayer* layer = getActionLayer();
    return {x, layer ? layer->getGroundHeightForX(x).height : Ground::noGroundAt(x).height};
}

float Character::getShadowPositionX() const {
    const CharacterSkeleton* body = skeleton.get();
    const skeleton::Bone* bone = body ? body->findBone(referenceBone) : nullptr;
    if (!bone) return getPositionX();
    // From the screen into the space the hero moves in.
    const engine::Vec2 onScreen = body->getBoneWorldPosition(*bone);
    return getParent() ? getParent()->convertToNodeSpace(onScreen).x : onScreen.x;
}

engine::Vec2 Character::getMinVelocity() const { return engine::Vec2(-10.0f, -45.0f) * getPTMRatio(); }

engine::Vec2 Character::getMaxVelocity() const { return engine::Vec2(35.0f, 45.0f) * getPTMRatio(); }

engine::Vec2 Character::getFlightMinVelocity() const { return engine::Vec2(-36.0f, -40.0f) * getPTMRatio(); }

engine::Vec2 Character::getFlightMaxVelocity() const { return engine::Vec2(30.0f, 40.0f) * getPTMRatio(); }

// ---- stats ----

const CharacterData* Character::getCharacterData() const {
    return PlayerData::getInstance()->getCharacterData(getIdent());
}

int Character::savedStat(int (CharacterData::*stat)() const) const {
    const CharacterData* model = getCharacterData();
    return model ? (model->*stat)() : 0;
}

int Character::calculateDamage() const { return getStatFormulas().damage(savedStat(&CharacterData::getStrength)); }

int Character::calculateMaxHP() const { return getStatFormulas().maxHP(savedStat(&CharacterData::getToughness)); }

float Character::calculateShurikenCooldown() const {
    return getStatFormulas().shurikenCooldown(savedStat(&CharacterData::getDexterity));
}

float Character::calculateShurikenDamage() const {
    return getStatFormulas().shurikenDamage(savedStat(&CharacterData::getDexterity));
}

// Takes a tenth off for each point below the level's requirement, down to one tenth at the least.
// A base of 200 with 7 of 10 points lacks 3, so 200 * 7 / 10 = 140; lacking 12 leaves one tenth,
// 20. The division drops the fraction, so 25 at 7 tenths gives 17. The 64-bit steps keep the
// subtraction and the product from overflowing.
int Character::withShortfall(int base, int current, int required) {
    if (current >= required) return base;
    const int64_t lacking = int64_t(required) - current;
    const int64_t tenths = std::max<int64_t>(1, 10 - lacking);
    return static_cast<int>(int64_t(base) * tenths / 10);
}

// The penalty is applied on each read, not stored, so it follows the saved toughness and the level
// of the run; without a run there is no requirement and the base counts in full.
int Character::maxHP() const {
    const GameState* state = getGameState();
    if (!state) return baseMaxHP;
    return withShortfall(baseMaxHP, savedStat(&CharacterData::getToughness), state->getLevelInfo().toughnessRequired);
}

int Character::getDamage() const {
    const GameState* state = getGameState();
    if (!state) return damage;
    return withShortfall(damage, savedStat(&CharacterData::getStrength), state->getLevelInfo().strengthRequired);
}

int Character::getShurikenDamage() const {
    const int base = static_cast<int>(shurikenDamage);
    const GameState* state = getGameState();
    if (!state) return base;
    return withShortfall(base, savedStat(&CharacterData::getDexterity), state->getLevelInfo().dexterityRequired);
}

float Character::rollCritic() { return engine::random::uniformInt(0, 9) == 0 ? 2.0f : 1.0f; }

// ---- the step ----

void Character::update(float dt) {
    if (isHigh())
        if (Ghost* trail = ghost.get()) trail->update(dt);
    // The body's scale can change between steps while the big power grows or ends, so the circles
    // are refitted before the state's step.
    scaleCollider();
    // A state may end itself in its step; it lives until the step is over.
    if (const engine::RefPtr<State> state(stateMachine ? stateMachine->getCurrentState() : nullptr); state)
        state->update(dt);
    // The state is fetched again here, as the step above may have changed it, so the new one
    // decides about stamina.
    if (const CharacterState* state = getCurrentState(); state && state->canRegenerateStamina())
        regenerateStamina(static_cast<int>(static_cast<float>(maxStamina()) * dt / STAMINA_REFILL_SECONDS));
    const GameState* run = getGameState();
    // Called in each step so that the animation speed follows a change of state; setSpeed takes
    // its value from the state's time factor and ignores the number passed.
    setSpeed(run ? run->getSpeed() : 0.0f);
    if (slashCooldown > FLT_EPSILON) slashCooldown = std::max(0.0f, slashCooldown - dt);
}

void Character::scaleCollider() {
    const CharacterSkeleton* body = skeleton.get();
    const float inner = body ? body->getInnerScale() : 1.0f;
    // The scale is measured against the skeleton's inner scale, so a body at 3 with an inner scale
    // of 1 gives s = 3. A missing body or an inner scale of 0 gives 1, which leaves the circle at
    // its base size and avoids dividing by zero. The big power widens the hero's own circle
    // further by BIG_POWER_RADIUS, but not the pick-up circle.
    const float s = body && inner != 0.0f ? body->getScale() / inner : 1.0f;
    setCollisionCenter(baseCollisionCenter * s);
    setCollisionRadius(baseCollisionRadiusMetres * s * (power == BIG ? BIG_POWER_RADIUS : 1.0f));
    if (DummyCollisionNode* collectible = collectibleNode.get()) {
        collectible->setCollisionCenter(baseCollisionCenter * s);
        collectible->setCollisionRadius(baseCollisionRadiusMetres * s * getCollectibleNodeScale());
    }
}

CharacterState* Character::getCurrentState() const {
    return stateMachine ? dynamic_cast<CharacterState*>(stateMachine->getCurrentState()) : nullptr;
}

int Character::getStateType() const {
    const CharacterState* state = getCurrentState();
    return state ? state->stateType : -1;
}

void Character::setSpeed(float) {
    CharacterSkeleton* body = skeleton.get();
    const State* state = stateMachine ? stateMachine->getCurrentState() : nullptr;
    if (body && state) body->setTimeScale(state->getTimeFactor());
}

void Character::startRun() {
    if (isBird || !stateMachine) return;
    stateMachine->setState(CharacterStateWalking::createWithActor(this));
}

void Character::becomeBird(float delay) {
    // A power still growing would leave the controls off once its skeleton is gone.
    setPower(NORMAL);
    // The stored centre has to change too, or scaleCollider would bring the old one back in the
    // next step.
    baseCollisionCenter = BIRD_COLLISION_CENTRE;
    setCollisionCenter(baseCollisionCenter);
    isBird = true;
    scrollsWithWorld = false;
    if (CharacterSkeleton* foot = skeleton.get()) foot->removeFromParentAndCleanup(true);
    skeleton.reset();
    if (CharacterSkeleton* bird = CharacterSkeleton::createBird(getIdent(), true)) {
        addChild(bird);
        skeleton = bird;
    }
    if (stateMachine) stateMachine->setState(CharacterStateFlying::createWithActor(this, delay));
    referenceBone = BIRD_BONE;
    // The ghost still points at the removed body until it is given the new one.
    if (isHigh())
        if (Ghost* trail = ghost.get()) trail->setSpineSkeleton(skeleton.get());
}

void Character::enterIdleState() {
    if (stateMachine) stateMachine->setState(CharacterStateIdle::createWithActor(this));
}

void Character::enterQuickFallingState(std::function<void()> landed) {
    if (stateMachine)
        stateMachine->setState(CharacterStateQuickFalling::createWithActor(this, false, std::move(landed)));
}

void Character::enterFlyingState() {
    if (stateMachine) stateMachine->setState(CharacterStateFlying::createWithActor(this, 0.0f));
}

void Character::enterVictoryState() {
    if (stateMachine) stateMachine->setState(CharacterStateVictory::createWithActor(this));
}

void Character::enterIntroFlyingState() {
    if (stateMachine) stateMachine->setState(CharacterStateIntroFlying::createWithActor(this));
}

void Character::bounce(float factor) {
    if (stateMachine) stateMachine->setState(CharacterStateJumping::createWithActor(this, factor));
}

float Character::getTimeToFinishBodyAnimation() const {
    const CharacterSkeleton* body = skeleton.get();
    return body ? body->getTimeToFinish(body->spineTrackBody()) : 0.0f;
}

float Character::getBirdFaceDirection() const {
    const CharacterSkeleton* body = skeleton.get();
    const skeleton::Bone* bone = body ? body->findBone(referenceBone) : nullptr;
    // The bone's world scale is negated, so a root scaled by -1 gives 1; 0 also stands for no body
    // or no such bone.
    return bone ? -bone->getWorldScaleX() : 0.0f;
}

void Character::enableGhost(bool on) {
    Ghost* trail = ghost.get();
    if (!trail || (on && !isHigh())) return;
    trail->setActive(on);
}

void Character::cleanGhost() {
    if (Ghost* trail = ghost.get()) trail->clean();
}

// ---- gestures and the slash ----

void Character::performAction(PlayerAction action, bool firstActionOfTouch) {
    // The stun blocks a hero on foot; a bird keeps its controls after a hit.
    if (!isBird && isHitStunned) return;
    const engine::RefPtr<Character> keep(this);
    // Any stamina above 0 lets the state act, even when the price is higher. The strong reference
    // keeps the state alive if its own action replaces it.
    if (const engine::RefPtr<CharacterState> state(getCurrentState()); state && stamina > 0) {
        // The cost is asked for before the action, because the action may replace the state and
        // the price belongs to the one that acted. It is charged if the state reports that it
        // acted.
        const int cost = state->staminaForAction(action, firstActionOfTouch);
        if (state->performAction(action, firstActionOfTouch)) drainStamina(cost);
    }
    // Tested after the state has acted, so the state and stamina seen here are those the action
    // left behind.
    if (canSlashNow(action, firstActionOfTouch)) slash();
}

bool Character::canSlashNow(PlayerAction action, bool firstActionOfTouch) const {
    const CharacterState* state = getCurrentState();
    // The range test leans on the order of PlayerAction: the values after SWIPE_RIGHT_LEFT, up to
    // and including SWIPE_RIGHT_RIGHT, can slash. Inserting or moving values in the enum changes
    // which gestures do.
    return action > SWIPE_RIGHT_LEFT && action <= SWIPE_RIGHT_RIGHT && firstActionOfTouch && stamina > 0 && state &&
           state->canSlash() && slashCooldown <= FLT_EPSILON;
}

void Character::slash() {
    // One factor scales the sprite, the reach, the radius and the damage, so the look and the hit
    // of a big slash grow together.
    const float v = power == BIG ? BIG_POWER_FACTOR : 1.0f;
    if (GameState* state = getGameState()) state->notifyWeaponMiniEvent();
    if (CharacterSkeleton* body = skeleton.get()) {
        const int index = SlashCombo::nextStep(getNumSlashes(), lastSlashAnimation, *body);
        const SlashCombo::Step step = SlashCombo::step(index, *body, Card::classWithId(getIdent()));
        const int track = body->spineTrackSlash();
        body->runAnimation(track, step.animation, false, SpineSkeleton::MixingOptions::NoMix());
        engine::WeakRef<Character> self(this);
        body->executeBlockOnCompletion(
            track,
            [self] {
                if (Character* hero = self.get()) hero->lastSlashAnimation.clear();
            },
            false);
        lastSlashAnimation = step.animation;
        if (ActionLayer* layer = getActionLayer()) {
            CharacterEffects::addSlashPair(layer->getFrontFXLayer(), step.frame, step.frameAnimation, getIdent(),
                                           SLASH_SPRITE_SCALE * v, step.angle, getRefPoint(), step.factors);
        }
    }
    AudioManager::getInstance()->playSFXRandom(CharacterEffects::slashVoices(getGenre()));
    openSlashArea(v);
    drainStamina(staminaForAction(SLASH));
    slashCooldown = SLASH_COOLDOWN;
}

void Character::openSlashArea(float v) {
    ActionEntityLayer* entities = getEntityLayer();
    auto* area = entities
                     ? dynamic_cast<DamageArea*>(ActionEntity::createWithType(ActionEntityLayer::CHARACTER_DAMAGE_AREA))
                     : nullptr;
    if (!area) return;
    area->setPosition(getRefPoint() + engine::Vec2(SLASH_REACH * getPTMRatio() * v, 0.0f));
    if (power == BIG) area->setNumLeft(BIG_POWER_HITS);
    area->setDamage(static_cast<int>(static_cast<float>(getDamage()) * v));
    // Whether the area's last strike landed.
    auto landed = std::make_shared<bool>(false);
    engine::WeakRef<DamageArea> weakArea(area);
    // When the hold is over, this plays the miss sound if the flag is still false and then removes
    // the area. The flag is shared because this closure and the hit callback both outlive the
    // method.
    area->radiusAction(SLASH_RADIUS * v, 0.0f, 0.0f, SLASH_HOLD, 0.0f, [weakArea, landed] {
        if (!*landed) AudioManager::getInstance()->playSFXRandom(AIR_SOUNDS);
        if (DamageArea* over = weakArea.get()) over->erase(REMOVED);
    });
    entities->addEntity(area, 0, -1);
    engine::WeakRef<Character> self(this);
    area->setDamageAreaCallback([self, landed, v](ActionEntity* target, HPDrain drain) {
        *landed = drain.hit;
        Character* hero = self.get();
        if (hero && drain.hit) hero->onSlashHit(target, v);
    });
}

void Character::onSlashHit(ActionEntity* target, float v) {
    if (const engine::RefPtr<CharacterState> state(getCurrentState()); state) state->slashedEntity(target);
    if (!target) return;
    if (ActionLayer* layer = getActionLayer())
        CharacterEffects::addCut(layer->getFrontFXLayer(), getIdent(), CUT_SCALE * v, target->getRefPoint(),
                                 CUT_SECONDS);
    const std::vector<std::string> sounds = materialSounds(target->getMaterial());
    if (!sounds.empty()) AudioManager::getInstance()->playSFXRandom(sounds);
}

// ---- life ----

void Character::hpDrained(int amount) {
    // A blow that takes nothing is no hit: no stun, no slow motion, no restarted invulnerability.
    if (amount <= 0) return;
    const engine::RefPtr<Character> keep(this);
    if (GameState* state = getGameState()) {
        state->setLife(hp);
        state->playerGotHit(amount);
    }
    ++hitsReceived;
    // For a hero out of HP the blinking that would end the invulnerability does not run, so it is
    // not switched on.
    if (!isOutOfHP) {
        setIsInvulnerable(true);
        isHitStunned = true;
    }
    showHitReaction();
    playHitEyes();
    AudioManager::getInstance()->playSFX("sfx_hit.ogg");
    engine::WeakRef<Character> self(this);
    // Stun and invulnerability end through this callback, so it runs after the slow motion or,
    // with no game scene, at once; skipping it would leave the hero stunned.
    auto warpOver = [self] {
        Character* hero = self.get();
        if (!hero) return;
        AudioManager::getInstance()->playSFXRandom(
            {hero->voice("sfx_voice_%s_hit_01.ogg"), hero->voice("sfx_voice_%s_hit_02.ogg")});
        hero->runDeactivateInvulnerabilitySequence(HIT_BLINKS);
    };
    if (GameScene* scene = GameScene::searchGameScene()) {
        scene->setWarpTime(HIT_WARP_SECONDS, HIT_WARP_SCALE, false, warpOver);
    } else {
        warpOver();
    }
}

void Character::showHitReaction() {
    GameScene* scene = GameScene::searchGameScene();
    engine::Node* overlay = scene ? scene->getOverlayLayer() : nullptr;
    if (overlay) CharacterEffects::addHitFlashes(overlay, getRefPoint());
    ActionLayer* layer = getActionLayer();
    if (engine::Node* world = layer ? layer->getParent() : nullptr) {
        const engine::Size window = windowSize();
        // One hundredth of the window in each direction, 12.8 by 7.2 for 1280 by 720. The layer's
        // parent shakes, so the hero's own position is left alone.
        world->runAction(Shake::create(1.2f, engine::Vec2(0.01f * window.width, 0.01f * window.height), 45));
    }
}

void Character::playHitEyes() {
    CharacterSkeleton* body = skeleton.get();
    if (!body) return;
    const int track = isBird ? 1 : body->spineTrackEyes();
    // An eye animation that is still running is left alone, so repeated hits do not restart it and
    // the looping death eyes stay until revive clears the track.
    if (body->getCurrent(track)) return;
    if (isBird) {
        body->runAnimation(track, "KNOCK OUT", false);
    } else if (isOutOfHP) {
        body->runAnimation(track, body->spineAnimationEyesDeath(), true);
        return;
    } else {
        body->runAnimation(track, body->spineAnimationEyesHit(), false);
    }
    if (auto entry = body->getCurrent(track)) entry->setTimeScale(EYES_SPEED);
}

void Character::runDeactivateInvulnerabilitySequence(int blinks) {
    // The stun ends as the blinking starts; the invulnerability lasts until the blinking is done.
    // Out of HP the method stops after this and leaves the invulnerability as it is.
    isHitStunned = false;
    if (isOutOfHP) return;
    engine::WeakRef<Character> self(this);
    auto setShown = [self](bool shown) {
        return engine::CallFunc::create([self, shown] {
            Character* hero = self.get();
            if (CharacterSkeleton* body = hero ? hero->skeleton.get() : nullptr) body->setVisible(shown);
        });
    };
    engine::FiniteTimeAction* blink =
        engine::Sequence::create(setShown(false), engine::DelayTime::create(BLINK_SECONDS), setShown(true),
                                 engine::DelayTime::create(BLINK_SECONDS));
    // A negative count becomes 0; the cast would otherwise turn it into a huge unsigned number.
    // Ten blinks last 20 times BLINK_SECONDS. The skeleton is looked up at each change, so a body
    // swapped on the way is handled, and the last step shows it whatever the blinking left.
    engine::Action* sequence = runAction(engine::Sequence::create(
        engine::Repeat::create(blink, static_cast<unsigned>(std::max(blinks, 0))), engine::CallFunc::create([self] {
            if (Character* hero = self.get()) hero->setIsInvulnerable(false);
        }),
        setShown(true)));
    // The tag lets setPower stop this sequence, whose end would switch off the invulnerability the
    // power relies on.
    if (sequence) sequence->setTag(INVULNERABILITY_ACTION_TAG);
}

void Character::entityRunOutOfHP(bool) {
    if (stateMachine) stateMachine->setState(CharacterStateDying::createWithActor(this));
}

void Character::regenerateHP(int amount) {
    ActionEntity::regenerateHP(amount);
    if (GameState* state = getGameState()) state->setLife(hp);
}

void Character::revive(int points) {
    ActionEntity::revive(points);
    // playHitEyes does nothing while its track is busy, so the death eyes have to be cleared for
    // later hits to show.
    if (CharacterSkeleton* body = skeleton.get()) body->clearTrack(isBird ? 1 : body->spineTrackEyes());
}

// ---- the big power ----

void Character::setPower(Power value) {
    CharacterSkeleton* body = skeleton.get();
    if (value == NORMAL) {
        // Stepping the growth sequence by its whole length pushes it to the end, so its callbacks
        // still turn the controls on and call endPower. That turns the invulnerability off after
        // the dust, while power is NORMAL at once.
        if (auto* running =
                body ? dynamic_cast<engine::ActionInterval*>(body->getActionByTag(POWER_ACTION_TAG)) : nullptr)
            running->step(running->getDuration());
        power = NORMAL;
        return;
    }
    AudioManager::getInstance()->playSFX("sfx_power_big.ogg");
    if (GameScene* scene = GameScene::searchGameScene())
        scene->setWarpTime(POWER_WARP_SECONDS, POWER_WARP_SCALE, false, nullptr);
    // A hit's blinking may be under way: left running, it would end the invulnerability in the
    // middle of the power.
    stopActionByTag(INVULNERABILITY_ACTION_TAG);
    setIsInvulnerable(true);
    // The controls come back from within the growth sequence, once both growth steps are done.
    ControlManager::getInstance()->setIsEnabled(false);
    power = BIG;
    if (!body) return;
    // The blinking just stopped may have left the body hidden.
    body->setVisible(true);
    engine::WeakRef<Character> self(this);
    auto blink = engine::Sequence::create(engine::CallFunc::create([self] {
                                              Character* hero = self.get();
                                              if (CharacterSkeleton* shown = hero ? hero->skeleton.get() : nullptr)
                                                  shown->blink(POWER_BLINK);
                                          }),
                                          engine::DelayTime::create(0.15f));
    // In game time the sequence takes about six seconds: 0.0008 of growth, 5.4 of hold and four
    // blinks of 0.15, together 0.6. It runs on the skeleton, so becomeBird has to end the power
    // before it removes that body.
    engine::Action* grow = body->runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::ScaleTo::create(POWER_GROW, 2.0f), engine::EaseType::BounceOut),
        engine::EaseAction::create(engine::ScaleTo::create(POWER_GROW, 3.0f), engine::EaseType::BounceOut),
        engine::CallFunc::create([] { ControlManager::getInstance()->setIsEnabled(true); }),
        engine::DelayTime::create(POWER_HOLD), engine::Repeat::create(blink, POWER_BLINKS),
        engine::CallFunc::create([self] {
            if (Character* hero = self.get()) hero->endPower();
        })));
    if (grow) grow->setTag(POWER_ACTION_TAG);
}

void Character::endPower() {
    AudioManager::getInstance()->playSFX("sfx_power_big_off.ogg");
    float dust = 0.0f;
    if (ActionLayer* layer = getActionLayer())
        dust = CharacterEffects::addPowerDust(layer->getFrontFXLayer(), getIdent(), getPosition());
    // The body shrinks at once, while the invulnerability and BIG last until the dust is over, so
    // the hero is not exposed before then. Without a layer the wait is 0.
    if (CharacterSkeleton* body = skeleton.get()) body->setScale(1.0f);
    engine::WeakRef<Character> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(dust), engine::CallFunc::create([self] {
                                           Character* hero = self.get();
                                           if (!hero) return;
                                           hero->setIsInvulnerable(false);
                                           hero->power = NORMAL;
                                       })));
}

// ---- stamina ----

int Character::staminaForAction(StaminaAction action) const {
    // Values outside the range cost nothing and do not reach the table, whose shares stand in the
    // order of StaminaAction.
    if (action < SLASH || action > QUICK_FALL) return 0;
    // A share of 22 with a maximum of 150 gives 33; the product is 64-bit and a fraction is
    // dropped.
    return static_cast<int>(int64_t(maxStamina()) * STAMINA_PERCENT[action] / 100);
}

void Character::regenerateStamina(int amount) {
    const int old = stamina;
    stamina = static_cast<int>(std::min<int64_t>(int64_t(stamina) + amount, maxStamina()));
    staminaHasChanged(old);
}

void Character::staminaHasChanged(int) {
    if (GameState* state = getGameState()) state->setStamina(static_cast<float>(stamina));
}

std::string Character::voice(const char* format) const { return CharacterEffects::withGenre(format, getGenre()); }

}  // namespace morvane
