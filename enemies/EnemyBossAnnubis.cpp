/*
 * Runs a boss fight as a repeating cycle driven by update(): the boss fades in, its hands fly into
 * place, an owed interlude plays or the attack starts, the hands strike in turn, and once none is
 * left the boss is stunned, fades out and begins again. The state field tells the stage of the
 * fight, vanishState the stage of the fade, and isAttacking holds the boss in place. Delayed
 * actions and animation callbacks link the steps; they hold weak references and check them before
 * use. The hands live in the entity layer, and the boss only refers to them.
 */
#include "enemies/EnemyBossAnnubis.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/CharacterShot.h"
#include "characters/SpineSkeleton.h"
#include "enemies/AnnubisAttackPlan.h"
#include "enemies/HeroLink.h"
#include "enemies/ObstacleAnnubisHand.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameState.h"
#include "skeleton/SkeletonData.h"
#include "ui/LambdaTweenAction.h"
#include "ui/ParticlesCache.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

constexpr const char* SKELETON = "spine_boss_annubis";
constexpr const char* IDLE = "IDLE";
constexpr const char* STUN = "IDLE STUN";
constexpr const char* HIT = "IDLE HIT";
constexpr const char* AIM = "IDLE SHOOT AIM";
constexpr const char* BANG = "IDLE SHOOT BANG BANG3";
constexpr const char* VANISH_PROGRAM = "shader_vanish";
constexpr const char* VANISH_TIME = "u_time";
constexpr float SHADOW_SCALE = 1.5f;
constexpr float APPEAR_SECONDS = 0.5f;
constexpr float HAND_SPACING = 0.2f;
constexpr float HAND_FLIGHT_SECONDS = 1.0f;
constexpr float HAND_SHAKE_SECONDS = 0.3f;
constexpr float HAND_SHAKE = 0.4f;
constexpr int HAND_SHAKES = 30;
constexpr float HAND_MOVE_SECONDS = 0.5f;
// Rows a sweeping hand flies along: 2 m above the runner's anchor, then 5 m apart.
constexpr float LOWEST_ROW = 2.0f;
constexpr float ROW_SPACING = 5.0f;
constexpr float SINK = 4.0f;
constexpr float SINK_SECONDS = 0.5f;
constexpr float RISE = 0.5f;
constexpr float RISE_SECONDS = 1.05f;
constexpr float DRIFT_SECONDS = 4.5f;
constexpr float VANISH_SECONDS = 0.25f;
// Longer than VANISH_SECONDS on purpose: the fade must have reached HIDDEN before the state
// returns to INTRO, so that appear() can start.
constexpr float RESTART_SECONDS = 0.5f;
constexpr float DEATH_FADE_SECONDS = 4.0f;
constexpr float DEATH_ERASE_SECONDS = 6.0f;

// A missing skeleton or animation counts as 0 s, so whatever waits for it goes ahead without that
// delay.
float durationOf(const SpineSkeleton* body, const std::string& animation) {
    const skeleton::Animation* found = body ? body->getSkeletonData().findAnimation(animation) : nullptr;
    return found ? found->getDuration() : 0.0f;
}

engine::Action* after(float seconds, std::function<void()> then) {
    // Negative delays are raised to 0; fire() can ask for one when the shot animation is short.
    return engine::Sequence::create(engine::DelayTime::create(std::max(0.0f, seconds)),
                                    engine::CallFunc::create(std::move(then)));
}

}  // namespace

EnemyBossAnnubis* EnemyBossAnnubis::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyBossAnnubis>(&EnemyBossAnnubis::initWithInfo, centre, radius, material);
}

EnemyBossAnnubisAlternate* EnemyBossAnnubisAlternate::createWithInfo(const engine::Vec2& centre, float radius,
                                                                     Material material) {
    return engine::createAutoreleasedWith<EnemyBossAnnubisAlternate>(&EnemyBossAnnubisAlternate::initWithInfo, centre,
                                                                     radius, material);
}

