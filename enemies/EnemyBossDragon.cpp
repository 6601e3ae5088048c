/*
 * Drives a flying boss whose frames, animation tracks and timed actions share one state value. It
 * rises to its normal height, then follows the hero's height while a repeating action picks
 * attacks; those play animations, and the skeleton's events launch the shots. A high shot ends in
 * a rain of fireballs whose last one can hit the dragon itself, which drops the shield and makes
 * it sink. When the sinking ends, the dragon is either erased or put back below with its shield
 * up, and the rise begins again. Phase ends and death go through the same sinking, so its final
 * step decides which of the two follows.
 */
#include "enemies/EnemyBossDragon.h"

#include <cmath>

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "app/UtilitiesColor.h"
#include "characters/Character.h"
#include "characters/CharacterShot.h"
#include "characters/CharacterStateFlying.h"
#include "characters/SpineSkeleton.h"
#include "enemies/BossActions.h"
#include "enemies/EnemyEffects.h"
#include "enemies/EnemyShot.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/DamageArea.h"
#include "run/FXLayer.h"
#include "run/GameLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "skeleton/Bone.h"
#include "stages/ParallaxLayer.h"
#include "ui/ExtendedSprite.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

constexpr const char* MOUTH_BONE = "SPIT MOUTH";
constexpr const char* NOSE_BONE = "NOSE";
constexpr const char* SHIELD_BONE = "bone44";
constexpr const char* FACE_IDLE = "FACE IDLE";
constexpr const char* BODY_IDLE = "IDLE NO FACE";
constexpr const char* FACE_SHOOT = "FACE SHOOT IDLE";
constexpr const char* FACE_HIT = "HIT FACE";
constexpr const char* BODY_HIT = "HIT NO FACE";
// Animation tracks of the skeleton. Face and body play apart, so the face can shoot or shout while
// the body keeps idling.
constexpr int FACE = 0;
constexpr int BODY = 1;
constexpr const char* SMOKE_FRAME = "efxb_dragon_shot_smoke.png";
constexpr const char* SMOKE_ANIMATION = "animation_enemies_bosses_dragon_shot_smoke";
constexpr const char* CHARGE = "sfx_dragon_charge.ogg";
constexpr const char* FIRE = "sfx_dragon_fire.ogg";
constexpr const char* STUN = "sfx_dragon_stun.ogg";
constexpr float PI = 3.14159265f;

// The body's scenery: the containers' layer, z (also their tag) and the parts each draws.
struct BodyContainer {
    // True puts the container in the world's front layer, false in the back layer.
    bool front;
    int z;
    std::vector<int> parts;
};
// Built on the first call and shared afterwards. Parts 0 to 10 each appear in one row, so no piece
// of the body is drawn twice.
const std::vector<BodyContainer>& bodyContainerTable() {
    static const std::vector<BodyContainer> table = {
        {false, 3, {0, 1, 2}}, {false, 5, {3, 4}}, {false, 7, {5, 6}},
        {false, 9, {7}},       {true, 0, {8, 9}},  {true, 1, {10}},
    };
    return table;
}

// Seconds and waits of each phase's attack cycle.
constexpr float CYCLE_PAUSES[] = {0.5f, 0.25f, 0.1f};

// Metres: the body's damage circle, from the dragon's position.
const engine::Vec2 BODY_OFFSET{46.0f, -8.0f};
// With the centre 46 m to the right, a radius of 50 m puts the circle's left edge 4 m to the left
// of the dragon's position. So large a circle meets the hero almost like an upright wall.
constexpr float BODY_RADIUS = 50.0f;
constexpr float FLAME_RADIUS = 1.25f;
constexpr float COLUMN_SPACING = 4.0f;
constexpr float DROP_SPACING = 0.75f;

// Gives 0 when the skeleton or the animation is missing, so waits built on it shrink to their
// fixed part instead of failing.
float animationSeconds(const SpineSkeleton* body, const char* name) {
    const skeleton::Animation* found = body ? body->getSkeletonData().findAnimation(name) : nullptr;
    // Seconds at the skeleton's own pace.
    return found ? found->getDuration() : 0.0f;
}

}  // namespace

EnemyBossDragon* EnemyBossDragon::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyBossDragon>(&EnemyBossDragon::initWithInfo, centre, radius, material);
}

EnemyBossDragonAlternate* EnemyBossDragonAlternate::createWithInfo(const engine::Vec2& centre, float radius,
                                                                   Material material) {
    return engine::createAutoreleasedWith<EnemyBossDragonAlternate>(&EnemyBossDragonAlternate::initWithInfo, centre,
                                                                    radius, material);
}

EnemyBossDragon::~EnemyBossDragon() { stopStunSound(); }

// The picture set for the body's parts follows the skin, so a subclass that returns another skin
// changes the scenery too.
int EnemyBossDragon::bodyKind() const { return getBossSkin() == "SUSANOO" ? 35 : 34; }

