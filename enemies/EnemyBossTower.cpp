/*
 * Drives a boss through a loop: it rolls in from the right, stops at a firing line, sways there
 * while a repeating timer picks cannons, reels when hit, then backs off screen and rolls in again
 * until its hit points run out. The state field decides who moves it: update() does in INTRO,
 * while tagged or one-off actions do in the other states. A shot takes two steps, since the timer
 * only starts a cannon's animation and the bomb is made when the skeleton raises the event of the
 * same name. Delayed callbacks hold weak references, so one that outlives the tower does nothing.
 * Exhaust and dust sprites live in the effects layers rather than under the tower, so they are
 * placed by hand in each update and removed by hand at the end.
 */
#include "enemies/EnemyBossTower.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "enemies/BossActions.h"
#include "enemies/EnemyEffects.h"
#include "enemies/EnemyShotBomb.h"
#include "enemies/Motion.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameLayer.h"
#include "run/GameState.h"
#include "run/LevelLoader.h"
#include "skeleton/Bone.h"
#include "ui/FollowAction.h"
#include "ui/HitLabel.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

// Each cannon: its track, muzzle bone, shot and idle animations (the shot's event has the shot's
// name), and the scales of its white and yellow flashes.
struct Cannon {
    int track;
    const char* muzzle;
    const char* shot;
    const char* idle;
    float flash;
    float yellowFlash;
};
// Row order matters: cannonOfDraw and shootCannon use the row number as the cannon number. Each
// row has its own track, so a cannon can fire without breaking the animation of the body or of
// another cannon.
constexpr Cannon CANNON_TABLE[EnemyBossTower::CANNONS] = {
    {3, "CANNON 01 EDGE", "CANNON 01 SHOOT", "CANNON 01 IDLE", 1.0f, 3.0f},
    {4, "CANNON 02 EDGE", "CANNON 02 SHOOT", "CANNON 02 IDLE", 0.75f, 2.5f},
    {5, "CANNON 03 EDGE", "CANNON 03 SHOOT", "CANNON 03 IDLE", 0.75f, 2.5f},
};

// A bomb's speed towards the hero, as a share of its lowest x velocity, by phase.
constexpr float BOMB_PUSH[] = {0.0f, 0.075f, 0.15f};
// Seconds between shots, by phase.
constexpr float PERIODS[] = {1.5f, 1.2f, 0.9f};

// The three wheel dusts: frame opacity and scale; the brake dust: scale, opacity and whether it
// goes in front.
struct Dust {
    const char* bone;
    uint8_t opacity;
    float scale;
    float brakeScale;
    bool brakeInFront;
};
// One row per wheel. dustSprites and dustOpacities are walked with the same index, so the row
// order ties a sprite to its bone and its opacity.
constexpr Dust DUSTS[EnemyBossTower::CANNONS] = {
    {"WHEEL 01 SMOKE", 150, 1.0f, 1.5f, true},
    {"WHEEL 02 SMOKE", 90, 0.7f, 1.05f, false},
    {"WHEEL 03 SMOKE", 120, 0.85f, 1.275f, false},
};

// The death's six blasts: delay, offset in shares of the body's (w, h) from its centre, and scale.
struct Blast {
    float delay;
    engine::Vec2 offset;
    float scale;
};
constexpr Blast BLASTS[] = {
    {0.0f, {-0.25f, -0.4f}, 2.5f}, {0.04f, {0.25f, 0.4f}, 2.5f},  {0.08f, {-0.25f, 0.0f}, 5.0f},
    {0.12f, {0.25f, -0.4f}, 2.5f}, {0.16f, {-0.25f, 0.4f}, 2.5f}, {0.2f, {0.25f, 0.0f}, 2.5f},
};

