#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"

namespace skeleton {

// A scene-graph node showing one skeleton. Skeleton space is the node's own space: the skeleton's
// origin sits at the node's origin (its content size stays zero).
//
// While the node is running, its animation advances in the scheduler's system updates (after the
// action manager, in the order the skeleton nodes entered the running tree), unless the node is paused.
// Each advance poses the skeleton and computes its world transforms before the listeners hear the
// events and completions passed, so a bone read then, or at any time until the next advance, sees
// the pose of the last advance.
class SkeletonNode : public engine::Node {
public:
    // Loads the data through the shared cache when needed; null, with the cache's one log line, when
    // the skeleton file is refused.
    static SkeletonNode* createWithName(const std::string& name, const std::string& atlasBase = "");
    static SkeletonNode* createWithData(std::shared_ptr<const SkeletonData> data);
    using Node::init;
    // Set to the setup pose with its world transforms computed, so the first frame shows the pose.
    bool init(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& getSkeletonData() const { return _skeleton->getData(); }
    Skeleton& getSkeleton() { return *_skeleton; }
    const Skeleton& getSkeleton() const { return *_skeleton; }
    AnimationState& getAnimationState() { return *_state; }
    const AnimationState& getAnimationState() const { return *_state; }

    // Animation, as AnimationState has it.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& name, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    std::shared_ptr<TrackEntry> getCurrent(int track = 0) const { return _state->getCurrent(track); }
    void clearTrack(int track = 0) { _state->clearTrack(track); }
    void clearTracks() { _state->clearTracks(); }
    void setTimeScale(float scale) { _state->setTimeScale(scale); }
    float getTimeScale() const { return _state->getTimeScale(); }
    void setMix(const std::string& from, const std::string& to, float duration);
    void setEventListener(AnimationState::EventListener listener);
    void setCompletionListener(AnimationState::CompletionListener listener);
    // Advances by dt (the frame's scaled time) and poses; the system update calls it every frame.
    void updateAnimation(float dt);

    // Pose.
    // The bones keep their pose; false (nothing changes) for a skin the skeleton does not have.
    bool setSkin(const std::string& name) { return _skeleton->setSkin(name); }
    // The current skin's name, empty when none is set.
    const std::string& getSkinName() const;
    // An empty attachment name clears the slot; false (nothing changes) for an unknown slot or attachment.
    bool setAttachment(const std::string& slot, const std::string& attachment);
    // These reset the local pose; the world transforms follow at once.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    Bone* findBone(const std::string& name) { return _skeleton->findBone(name); }
    const Bone* findBone(const std::string& name) const { return _skeleton->findBone(name); }
    Slot* findSlot(const std::string& name) { return _skeleton->findSlot(name); }
    const std::vector<Bone>& getBones() const { return _skeleton->getBones(); }
    const std::vector<Slot>& getSlots() const { return _skeleton->getSlots(); }

    // A bone's position in world space: its skeleton-space position through the node's world transform.
    engine::Vec2 getBoneWorldPosition(const Bone& bone) const;
    // The direction of the bone's x axis in world space, degrees counter-clockwise.
    float getBoneWorldRotation(const Bone& bone) const;

    // The regions shown, in the node's space.
    engine::Rect getSkeletonBounds() const { return _skeleton->getBounds(); }
    // The regions shown, in the parent's space.
    engine::Rect getBoundingBox() const override;
    // A slot's colour as drawn: the slot colour times the node's displayed colour and opacity.
    engine::Color4F getSlotDrawColor(const Slot& slot) const;

    void onEnter() override;
    void onExit() override;
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;

private:
    std::unique_ptr<Skeleton> _skeleton;
    std::unique_ptr<AnimationState> _state;
};

}  // namespace skeleton
