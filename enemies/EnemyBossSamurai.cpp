/*
 * Runs a sword-fighting boss through two fields: state says what he is doing, appearance whether
 * he can be seen. update() holds him ahead of the hero, brings him in and starts the offensive;
 * from there attack(), magic() and castBall() follow one another through delays, ends of
 * animations and a skeleton event. A ball that reports itself not destroyed sends him back to
 * INTRO to begin again, while a hit he survives stuns him, draws him near and later leads to INTRO
 * too. Delayed steps reach him through a weak reference, since he may be gone by then.
 */
#include "enemies/EnemyBossSamurai.h"

#include <cmath>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "characters/CharacterShot.h"
#include "characters/MagicBall.h"
#include "characters/SpineSkeleton.h"
#include "enemies/EnemyShot.h"
#include "enemies/EnemyShotMagic.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameState.h"
#include "ui/ParticlesCache.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

// One row for each step of rhythmOf(). The middle value is the seconds between slashes, so later
// phases strike faster.
constexpr EnemyBossSamurai::Rhythm RHYTHMS[] = {{10, 1.5f, 5}, {15, 1.0f, 7}, {22, 0.7f, 9}};

// A slash by the draw 1..100: its animation, sound and height in metres.
struct SlashKind {
    // Highest draw that picks this row: 1..22 takes the first, 23..44 the second and 45..100 the
    // third, which gives chances of 22, 22 and 56 percent. Keep the bounds rising and the last one
    // at the largest draw, or the search in slash() runs past the table.
    int upTo;
    const char* animation;
    const char* sound;
    float height;
};
// The order matters beyond the draw: parry() takes its two swings from the first two rows by
// index.
constexpr SlashKind SLASHES[] = {
    {22, "04 SLASH HIGH SLASH AND RECOVER2", "sfx_samurai_high_swing.ogg", 15.0f},
    {44, "06 MIDDLE SLASH AND RECOVER2", "sfx_samurai_mid_swing.ogg", 9.0f},
    {100, "05 SLASH LOW SLASH AND RECOVER2", "sfx_samurai_low_swing.ogg", 3.0f},
};

struct StunStar {
    engine::Vec2 offset;
    float rotation;
    float timeScale;
};
// The same skeleton shown three times. Offsets are in metres and are scaled when placed; at a time
// scale of 1.3 the last copy ends after about 77 percent of the first one's time.
constexpr StunStar STARS[] = {{{0.0f, 0.0f}, 0.0f, 1.0f}, {{0.0f, 3.0f}, 165.0f, 1.15f}, {{0.0f, -3.0f}, 15.0f, 1.3f}};

constexpr const char* IDLE = "00 IDLE2";
constexpr const char* SLASH_IDLE = "02 SLASH IDLE";
constexpr float FLOAT_HEIGHT = 2.0f;
constexpr float APPEAR_SECONDS = 0.25f;
constexpr float BALL_SPEED_SHARE = 0.1f;
constexpr float STUN_MOVE_SECONDS = 2.0f;
constexpr float STUN_HOLD_SECONDS = 2.0f;
constexpr float RETURN_SECONDS = 2.0f;
constexpr int SPARKS = 10;

// A sprite on the front effects, fixed on screen, that plays its animation once and goes.
engine::Sprite* addFlash(FXLayer* layer, const char* frame, const char* animation, float scale,
                         const engine::Vec2& at) {
    return CharacterShot::addOneShotEffect(layer, frame, animation, scale, at, true);
}

// Does nothing without a layer or when the cache has no such particles, so callers need not check.
void addParticles(FXLayer* layer, const char* name, const engine::Vec2& at) {
    engine::ParticleSystem* particles = layer ? ParticlesCache::getInstance()->getParticlesWithName(name) : nullptr;
    if (!particles) return;
    particles->setPosition(at);
    layer->addNonUpdatableChild(particles);
}

}  // namespace

const EnemyBossSamurai::Rhythm& EnemyBossSamurai::rhythmOf(int phase) {
    // Phases outside 1..3 are clamped: 0 uses the first row, 2 the second, 5 the third.
    return RHYTHMS[phase <= 1 ? 0 : (phase >= 3 ? 2 : 1)];
}