constexpr const char* EXHAUST_BONE = "TUBO ESCAPE";
constexpr const char* SHADOW_BONE = "TOWER 01 A";
constexpr const char* EXHAUST_FRAME = "efxb_tower_exhaust_smoke.png";
constexpr const char* EXHAUST_ANIMATION = "animation_enemies_bosses_tower_exhaust_smoke";
constexpr const char* DUST_FRAME = "efxb_tower_dust.png";
constexpr const char* DUST_ANIMATION = "animation_enemies_bosses_tower_dust";
constexpr const char* BRAKE_FRAME = "efxb_tower_brake_dust.png";
constexpr const char* BRAKE_ANIMATION = "animation_enemies_bosses_tower_brake_dust";
constexpr const char* SHOT = "TOWER SHOT";
constexpr const char* HIT = "TOWER HIT";
constexpr const char* HIT_LOOP = "TOWER HIT 01";
constexpr const char* UPPER_UP = "TOWER UP 02";
constexpr const char* UPPER_DOWN = "TOWER DOWN 02";
constexpr const char* LOWER_UP = "TOWER UP 01";
constexpr const char* LOWER_DOWN = "TOWER DOWN 01";
// Track 0 carries the whole body, 1 and 2 the two movable sections, and 3 to 5 the cannons.
constexpr int UPPER_TRACK = 2;
constexpr int LOWER_TRACK = 1;

constexpr float REF_HEIGHT_SHARE = 0.4f;
constexpr float BODY_SHARE = 0.8f;
constexpr float SWAY_SHARE = 0.1f;
constexpr float SWAY_SECONDS = 5.0f;
constexpr float KNOCK_BACK_SECONDS = 2.0f;
constexpr float HIT_HOLD_SECONDS = 2.0f;
constexpr float RETREAT_SECONDS = 1.0f;
constexpr float DUST_FADE_SECONDS = 0.2f;
constexpr float DEATH_SLIDE_SHARE = 0.6f;
constexpr float DEATH_SLIDE_SECONDS = 2.0f;
constexpr float DEATH_BLASTS_AFTER = 2.7f;
constexpr float DEATH_HIDE_AFTER = 0.36f;
constexpr float DEATH_ERASE_AFTER = 0.4f;
constexpr float TOGGLE_START = 0.4f;
constexpr float TOGGLE_PERIOD = 1.4f;
constexpr float TOGGLE_SPREAD = 0.2f;

// The wait comes before the call, so the first call happens after `seconds` and not at once.
engine::Action* every(float seconds, std::function<void()> then) {
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(then))));
}

// Switches the track between its two animations.
void toggle(SpineSkeleton* body, int track, const char* up, const char* down) {
    // The track's last animation is the only record of which way the section stands; anything
    // other than `up` leads to `up`. After raiseSections has played `up`, the first switch
    // therefore goes down.
    if (body) body->runAnimation(track, body->getLastAnimation(track) == up ? down : up, false);
}

float lrandUnit() { return static_cast<float>(engine::random::rand48().nextUnit()); }

// Turns a phase into an index for the three-entry tables. Phases outside 1 to 3 are clamped, so
// phase 5 gives index 2 and phase 0 gives index 0, and the lookup stays inside the array.
size_t phaseIndex(int phase) { return static_cast<size_t>(std::clamp(phase, 1, 3) - 1); }

}  // namespace

EnemyBossTower* EnemyBossTower::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyBossTower>(&EnemyBossTower::initWithInfo, centre, radius, material);
}

EnemyBossTowerAlternate* EnemyBossTowerAlternate::createWithInfo(const engine::Vec2& centre, float radius,
                                                                 Material material) {
    return engine::createAutoreleasedWith<EnemyBossTowerAlternate>(&EnemyBossTowerAlternate::initWithInfo, centre,
                                                                   radius, material);
}

// The engine loop is held only by its id, so it has to be stopped here when the tower goes away by
// any route other than its death sequence.
EnemyBossTower::~EnemyBossTower() { stopIdlingSFX(); }