bool EnemyBossAnnubis::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyBoss::initWithInfo(centre, radius, material)) return false;
    // A boss made only to read its maximum hit points stays bare.
    if (AnalyticsManager::getInstance()->getIsBossCreatedByAnalytics()) return true;
    state = INTRO;
    mainCurrencyReward = 100;
    shadowScale = SHADOW_SCALE;
    if (GameState* run = getGameState()) run->notifyBossEncounterMiniEvent();
    hands.clear();
    isAttacking = false;
    // The bobbing runs on a node between the boss and its skeleton, so setting the boss's position
    // each frame does not cancel it.
    engine::Node* hover = engine::Node::create();
    if (!hover) return false;
    hover->runAction(bobbing());
    addChild(hover);
    if (SpineSkeleton* body = SpineSkeleton::createWithName(SKELETON)) {
        body->setSkin(getBossSkin());
        body->runAnimation(0, IDLE, true);
        hover->addChild(body);
        body->setPerfectOpacity(true, 0.5f);
        skeleton = body;
    }
    setVisible(false);
    // The starting point appear() requires; with another value the boss would not fade in.
    vanishState = HIDDEN;
    return true;
}

void EnemyBossAnnubis::onEnter() {
    EnemyBoss::onEnter();
    setLocalZOrder(1);
}

float EnemyBossAnnubis::getSpawnPositionY(int, float) {
    return groundAt(getPositionX()).height + HOVER * getPTMRatio();
}

std::vector<ObstacleAnnubisHand*> EnemyBossAnnubis::getHands() const {
    std::vector<ObstacleAnnubisHand*> live;
    // A hand that is already gone gives a null entry, so callers must check each pointer.
    for (const auto& hand : hands) live.push_back(hand.get());
    return live;
}

void EnemyBossAnnubis::update(float) {
    // In these stages the position belongs to the running actions or stays put, and no new step
    // may start.
    if (isAttacking || state == ANGRY || state == STUNNED) return;
    // Otherwise the boss is put back each frame at a fixed distance ahead of the hero's anchor and
    // above the ground there.
    setPosition(heroSpawnPosition().x + AHEAD * getPTMRatio(), getSpawnPositionY(0, 0.0f));
    if (state != INTRO) return;
    setAreCollisionsEnabled(true);
    // Called on each INTRO frame, but it acts only while the boss is HIDDEN.
    appear(APPEAR_SECONDS);
    // Waits until the last hand has arrived. An owed interlude goes first; when it returns the
    // state to INTRO, the next pass finds nothing owed and attacks.
    if (vanishState != SHOWN || runAngryAnimation({}, false)) return;
    startAttack();
}

void EnemyBossAnnubis::startAttack() {
    // Set before the animation so that update() does not start a second attack. isAttacking
    // follows only in attack(), so the boss keeps to its place ahead of the hero until the opening
    // animation ends.
    state = ATTACKING;
    engine::WeakRef<EnemyBossAnnubis> self(this);
    playOnce(skeleton.get(), "IDLE SHOOT START", [self] {
        EnemyBossAnnubis* boss = self.get();
        if (!boss) return;
        loop(boss->skeleton.get(), AIM);
        boss->attack();
    });
}

