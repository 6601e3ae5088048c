/*
 * Ties a skeleton and its animation state to the scene graph. Init builds both from one shared
 * data object, and the playback and pose methods forward to them, so init has to succeed before
 * anything else is called. Entering the scene schedules a system update that advances the state
 * and poses the skeleton; leaving it removes that update. Drawing only queues a command that
 * refers back to this node.
 */
#include "skeleton/SkeletonNode.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/Scheduler.h"
#include "skeleton/SkeletonDataCache.h"

namespace skeleton {

SkeletonNode* SkeletonNode::createWithName(const std::string& name, const std::string& atlasBase) {
    auto* cache = SkeletonDataCache::getInstance();
    // The data must be in the cache before it is fetched by name, so a refused load ends here with
    // null and no node is made.
    if (!cache->addSkeletonData(name, atlasBase)) return nullptr;
    return createWithData(cache->getSkeletonData(name));
}

SkeletonNode* SkeletonNode::createWithData(std::shared_ptr<const SkeletonData> data) {
    return engine::createAutoreleased<SkeletonNode>(std::move(data));
}

bool SkeletonNode::init(std::shared_ptr<const SkeletonData> data) {
    if (!data || !Node::init()) return false;
    _skeleton = std::make_unique<Skeleton>(data);
    // The pointer is moved only at its last use; building the state before the skeleton would hand
    // the skeleton an empty pointer.
    _state = std::make_unique<AnimationState>(std::move(data));
    _skeleton->setToSetupPose();
    _skeleton->updateWorldTransform();
    return true;
}

std::shared_ptr<TrackEntry> SkeletonNode::setAnimation(int track, const std::string& name, bool loop) {
    return _state->setAnimation(track, name, loop);
}

std::shared_ptr<TrackEntry> SkeletonNode::addAnimation(int track, const std::string& name, bool loop, float delay) {
    return _state->addAnimation(track, name, loop, delay);
}

void SkeletonNode::setMix(const std::string& from, const std::string& to, float duration) {
    _state->getMixTable().setMix(from, to, duration);
}

void SkeletonNode::setEventListener(AnimationState::EventListener listener) {
    _state->setEventListener(std::move(listener));
}

void SkeletonNode::setCompletionListener(AnimationState::CompletionListener listener) {
    _state->setCompletionListener(std::move(listener));
}

void SkeletonNode::updateAnimation(float dt) {
    engine::RefPtr<SkeletonNode> keep(this);  // a listener may remove and release the node
    _state->update(dt, *_skeleton);
}

const std::string& SkeletonNode::getSkinName() const {
    // Returned by reference, so the empty name has to outlive the call.
    static const std::string none;
    const Skin* skin = _skeleton->getSkin();
    return skin ? skin->getName() : none;
}

bool SkeletonNode::setAttachment(const std::string& slot, const std::string& attachment) {
    return _skeleton->setAttachment(slot, attachment);
}

void SkeletonNode::setToSetupPose() {
    _skeleton->setToSetupPose();
    _skeleton->updateWorldTransform();
}

void SkeletonNode::setBonesToSetupPose() {
    _skeleton->setBonesToSetupPose();
    _skeleton->updateWorldTransform();
}

// Slots hold an attachment and a colour and move no bone, so no world transform pass is needed.
void SkeletonNode::setSlotsToSetupPose() { _skeleton->setSlotsToSetupPose(); }

engine::Vec2 SkeletonNode::getBoneWorldPosition(const Bone& bone) const {
    return convertToWorldSpace(engine::Vec2(bone.getWorldX(), bone.getWorldY()));
}

float SkeletonNode::getBoneWorldRotation(const Bone& bone) const {
    engine::AffineTransform toWorld = getNodeToWorldTransform();
    // The bone's x axis is (a, c) in skeleton space; map it as a direction.
    float x = toWorld.a * bone.getA() + toWorld.c * bone.getC();
    float y = toWorld.b * bone.getA() + toWorld.d * bone.getC();
    // The translation was left out above because only the direction counts. With an unrotated,
    // unscaled node, a bone axis of (0, 1) gives 90; results lie between -180 and 180.
    return std::atan2(y, x) * 180.0f / static_cast<float>(M_PI);
}

engine::Rect SkeletonNode::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(_skeleton->getBounds());
}

engine::Color4F SkeletonNode::getSlotDrawColor(const Slot& slot) const {
    // Opacity runs from 0 to 255: 51 becomes 0.2, and a slot alpha of 0.5 is then drawn at 0.1.
    engine::Color4F tint(getDisplayedColor(), getDisplayedOpacity() / 255.0f);
    const engine::Color4F& own = slot.getColor();
    return {own.r * tint.r, own.g * tint.g, own.b * tint.b, own.a * tint.a};
}

void SkeletonNode::onEnter() {
    // Read before the base call, which may change the running state.
    bool wasRunning = isRunning();
    Node::onEnter();
    if (wasRunning) return;  // keeps its place in the update order
    scheduler()->scheduleSystemUpdate(this, [this](float dt) {
        // Pausing is tested at each update rather than by unscheduling, so a paused node keeps its
        // place in the order.
        if (!scheduler()->isTargetPaused(this)) updateAnimation(dt);
    });
}

void SkeletonNode::onExit() {
    // The scheduled callback holds a plain pointer to this node, so it must not outlast the node's
    // time in the scene.
    scheduler()->unscheduleSystemUpdate(this);
    Node::onExit();
}

void SkeletonNode::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t) {
    renderer->addCommand(engine::RenderCommand::forNode(engine::RenderCommandKind::Custom, this, transform));
}

}  // namespace skeleton