// A boss made for analytics stops right after the base setup: it has no skeleton, no damage circle
// and no scenery. That is one reason why the other methods test the skeleton and the area before
// they use them.
bool EnemyBossDragon::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyBoss::initWithInfo(centre, radius, material)) return false;
    if (AnalyticsManager::getInstance()->getIsBossCreatedByAnalytics()) return true;
    mainCurrencyReward = 100;
    fireCount = 0;
    shielded = true;
    isTripleFiring = false;
    state = INTRO;
    if (GameState* run = getGameState()) run->notifyBossEncounterMiniEvent();
    stunSoundId = -1;
    // The body hurts on every contact.
    if (ActionEntity* made = addDamageArea(getPosition(), 1)) {
        auto* area = static_cast<DamageArea*>(made);
        area->setCollisionRadius(BODY_RADIUS);
        // The offset is meant from the dragon's position, so the gap between the reference point
        // and the position is taken out of it.
        area->setTarget(this, BODY_OFFSET * getPTMRatio() - (getRefPoint() - getPosition()));
        engine::WeakRef<DamageArea> weak(area);
        // Putting the count back to one on each contact keeps the area from being used up by its
        // first hit. The area stores this callback, so a strong reference to itself in here would
        // keep it alive for good.
        area->setDamageAreaCallback([weak](ActionEntity*, HPDrain) {
            if (DamageArea* on = weak.get()) on->setNumLeft(1);
        });
        holdAttackEntity(area);
    }
    if (SpineSkeleton* body = SpineSkeleton::createWithName("spine_boss_dragon")) {
        body->setSkin(getBossSkin());
        body->runAnimation(BODY, BODY_IDLE, true);
        body->runAnimation(FACE, FACE_IDLE, true);
        addChild(body);
        body->setScale(1.2f);
        skeleton = body;
        listenToEvents(body);
        // Read after setScale, since the scale is part of the result. A mouth at 100 in the
        // skeleton gives 100 * 1.2 * 0.9 = 108. The chase and the triple shot subtract this height
        // to bring the mouth level with their target, and the sinking distance is a multiple of
        // it.
        if (const skeleton::Bone* mouth = body->findBone(MOUTH_BONE))
            mouthHeight = mouth->getWorldY() * body->getScale() * 0.9f;
    }
    isWaiting = true;
    engine::WeakRef<EnemyBossDragon> self(this);
    // Until this fires, update does nothing and the dragon stays where it was spawned. The weak
    // reference covers a dragon that is gone by then.
    scheduleOnce(
        [self](float) {
            if (EnemyBossDragon* dragon = self.get()) dragon->isWaiting = false;
        },
        WAITING_SECONDS, "WAITING_FOR_BODIES");
    return true;
}

// The lanes and the index are ignored: the start height depends on the mouth alone. As mouthHeight
// holds a factor of 0.9, -1.8 amounts to two mouthHeights below zero for the same pose, well under
// the normal height of -0.3. It is used again when a sinking ends.
float EnemyBossDragon::getFlightSpawnPositionY(const std::vector<float>&, int) {
    const SpineSkeleton* body = skeleton.get();
    const skeleton::Bone* mouth = body ? body->findBone(MOUTH_BONE) : nullptr;
    return mouth ? mouth->getWorldY() * -1.8f * body->getScale() : 0.0f;
}

// The place the dragon holds when it isn't following the hero. The x is measured from where the
// hero spawns, not from where he is now, so his movement doesn't shift it.
engine::Vec2 EnemyBossDragon::dragonNormalPosition() const {
    return {heroSpawnPosition().x + AHEAD * getPTMRatio(), -0.3f * mouthHeight};
}

// Null when no area was made or the held entity is of another type.
DamageArea* EnemyBossDragon::getBodyArea() const { return dynamic_cast<DamageArea*>(attackEntity.get()); }

void EnemyBossDragon::setBodyAreaOn(bool on) {
    if (DamageArea* area = getBodyArea()) area->setAreCollisionsEnabled(on);
}

// The bone's place in the parent's space, the same one getPosition uses. A missing skeleton or
// bone falls back to the dragon's own position, so effects still appear near it.
engine::Vec2 EnemyBossDragon::bonePoint(const char* name) const {
    const SpineSkeleton* body = skeleton.get();
    const skeleton::Bone* bone = body ? body->findBone(name) : nullptr;
    if (!bone) return getPosition();
    const engine::Vec2 onScreen = body->getBoneWorldPosition(*bone);
    return getParent() ? getParent()->convertToNodeSpace(onScreen) : onScreen;
}

// The body in the scenery

void EnemyBossDragon::onEnterTransitionDidFinish() {
    EnemyBoss::onEnterTransitionDidFinish();
    // A node can enter a scene more than once; the test keeps a second entry from adding the body
    // again.
    if (bodyContainers.empty()) layOutBody();
}