// Both fades share this: it pushes the vanish shader, drives its time from one value to the other,
// and runs `then` once cleaned up. The caller's `then` has to lead vanishState out of FADING.
void EnemyBossAnnubis::vanish(float seconds, float from, float to, const char* particles, std::function<void()> then) {
    AudioManager::getInstance()->playSFX("sfx_annubis_teleport.ogg");
    // While FADING, both appear() and disappear() return at once, so fades cannot overlap.
    vanishState = FADING;
    SpineSkeleton* body = skeleton.get();
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram(VANISH_PROGRAM);
    // Stays 0 when no shader was pushed, and finish() then pops nothing.
    int handle = 0;
    engine::RefPtr<engine::ProgramState> uniforms;
    if (body && program) {
        uniforms = engine::ProgramState::create(program);
        uniforms->setUniformFloat(VANISH_TIME, from);
        handle = body->getShaderState()->pushShader(program, uniforms.get());
    }
    engine::WeakRef<engine::ParticleSystem> cloud;
    FXLayer* layer = frontLayer();
    if (engine::ParticleSystem* made =
            layer ? ParticlesCache::getInstance()->getParticlesWithName(particles) : nullptr) {
        made->setPosition(getRefPoint());
        layer->addNonUpdatableChild(made);
        cloud = made;
    }
    engine::WeakRef<SpineSkeleton> weakBody(body);
    // Pops by handle, so the right shader is removed even if another was pushed later. `then`
    // comes last, after the cloud and the shader have been dealt with.
    auto finish = [cloud, weakBody, handle, then] {
        if (engine::ParticleSystem* particlesLeft = cloud.get()) particlesLeft->stopSystem();
        if (SpineSkeleton* on = weakBody.get(); on && handle) on->getShaderState()->popShader(handle);
        then();
    };
    // With no skeleton to run the tween, the fade counts as finished immediately.
    if (!body) return finish();
    // The tween drives the vanish program's own state, so a hit flash pushed over it meanwhile is
    // left alone.
    body->runAction(engine::Sequence::create(LambdaTweenAction::create(seconds, from, to,
                                                                       [uniforms](float time) {
                                                                           if (uniforms)
                                                                               uniforms->setUniformFloat(VANISH_TIME,
                                                                                                         time);
                                                                       }),
                                             engine::CallFunc::create(finish)));
}

void EnemyBossAnnubis::appear(float seconds) {
    if (vanishState != HIDDEN) return;
    engine::WeakRef<EnemyBossAnnubis> self(this);
    vanish(seconds, 0.0f, 1.0f, "particles_annubis_appear.plist", [self] {
        if (EnemyBossAnnubis* boss = self.get()) boss->handsAppear();
    });
    // Visible and open to hits from the start of the fade, whereas disappear() withdraws both only
    // at its end.
    setVisible(true);
    setAreCollisionsEnabled(true);
}

void EnemyBossAnnubis::disappear(float seconds) {
    // A boss still fading in, or waiting for its hands, cannot be faded out.
    if (vanishState != SHOWN) return;
    engine::WeakRef<EnemyBossAnnubis> self(this);
    vanish(seconds, 1.0f, 0.0f, "particles_annubis_disappear.plist", [self] {
        EnemyBossAnnubis* boss = self.get();
        if (!boss) return;
        boss->setAreCollisionsEnabled(false);
        boss->setVisible(false);
        boss->vanishState = HIDDEN;
    });
}

void EnemyBossAnnubis::handsAppear() {
    AudioManager::getInstance()->playSFX("sfx_annubis_hand_get_in_position.ogg");
    ActionEntityLayer* entities = getEntityLayer();
    const float width = engine::Director::getInstance()->getWinSize().width;
    engine::WeakRef<EnemyBossAnnubis> self(this);
    // Brings phase + 1 hands: two in phase 1, three in phase 2 and four in phase 3.
    for (int i = 0; i <= phase; ++i) {
        auto* hand = entities ? dynamic_cast<ObstacleAnnubisHand*>(ActionEntity::createWithType(HAND_TYPE)) : nullptr;
        if (!hand) continue;
        hand->setDamage(getDamage());
        hand->setSkin(getBossSkin());
        entities->addEntity(hand, 0, -1);
        hand->setType(i);
        const engine::Vec2 target = getRefPoint() + hand->getOffset() * getPTMRatio();
        // Each hand starts one screen width to the right of its target and flies in.
        hand->setPosition(target + engine::Vec2(width, 0.0f));
        hands.emplace_back(hand);
        const bool last = i == phase;
        // Starts are 0.2 s apart and a flight lasts 1 s, so in phase 3 the fourth hand arrives
        // after 0.6 + 1.0 = 1.6 s.
        hand->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * HAND_SPACING),
            engine::EaseAction::create(engine::MoveTo::create(HAND_FLIGHT_SECONDS, target), engine::EaseType::CubicOut),
            engine::CallFunc::create([self, last] {
                EnemyBossAnnubis* boss = self.get();
                // The last hand's arrival, not the end of the boss's own fade, marks it as SHOWN
                // and lets update() go on.
                if (boss && last) boss->vanishState = SHOWN;
            })));
    }
}

