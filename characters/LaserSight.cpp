/*
 * Builds two beams in a shared container and a reticle with its flash, then lets two independent
 * drivers work on them. `animate` queues the timed fades, pulses and turns once, while the
 * scheduled `updateSight` moves the aim point and places everything between shooter and target.
 * The node sits halfway between the shooter and the aim point, and its children are placed
 * relative to that. The beams must be shaped before `animate` runs, since it reads their corners.
 */
#include "characters/LaserSight.h"

#include <array>
#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "run/ActionEntity.h"
#include "ui/FreeTransformAction.h"
#include "ui/FreeTransformSprite.h"

namespace morvane {
namespace {

const engine::Color3B LASER_RED{255, 0, 0};
constexpr float RADIANS_TO_DEGREES = 57.29577951f;
constexpr float RETICLE_SCALE = 5.0f;
constexpr float RETICLE_TURN = 90.0f;
constexpr uint8_t BEAM_HIGH = 160;
constexpr uint8_t BEAM_LOW = 40;
// The counts fit the step times: 6 flickers of 2 x 0.04 and 3 pulses of 2 x 0.08 both take 0.48 of
// the aim time, the moment at which `fire` flashes. Change one and the other times must follow.
constexpr int FLICKERS = 6;
constexpr int PULSES = 3;

// Corner offsets in heights of the sprite, in the free quad's order (top left, bottom left, top
// right, bottom right).
using Wedge = std::array<float, 4>;
// On a plain quad one height tall, the left edge opens to 1 + 3 + 3 = 7 heights, while the right
// corners move half a height towards each other and meet in a point. THIN has the same point but a
// left edge of only half a height.
constexpr Wedge WIDE = {3.0f, -3.0f, -0.5f, 0.5f};
constexpr Wedge THIN = {-0.25f, 0.25f, -0.5f, 0.5f};

// Offsets the corners as they are now, not those of the untouched sprite, so calls on an already
// shaped beam add up.
FreeTransformAction::Vertices cornersOf(const FreeTransformSprite& beam, const Wedge& wedge) {
    FreeTransformAction::Vertices vertices;
    const float height = beam.getContentSize().height;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 at = beam.getVertex(i).position;
        vertices.corners[static_cast<size_t>(i)] = {at.x, at.y + wedge[static_cast<size_t>(i)] * height};
    }
    return vertices;
}

void shape(FreeTransformSprite& beam, const Wedge& wedge) {
    const FreeTransformAction::Vertices corners = cornersOf(beam, wedge);
    for (int i = 0; i < 4; ++i) {
        engine::QuadVertex vertex = beam.getVertex(i);
        vertex.position.x = corners.corners[static_cast<size_t>(i)].x;
        vertex.position.y = corners.corners[static_cast<size_t>(i)].y;
        beam.setVertex(vertex, i);
    }
}

// Goes down first, because the fade before it ended at the high value, and ends high again for the
// closing fade.
engine::FiniteTimeAction* flicker(float aim) {
    return engine::Repeat::create(engine::Sequence::create(engine::FadeTo::create(0.04f * aim, BEAM_LOW),
                                                           engine::FadeTo::create(0.04f * aim, BEAM_HIGH)),
                                  FLICKERS);
}

engine::FiniteTimeAction* pulse(float aim, float up, float down) {
    return engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(0.08f * aim, up), engine::ScaleTo::create(0.08f * aim, down)),
        PULSES);
}

// Dark until 0.48 of the aim time, then at full opacity at once and faded out over the remaining
// 0.52. With an aim time of 1 s the flash comes at 0.48 s and is gone at 1 s.
engine::FiniteTimeAction* fire(float aim) {
    return engine::Sequence::create(engine::DelayTime::create(0.48f * aim), engine::FadeTo::create(0.0f, 255),
                                    engine::FadeTo::create(0.52f * aim, 0));
}

}  // namespace

LaserSight* LaserSight::create(float appearTime, float aimTime, ActionEntity* shooter, ActionEntity* target,
                               float follow) {
    return engine::createAutoreleasedWith<LaserSight>(
        [&](LaserSight* sight) { return sight->init(appearTime, aimTime, shooter, target, follow); });
}