// Needs the action layer and its game layer, so it waits for the scene instead of running in
// initWithInfo.
void EnemyBossDragon::layOutBody() {
    const ActionLayer* layer = getActionLayer();
    GameLayer* world = layer ? layer->getGameLayer() : nullptr;
    if (!world || AnalyticsManager::getInstance()->getIsBossCreatedByAnalytics()) return;
    const int kind = bodyKind();
    for (const BodyContainer& row : bodyContainerTable()) {
        ParallaxLayer* scenery = row.front ? world->getFrontLayer() : world->getBackLayer();
        if (!scenery) continue;
        const auto made = scenery->addParallaxChild("parallax_container.png", row.z, row.z, 0, 1.0f, engine::Vec2::ZERO,
                                                    true, false, 0.0f, false);
        if (made.empty()) continue;
        ExtendedSprite* container = made.at(0);
        std::vector<exsp::FX> parts;
        for (int part : row.parts) parts.push_back({kind, static_cast<float>(part)});
        container->addFXs(parts);
        // Kept because entityRunOutOfHP goes through these containers to play the ending of each
        // part.
        bodyContainers.emplace_back(container);
    }
}

// The chase and the attack cycle

void EnemyBossDragon::update(float dt) {
    // The chase writes the position each frame and would undo the MoveTo actions of the triple and
    // high shots, so it stands aside for them. After a high shot it stays out until endSinking
    // sets INTRO, which leaves the position to the drift back and the sinking.
    if (isWaiting || isTripleFiring || state == ANGRY || state == AFTER_HIGH_SHOT) return;
    chase(dt);
}

// Moves the dragon by speeding up and braking towards a height, then uses the arrival to start the
// attacks. In INTRO, or with no hero, the goal is the normal height; otherwise it is the height
// that brings the mouth level with the hero.
void EnemyBossDragon::chase(float dt) {
    const ActionLayer* layer = getActionLayer();
    const Character* hero = layer ? layer->getCharacter() : nullptr;
    const engine::Vec2 normal = dragonNormalPosition();
    const float target = state == INTRO || !hero ? normal.y : hero->getPositionY() - mouthHeight;
    engine::Vec2 velocity = linearVelocity;
    const float y = getPositionY();
    // The speed limit times dt, so from rest the dragon needs one second to reach full speed.
    const float rise = getMaxVelocity().y * dt;
    const float fall = getMinVelocity().y * dt;
    if (std::fabs(target - y) > 1.1920929e-7f) {
        // While it still moves the wrong way it brakes five times as hard, which keeps the swing
        // past the target short when the hero changes lane.
        if (target > y) velocity.y += velocity.y < 0.0f ? 5.0f * rise : rise;
        if (target < y) velocity.y += velocity.y > 0.0f ? 5.0f * fall : fall;
    }
    velocity = engine::Vec2(engine::clampf(velocity.x, getMinVelocity().x, getMaxVelocity().x),
                            engine::clampf(velocity.y, getMinVelocity().y, getMaxVelocity().y));
    setLinearVelocity(velocity);
    const float next = y + velocity.y * dt;
    // The x starts from the normal place each frame instead of adding up, so sideways steps don't
    // accumulate.
    setPosition(normal.x + velocity.x * dt, next);
    // True when this frame's step touches or crosses the target: from 100 to 104 a target of 102
    // counts, one of 105 doesn't.
    const bool reached = (target >= std::min(y, next)) && (target <= std::max(y, next));
    // Snaps to the target only below a tenth of full speed. A faster dragon passes it and comes
    // back, instead of stopping dead.
    if (reached && std::fabs(velocity.y) < 0.1f * getMaxVelocity().y) {
        setLinearVelocity(engine::Vec2::ZERO);
        setPositionY(target);
    }
    // The rise must arrive before anything else happens. While ATTACKING, the next line ends the
    // frame here, as the cycle is already running.
    if (state == INTRO && !reached) return;
    if (state != INTRO && state != AFTER_TRIPLE) return;
    // A true result holds the attacks back: the state stays as it is here and no cycle is started.
    if (runAngryAnimation({{FACE, "FACE SHOUT IDLE", false, FACE_IDLE}}, true)) return;
    // Set before the half-second wait, so the following frames return earlier and don't queue a
    // second cycle.
    state = ATTACKING;
    if (SpineSkeleton* body = skeleton.get()) body->runAnimation(FACE, FACE_IDLE, true);
    engine::WeakRef<EnemyBossDragon> self(this);
    // The wait carries the same tag as the loop it starts, so stopping that tag cancels either
    // one.
    runAction(tagged(after(0.5f,
                           [self] {
                               if (EnemyBossDragon* dragon = self.get()) dragon->startAttackCycle();
                           }),
                     ATTACK_CYCLE));
}

// Fires at once and then after each pause, until the tag is stopped. The pause is the phase's wait
// plus the length of the shooting animation: in phase 2, with a 1 s animation, 0.25 + 1 = 1.25 s.
// The phase is held within 1 to 3 to stay inside the table, and the pause is worked out once, so a
// later phase counts from the next start of the cycle.
void EnemyBossDragon::startAttackCycle() {
    const float pause =
        CYCLE_PAUSES[std::min(std::max(phase, 1), 3) - 1] + animationSeconds(skeleton.get(), FACE_SHOOT);
    engine::WeakRef<EnemyBossDragon> self(this);
    runAction(tagged(engine::RepeatForever::create(engine::Sequence::create(engine::CallFunc::create([self] {
                                                                                if (EnemyBossDragon* dragon =
                                                                                        self.get())
                                                                                    dragon->chooseAndFire();
                                                                            }),
                                                                            engine::DelayTime::create(pause))),
                     ATTACK_CYCLE));
}