void EnemyBossAnnubis::attack() {
    isAttacking = true;
    std::vector<int> summoned;
    // A hand that is gone is reported as -1, which keeps the list's positions.
    for (const auto& hand : hands) summoned.push_back(hand ? hand->getHandType() : -1);
    const AnnubisAttackPlan plan = AnnubisAttackPlan::make(summoned, phase);
    std::vector<engine::WeakRef<ObstacleAnnubisHand>> ordered;
    for (const int type : plan.order) {
        const auto found = std::find_if(hands.begin(), hands.end(),
                                        [type](const auto& hand) { return hand && hand->getHandType() == type; });
        if (found != hands.end()) ordered.push_back(*found);
    }
    // The list now follows the plan's striking order, and hands that are gone drop out; the
    // timings below and in fire() count by this order.
    hands = ordered;
    AudioManager::getInstance()->playSFX("sfx_annubis_hand_get_in_position.ogg");
    engine::WeakRef<EnemyBossAnnubis> self(this);
    for (size_t k = 0; k < hands.size(); ++k) {
        engine::WeakRef<ObstacleAnnubisHand> hand = hands[k];
        const int type = hand ? hand->getHandType() : 0;
        const int row = plan.rows[type];
        const bool stamp = plan.stamps(type);
        // Preparation is staggered by 0.2 s, so three hands begin at 0, 0.2 and 0.4 s.
        runAction(after(static_cast<float>(k) * HAND_SPACING, [self, hand, row, stamp] {
            EnemyBossAnnubis* boss = self.get();
            if (boss && hand) boss->prepareHand(hand.get(), row, stamp);
        }));
    }
    // The right hand's closing and sweep start, read from a hand of its own, give the preparation's
    // length.
    const SpineSkeleton* sample = SpineSkeleton::createWithName(ObstacleAnnubisHand::SKELETON);
    // The stagger is added for the full number of hands, so three hands add 0.6 s to the two
    // animations.
    const float prepared = durationOf(sample, "FIST READY RIGHT") + durationOf(sample, "FIST SHOOT RIGHT START") +
                           static_cast<float>(hands.size()) * HAND_SPACING;
    fire(prepared);
}

// A stamping hand only comes forward to the hero's plane; a sweeping one also gets its number of
// repeats and moves to its row.
void EnemyBossAnnubis::prepareHand(ObstacleAnnubisHand* hand, int row, bool stamp) const {
    engine::WeakRef<ObstacleAnnubisHand> weak(hand);
    if (stamp) {
        hand->prepareForVerticalAttack([weak] {
            if (ObstacleAnnubisHand* ready = weak.get()) ready->bringToCharacterPlane(HAND_MOVE_SECONDS);
        });
        return;
    }
    // Grows with the phase: 0 to 2 repeats in phase 1, and 2 to 4 in phase 3.
    hand->setNumHorizontalRepeats(engine::random::uniformInt(phase - 1, phase + 1));
    // Row 0 is 2 m above the anchor, row 1 is 7 m and row 2 is 12 m.
    const float rowY =
        HeroLink::getSpawnPosition(getActionLayer()).y + (LOWEST_ROW + ROW_SPACING * row) * getPTMRatio();
    hand->prepareForHorizontalAttack([weak, rowY] {
        ObstacleAnnubisHand* ready = weak.get();
        if (!ready) return;
        // The x position is read once the hand is ready, so the move changes only its height.
        ready->runAction(engine::MoveTo::create(HAND_MOVE_SECONDS, engine::Vec2(ready->getPositionX(), rowY)));
        ready->bringToCharacterPlane(HAND_MOVE_SECONDS);
    });
}