bool EnemyBossTower::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyBoss::initWithInfo(centre, radius, material)) return false;
    // A boss made only to read its maximum hit points needs nothing more.
    if (AnalyticsManager::getInstance()->getIsBossCreatedByAnalytics()) return true;
    mainCurrencyReward = 100;
    speedMultiplier = 2.0f;
    linearVelocity = engine::Vec2::ZERO;
    shadowScale = 3.0f;
    knockedBack = false;
    state = INTRO;
    if (GameState* run = getGameState()) run->notifyBossEncounterMiniEvent();
    // Must be reset before startIdlingSFX, which starts the loop only when the id is -1.
    idleSoundId = -1;
    AudioManager::getInstance()->playSFX("sfx_tower_engine.ogg");
    startIdlingSFX();
    if (SpineSkeleton* body = SpineSkeleton::createWithName("spine_boss_tower")) {
        body->setSkin(getBossSkin());
        playThen(body, 0, FULL_THROTTLE, RUN_IDLE, true);
        for (const Cannon& cannon : CANNON_TABLE) body->runAnimation(cannon.track, cannon.idle, true);
        addChild(body);
        skeleton = body;
        listenToEvents(body);
    }
    // Starting at 1 rather than 0 makes the count equal the number of the coming shot, which
    // fireBomb relies on to pick the special ones.
    shotCount = 1;
    specialShotNext = false;
    return true;
}

engine::Vec2 EnemyBossTower::getRefPoint() const {
    return getPosition() + engine::Vec2(0.0f, REF_HEIGHT_SHARE * bodySize().height);
}

float EnemyBossTower::getShadowPositionX() const { return bonePoint(SHADOW_BONE).x; }

// Lane and fraction are ignored because the tower stands on the ground at its own x.
float EnemyBossTower::getSpawnPositionY(int, float) { return groundAt(getPositionX()).height; }

// Gives a zero size without a skeleton, so offsets based on it collapse to the tower's position.
engine::Size EnemyBossTower::bodySize() const {
    const SpineSkeleton* body = skeleton.get();
    return body ? body->getBoundingBox().size : engine::Size();
}

// Returns the bone's place in the parent's space, the same space as getPosition(), so results can
// be mixed with the tower's own coordinates. Without a skeleton or such a bone it falls back to
// the tower's position.
engine::Vec2 EnemyBossTower::bonePoint(const char* name) const {
    const SpineSkeleton* body = skeleton.get();
    const skeleton::Bone* bone = body ? body->findBone(name) : nullptr;
    if (!bone) return getPosition();
    const engine::Vec2 onScreen = body->getBoneWorldPosition(*bone);
    return getParent() ? getParent()->convertToNodeSpace(onScreen) : onScreen;
}

// The approach and the arrival

void EnemyBossTower::update(float dt) {
    // Runs in all states, before the early return, because actions also move the tower and its
    // smoke and dust must keep up with the bones.
    updateFX();
    if (state != INTRO) return;
    engine::Vec2 velocity = linearVelocity + gravity() * dt;
    // The lowest x velocity is added in full and the clamp then cuts off the excess, so the tower
    // rolls in at top speed from its first frame instead of building it up.
    velocity.x += getMinVelocity().x;
    velocity = clampVelocity(velocity, getMinVelocity(), getMaxVelocity());
    engine::Vec2 position = getPosition() + velocity * dt;
    position.y = groundAt(position.x).clampfToLimits(position.y);
    setPosition(position);
    setLinearVelocity(velocity);
    // A tower out of hit points must not go on to start an attack.
    if (isOutOfHP) return;
    const float line = heroSpawnPosition().x + FIRING_LINE * getPTMRatio();
    if (getPositionX() > line) return;
    // A long frame can carry the tower past the line. Putting it back exactly there gives the sway
    // the same starting point each time.
    setPositionX(line);
    if (runAngryAnimation({}, false)) return;
    startAttack();
}

float EnemyBossTower::cannonPeriod(int phase) { return PERIODS[phaseIndex(phase)]; }

// Maps a draw from 1 to 100 to a cannon: 1 to 16 give cannon 2 (16%), 17 to 41 give cannon 1
// (25%), and 42 to 100 give cannon 0 (59%).
int EnemyBossTower::cannonOfDraw(int draw) { return draw <= 16 ? 2 : (draw <= 41 ? 1 : 0); }