// The choice rests on the phase and on fireCount, which grows by one for a single shot and by
// three for a triple, and goes back to zero with a high shot.
void EnemyBossDragon::chooseAndFire() { fire(DragonAttacks::chooseFire(phase, fireCount)); }

void EnemyBossDragon::fire(DragonAttacks::FireType type) {
    switch (type) {
        case DragonAttacks::SINGLE:
            // No ball is made here. It leaves when the skeleton raises its shooting event, which
            // keeps it in step with the mouth.
            fireCount += 1;
            AudioManager::getInstance()->playSFX(CHARGE);
            playThen(skeleton.get(), FACE, FACE_SHOOT, FACE_IDLE, true);
            return;
        case DragonAttacks::TRIPLE:
            return tripleFire();
        case DragonAttacks::HIGH:
            return highShot();
    }
}

// AFTER_TRIPLE lets the next chase frame start a new cycle, since tripleFire stopped the old one.
// The early exits of tripleFire must come through here too, or isTripleFiring would keep the
// dragon still.
void EnemyBossDragon::finishTripleFire() {
    isTripleFiring = false;
    state = AFTER_TRIPLE;
}

// Shoots once at the height of each of three lanes, the hero's first. The lane and the heights are
// read at the start, so a hero who switches during the volley doesn't redirect it. The three shots
// are counted even when the volley is given up.
void EnemyBossDragon::tripleFire() {
    fireCount += 3;
    isTripleFiring = true;
    stopAllActionsByTag(ATTACK_CYCLE);
    const ActionLayer* layer = getActionLayer();
    const Character* hero = layer ? layer->getCharacter() : nullptr;
    // The lane is known only while the hero is in the flying state; in another state the volley is
    // skipped.
    const auto* flight = hero ? dynamic_cast<const CharacterStateFlying*>(hero->getCurrentState()) : nullptr;
    if (!flight) return finishTripleFire();
    const std::vector<float>& heights = hero->getFlightLanes();
    const int count = static_cast<int>(heights.size());
    const std::vector<int> others = DragonAttacks::otherLanes(flight->lane, count);
    // The volley needs two lanes besides the hero's, and the range test guards the lookup of his
    // height below.
    if (others.size() != 2 || flight->lane < 0 || flight->lane >= count) return finishTripleFire();
    const float shot = animationSeconds(skeleton.get(), FACE_SHOOT);
    engine::WeakRef<EnemyBossDragon> self(this);
    std::vector<engine::FiniteTimeAction*> steps;
    steps.push_back(engine::DelayTime::create(0.25f));
    const float x = dragonNormalPosition().x;
    for (int lane : {flight->lane, others[0], others[1]}) {
        steps.push_back(engine::CallFunc::create([self] {
            EnemyBossDragon* dragon = self.get();
            if (!dragon) return;
            AudioManager::getInstance()->playSFX(CHARGE);
            playThen(dragon->skeleton.get(), FACE, FACE_SHOOT, FACE_IDLE, true);
        }));
        // Each lane takes half the animation's length, a quarter to move and a quarter to hold.
        // With a 1 s animation the whole volley lasts 0.25 + 3 * 0.5 + 0.5 = 2.25 s.
        steps.push_back(engine::MoveTo::create(0.25f * shot, {x, heights[static_cast<size_t>(lane)] - mouthHeight}));
        steps.push_back(engine::DelayTime::create(0.25f * shot));
    }
    steps.push_back(engine::DelayTime::create(0.5f));
    steps.push_back(engine::CallFunc::create([self] {
        if (EnemyBossDragon* dragon = self.get()) dragon->finishTripleFire();
    }));
    runAction(tagged(engine::Sequence::createWithArray(steps), ATTACK_CYCLE));
}

// Stops the cycle, comes 5 m closer to the hero and lower, then shoots upwards. isWaiting keeps
// the chase from overwriting the move before the state takes over that role.
void EnemyBossDragon::highShot() {
    fireCount = 0;
    stopAllActionsByTag(ATTACK_CYCLE);
    isWaiting = true;
    const engine::Vec2 normal = dragonNormalPosition();
    engine::WeakRef<EnemyBossDragon> self(this);
    auto shoot = [self] {
        EnemyBossDragon* dragon = self.get();
        if (!dragon) return;
        AudioManager::getInstance()->playSFX(CHARGE);
        SpineSkeleton* body = dragon->skeleton.get();
        // The state has to be AFTER_HIGH_SHOT by the time isWaiting is cleared, or the chase would
        // start again at once.
        playThen(body, FACE, "FACE HIGH SHOOT IDLE", FACE_IDLE, true, [self] {
            if (EnemyBossDragon* done = self.get()) {
                done->state = AFTER_HIGH_SHOT;
                done->isWaiting = false;
            }
        });
        // The body's track ends on its own and starts the slow drift back, whatever the face is
        // doing.
        playThen(body, BODY, "HIGH SHOOT NO FACE", BODY_IDLE, true, [self] {
            if (EnemyBossDragon* back = self.get())
                back->runAction(engine::MoveTo::create(5.0f, back->dragonNormalPosition()));
        });
    };
    runAction(engine::Sequence::create(
        engine::EaseAction::create(
            engine::MoveTo::create(2.0f, {normal.x - 5.0f * getPTMRatio(), -0.75f * mouthHeight}),
            engine::EaseType::ElasticOut, 0.6f),
        engine::CallFunc::create(shoot)));
}

