#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "skeleton/Bone.h"
#include "skeleton/SkeletonData.h"
#include "skeleton/Slot.h"

namespace skeleton {

// One posed instance of shared skeleton data: bones, slots and the chosen skin.
class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& getData() const { return *_data; }
    const std::shared_ptr<const SkeletonData>& getDataShared() const { return _data; }

    std::vector<Bone>& getBones() { return _bones; }
    const std::vector<Bone>& getBones() const { return _bones; }
    std::vector<Slot>& getSlots() { return _slots; }
    const std::vector<Slot>& getSlots() const { return _slots; }
    Bone* findBone(const std::string& name);
    const Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name);

    // Null when no skin is set.
    const Skin* getSkin() const { return _skin; }
    // The bones keep their pose. Slots showing an attachment that the new skin also has under the same
    // name switch to the new skin's; with no skin before, slots take their setup attachment from the new
    // skin where it has one. False for an unknown name (nothing changes); "" removes the skin.
    bool setSkin(const std::string& name);

    // Looks in the current skin, then in the default skin; null when neither has it.
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    // An empty name clears the slot. False (nothing changes) for an unknown slot or attachment.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);
    bool setAttachment(int slotIndex, const std::string& attachmentName);

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Recomputes every bone's world transform, parents first.
    void updateWorldTransform();

    // The box around every region attachment shown, in skeleton space; empty when nothing is shown.
    engine::Rect getBounds() const;

private:
    std::shared_ptr<const SkeletonData> _data;
    std::vector<Bone> _bones;
    std::vector<Slot> _slots;
    const Skin* _skin = nullptr;
};

}  // namespace skeleton
