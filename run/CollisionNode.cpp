/*
 * Places a circle on a node, tests it against other circles and swept shots, and animates its
 * radius. Sizes come in as metres and are stored as points, so the tests work in points
 * throughout. baseCollisionRadius keeps the radius set at init, while collisionRadius is the
 * current one that the tests read and radiusAction resets.
 */
#include "run/CollisionNode.h"

#include <cmath>

#include "app/ScreenMetrics.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "run/ActionLayer.h"
#include "run/CollisionChecker.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "ui/RadiusAction.h"
#include "ui/ShadowLayer.h"

namespace morvane {
namespace {

constexpr float DEGREES_TO_RADIANS = 0.017453292f;
// More sample points than any swept shot needs; a longer sweep is refused.
constexpr float MAX_SWEEP_SAMPLES = 100000.0f;

// The open run's shadow layer; none on flying levels, whose colliders cast no shadow.
ShadowLayer* runShadows() {
    GameScene* scene = GameScene::searchGameScene();
    if (!scene || !scene->getGameState() || scene->getGameState()->getLevelInfo().flying) return nullptr;
    ActionLayer* action = scene->getActionLayer();
    return action ? action->getShadowLayer() : nullptr;
}

}  // namespace

CollisionNode* CollisionNode::create() {
    return engine::createAutoreleasedWith<CollisionNode>(&CollisionNode::initWithInfo, engine::Vec2::ZERO, 0.0f, NONE);
}

CollisionNode::~CollisionNode() {
    // Asks for an existing tracker only, so that destroying a collider never creates one.
    if (CollisionChecker* checker = CollisionChecker::existingInstance()) checker->clearWithNode(this);
}

bool CollisionNode::initWithInfo(const engine::Vec2& centre, float radius, Material material_) {
    if (!Node::init()) return false;
    setCollisionCenter(centre);
    setCollisionRadius(radius);
    // Taken after the setter, so the base is in points too. Later calls to setCollisionRadius
    // leave it alone.
    baseCollisionRadius = collisionRadius;
    material = material_;
    shadowScale = 1.0f;
    hasShadow = true;
    areCollisionsEnabled = true;
    shadowColor = engine::Color3B::BLACK;
    // A virtual call, made here rather than in a constructor so that a derived kind's maxHP is the
    // one used.
    hp = maxHP();
    // Every collider reads the run state; none is told of its changes.
    GameScene::addObserver(this, true);
    return true;
}

void CollisionNode::onEnter() {
    Node::onEnter();
    if (!hasShadow) return;
    if (ShadowLayer* shadows = runShadows()) shadows->addShadowForCollisionNode(this);
}

void CollisionNode::onExit() {
    // hasShadow is not asked here, so a node whose flag was cleared after it entered still gives
    // up its shadow.
    if (ShadowLayer* shadows = runShadows()) shadows->removeShadowForCollisionNode(this);
    Node::onExit();
}

void CollisionNode::setCollisionCenter(const engine::Vec2& centre) { collisionCenter = centre * getPTMRatio(); }

void CollisionNode::setCollisionRadius(float radius) { collisionRadius = radius * getPTMRatio(); }

engine::Vec2 CollisionNode::calculateWorldCenter(const engine::Vec2& position, const engine::Vec2& offset,
                                                 float rotationDegrees) {
    // The minus sign makes positive rotation clockwise: an offset of (10, 0) at 90 degrees becomes
    // (0, -10), below the position.
    const float angle = -rotationDegrees * DEGREES_TO_RADIANS;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    return {position.x + (offset.x * cosine - offset.y * sine), position.y + (offset.y * cosine + offset.x * sine)};
}

engine::Vec2 CollisionNode::getWorldCollisionCenter() const {
    return calculateWorldCenter(getPosition(), collisionCenter, getRotation());
}

CollisionNode::Contact CollisionNode::checkCollisionWithNode(CollisionNode* other) {
    if (!other || !areCollisionsEnabled || !other->areCollisionsEnabled) return {};
    return circleContact(getWorldCollisionCenter(), collisionRadius, other->getWorldCollisionCenter(),
                         other->collisionRadius);
}

CollisionNode::Contact CollisionNode::circleContact(const engine::Vec2& mine, float radius, const engine::Vec2& theirs,
                                                    float otherRadius) {
    Contact contact;
    const float reach = radius + otherRadius;
    contact.touching = mine.distanceSquared(theirs) <= reach * reach;
    // Two points: the middle, rather than 0 / 0.
    contact.point = reach > 0.0f ? mine * (otherRadius / reach) + theirs * (radius / reach) : (mine + theirs) * 0.5f;
    return contact;
}

bool CollisionNode::checkCollisionWithSegment(const engine::Vec2& from, const engine::Vec2& to, float radius) const {
    if (!areCollisionsEnabled || isOutOfHP) return false;
    const engine::Vec2 sweep = to - from;
    const float length = sweep.length();
    // Written as a negated comparison so that NaN is turned away as well; the radius and sample
    // checks below do the same.
    if (!(length > 0.0f)) return false;
    if (!(radius > 0.0f)) {
        engine::Log::format("CollisionNode: a swept test needs a radius above 0, not %g", radius);
        return false;
    }
    // Rounding up keeps the spacing within one radius: a length of 25 at radius 10 gives 3 steps
    // and 4 points, about 8.3 apart.
    const float samples = std::ceil(length / radius);
    if (!(samples <= MAX_SWEEP_SAMPLES)) {
        engine::Log::format("CollisionNode: a sweep of %g points at radius %g is refused", length, radius);
        return false;
    }
    const engine::Vec2 centre = getWorldCollisionCenter();
    const float reach = collisionRadius + radius;
    // The limit above also keeps this conversion within the range of int.
    const int steps = static_cast<int>(samples);
    for (int i = 0; i <= steps; ++i) {
        const engine::Vec2 point = from + sweep * static_cast<float>(i) / static_cast<float>(steps);
        if (point.distanceSquared(centre) <= reach * reach) return true;
    }
    return false;
}

void CollisionNode::radiusAction(float radius, float delay, float growTime, float holdTime, float shrinkTime,
                                 std::function<void()> callback) {
    stopActionByTag(RADIUS_ACTION_TAG);
    // A stopped action leaves the radius wherever it had got to, so it is put back before the new
    // one starts.
    collisionRadius = baseCollisionRadius;
    // Back to metres, to match the `radius` argument that is passed beside it.
    const float base = baseCollisionRadius / getPTMRatio();
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(delay),
        RadiusAction::create(growTime, base, radius),
        engine::DelayTime::create(holdTime),
        RadiusAction::create(shrinkTime, radius, base),
    };
    // As the last step, the callback is not reached when a later call stops this sequence first.
    if (callback) steps.push_back(engine::CallFunc::create(std::move(callback)));
    engine::Action* sequence = engine::Sequence::createWithArray(steps);
    sequence->setTag(RADIUS_ACTION_TAG);
    runAction(sequence);
}

}  // namespace morvane