// The shots

void EnemyBossDragon::onSkeletonEvent(const std::string& name) {
    // The animations set the timing of the shots through these events; a name that isn't listed is
    // ignored.
    if (name == "HORIZONTAL SHOOT") return horizontalShot();
    if (name == "TOP SHOOT") return topShot();
    if (name == "SHOUT") return motionFXAndReturnToIntroState();
    if (name == "IDLE SMOKE") {
        FXLayer* layer = frontLayer();
        engine::Sprite* smoke = layer ? EnemyEffects::playingSprite("efxb_dragon_idle_smoke.png",
                                                                    "animation_enemies_bosses_dragon_idle_smoke", 2.0f)
                                      : nullptr;
        if (!smoke) return;
        smoke->setRotation(-45.0f);
        // Taken after the rotation, so the offsets below are fractions of the turned picture's
        // box.
        const engine::Size size = smoke->getBoundingBox().size;
        smoke->setPosition(bonePoint(NOSE_BONE) + engine::Vec2(-0.4f * size.width, -0.3f * size.height));
        layer->addNonUpdatableChild(smoke);
    }
}

// Adds the puff at the mouth and reports where its fireballs should start and how long it lasts.
// The shift is in fractions of the turned picture: -0.5 on an 80 wide puff moves it 40 to the
// left. With no layer or sprite, both points stay at the mouth and the duration is still set, so
// the shot goes on without the picture.
EnemyBossDragon::Smoke EnemyBossDragon::addSmoke(const engine::Vec2& mouth, const engine::Vec2& shift, float rotation) {
    Smoke smoke;
    smoke.at = mouth;
    smoke.exit = mouth;
    smoke.seconds = EnemyEffects::animationDuration(SMOKE_ANIMATION);
    FXLayer* layer = frontLayer();
    engine::Sprite* sprite = layer ? EnemyEffects::playingSprite(SMOKE_FRAME, SMOKE_ANIMATION, 1.0f) : nullptr;
    if (!sprite) return smoke;
    sprite->setRotation(rotation);
    smoke.size = sprite->getBoundingBox().size;
    smoke.at = mouth + engine::Vec2(shift.x * smoke.size.width, shift.y * smoke.size.height);
    sprite->setPosition(smoke.at);
    layer->addNonUpdatableChild(sprite);
    // Where its fireballs leave: a point of its picture, turned with it.
    const engine::Size content = sprite->getContentSize();
    // Has to come after the sprite is placed and added, because the conversion goes through its
    // position, rotation and parents.
    const engine::Vec2 exit = sprite->convertToWorldSpace({0.5f * content.width, 0.75f * content.height});
    smoke.exit = getParent() ? getParent()->convertToNodeSpace(exit) : exit;
    return smoke;
}

// Null when there is no entity layer or the type doesn't yield an EnemyShot. Callers here pass a
// zero velocity and set the real one afterwards, since they derive it from the new ball's own
// limits.
ActionEntity* EnemyBossDragon::addFireball(const engine::Vec2& at, float rotation, const engine::Vec2& velocity) {
    ActionEntityLayer* entities = getEntityLayer();
    auto* ball = entities ? dynamic_cast<EnemyShot*>(ActionEntity::createWithType(FIREBALL_TYPE)) : nullptr;
    if (!ball) return nullptr;
    ball->setDamage(getDamage());
    ball->setRotation(rotation);
    entities->addEntity(ball, 0, -1);
    ball->setPosition(at);
    ball->setLinearVelocity(velocity);
    return ball;
}

void EnemyBossDragon::horizontalShot() {
    const Smoke smoke = addSmoke(bonePoint(MOUTH_BONE), {-0.5f, 0.0f}, -90.0f);
    const float width = smoke.size.width;
    // A short-lived flame moves through the puff from right to left: with a width of 80 it goes
    // from 20 right of the centre to 20 left, then it is erased.
    if (ActionEntity* flame = addDamageArea(smoke.at + engine::Vec2(0.25f * width, 0.0f), 1)) {
        flame->setCollisionRadius(FLAME_RADIUS);
        flame->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.8f * smoke.seconds, smoke.at - engine::Vec2(0.25f * width, 0.0f)),
            engine::CallFunc::create([weak = engine::WeakRef<ActionEntity>(flame)] {
                if (ActionEntity* area = weak.get()) area->erase(REMOVED);
            })));
    }
    engine::WeakRef<EnemyBossDragon> self(this);
    // The smoke is copied into the callback, so the ball starts where the puff was made even if
    // the dragon has moved since.
    runAction(after(0.3f * smoke.seconds, [self, smoke] {
        EnemyBossDragon* dragon = self.get();
        if (!dragon) return;
        AudioManager::getInstance()->playSFX(FIRE);
        if (ActionEntity* ball = dragon->addFireball(smoke.exit, -90.0f, engine::Vec2::ZERO))
            ball->setLinearVelocity({ball->getMinVelocity().x * engine::random::uniformFloat(0.15f, 1.0f), 0.0f});
    }));
}