EnemyBossSamurai* EnemyBossSamurai::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyBossSamurai>(&EnemyBossSamurai::initWithInfo, centre, radius, material);
}

EnemyBossSamuraiAlternate* EnemyBossSamuraiAlternate::createWithInfo(const engine::Vec2& centre, float radius,
                                                                     Material material) {
    return engine::createAutoreleasedWith<EnemyBossSamuraiAlternate>(&EnemyBossSamuraiAlternate::initWithInfo, centre,
                                                                     radius, material);
}

bool EnemyBossSamurai::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyBoss::initWithInfo(centre, radius, material)) return false;
    // A boss made only to read its maximum hit points stays bare.
    if (AnalyticsManager::getInstance()->getIsBossCreatedByAnalytics()) return true;
    state = INTRO;
    mainCurrencyReward = 100;
    if (GameState* run = getGameState()) run->notifyBossEncounterMiniEvent();
    isStunned = false;
    parriesLeft = 0;
    // The skeleton hangs from a node of its own, so the bobbing moves only the drawing and leaves
    // the samurai's own position to update() and the stun.
    engine::Node* bob = engine::Node::create();
    if (!bob) return false;
    bob->setPositionY(FLOAT_HEIGHT * getPTMRatio());
    bob->runAction(bobbing());
    addChild(bob);
    floatNode = bob;
    if (SpineSkeleton* body = SpineSkeleton::createWithName("spine_boss_samurai")) {
        body->setSkin(getBossSkin());
        body->runAnimation(0, IDLE, true);
        // Starts transparent because appear() fades it in.
        body->setOpacity(0);
        bob->addChild(body);
        skeleton = body;
        listenToEvents(body);
    }
    // HIDDEN is the one value appear() accepts, so the first update() can bring him in.
    appearance = HIDDEN;
    setVisible(false);
    return true;
}

// The height comes from the collision centre, because the node's own position is at his feet on
// the ground. Parry distance, sparks and stars are all measured from here.
engine::Vec2 EnemyBossSamurai::getRefPoint() const { return {getPositionX(), getWorldCollisionCenter().y}; }

float EnemyBossSamurai::getSpawnPositionY(int, float) { return groundAt(getPositionX()).height; }

void EnemyBossSamurai::update(float) {
    // In these states the position is left alone. Without this the stun's move towards the hero
    // would be overwritten on the next frame.
    if (state == ANGRY || state == STUNNED) return;
    setPosition(heroSpawnPosition().x + AHEAD * getPTMRatio(), getSpawnPositionY(0, 0.0f));
    if (state == INTRO) {
        setAreCollisionsEnabled(true);
        // Called on each frame of the intro, but it acts only while he is HIDDEN. The offensive
        // waits until he is SHOWN and the angry animation call answers false.
        appear(APPEAR_SECONDS);
        if (appearance == SHOWN && !runAngryAnimation({}, false)) startOffensive();
        return;
    }
    // At most one ball is parried in a frame.
    if (state == OFFENSIVE && parriesLeft >= 1) parry();
}

// Leaves INTRO first, so update() does not start a second offensive while the preparation
// animation is still playing.
void EnemyBossSamurai::startOffensive() {
    state = OFFENSIVE;
    AudioManager::getInstance()->playSFXWithDelay("sfx_samurai_electric_sword.ogg", 1.0f);
    engine::WeakRef<EnemyBossSamurai> self(this);
    afterLoop("03 SLASH IDLE ENERGY PREPARATION", [self] {
        if (EnemyBossSamurai* samurai = self.get()) samurai->attack();
    });
}

// Plays the animation once on track 0, letting the loop now playing finish first, then calls the
// given step. Without a skeleton the step runs at once, so the chain of attacks still moves on.
void EnemyBossSamurai::afterLoop(const std::string& animation, std::function<void()> then) {
    SpineSkeleton* body = skeleton.get();
    if (!body) {
        if (then) then();
        return;
    }
    engine::WeakRef<SpineSkeleton> weak(body);
    body->runAnimation(0, animation, false, SpineSkeleton::MixingOptions::OnLoopFinish([weak, then] {
                           SpineSkeleton* on = weak.get();
                           // When the completion block is not accepted, or the skeleton is gone,
                           // the step is run here instead; otherwise the fight would stop at this
                           // point.
                           if (then && !(on && on->executeBlockOnCompletion(0, then, false))) then();
                       }));
}

