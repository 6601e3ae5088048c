/*
 * Takes a giant hand from waiting, through closing and posing, to flight. setType dresses it; a
 * prepare call places both collision circles and chains the closing and start animations, and
 * attackMode is set only when the second one ends, which lets attack launch it. From there isHeld
 * is the switch: update does nothing while it is set, letMove clears it, and returnForRepeat and
 * land set it again. A sweep can loop through returnForRepeat, while a stamp ends in land. Delayed
 * callbacks hold the hand by weak reference, since it can be gone before they run.
 */
#include "enemies/ObstacleAnnubisHand.h"

#include <algorithm>
#include <array>

#include "app/AudioManager.h"
#include "app/ScreenMetrics.h"
#include "characters/CharacterShot.h"
#include "characters/SpineSkeleton.h"
#include "enemies/HeroLink.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "skeleton/TrackEntry.h"

namespace morvane {
namespace {

// Each hand's place beside the boss (metres), skin and animation pace.
struct HandKind {
    engine::Vec2 offset;
    const char* skin;
    float timeScale;
};
// Indexed by handType, so the order must follow the Type enum: entry 2 is LOWER_LEFT.
constexpr std::array<HandKind, 4> KINDS = {{{{4.5f, 5.5f}, "HAND 01", 1.022f},
                                            {{-3.0f, 5.0f}, "HAND 02", 0.991f},
                                            {{4.5f, -3.5f}, "HAND 03", 1.014f},
                                            {{-2.5f, -3.0f}, "HAND 04", 0.983f}}};

// Relative to the first circle: a collider radius of 50 points gives a second circle of 60.
constexpr float SECOND_RADIUS_SHARE = 1.2f;
constexpr float SHADOW_SCALE = 2.0f;
constexpr float LEFT_SCALE = 1.25f;
constexpr float PLANE_SCALE = 1.1f;
const engine::Color3B LEFT_COLOUR{140, 140, 140};
const engine::Color3B RIGHT_COLOUR{30, 30, 30};
constexpr const char* RIGHT_PROGRAM = "shader_color_adder";
// How far the idle animation is advanced at once, so the hands do not move in step.
constexpr float IDLE_HEAD_START = 10.0f;
// Of the launch animation's length: the pose a flying fist freezes in.
constexpr float FLIGHT_POSE = 0.371f;
constexpr float RETURN_DISTANCE = 22.0f;
constexpr float RETURN_SECONDS = 1.15f;
constexpr float RETURN_SPREAD = 0.25f;
// Metres above the ground at which a stamping hand's own position stops.
constexpr float STAMP_HEIGHT = 4.0f;
constexpr uint8_t TRAIL_OPACITY = 80;
constexpr float TRAIL_FADE = 0.5f;

// Collision centres (metres) of the two circles in each pose.
struct Pose {
    engine::Vec2 centre;
    engine::Vec2 second;
};
// In both poses the first circle leads the flight and the second trails 3.5 m behind it: along x
// for the sweep (-3 to 0.5), along y for the stamp (-2.5 to 1).
constexpr Pose SWEEP_POSE{{-3.0f, 0.0f}, {0.5f, 0.5f}};
constexpr Pose STAMP_POSE{{1.0f, -2.5f}, {1.0f, 1.0f}};

// The side goes between name and tail, and the tail brings its own space: "FIST SHOOT", true and "
// START" give "FIST SHOOT LEFT START".
std::string sided(const char* name, bool left, const char* tail = "") {
    return std::string(name) + (left ? " LEFT" : " RIGHT") + tail;
}

// Without a body, or when the completion block is not accepted, `then` runs at once, so a hand
// that has no skeleton still gets through its whole preparation.
void playOnce(SpineSkeleton* body, const std::string& animation, std::function<void()> then) {
    if (body) body->runAnimation(0, animation, false);
    if (then && !(body && body->executeBlockOnCompletion(0, then, false))) then();
}

void addEffect(FXLayer* layer, engine::Sprite* sprite, bool fixed) {
    if (!layer || !sprite) return;
    if (fixed) {
        layer->addNonUpdatableChild(sprite);
    } else {
        layer->addChild(sprite);
    }
}

}  // namespace

ObstacleAnnubisHand* ObstacleAnnubisHand::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<ObstacleAnnubisHand>(&ObstacleAnnubisHand::initWithInfo, centre, radius,
                                                               material);
}