// Called on arrival at the firing line. The phase is read here once, so a later phase change
// alters the firing rate and the raised sections only at the next arrival.
void EnemyBossTower::startAttack() {
    state = ATTACKING;
    if (phase >= 2) raiseSections();
    const float sway = SWAY_SHARE * heroSpawnPosition().x;
    // The two relative moves cancel out, so each ten-second cycle ends where it began. With the
    // hero's spawn x at 300 the tower goes 30 to the left and back.
    runAction(tagged(
        engine::RepeatForever::create(engine::Sequence::create(engine::MoveBy::create(SWAY_SECONDS, {-sway, 0.0f}),
                                                               engine::MoveBy::create(SWAY_SECONDS, {sway, 0.0f}))),
        SWAY));
    engine::WeakRef<EnemyBossTower> self(this);
    // The tag lets hpDrained stop the firing. In phase 1 the first cannon goes off 1.5 seconds
    // after arrival.
    runAction(tagged(every(cannonPeriod(phase),
                           [self] {
                               if (EnemyBossTower* tower = self.get())
                                   tower->shootCannon(cannonOfDraw(engine::random::uniformInt(1, 100)));
                           }),
                     CANNON_TIMER));
}

// From phase 2 both sections go up and stay there; from phase 3 they also keep switching up and
// down on separate timers, so they drift out of step.
void EnemyBossTower::raiseSections() {
    SpineSkeleton* body = skeleton.get();
    if (body) {
        body->runAnimation(UPPER_TRACK, UPPER_UP, false);
        body->runAnimation(LOWER_TRACK, LOWER_UP, false);
    }
    if (phase < 3) return;
    engine::WeakRef<SpineSkeleton> weak(body);
    // Gives -0.2 to 0.2 seconds. It is drawn once when a timer is set up, so a timer keeps its
    // period, between 1.2 and 1.6 seconds, until it is stopped.
    auto spread = [] { return TOGGLE_SPREAD * engine::random::uniformFloat(-1.0f, 1.0f); };
    engine::WeakRef<EnemyBossTower> self(this);
    // The upper section waits an extra 0.2 to 0.6 seconds before its repeating timer is even
    // created. Both the wait and the timer carry RAISE_UPPER, so stopping that tag ends the
    // switching whichever of them is running.
    runAction(tagged(after(TOGGLE_START + spread(),
                           [self, weak, spread] {
                               EnemyBossTower* tower = self.get();
                               if (!tower) return;
                               tower->runAction(
                                   tagged(every(TOGGLE_PERIOD + spread(),
                                                [weak] { toggle(weak.get(), UPPER_TRACK, UPPER_UP, UPPER_DOWN); }),
                                          RAISE_UPPER));
                           }),
                     RAISE_UPPER));
    runAction(tagged(every(TOGGLE_PERIOD + spread(), [weak] { toggle(weak.get(), LOWER_TRACK, LOWER_UP, LOWER_DOWN); }),
                     RAISE_LOWER));
}

// Firing

void EnemyBossTower::shootCannon(int cannon) {
    if (cannon < 0 || cannon >= CANNONS) return;
    const Cannon& row = CANNON_TABLE[cannon];
    if (specialShotNext) {
        AudioManager::getInstance()->playSFX("sfx_cannon_charge.ogg");
        const engine::Vec2 muzzle = bonePoint(row.muzzle);
        if (engine::Node* charge = EnemyEffects::particlesAt("particles_cannon_charge.plist", muzzle))
            addEffect(frontLayer(), charge, true);
        addHitLabel(muzzle, true, 2);
    }
    playThen(skeleton.get(), row.track, row.shot, row.idle, false);
}

void EnemyBossTower::onSkeletonEvent(const std::string& name) {
    if (name == "INCOMING 01") {
        brakeFX();
        const SpineSkeleton* body = skeleton.get();
        // Track 0 also plays the recoil of a shot. While that is its last animation the dust still
        // shows, but the brake sound is left out.
        if (!body || body->getLastAnimation(0) != SHOT) AudioManager::getInstance()->playSFX("sfx_tower_brake.ogg");
        return;
    }
    for (int cannon = 0; cannon < CANNONS; ++cannon) {
        if (name == CANNON_TABLE[cannon].shot) return fireBomb(cannon);
    }
}