// Strikes down a hero's ball that has come within reach, at the cost of one parry. The first such
// ball in the list decides: if it is still too far, nothing happens in this frame and update()
// asks again in the next.
void EnemyBossSamurai::parry() {
    const ActionEntityLayer* entities = getEntityLayer();
    if (!entities) return;
    for (ActionEntity* shot : entities->getCharacterShots()) {
        if (shot->getType() != HERO_BALL_TYPE) continue;
        if (shot->getRefPoint().distance(getRefPoint()) > PARRY_REACH * getPTMRatio()) return;
        const bool high = engine::random::uniformInt(0, 1) == 0;
        // Only the high and middle swings are used to parry, with an even chance for each.
        const SlashKind& kind = SLASHES[high ? 0 : 1];
        AudioManager::getInstance()->playSFX(kind.sound);
        if (SpineSkeleton* body = skeleton.get()) {
            body->runAnimation(0, kind.animation, false, SpineSkeleton::MixingOptions::NoMix());
            // The swing plays at double speed. The completion block sets the speed back, and so do
            // stun() and the ball's callback, since either can come while the swing is still
            // playing.
            body->setTimeScale(2.0f);
            engine::WeakRef<SpineSkeleton> weak(body);
            body->executeBlockOnCompletion(
                0,
                [weak] {
                    if (SpineSkeleton* on = weak.get()) {
                        on->setTimeScale(1.0f);
                        on->runAnimation(0, SLASH_IDLE, true);
                    }
                },
                false);
        }
        // Holds the ball through its own destruction, as draining all its hit points may take it
        // out of the layer and drop the last other reference.
        const engine::RefPtr<ActionEntity> ball(shot);
        ball->drainHP(ball->maxHP(), false, getType());
        --parriesLeft;
        return;
    }
}

// Queues the whole volley at once, one delayed action for each slash. Ten slashes 1.5 s apart
// start at 0, 1.5 and so on up to 13.5 s, and the last one starts magic() half a second later, at
// 14 s.
void EnemyBossSamurai::attack() {
    const Rhythm& rhythm = rhythmOf(phase);
    engine::WeakRef<EnemyBossSamurai> self(this);
    for (int i = 0; i < rhythm.slashes; ++i) {
        const bool last = i == rhythm.slashes - 1;
        runAction(
            engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i) * rhythm.spacing),
                                     engine::CallFunc::create([self, i, last] {
                                         EnemyBossSamurai* samurai = self.get();
                                         if (!samurai) return;
                                         samurai->slash(i);
                                         if (last)
                                             samurai->runAction(engine::Sequence::create(
                                                 engine::DelayTime::create(0.5f), engine::CallFunc::create([self] {
                                                     if (EnemyBossSamurai* s = self.get()) s->magic();
                                                 })));
                                     })));
    }
}

// Picks a swing by weighted draw and sends a wave at that swing's height. The index is not used. A
// draw of 30 passes the first row (22) and stops at the second (44), so the wave flies 9 m above
// his position.
void EnemyBossSamurai::slash(int) {
    const int draw = engine::random::uniformInt(1, 100);
    const SlashKind* kind = &SLASHES[0];
    while (draw > kind->upTo) ++kind;
    AudioManager::getInstance()->playSFX(kind->sound);
    if (SpineSkeleton* body = skeleton.get())
        body->runAnimation(0, kind->animation, false, SpineSkeleton::MixingOptions::NoMix());
    ActionEntityLayer* entities = getEntityLayer();
    auto* wave = entities ? dynamic_cast<EnemyShot*>(ActionEntity::createWithType(SLASH_TYPE)) : nullptr;
    // The sound and the swing have already played; only the wave is left out.
    if (!wave) return;
    wave->setDamage(getDamage());
    entities->addEntity(wave, 0, -1);
    wave->setPosition(getPosition() + engine::Vec2(0.0f, kind->height * getPTMRatio()));
    const float u = engine::random::uniformFloat();
    // Between a quarter of the wave's minimum x velocity and the whole of it: a draw of 0.5 gives
    // 0.25 + 0.375 = 0.625 of it. Waves of one volley can therefore move at different speeds.
    wave->setLinearVelocity({wave->getMinVelocity().x * (0.25f + 0.75f * u), 0.0f});
    addParticles(frontLayer(), "particles_samurai_slash.plist",
                 {wave->getPositionX() - wave->getCollisionRadius(), wave->getPositionY()});
}