bool ObstacleAnnubisHand::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    // The base goes first because the second circle is derived from its collisionCenter and
    // collisionRadius.
    if (!Obstacle::initWithInfo(centre, radius, material)) return false;
    // The circles stay concentric until a prepare call moves them into a pose.
    secondCollisionCenter = collisionCenter;
    secondCollisionRadius = SECOND_RADIUS_SHARE * collisionRadius;
    handType = UPPER_LEFT;
    numHorizontalRepeats = 0;
    attackMode = HELD;
    timeScale = 1.0f;
    isHeld = true;
    damage = 1;
    scrollsWithWorld = false;
    shadowScale = SHADOW_SCALE;
    if (SpineSkeleton* body = SpineSkeleton::createWithName(SKELETON)) {
        addChild(body);
        // The node tree owns the body and this weak reference only watches it, so each use has to
        // check for null.
        skeleton = body;
        body->setEventListener([](skeleton::TrackEntry&, const skeleton::EventData& event) {
            if (event.name == "IDLE SMOKE") AudioManager::getInstance()->playSFX("sfx_annubis_hand_close.ogg");
        });
    }
    return true;
}

// Call this before preparing an attack: the animation names are built from the side at the moment
// of the prepare call, and a later change of type does not reach them.
void ObstacleAnnubisHand::setType(int hand) {
    if (hand < UPPER_LEFT || hand > LOWER_RIGHT) return;
    handType = hand;
    const HandKind& kind = KINDS[static_cast<size_t>(hand)];
    SpineSkeleton* body = skeleton.get();
    // isLeft reads handType, so the type has to be stored before this test.
    if (isLeft()) {
        setScale(LEFT_SCALE);
        setLocalZOrder(1);
        if (body) body->setColor(LEFT_COLOUR);
    } else if (body) {
        if (engine::Program* program = engine::ProgramCache::getInstance()->getProgram(RIGHT_PROGRAM))
            body->setProgram(program);
        body->setColor(RIGHT_COLOUR);
    }
    // Kept in the field as well as on the body, because letMove sets the body's pace to zero and
    // returnForRepeat needs the value to restore it.
    timeScale = kind.timeScale;
    if (!body) return;
    body->setSkin(kind.skin);
    body->setTimeScale(timeScale);
    body->runAnimation(0, idleAnimation(), true);
    // Has to follow runAnimation, as it advances the track which that call starts.
    body->updateAnimation(IDLE_HEAD_START);
}

// handType is written only from the enum or after setType's range check, so it stays a valid
// index.
engine::Vec2 ObstacleAnnubisHand::getOffset() const { return KINDS[static_cast<size_t>(handType)].offset; }

std::string ObstacleAnnubisHand::idleAnimation() const { return sided("HAND IDLE", isLeft()); }
std::string ObstacleAnnubisHand::closeAnimation() const { return sided("FIST READY", isLeft()); }
std::string ObstacleAnnubisHand::setHAttackAnimation() const { return sided("FIST SHOOT", isLeft(), " START"); }
std::string ObstacleAnnubisHand::hAttackIdleAnimation() const { return sided("FIST SHOOT", isLeft(), " IDLE"); }
std::string ObstacleAnnubisHand::setVAttackAnimation() const { return sided("FIST FLOOR STAMP", isLeft(), " START"); }
std::string ObstacleAnnubisHand::vAttackIdleAnimation() const { return sided("FIST FLOOR STAMP", isLeft(), " IDLE"); }

engine::Vec2 ObstacleAnnubisHand::getMinVelocity() const {
    return engine::Vec2(-FLIGHT_SPEED, -FLIGHT_SPEED) * getPTMRatio();
}

engine::Vec2 ObstacleAnnubisHand::getMaxVelocity() const {
    return engine::Vec2(FLIGHT_SPEED, FLIGHT_SPEED) * getPTMRatio();
}

void ObstacleAnnubisHand::bringToCharacterPlane(float seconds) {
    // The scale is absolute, not a factor: a left hand goes from 1.25 to 1.1. The tints run to
    // opposite ends, from 140 up to 255 for a left hand and from 30 down to 0 for a right one.
    runAction(engine::ScaleTo::create(seconds, PLANE_SCALE));
    if (SpineSkeleton* body = skeleton.get())
        body->runAction(engine::TintTo::create(seconds, isLeft() ? engine::Color3B::WHITE : engine::Color3B::BLACK));
}

void ObstacleAnnubisHand::prepareForHorizontalAttack(std::function<void()> callback) {
    // The circles take the attack pose at once, before the fist has started to close. This centre
    // is passed in metres, while the second one is stored in points and so is converted here.
    setCollisionCenter(SWEEP_POSE.centre);
    secondCollisionCenter = SWEEP_POSE.second * getPTMRatio();
    prepare(setHAttackAnimation(), hAttackIdleAnimation(), SWEEP, std::move(callback));
}