// Makes the bomb at the moment the animation shows it leaving the muzzle. If there is no entity
// layer or no bomb can be made, it returns before the count moves on, so a special shot stays due.
void EnemyBossTower::fireBomb(int cannon) {
    const Cannon& row = CANNON_TABLE[cannon];
    ActionEntityLayer* entities = getEntityLayer();
    auto* bomb = entities ? dynamic_cast<EnemyShotBomb*>(ActionEntity::createWithType(BOMB_TYPE)) : nullptr;
    if (!bomb) return;
    bomb->setDamage(getDamage());
    if (specialShotNext) {
        AudioManager::getInstance()->playSFX("sfx_cannon_special.ogg");
        bomb->becomeHittable();
    } else {
        AudioManager::getInstance()->playSFX("sfx_cannon.ogg");
    }
    entities->addEntity(bomb, 0, -1);
    bomb->setPosition(bonePoint(row.muzzle));
    // The bomb gets no push in phase 1. With a lowest x velocity of -40 it would start at -3 in
    // phase 2 and at -6 in phase 3.
    bomb->setLinearVelocity({bomb->getMinVelocity().x * BOMB_PUSH[phaseIndex(phase)], 0.0f});
    ++shotCount;
    // Every fifth shot is special in phase 1, every seventh in phase 2 and every ninth in phase 3.
    // In phase 1 the fourth shot raises the count from 4 to 5, 5 % 5 is 0, and so the fifth is
    // special.
    specialShotNext = shotCount % (2 * phase + 3) == 0;
    EnemyEffects::showMuzzleFlash(*this, bomb->getPosition(), row.flash, row.yellowFlash);
    // The body recoils on track 0 while the cannon's own animation goes on in its separate track.
    playThen(skeleton.get(), 0, SHOT, RUN_IDLE, true);
}

// Hits

void EnemyBossTower::hpDrained(int damage) {
    // Stands before the knockedBack check, so hits on a reeling tower still pay. A hit that leaves
    // no hit points pays nothing here because entityRunOutOfHP gives its own reward.
    if (hp > 0 && damage >= 1) bossSpawnMainCurrencyReward();
    // Any hit, refused or not, knocks the tower back unless it already reels.
    if (knockedBack) return;
    if (ActionEntityLayer* entities = getEntityLayer()) entities->removeAllEntitiesWithType(BOMB_TYPE, REMOVED);
    // These actions must end before the knock-back: the sway would pull against its move, and the
    // timers would go on firing and switching sections.
    for (int tag : {CANNON_TIMER, SWAY, RAISE_LOWER, RAISE_UPPER}) stopAllActionsByTag(tag);
    if (SpineSkeleton* body = skeleton.get()) {
        for (const Cannon& cannon : CANNON_TABLE) {
            // Drops a shot that is still playing, so its event does not release a bomb after the
            // field has been cleared.
            body->clearTrack(cannon.track);
            body->runAnimation(cannon.track, cannon.idle, true);
        }
    }
    // The bombs and timers are cleared for a fatal hit too, but the reeling is not started, since
    // the death sequence moves the tower itself.
    if (hp <= 0) return;
    knockBack();
}

// Pushes the tower to the near line, plays the hit once, loops the reeling for two seconds and
// then calls retreat. Leaving INTRO stops update from driving the tower against this move. The
// shot count starts over, so a special shot that was due is lost.
void EnemyBossTower::knockBack() {
    shotCount = 1;
    knockedBack = true;
    state = KNOCKED_BACK;
    specialShotNext = false;
    randomExplosionFXs(20, 0.12f, 1.0f);
    addHitLabel({getPositionX(), getRefPoint().y}, true, 12);
    const engine::Vec2 near(heroSpawnPosition().x + KNOCK_BACK_LINE * getPTMRatio(), getPositionY());
    runAction(engine::MoveTo::create(KNOCK_BACK_SECONDS, near));
    engine::WeakRef<EnemyBossTower> self(this);
    auto reel = [self] {
        EnemyBossTower* tower = self.get();
        if (!tower || tower->isOutOfHP) return;
        loop(tower->skeleton.get(), HIT_LOOP);
        tower->runAction(after(HIT_HOLD_SECONDS, [self] {
            if (EnemyBossTower* reeling = self.get()) reeling->retreat();
        }));
    };
    SpineSkeleton* body = skeleton.get();
    if (body) body->runAnimation(0, HIT, false);
    // The reeling starts when the hit animation ends. If there is no skeleton, or the callback
    // cannot be attached, it starts at once; otherwise nothing would call retreat and the fight
    // would stall.
    if (!body || !body->executeBlockOnCompletion(0, reel, true)) reel();
}