void EnemyBossAnnubis::fire(float afterSeconds) {
    engine::WeakRef<EnemyBossAnnubis> self(this);
    runAction(after(afterSeconds, [self] {
        EnemyBossAnnubis* boss = self.get();
        if (!boss) return;
        const float bang = durationOf(boss->skeleton.get(), BANG);
        // A copy, so the shots work from the order as it is now.
        const std::vector<engine::WeakRef<ObstacleAnnubisHand>> cycle = boss->hands;
        for (size_t i = 0; i < cycle.size(); ++i) {
            engine::WeakRef<ObstacleAnnubisHand> hand = cycle[i];
            const bool last = i + 1 == cycle.size();
            // Shots fall half a shot animation apart, and the shake ends as the shot begins. With
            // an animation of 1 s, shaking starts at 0.2, 0.7 and 1.2 s and the shots come at 0.5,
            // 1.0 and 1.5 s.
            const float at = static_cast<float>(i + 1) * bang * 0.5f - HAND_SHAKE_SECONDS;
            boss->runAction(after(at, [self, hand, last] {
                ObstacleAnnubisHand* shaking = hand.get();
                // A hand gone by now loses its turn; the others keep their times.
                if (!shaking) return;
                const engine::Vec2 amplitude(HAND_SHAKE * getPTMRatio(), HAND_SHAKE * getPTMRatio());
                shaking->runAction(engine::Sequence::create(Shake::create(HAND_SHAKE_SECONDS, amplitude, HAND_SHAKES),
                                                            engine::CallFunc::create([self, hand, last] {
                                                                EnemyBossAnnubis* shooter = self.get();
                                                                if (shooter && hand) shooter->shoot(hand.get(), last);
                                                            })));
            }));
        }
        // Watches for the end of the hands from the start of the volley; the attack has no fixed
        // length.
        boss->schedule(
            [self](float) {
                if (EnemyBossAnnubis* watching = self.get()) watching->handAliveTest();
            },
            HAND_ALIVE_TEST);
    }));
}

void EnemyBossAnnubis::shoot(ObstacleAnnubisHand* hand, bool last) {
    FXLayer* layer = frontLayer();
    const engine::Vec2 muzzle = bonePositionInParent(SHOT_BONE);
    CharacterShot::addOneShotEffect(layer, "efxb_annubis_fire_sparks.png",
                                    "animation_enemies_bosses_annubis_fire_sparks", 3.0f, muzzle, true);
    if (engine::Sprite* smoke = CharacterShot::addOneShotEffect(
            layer, "efxb_annubis_fire_smoke.png", "animation_enemies_bosses_annubis_fire_smoke", 2.0f, muzzle, true))
        smoke->setPositionY(muzzle.y + 0.15f * smoke->getContentSize().height);
    hand->attack();
    AudioManager::getInstance()->playSFX("sfx_annubis_finger.ogg");
    engine::WeakRef<SpineSkeleton> body(skeleton.get());
    playOnce(skeleton.get(), BANG, [body, last] {
        SpineSkeleton* on = body.get();
        // Between shots the boss returns to aiming; after the last it lowers the weapon and idles
        // until the stun.
        if (!last) return loop(on, AIM);
        playOnce(on, "IDLE SHOOT FINISH2", [body] { loop(body.get(), IDLE); });
    });
}

void EnemyBossAnnubis::handAliveTest() {
    // Only the hands hold the stun back: other obstacles on the level do not.
    const ActionEntityLayer* entities = getEntityLayer();
    if (entities) {
        const auto& obstacles = entities->getObstacles();
        const bool handLeft = std::any_of(obstacles.begin(), obstacles.end(), [](const ActionEntity* obstacle) {
            // An erased hand may still be in the list, so it is not counted as left.
            return obstacle->getType() == HAND_TYPE && !obstacle->isErased;
        });
        if (handLeft) return;
    }
    // Stopped before the stun, or the test would find no hands again and restart the stun.
    unschedule(HAND_ALIVE_TEST);
    stun();
}