void ObstacleAnnubisHand::prepareForVerticalAttack(std::function<void()> callback) {
    setCollisionCenter(STAMP_POSE.centre);
    secondCollisionCenter = STAMP_POSE.second * getPTMRatio();
    prepare(setVAttackAnimation(), vAttackIdleAnimation(), STAMP, std::move(callback));
}

// Plays closing, then the start animation, then loops the hold pose. The names are captured as
// strings, so the chain needs nothing from the hand until each step runs.
void ObstacleAnnubisHand::prepare(const std::string& start, const std::string& hold, AttackMode mode,
                                  std::function<void()> callback) {
    engine::WeakRef<ObstacleAnnubisHand> self(this);
    playOnce(skeleton.get(), closeAnimation(), [self, start, hold, mode, callback] {
        // Runs before the weak reference is read, so a callback that removes the hand is noticed
        // on the next line. It also runs when the hand is already gone.
        if (callback) callback();
        ObstacleAnnubisHand* hand = self.get();
        if (!hand) return;
        playOnce(hand->skeleton.get(), start, [self, hold, mode] {
            ObstacleAnnubisHand* ready = self.get();
            if (!ready) return;
            // Set only now that the hand is in position; until its first preparation gets here the
            // mode is HELD and attack ignores the hand.
            ready->attackMode = mode;
            if (SpineSkeleton* body = ready->skeleton.get()) body->runAnimation(0, hold, true);
        });
    });
}

void ObstacleAnnubisHand::attack() {
    if (attackMode == SWEEP || attackMode == STAMP) letMove();
}

void ObstacleAnnubisHand::letMove() {
    AudioManager::getInstance()->playSFX("sfx_annubis_hand_flying.ogg");
    isHeld = false;
    if (SpineSkeleton* body = skeleton.get()) {
        // Stops the clock and then picks the frame by hand: with an animation end of 2 s the track
        // is set to 0.742 s and stays there throughout the flight.
        body->setTimeScale(0.0f);
        if (const auto entry = body->getCurrent(0)) entry->setTrackTime(FLIGHT_POSE * entry->getAnimationEnd());
    }
    const ActionLayer* layer = getActionLayer();
    // The hand is already released here, so without a layer it still flies and only the blast is
    // left out.
    if (!layer) return;
    const bool sweep = attackMode == SWEEP;
    // Metres from the hand's position, converted to points when the blast is placed.
    const engine::Vec2 shift = sweep ? engine::Vec2(2.0f, 0.0f) : engine::Vec2(1.6f, 5.0f);
    // A right hand is behind the boss: its blast goes behind the entities.
    if (engine::Sprite* blast = CharacterShot::addOneShotEffect(
            isLeft() ? layer->getFrontFXLayer() : layer->getBackFXLayer(), "efxb_annubis_hand_explosion.png",
            "animation_enemies_bosses_annubis_hand_explosion", 2.0f, getPosition() + shift * getPTMRatio(), true))
        blast->setRotation(sweep ? 90.0f : 0.0f);
}

void ObstacleAnnubisHand::update(float dt) {
    if (isHeld) return;
    const bool sweep = attackMode == SWEEP;
    const engine::Vec2 low = getMinVelocity();
    const engine::Vec2 high = getMaxVelocity();
    // Full speed along one axis, left or down. At 20 points per metre, 45 m/s is 900 points a
    // second, or 15 points in a frame of 1/60 s.
    engine::Vec2 v = sweep ? engine::Vec2(low.x, 0.0f) : engine::Vec2(0.0f, low.y);
    v.x = std::clamp(v.x, low.x, high.x);
    v.y = std::clamp(v.y, low.y, high.y);
    setPosition(getPosition() + v * dt);
    setLinearVelocity(v);
    addTrail();
    // The turning line is the hero's spawn x, not where the hero is now. Two repeats make three
    // passes: the last one finds the count at 0 and flies on past the line.
    if (sweep && numHorizontalRepeats > 0 && getPositionX() <= HeroLink::getSpawnPosition(getActionLayer()).x) {
        returnForRepeat();
        return;
    }
    // A sweep keeps its height, so the ground test below is for stamps only.
    if (sweep) return;
    const float ground = groundHeight() + STAMP_HEIGHT * getPTMRatio();
    if (getPositionY() <= ground) land(ground);
}