void EnemyBossDragon::topShot() {
    const Smoke smoke = addSmoke(bonePoint(MOUTH_BONE), {0.0f, 0.5f}, 0.0f);
    engine::WeakRef<EnemyBossDragon> self(this);
    runAction(after(0.3f * smoke.seconds, [self, smoke] {
        EnemyBossDragon* dragon = self.get();
        if (!dragon) return;
        AudioManager::getInstance()->playSFX(FIRE);
        for (int i = 0; i < 5; ++i) {
            // Five angles from -45 to 45 degrees in steps of 22.5, with 0 straight up. They also
            // spread the starting points sideways, by about 0.79 of the puff's width at either
            // end.
            const float a = static_cast<float>(i) * PI / 8.0f - PI / 4.0f;
            const engine::Vec2 at = smoke.exit + engine::Vec2(a * smoke.size.width, 0.0f);
            ActionEntity* ball = dragon->addFireball(at, a * 180.0f / PI, engine::Vec2::ZERO);
            if (!ball) continue;
            // x and y work out as the sine and cosine of a, so a = -45 degrees gives about (-0.71,
            // 0.71), up and to the left, in line with the ball's rotation.
            const float x = -std::cos(a + PI / 2.0f);
            const float y = std::sin(a + PI / 2.0f);
            const engine::Vec2 low = ball->getMinVelocity();
            const engine::Vec2 high = ball->getMaxVelocity();
            // Each axis is scaled by the limit for its own direction. The absolute value leaves
            // the sign to x and y, as the lower limits can be negative.
            ball->setLinearVelocity(
                {x * std::fabs(x < 0.0f ? low.x : high.x), y * std::fabs(y < 0.0f ? low.y : high.y)});
            // With the window rule off, the balls can rise out of view and still be there when
            // rain turns it back on a second later.
            ball->setAliveWindowFlagEnabled(false);
            dragon->topShots.emplace_back(ball);
        }
        dragon->runAction(after(1.0f, [self] {
            if (EnemyBossDragon* raining = self.get()) raining->rain();
        }));
    }));
}

void EnemyBossDragon::rain() {
    // Made inside the window, they go once they have left it.
    for (const engine::RefPtr<ActionEntity>& shot : topShots) {
        shot->setAliveWindowFlagEnabled(true);
        shot->setHasEnteredAliveWindow(true);
    }
    // Done before the checks below, so the held balls are let go even when there is no hero to
    // rain on.
    topShots.clear();
    ActionEntityLayer* entities = getEntityLayer();
    const ActionLayer* layer = getActionLayer();
    const Character* hero = layer ? layer->getCharacter() : nullptr;
    if (!entities || !hero) return;
    const std::vector<int> columns = DragonAttacks::rainColumns(phase);
    const float top = GameLayer::AliveWindow().getMaxY();
    // The last column gets no drop: its turn in time goes to the fireball meant for the dragon.
    // With five columns, drops start at 0, 0.75, 1.5 and 2.25 s, and that fireball at 3 s.
    for (size_t i = 0; i + 1 < columns.size(); ++i) {
        // Columns are counted from the left end of the hero's flight range, 4 m apart, so column 2
        // lies 8 m in.
        const float x = hero->getFlightMinX() + COLUMN_SPACING * getPTMRatio() * static_cast<float>(columns[i]);
        ActionEntity* drop = addFireball({x, top}, 180.0f, engine::Vec2::ZERO);
        if (!drop) continue;
        const float speed = drop->getMinVelocity().y * engine::random::uniformFloat(0.65f, 1.0f);
        engine::WeakRef<ActionEntity> weak(drop);
        // Each drop hangs at the top edge with no speed until its turn. The wait runs on the drop
        // itself, so it ends with it.
        drop->runAction(after(DROP_SPACING * static_cast<float>(i), [weak, speed] {
            if (ActionEntity* falling = weak.get()) falling->setLinearVelocity({0.0f, speed});
        }));
    }
    ActionEntity* last = ActionEntity::createWithType(HERO_FIREBALL_TYPE);
    if (!last) return;
    last->setRotation(180.0f);
    entities->addEntity(last, 0, -1);
    last->setPosition(getPositionX(), top);
    // Starts harmless; the scheduled test below switches collisions on once it is under the
    // dragon's centre.
    last->setAreCollisionsEnabled(false);
    engine::WeakRef<ActionEntity> weak(last);
    const float speed = last->getMinVelocity().y;
    last->runAction(after(DROP_SPACING * static_cast<float>(columns.size() - 1), [weak, speed] {
        if (ActionEntity* falling = weak.get()) falling->setLinearVelocity({0.0f, speed});
    }));
    // It can only strike the dragon from above its centre down.
    engine::WeakRef<EnemyBossDragon> self(this);
    // Tested repeatedly instead of once, because both the fireball and the dragon can be moving.
    last->schedule(
        [weak, self](float) {
            ActionEntity* falling = weak.get();
            const EnemyBossDragon* dragon = self.get();
            if (falling && dragon)
                falling->setAreCollisionsEnabled(falling->getPositionY() < dragon->getWorldCollisionCenter().y);
        },
        "ENABLE_COLLISIONS_SCHEDULE");
}