void EnemyBossAnnubis::stun() {
    state = STUNNED;
    AudioManager::getInstance()->playSFX("sfx_annubis_stun.ogg");
    // Clearing this does not free update(): the STUNNED state now holds it back.
    isAttacking = false;
    loop(skeleton.get(), STUN);
    const float ptm = getPTMRatio();
    // A relative distance: with the stun point at 500 and the boss at 700, the drift is -200.
    const float drift = heroSpawnPosition().x + STUN_AHEAD * ptm - getPositionX();
    // The vertical and horizontal moves are relative, so they add up while running together. It
    // sinks 4 m and rises 0.5 m, ending 3.5 m lower.
    runAction(engine::Spawn::create(
        engine::Sequence::create(
            engine::EaseAction::create(engine::MoveBy::create(SINK_SECONDS, engine::Vec2(0.0f, -SINK * ptm)),
                                       engine::EaseType::QuadraticOut),
            engine::EaseAction::create(engine::MoveBy::create(RISE_SECONDS, engine::Vec2(0.0f, RISE * ptm)),
                                       engine::EaseType::CubicInOut)),
        engine::MoveBy::create(DRIFT_SECONDS, engine::Vec2(drift, 0.0f))));
    engine::WeakRef<EnemyBossAnnubis> self(this);
    engine::Action* end = after(STUN_SECONDS, [self] {
        if (EnemyBossAnnubis* boss = self.get()) boss->endStun();
    });
    // The tag lets entityRunOutOfHP() cancel this one action and leave the rest running.
    end->setTag(STUN_ACTION_TAG);
    runAction(end);
}

void EnemyBossAnnubis::endStun() {
    loop(skeleton.get(), IDLE);
    // Hits stop at once here, whereas disappear() would turn them off only after its fade.
    setAreCollisionsEnabled(false);
    disappear(VANISH_SECONDS);
    engine::WeakRef<EnemyBossAnnubis> self(this);
    runAction(after(RESTART_SECONDS, [self] {
        EnemyBossAnnubis* boss = self.get();
        if (!boss) return;
        // Old references are dropped before INTRO, because handsAppear() adds to this list and
        // does not empty it.
        boss->hands.clear();
        boss->state = INTRO;
        if (GameState* run = boss->getGameState()) run->notifyBossEncounterMiniEvent();
    }));
}

void EnemyBossAnnubis::hpDrained(int damage) {
    // A fatal hit is left to entityRunOutOfHP().
    if (hp <= 0) return;
    // drainHP() passes on 0 while an interlude is owed. Without this test a refused hit would pay
    // again, since angryPending is still set.
    if (damage >= 1) bossSpawnMainCurrencyReward();
    engine::WeakRef<SpineSkeleton> body(skeleton.get());
    // Returns to the stunned loop, not to idle. An interlude owed by this hit waits until the boss
    // has come back in INTRO.
    playOnce(skeleton.get(), HIT, [body] { loop(body.get(), STUN); });
}

void EnemyBossAnnubis::entityRunOutOfHP(bool) {
    bossSpawnMainCurrencyReward();
    // Otherwise the end of the stun would still fire, turn off collisions and put the boss back
    // into INTRO while it dies.
    stopActionByTag(STUN_ACTION_TAG);
    // Makes drainHP() cut further hits to 0 during the fade.
    angryPending = true;
    // Still struck while it fades, as it was alive.
    setAreCollisionsEnabled(true);
    loop(skeleton.get(), HIT);
    disappear(DEATH_FADE_SECONDS);
    engine::WeakRef<EnemyBossAnnubis> self(this);
    // The fade takes 4 s, so the boss stays hidden for about 2 s before it is erased.
    runAction(after(DEATH_ERASE_SECONDS, [self] {
        if (EnemyBossAnnubis* boss = self.get()) boss->erase(OWN_RULE);
    }));
}

}  // namespace morvane