// Runs on each update in flight, leaving one fading streak per call; at 60 updates a second about
// 30 are alive at once.
void ObstacleAnnubisHand::addTrail() {
    const ActionLayer* layer = getActionLayer();
    engine::Sprite* trail = layer ? engine::Sprite::createWithSpriteFrameName("efxb_annubis_hand_motion.png") : nullptr;
    if (!trail) return;
    trail->setRotation(attackMode == SWEEP ? 0.0f : 90.0f);
    trail->setOpacity(TRAIL_OPACITY);
    trail->setBlendFunc(engine::BlendFunc::ADDITIVE);
    const float u = static_cast<float>(engine::random::rand48().nextUnit());
    const float w = static_cast<float>(engine::random::rand48().nextUnit());
    const engine::Vec2 centre = calculateWorldCenter(getPosition(), secondCollisionCenter, getRotation());
    // Both random shares are positive, so streaks scatter up and to the right of the second
    // circle's centre: shares of 0.5 and 0.25 with a radius of 60 shift one by (30, 15).
    trail->setPosition(centre + engine::Vec2(u, w) * secondCollisionRadius);
    // The streak removes itself once faded; without that step invisible sprites would pile up on
    // the layer.
    trail->runAction(engine::Sequence::create(engine::FadeOut::create(TRAIL_FADE), engine::RemoveSelf::create()));
    addEffect(layer->getFrontFXLayer(), trail, false);
}

void ObstacleAnnubisHand::returnForRepeat() {
    // Held first, so that update neither adds its own leftward motion to the move below nor meets
    // the turning line again and spends another repeat.
    isHeld = true;
    --numHorizontalRepeats;
    // letMove had stopped the animation; it runs on the way back and is frozen again at the next
    // launch.
    if (SpineSkeleton* body = skeleton.get()) body->setTimeScale(timeScale);
    const float seconds = RETURN_SECONDS + RETURN_SPREAD * engine::random::uniformFloat();
    engine::WeakRef<ObstacleAnnubisHand> self(this);
    runAction(
        engine::Sequence::create(engine::MoveBy::create(seconds, engine::Vec2(RETURN_DISTANCE * getPTMRatio(), 0.0f)),
                                 engine::CallFunc::create([self] {
                                     // attackMode is still SWEEP, so the hand can be launched
                                     // directly without another preparation.
                                     if (ObstacleAnnubisHand* hand = self.get()) hand->letMove();
                                 })));
}

void ObstacleAnnubisHand::land(float height) {
    AudioManager::getInstance()->playSFX("sfx_annubis_hand_on_ground.ogg");
    // Stops update and with it the ground test, so one stamp lands once. attackMode stays STAMP,
    // which means a sliding hero still touches the hand on the ground.
    isHeld = true;
    scrollsWithWorld = true;
    // The last step may have carried the hand below the stopping height, so it is snapped back to
    // it.
    setPositionY(height);
    const ActionLayer* layer = getActionLayer();
    FXLayer* front = layer ? layer->getFrontFXLayer() : nullptr;
    if (!front) return;
    const float x = getRefPoint().x;
    const char* sand = bossSkin == "EGYPT" ? "efxb_annubis_sand.png" : "efxb_annubis_sand_alternate.png";
    if (engine::Sprite* bed = engine::Sprite::createWithSpriteFrameName(sand)) {
        bed->setPosition(x, 0.5f * bed->getContentSize().height);
        addEffect(front, bed, false);
    }
    CharacterShot::addOneShotEffect(front, "efxb_annubis_hand_dust.png", "animation_enemies_bosses_annubis_hand_dust",
                                    4.0f, engine::Vec2(x, height), false);
}

CollisionNode::Contact ObstacleAnnubisHand::checkCollisionWithNode(CollisionNode* other) {
    if (!other || !areCollisionsEnabled || !other->areCollisionsEnabled) return {};
    const engine::Vec2 theirs = other->getWorldCollisionCenter();
    const float reach = other->getCollisionRadius();
    // The second circle is tried only when this one misses, so the contact returned comes from a
    // single circle.
    Contact contact = circleContact(getWorldCollisionCenter(), collisionRadius, theirs, reach);
    if (!contact.touching) {
        // The second centre is stored relative to the hand and has to be brought into the world
        // with its current position and rotation.
        const engine::Vec2 second = calculateWorldCenter(getPosition(), secondCollisionCenter, getRotation());
        contact = circleContact(second, secondCollisionRadius, theirs, reach);
    }
    // A sliding hero passes under a sweep, never under a stamp.
    if (contact.touching && attackMode != STAMP && HeroLink::isSliding(dynamic_cast<ActionEntity*>(other)))
        contact.touching = false;
    return contact;
}

}  // namespace morvane