void EnemyBossTower::retreat() {
    if (isOutOfHP) return;
    knockedBack = false;
    // The tower takes no collisions while it backs away; driveIn turns them on again.
    setAreCollisionsEnabled(false);
    // The opacities must be saved before the fades below start, because driveIn fades the dust
    // back to these values. A wheel without a sprite takes the value from the table.
    for (size_t i = 0; i < dustOpacities.size(); ++i)
        dustOpacities[i] = dustSprites[i] ? dustSprites[i]->getOpacity() : DUSTS[i].opacity;
    brakeFX();
    AudioManager::getInstance()->playSFX("sfx_tower_brake.ogg");
    AudioManager::getInstance()->playSFX("sfx_tower_engine.ogg");
    stopIdlingSFX();
    // The right edge of the spawn window, from where driveIn starts the next approach.
    const engine::Vec2 away(GameLayer::SpawnWindow().getMaxX(), getPositionY());
    engine::WeakRef<EnemyBossTower> self(this);
    runAction(engine::Sequence::create(
        engine::EaseAction::create(engine::MoveTo::create(RETREAT_SECONDS, away), engine::EaseType::BounceIn),
        engine::CallFunc::create([self] {
            if (EnemyBossTower* tower = self.get()) tower->driveIn();
        })));
    for (size_t i = 0; i < dustOpacities.size(); ++i)
        if (dustSprites[i]) dustSprites[i]->runAction(engine::FadeTo::create(DUST_FADE_SECONDS, 0));
    if (SpineSkeleton* body = skeleton.get()) {
        body->runAnimation(LOWER_TRACK, LOWER_DOWN, false);
        body->runAnimation(UPPER_TRACK, UPPER_DOWN, false);
    }
}

// Setting INTRO hands the movement back to update, which rolls the tower to the firing line and
// starts the next attack with the phase of that moment.
void EnemyBossTower::driveIn() {
    if (isOutOfHP) return;
    for (size_t i = 0; i < dustOpacities.size(); ++i)
        if (dustSprites[i]) dustSprites[i]->runAction(engine::FadeTo::create(DUST_FADE_SECONDS, dustOpacities[i]));
    state = INTRO;
    if (GameState* run = getGameState()) run->notifyBossEncounterMiniEvent();
    setAreCollisionsEnabled(true);
    playThen(skeleton.get(), 0, FULL_THROTTLE, RUN_IDLE, true);
    AudioManager::getInstance()->playSFX("sfx_tower_engine.ogg");
    startIdlingSFX();
}

// The end

void EnemyBossTower::entityRunOutOfHP(bool) {
    bossSpawnMainCurrencyReward();
    // Has to come before the actions below, which run on the same node and would be stopped as
    // well. It also cancels a pending reel, retreat or drive-in.
    stopAllActions();
    angryPending = true;
    // Collisions may still be off if the tower is destroyed during a retreat.
    setAreCollisionsEnabled(true);
    // Makes hpDrained return early, so further hits cannot start another knock-back.
    knockedBack = true;
    randomExplosionFXs(25, 0.12f, 1.0f);
    runAction(engine::MoveTo::create(DEATH_SLIDE_SECONDS,
                                     getPosition() - engine::Vec2(DEATH_SLIDE_SHARE * bodySize().width, 0.0f)));
    playThen(skeleton.get(), 0, HIT, HIT_LOOP, true);
    engine::WeakRef<EnemyBossTower> self(this);
    // Counted from the death, the big blasts begin at 2.7 seconds, the tower is hidden at 3.06 and
    // erased at 3.46. The last blast starts at 2.9 and the last random explosion at 2.934 at the
    // latest, so both come while the tower still shows.
    runAction(engine::Sequence::create(engine::DelayTime::create(DEATH_BLASTS_AFTER), engine::CallFunc::create([self] {
                                           if (EnemyBossTower* tower = self.get()) tower->explodeAround();
                                       }),
                                       engine::DelayTime::create(DEATH_HIDE_AFTER), engine::Hide::create(),
                                       engine::DelayTime::create(DEATH_ERASE_AFTER), engine::CallFunc::create([self] {
                                           EnemyBossTower* tower = self.get();
                                           if (!tower) return;
                                           tower->removeFX();
                                           tower->dropAttackEntity();
                                           tower->stopIdlingSFX();
                                           // Comes last, after the loose sprites, the attack
                                           // entity and the sound are dealt with, since it takes
                                           // the tower itself out.
                                           tower->erase(OWN_RULE);
                                       })));
}