// Steps through preparation, charge and a held loop to the shooting animation, each started by the
// end of the one before. The ball is not made here: castBall() makes it when the skeleton sends
// its event.
void EnemyBossSamurai::magic() {
    // Refilled before the preparation starts, so he can already parry while charging. Once the
    // count is used up, update() stops calling parry() and the hero's balls are no longer struck
    // down.
    parriesLeft = rhythmOf(phase).parries;
    engine::WeakRef<EnemyBossSamurai> self(this);
    afterLoop("07 IDLE MAGIC PREPARATION", [self] {
        EnemyBossSamurai* samurai = self.get();
        if (!samurai) return;
        AudioManager::getInstance()->playSFX("sfx_samurai_magic_charge.ogg");
        playOnce(samurai->skeleton.get(), "08 IDLE MAGIC CHARGE", [self] {
            EnemyBossSamurai* charged = self.get();
            if (!charged) return;
            loop(charged->skeleton.get(), "09 IDLE MAGIC");
            charged->runAction(
                engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([self] {
                                             if (EnemyBossSamurai* casting = self.get())
                                                 casting->afterLoop("10 IDLE MAGIC SHOOT", [self] {
                                                     if (EnemyBossSamurai* done = self.get())
                                                         loop(done->skeleton.get(), SLASH_IDLE);
                                                 });
                                         })));
        });
    });
}

// The cast is timed by the animation itself; renaming this event in the skeleton would leave the
// magic without a ball.
void EnemyBossSamurai::onSkeletonEvent(const std::string& name) {
    if (name == "BIG BANG ATTACK") castBall();
}

void EnemyBossSamurai::castBall() {
    AudioManager::getInstance()->playSFX("sfx_samurai_cast_magic.ogg");
    ActionEntityLayer* entities = getEntityLayer();
    auto* ball = entities ? dynamic_cast<EnemyShotMagic*>(ActionEntity::createWithType(BALL_TYPE)) : nullptr;
    if (!ball) return;
    ball->setDamage(getDamage());
    entities->addEntity(ball, 0, -1);
    // Must come before the direction is set, which is measured from the ball's position. With no
    // hero the ball flies straight left.
    ball->setPosition(bonePositionInParent("BALL"));
    ball->setSpeed(BALL_SPEED_SHARE * MagicBall::getMaxSpeed());
    const ActionLayer* layer = getActionLayer();
    const Character* hero = layer ? layer->getCharacter() : nullptr;
    ball->setDirection(hero ? hero->getRefPoint() - ball->getPosition() : engine::Vec2(-1.0f, 0.0f));
    // The ball may outlive the samurai: it tells only a samurai that is still there.
    engine::WeakRef<EnemyBossSamurai> self(this);
    // Ends the round without a stun: speed and parries are reset and the state returns to INTRO.
    // If he is still SHOWN, the next update() goes on to the angry check and a new offensive
    // without another entrance.
    ball->setNonDestroyedCallback([self] {
        EnemyBossSamurai* samurai = self.get();
        if (!samurai) return;
        if (SpineSkeleton* body = samurai->skeleton.get()) body->setTimeScale(1.0f);
        samurai->parriesLeft = 0;
        samurai->state = INTRO;
    });
    // The shake is vertical and scales with the window: 2 percent of its height, so 20 units for a
    // height of 1000.
    const float height = engine::Director::getInstance()->getWinSize().height;
    if (engine::Node* world = layer ? layer->getParent() : nullptr)
        world->runAction(Shake::create(0.5f, engine::Vec2(0.0f, 0.02f * height), 10));
    addParticles(frontLayer(), MagicBall::BURST, ball->getPosition());
}