// Damage

LifeProtocol::HPDrain EnemyBossDragon::drainHP(int damage, bool critical, AEClassification::Type source) {
    // The flags are saved because the hero's fireball changes them just for the base call below.
    // The shield then goes back to its earlier value, and it is stun that lowers it for longer.
    const bool wasShielded = shielded;
    const bool blinked = blinkOnHit;
    if (source == HERO_FIREBALL_TYPE) {
        AudioManager::getInstance()->playSFX(STUN);
        // Switched off right away, so the body doesn't hurt the hero during the slowed time before
        // the stun.
        setBodyAreaOn(false);
        shielded = false;
        blinkOnHit = false;
        if (SpineSkeleton* body = skeleton.get()) {
            body->runAnimation(FACE, FACE_HIT, false);
            body->runAnimation(BODY, BODY_HIT, false);
        }
        engine::WeakRef<EnemyBossDragon> self(this);
        if (GameScene* run = GameScene::searchGameScene()) {
            run->setWarpTime(1.0f, 0.01f, false, [self] {
                if (EnemyBossDragon* dragon = self.get()) dragon->stun();
            });
        } else {
            stun();
        }
    }
    if (shielded) deflect();
    HPDrain drain = EnemyBoss::drainHP(damage, critical, source);
    shielded = wasShielded;
    blinkOnHit = blinked;
    // Tells whether the shield was down before this hit. It is therefore false for an ordinary
    // shot that glances off, and also for the fireball that breaks the shield.
    drain.valid = !wasShielded;
    return drain;
}

void EnemyBossDragon::stun() {
    // Once the hit points are gone, the death sequence owns the animations and the sinking.
    if (isOutOfHP) return;
    if (SpineSkeleton* body = skeleton.get()) {
        body->runAnimation(FACE, "FACE STUN IDLE", true);
        body->runAnimation(BODY, BODY_IDLE, true);
    }
    setBodyAreaOn(false);
    // Hits count from here until endSinking raises the shield again, so the length of the sinking
    // is the hero's chance to do damage.
    shielded = false;
    runGoOutAnimation(STUN_SINKING);
}

// Sinks by two mouthHeights from wherever the dragon is; from the normal height of -0.3 that ends
// at -2.3. An earlier sinking is stopped first, so endSinking isn't reached twice.
void EnemyBossDragon::runGoOutAnimation(float seconds) {
    stopAllActionsByTag(SINKING);
    engine::WeakRef<EnemyBossDragon> self(this);
    runAction(tagged(engine::Sequence::create(engine::MoveBy::create(seconds, {0.0f, -2.0f * mouthHeight}),
                                              engine::CallFunc::create([self] {
                                                  if (EnemyBossDragon* dragon = self.get()) dragon->endSinking();
                                              })),
                     SINKING));
}

// The common end of the stun, the phase end and the death. The looped sound stops in each case; a
// dead dragon is then erased, a living one gets its body circle and shield back.
void EnemyBossDragon::endSinking() {
    stopStunSound();
    if (isOutOfHP) return erase(OWN_RULE);
    setBodyAreaOn(true);
    shielded = true;
    // Without this the new rise would begin with whatever speed the last chase left.
    setLinearVelocity(engine::Vec2::ZERO);
    setPositionY(getFlightSpawnPositionY({}, 0));
    if (SpineSkeleton* body = skeleton.get()) {
        body->runAnimation(FACE, FACE_IDLE, true);
        body->runAnimation(BODY, BODY_IDLE, true);
    }
    // INTRO lets update chase again, so the dragon climbs to its normal height and then starts a
    // new attack cycle.
    state = INTRO;
    if (GameState* run = getGameState()) run->notifyBossEncounterMiniEvent();
}

void EnemyBossDragon::loopStunSound() {
    // Only one loop can be remembered, so the old one must stop before its id is overwritten.
    stopStunSound();
    stunSoundId = AudioManager::getInstance()->playSFX(STUN, true);
}

void EnemyBossDragon::stopStunSound() {
    // -1 stands for no loop playing, which makes repeated calls harmless, the destructor's
    // included.
    if (stunSoundId == -1) return;
    AudioManager::getInstance()->stopLoopedSFX(stunSoundId);
    stunSoundId = -1;
}

void EnemyBossDragon::hpDrained(int damage) {
    // At zero hit points entityRunOutOfHP pays the reward and runs the ending instead.
    if (hp <= 0 || damage < 1) return;
    bossSpawnMainCurrencyReward();
    if (!angryPending) return;
    // A phase ended: the sinking is cut short, from the normal place.
    loopStunSound();
    if (SpineSkeleton* body = skeleton.get()) {
        body->runAnimation(FACE, FACE_HIT, true);
        body->runAnimation(BODY, BODY_HIT, true);
    }
    // Keeps the running stun from reaching endSinking while the dragon is pulled back to its
    // normal place. The shield isn't touched here; it comes back when the new sinking ends.
    stopAllActionsByTag(SINKING);
    engine::WeakRef<EnemyBossDragon> self(this);
    runAction(engine::Sequence::create(engine::EaseAction::create(engine::MoveTo::create(1.0f, dragonNormalPosition()),
                                                                  engine::EaseType::ElasticOut, 0.3f),
                                       engine::CallFunc::create([self] {
                                           if (EnemyBossDragon* dragon = self.get())
                                               dragon->runGoOutAnimation(PHASE_END_SINKING);
                                       })));
}