void EnemyBossTower::explodeAround() {
    // The blasts use 80% of the skeleton's box. For a box of 500 by 400 that is 400 by 320, so the
    // centre lies 160 above the tower's position and the first blast 100 to the left of it and 128
    // below.
    const engine::Size body = bodySize() * BODY_SHARE;
    const engine::Vec2 centre = getPosition() + engine::Vec2(0.0f, body.height / 2.0f);
    engine::WeakRef<EnemyBossTower> self(this);
    for (const Blast& blast : BLASTS) {
        const engine::Vec2 at = centre + engine::Vec2(blast.offset.x * body.width, blast.offset.y * body.height);
        const float scale = blast.scale;
        runAction(after(blast.delay, [self, at, scale] {
            if (EnemyBossTower* tower = self.get()) tower->explosionFX(at, scale);
        }));
    }
}

// Effects

void EnemyBossTower::randomExplosionFXs(int count, float spacing, float scale) {
    engine::WeakRef<EnemyBossTower> self(this);
    for (int i = 0; i < count; ++i) {
        // Each explosion falls in the first 45% of its own slot, so the rhythm is uneven but two
        // never coincide. With a spacing of 0.12 the explosion with i = 10 comes between 1.2 and
        // 1.254 seconds.
        const float delay = spacing * (static_cast<float>(i) + 0.45f * lrandUnit());
        runAction(after(delay, [self, scale] {
            EnemyBossTower* tower = self.get();
            if (!tower) return;
            // Size and position are read when the explosion goes off, not when it is planned, so
            // the explosions follow the tower as it slides.
            const engine::Size body = tower->bodySize() * BODY_SHARE;
            const engine::Vec2 centre = tower->getPosition() + engine::Vec2(0.0f, body.height / 2.0f);
            const float r1 = engine::random::uniformFloat(-1.0f, 1.0f);
            const float r2 = engine::random::uniformFloat(-1.0f, 1.0f);
            tower->explosionFX(centre + engine::Vec2(r1 * body.width / 2.0f, r2 * body.height / 2.0f), scale);
        }));
    }
}

void EnemyBossTower::explosionFX(const engine::Vec2& point, float scale) {
    // Varies the scale by up to a tenth either way, so 2.5 becomes 2.25 to 2.75.
    EnemyEffects::explode(*this, point, scale + 0.1f * scale * engine::random::uniformFloat(-1.0f, 1.0f));
}

// Builds only the sprites that do not exist yet, so calling it in each update is cheap, and a
// sprite that could not be made is tried again on the next call.
void EnemyBossTower::createFX() {
    FXLayer* back = backLayer();
    if (!back) return;
    auto looping = [back](const char* frame, const char* animation, uint8_t opacity, float scale) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        if (!sprite) return engine::RefPtr<engine::Sprite>();
        sprite->setOpacity(opacity);
        sprite->setScale(scale);
        if (engine::Animation* played = engine::AnimationCache::getInstance()->getAnimation(animation))
            sprite->runAction(engine::RepeatForever::create(engine::Animate::create(played)));
        back->addChild(sprite);
        return engine::RefPtr<engine::Sprite>(sprite);
    };
    if (!exhaustSprite) {
        exhaustSprite = looping(EXHAUST_FRAME, EXHAUST_ANIMATION, 150, 1.0f);
        if (exhaustSprite) exhaustSprite->setRotation(-15.0f);
    }
    for (size_t i = 0; i < dustSprites.size(); ++i) {
        if (!dustSprites[i]) dustSprites[i] = looping(DUST_FRAME, DUST_ANIMATION, DUSTS[i].opacity, DUSTS[i].scale);
    }
}