bool LaserSight::init(float appearTime, float aimTime, ActionEntity* shooterEntity, ActionEntity* targetEntity,
                      float followFactor) {
    // The entities are checked before their reference points are read.
    if (!Node::init() || !shooterEntity || !targetEntity) return false;
    shooter = shooterEntity;
    target = targetEntity;
    follow = followFactor;
    // Starting on the target means the aim point lags only once the target moves.
    aimPoint = targetEntity->getRefPoint();
    engine::Node* container = engine::Node::create();
    FreeTransformSprite* wide = FreeTransformSprite::createWithSpriteFrameName("laser.png");
    FreeTransformSprite* thin = FreeTransformSprite::createWithSpriteFrameName("laser.png");
    engine::Sprite* sight = engine::Sprite::createWithSpriteFrameName("sight.png");
    engine::Sprite* sightFlash = engine::Sprite::createWithSpriteFrameName("sight_flash.png");
    // All parts are checked before the first is added. From then on the child lists keep them
    // alive, as the members are only weak references.
    if (!container || !wide || !thin || !sight || !sightFlash) return false;
    addChild(container);
    beams = container;
    wide->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    wide->setColor(LASER_RED);
    wide->setOpacity(0);
    shape(*wide, WIDE);
    container->addChild(wide);
    firstBeam = wide;
    thin->setOpacity(0);
    shape(*thin, THIN);
    container->addChild(thin);
    secondBeam = thin;
    sight->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    sight->setScale(RETICLE_SCALE);
    sight->setOpacity(0);
    sight->setRotation(static_cast<float>(engine::random::rand48().nextUnit()) * RETICLE_TURN);
    addChild(sight);
    reticle = sight;
    sightFlash->setOpacity(0);
    // The reticle turns by 45 degrees while it appears, and its flash shows only after that.
    // Starting at 30, the reticle ends at 75, where the flash already is, so the two line up.
    sightFlash->setRotation(sight->getRotation() + 45.0f);
    sightFlash->setBlendFunc(engine::BlendFunc::ADDITIVE);
    addChild(sightFlash);
    reticleFlash = sightFlash;
    // A step of zero time leaves the aim point alone but places the beam and reticle before the
    // first scheduled step.
    updateSight(0.0f);
    animate(appearTime, aimTime);
    schedule([this](float dt) { updateSight(dt); }, UPDATE_KEY);
    return true;
}

// Every fade sequence here lasts `appear` + `aim` in total. With 0.3 s and 1 s the shot falls at
// 0.78 s and all parts are dark at 1.3 s.
void LaserSight::animate(float appear, float aim) {
    FreeTransformSprite* wide = firstBeam.get();
    wide->runAction(engine::Sequence::create(engine::FadeTo::create(appear, BEAM_HIGH), flicker(aim),
                                             engine::FadeTo::create(0.52f * aim, 0)));
    // Runs beside the fade above. The beam already has the WIDE shape, so offsets of 3.25 turn its
    // 3 and -3 into -0.25 and 0.25, which is the THIN outline: the wedge closes onto the second
    // beam just as the aiming begins.
    wide->runAction(engine::Sequence::create(engine::DelayTime::create(0.33f * appear),
                                             FreeTransformAction::create(0.67f * appear, cornersOf(*wide, {0, 0, 0, 0}),
                                                                         cornersOf(*wide, {-3.25f, 3.25f, 0, 0}))));
    secondBeam.get()->runAction(engine::Sequence::create(engine::DelayTime::create(appear), fire(aim)));
    beams.get()->runAction(engine::Sequence::create(engine::DelayTime::create(appear), pulse(aim, 1.2f, 0.8333333f)));
    reticle.get()->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeTo::create(appear, BEAM_HIGH), engine::ScaleTo::create(appear, 1.0f),
                              engine::RotateBy::create(appear, 45.0f)),
        engine::Spawn::create(flicker(aim), pulse(aim, 1.05f, 1.0f)), engine::FadeTo::create(0.52f * aim, 0)));
    reticleFlash.get()->runAction(engine::Sequence::create(engine::DelayTime::create(appear),
                                                           engine::Spawn::create(fire(aim), pulse(aim, 1.05f, 1.0f))));
}

void LaserSight::halt() { unschedule(UPDATE_KEY); }

void LaserSight::updateSight(float dt) {
    const ActionEntity* from = shooter.get();
    const ActionEntity* to = target.get();
    if (!from || !to) return;
    const engine::Vec2 start = from->getRefPoint();
    const engine::Vec2 goal = to->getRefPoint();
    // With a `follow` of 4 and a dt of 0.05, a target 100 away draws the aim point 20 closer. On a
    // long step, where `follow` x dt is above 1, it would overshoot, so the goal itself is taken.
    const engine::Vec2 step = (goal - aimPoint) * follow * dt;
    if (step.lengthSquared() > (goal - aimPoint).lengthSquared()) aimPoint = goal;
    else aimPoint = aimPoint + step;
    setPosition((start + aimPoint) * 0.5f);
    engine::Node* container = beams.get();
    const FreeTransformSprite* wide = firstBeam.get();
    const float width = wide ? wide->getContentSize().width : 0.0f;
    if (container && width > 0.0f) {
        container->setScaleX(2.0f * start.distance(aimPoint) / width);
        // The angle runs from the aim point to the shooter, so the pointed right end of the wedge
        // faces the shooter. The sign is flipped because atan2 counts counterclockwise and node
        // rotation clockwise.
        container->setRotation(-RADIANS_TO_DEGREES * std::atan2(start.y - aimPoint.y, start.x - aimPoint.x));
    }
    // Needs the node position set above, as the aim point is in the parent's space and the reticle
    // in this node's.
    if (engine::Sprite* sight = reticle.get()) sight->setPosition(aimPoint - getPosition());
    if (engine::Sprite* sightFlash = reticleFlash.get()) sightFlash->setPosition(reticle.get()->getPosition());
}

}  // namespace morvane