// Fades him in, then plays the ready animation, and only after that marks him SHOWN. Calls made
// while he is FADING or SHOWN are ignored, which lets update() call this on every frame.
void EnemyBossSamurai::appear(float seconds) {
    if (appearance != HIDDEN) return;
    SpineSkeleton* body = skeleton.get();
    appearance = FADING;
    setVisible(true);
    setAreCollisionsEnabled(true);
    teleportFX();
    engine::WeakRef<EnemyBossSamurai> self(this);
    auto shown = [self] {
        EnemyBossSamurai* samurai = self.get();
        if (!samurai) return;
        samurai->afterLoop("01 READY SLASH", [self] {
            EnemyBossSamurai* ready = self.get();
            if (!ready) return;
            loop(ready->skeleton.get(), SLASH_IDLE);
            ready->appearance = SHOWN;
        });
    };
    // Without a skeleton there is nothing to fade, so the following steps run straight away.
    if (!body) {
        shown();
        return;
    }
    body->setOpacity(0);
    body->runAction(engine::Sequence::create(engine::FadeTo::create(seconds, 255), engine::CallFunc::create(shown)));
}

// The reverse of appear(), accepted only when he is SHOWN. Collisions go off at once, before the
// fade, so he cannot be touched while vanishing; the node is hidden when the fade ends.
void EnemyBossSamurai::disappear(float seconds) {
    if (appearance != SHOWN) return;
    appearance = FADING;
    setAreCollisionsEnabled(false);
    teleportFX();
    engine::WeakRef<EnemyBossSamurai> self(this);
    auto hidden = [self] {
        EnemyBossSamurai* samurai = self.get();
        if (!samurai) return;
        samurai->setVisible(false);
        samurai->appearance = HIDDEN;
    };
    SpineSkeleton* body = skeleton.get();
    if (!body) {
        hidden();
        return;
    }
    loop(body, IDLE);
    // Track 1 carries the star animation that stun() starts; left running, it would still be there
    // at his next entrance.
    body->clearTrack(1);
    body->setOpacity(255);
    body->runAction(engine::Sequence::create(engine::FadeTo::create(seconds, 0), engine::CallFunc::create(hidden)));
}

void EnemyBossSamurai::teleportFX() {
    AudioManager::getInstance()->playSFX("sfx_samurai_teleport.ogg");
    FXLayer* layer = frontLayer();
    if (engine::Sprite* land =
            addFlash(layer, "efxb_samurai_land.png", "animation_enemies_bosses_samurai_land", 2.0f, getPosition()))
        land->setPositionY(land->getPositionY() + 0.3f * land->getBoundingBox().size.height);
    const float r = getCollisionRadius();
    engine::WeakRef<EnemyBossSamurai> self(this);
    for (int i = 0; i < SPARKS; ++i) {
        // Drawn in separate statements to keep the order of the two random numbers fixed; inside
        // one call's arguments it would not be.
        const float u = static_cast<float>(engine::random::rand48().nextUnit());
        const float v = static_cast<float>(engine::random::rand48().nextUnit());
        // Spreads the sparks over a tall, thin area: up to 0.1 of the radius sideways and 0.9 up
        // or down. Draws of 0.75 and 0.75 give shifts of 0.05 and 0.45 of the radius. The points
        // are fixed now, so late sparks stay where the teleport began.
        const engine::Vec2 at =
            getRefPoint() + engine::Vec2((2.0f * u - 1.0f) * 0.1f * r, (2.0f * v - 1.0f) * 0.9f * r);
        // One spark each hundredth of a second, the last after 0.09 s.
        runAction(engine::Sequence::create(engine::DelayTime::create(0.01f * static_cast<float>(i)),
                                           engine::CallFunc::create([self, at] {
                                               if (EnemyBossSamurai* samurai = self.get())
                                                   addFlash(samurai->frontLayer(), "efxb_samurai_teleport.png",
                                                            "animation_enemies_bosses_samurai_teleport", 1.0f, at);
                                           })));
    }
}