void EnemyBossTower::updateFX() {
    createFX();
    // Offsets are shares of the sprite's scaled box, so they hold for the differently sized dusts.
    // A dust 100 wide and 60 high sits 40 to the left of its wheel bone and 9 above it.
    auto place = [](engine::Sprite* sprite, const engine::Vec2& bone, const engine::Vec2& share) {
        if (!sprite) return;
        const engine::Size size = sprite->getBoundingBox().size;
        sprite->setPosition(bone + engine::Vec2(share.x * size.width, share.y * size.height));
    };
    place(exhaustSprite.get(), bonePoint(EXHAUST_BONE), {0.4f, 0.2f});
    for (size_t i = 0; i < dustSprites.size(); ++i)
        place(dustSprites[i].get(), bonePoint(DUSTS[i].bone), {-0.4f, 0.15f});
}

// Adds one burst of dust per wheel, placed once at the bone and not moved by updateFX afterwards,
// unlike the looping dust.
void EnemyBossTower::brakeFX() {
    for (const Dust& dust : DUSTS) {
        FXLayer* layer = dust.brakeInFront ? frontLayer() : backLayer();
        engine::Sprite* sprite =
            layer ? EnemyEffects::playingSprite(BRAKE_FRAME, BRAKE_ANIMATION, dust.brakeScale) : nullptr;
        if (!sprite) continue;
        sprite->setOpacity(dust.opacity);
        const engine::Size size = sprite->getBoundingBox().size;
        sprite->setPosition(bonePoint(dust.bone) + engine::Vec2(-0.4f * size.width, 0.3f * size.height));
        layer->addChild(sprite);
    }
    updateFX();
}

// The references are kept after the removal on purpose: update still calls createFX, which would
// build new sprites for any reference that was null.
void EnemyBossTower::removeFX() {
    if (exhaustSprite) exhaustSprite->removeFromParent();
    for (engine::RefPtr<engine::Sprite>& dust : dustSprites)
        if (dust) dust->removeFromParent();
}

// Hit labels depend on both the skin name and the primary mode, and the answer is no when there is
// no run.
bool EnemyBossTower::isTweakable() const {
    const GameState* run = getGameState();
    return getBossSkin() == "TAWA" && run && run->getLevelInfo().mode == LevelLoader::Info::PRIMARY_MODE;
}

void EnemyBossTower::addHitLabel(const engine::Vec2& position, bool upright, int repeats) {
    if (!isTweakable()) return;
    FXLayer* layer = frontLayer();
    HitLabel* label = layer ? HitLabel::create(upright ? HitLabel::HORIZONTAL : HitLabel::DOWNWARD, repeats) : nullptr;
    if (!label) return;
    label->setPosition(position);
    // The label sits in the effects layer, not under the tower, so it needs this action to move
    // along with it.
    label->runAction(FollowAction::create(this));
    layer->addNonUpdatableChild(label);
}

void EnemyBossTower::startIdlingSFX() {
    // An id of -1 means no loop is playing. The check keeps a second loop from starting over the
    // first, whose id would be lost and could not be stopped.
    if (idleSoundId == -1) idleSoundId = AudioManager::getInstance()->playSFX("sfx_tower_idling.ogg", true);
}

// Can be called repeatedly: the retreat, the death sequence and the destructor all do so, and
// resetting the id makes the later calls do nothing.
void EnemyBossTower::stopIdlingSFX() {
    if (idleSoundId == -1) return;
    AudioManager::getInstance()->stopLoopedSFX(idleSoundId);
    idleSoundId = -1;
}

}  // namespace morvane