void EnemyBossDragon::entityRunOutOfHP(bool) {
    bossSpawnMainCurrencyReward();
    for (const engine::RefPtr<engine::Node>& container : bodyContainers) {
        for (engine::Node* part : container->getChildren()) {
            // A part carries its ending action as its user object; parts without one are left
            // alone.
            if (auto* ending = dynamic_cast<engine::Action*>(part->getUserObject())) part->runAction(ending);
        }
    }
    // Clears the attack cycle, any sinking and the pending shots before the last moves are
    // started, so none of them can interfere. The final sinking leads to endSinking, which erases
    // the dragon.
    stopAllActions();
    angryPending = true;
    setAreCollisionsEnabled(true);
    if (SpineSkeleton* body = skeleton.get()) {
        body->runAnimation(FACE, FACE_HIT, true);
        body->runAnimation(BODY, BODY_HIT, true);
    }
    loopStunSound();
    engine::WeakRef<EnemyBossDragon> self(this);
    runAction(engine::Sequence::create(engine::EaseAction::create(engine::MoveTo::create(1.0f, dragonNormalPosition()),
                                                                  engine::EaseType::ElasticOut, 0.3f),
                                       engine::CallFunc::create([self] {
                                           if (EnemyBossDragon* dragon = self.get())
                                               dragon->runGoOutAnimation(DEATH_SINKING);
                                       })));
}

// The shield's show: the shuriken glances off and tumbles away, and the shield flashes.
void EnemyBossDragon::deflect() {
    AudioManager::getInstance()->playSFX("sfx_shuriken_hit_metal.ogg");
    FXLayer* layer = frontLayer();
    engine::Sprite* star = layer ? engine::Sprite::createWithSpriteFrameName("shuriken.png") : nullptr;
    if (!star) return;
    const float reach = getCollisionRadius();
    // Scattered around the shield by up to a quarter of the collision radius on each axis: a
    // radius of 40 gives at most 10 either way.
    const engine::Vec2 at =
        bonePoint(SHIELD_BONE) +
        engine::Vec2(engine::random::uniformFloat(-reach, reach), engine::random::uniformFloat(-reach, reach)) * 0.25f;
    // The holder takes the flight path, a spin and the flips, while the star inside turns on its
    // own; the two spins add up to the tumbling.
    engine::Node* node = engine::Node::create();
    node->setPosition(at);
    node->setScale(0.6f);
    Utilities::Color::nodeColorShift(star,
                                     static_cast<int>(NavigationManager::getInstance()->getCharacterBasedOnMode()));
    star->runAction(engine::RotateBy::create(1.2f, 720.0f));
    node->addChild(star);
    layer->addNonUpdatableChild(node);
    const engine::Size size = star->getContentSize();
    const float height = engine::Director::getInstance()->getWinSize().height;
    // Three to five star widths to the left and one and a half screen heights down, so it falls
    // well below its start before it is removed.
    const engine::Vec2 end(at.x - size.width * engine::random::uniformFloat(3.0f, 5.0f), at.y - 1.5f * height);
    engine::BezierConfig path;
    // Both control points lie one to two star heights above the start, at about a third and two
    // thirds of the way, so the star hops up before it falls.
    path.controlPoint1 = {at.x + 0.33f * (end.x - at.x), at.y + size.height * engine::random::uniformFloat(1.0f, 2.0f)};
    path.controlPoint2 = {at.x + 0.66f * (end.x - at.x), at.y + size.height * engine::random::uniformFloat(1.0f, 2.0f)};
    path.endPosition = end;
    // Removing the holder takes the star with it.
    node->runAction(engine::Sequence::create(engine::BezierTo::create(1.2f, path), engine::RemoveSelf::create()));
    node->runAction(engine::RotateBy::create(1.2f, engine::random::uniformFloat(720.0f, 1440.0f)));
    // Squashing the height to zero and back looks like a turning disc. The four steps last 1.19 s,
    // nearly the whole 1.2 s flight.
    node->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 1.0f, 0.0f), engine::ScaleTo::create(0.33f, 1.0f, 1.0f),
        engine::ScaleTo::create(0.33f, 1.0f, 0.0f), engine::ScaleTo::create(0.33f, 1.0f, 1.0f)));
    if (engine::Sprite* flash =
            EnemyEffects::playingSprite("efxb_dragon_shielded.png", "animation_enemies_bosses_dragon_shielded", 1.0f)) {
        flash->setPosition(at);
        flash->setRotation(-engine::random::uniformFloat(75.0f, 90.0f));
        layer->addNonUpdatableChild(flash);
    }
}

}  // namespace morvane