// A hit during a stun plays only the hit animation and does not restart the stun; a first hit that
// leaves him alive begins one. With no hit points left the reward and the ending are left to
// entityRunOutOfHP().
void EnemyBossSamurai::hpDrained(int damage) {
    if (hp > 0 && damage >= 1) bossSpawnMainCurrencyReward();
    SpineSkeleton* body = skeleton.get();
    if (isStunned) {
        playOnce(body, "IDLE HIT", [body] { loop(body, "IDLE STUN"); });
        return;
    }
    if (hp <= 0) return;
    stun();
}

// Opens him to hits for a while: 2 s moving closer, 2 s held there, then he vanishes and 2 s later
// returns to INTRO, 6 s in all. Setting STUNNED first keeps update() from pulling him back.
void EnemyBossSamurai::stun() {
    isStunned = true;
    state = STUNNED;
    if (SpineSkeleton* body = skeleton.get()) body->setTimeScale(1.0f);
    AudioManager::getInstance()->playSFX("sfx_samurai_stun.ogg");
    addStunStars();
    engine::WeakRef<EnemyBossSamurai> self(this);
    // Worked out once, from the hero's place at the start of the stun.
    const engine::Vec2 near(heroSpawnPosition().x + STUN_AHEAD * getPTMRatio(), getPositionY());
    runAction(engine::Sequence::create(engine::MoveTo::create(STUN_MOVE_SECONDS, near),
                                       engine::DelayTime::create(STUN_HOLD_SECONDS), engine::CallFunc::create([self] {
                                           EnemyBossSamurai* samurai = self.get();
                                           // If he has died meanwhile, this sequence steps aside
                                           // here and below, so that it cannot revive a samurai
                                           // whose ending is already running.
                                           if (!samurai || samurai->hp <= 0) return;
                                           samurai->isStunned = false;
                                           samurai->disappear(0.0f);
                                       }),
                                       engine::DelayTime::create(RETURN_SECONDS), engine::CallFunc::create([self] {
                                           EnemyBossSamurai* samurai = self.get();
                                           if (!samurai || samurai->hp <= 0) return;
                                           samurai->parriesLeft = 0;
                                           // By now disappear() has left him HIDDEN, so the next
                                           // update() makes him teleport in again with a full
                                           // entrance.
                                           samurai->state = INTRO;
                                           if (GameState* run = samurai->getGameState())
                                               run->notifyBossEncounterMiniEvent();
                                       })));
    if (SpineSkeleton* body = skeleton.get()) {
        body->runAnimation(1, "00 STUNT IDLE STAR", true);
        body->runAnimation(0, "00 STUNT IDLE", true);
    }
}

void EnemyBossSamurai::addStunStars() {
    for (const StunStar& star : STARS) {
        SpineSkeleton* stars = SpineSkeleton::createWithName(MagicBall::SKELETON);
        if (!stars) return;
        // The stars are his children, while the reference point is in his parent's space, so it
        // goes through world space into his own.
        const engine::Vec2 reference =
            convertToNodeSpace(getParent() ? getParent()->convertToWorldSpace(getRefPoint()) : getRefPoint());
        stars->setPosition(reference + star.offset * getPTMRatio());
        stars->setRotation(star.rotation);
        stars->setTimeScale(star.timeScale);
        addChild(stars);
        // Each copy removes itself when its single run ends.
        playOnce(stars, "03 SLASH IDLE ENERGY PREPARATION", [stars] { stars->removeFromParent(); });
    }
}

// Pays the last reward and plays the ending: 3 s of the stunned hit loop, then he vanishes, and
// half a second later he is erased by his own rule.
void EnemyBossSamurai::entityRunOutOfHP(bool) {
    bossSpawnMainCurrencyReward();
    // Makes any later call of hpDrained() take the stunned branch instead of starting a new stun.
    isStunned = true;
    angryPending = true;
    setAreCollisionsEnabled(true);
    loop(skeleton.get(), "00 STUNT IDLE HIT");
    engine::WeakRef<EnemyBossSamurai> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(3.0f), engine::CallFunc::create([self] {
                                           if (EnemyBossSamurai* samurai = self.get()) samurai->disappear(0.0f);
                                       }),
                                       engine::DelayTime::create(0.5f), engine::CallFunc::create([self] {
                                           if (EnemyBossSamurai* samurai = self.get()) samurai->erase(OWN_RULE);
                                       })));
}

}  // namespace morvane
