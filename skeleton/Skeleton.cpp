/*
 * Builds posable bones and slots from shared skeleton data and resolves which attachment each slot
 * shows. Bones and slots keep the data's order, so an index found in the data works directly on
 * these lists. Attachments come from the current skin first and then from the default skin. Bone
 * changes reach getBounds() only after updateWorldTransform() has run.
 */
#include "skeleton/Skeleton.h"

#include <algorithm>
#include <limits>

namespace skeleton {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {
    _bones.reserve(_data->bones.size());
    for (const auto& bone : _data->bones) _bones.emplace_back(bone);
    _slots.reserve(_data->slots.size());
    for (const auto& slot : _data->slots) _slots.emplace_back(slot);
    // Bones are constructed in their setup pose already, so only the slots need it; the world
    // transforms then make the new skeleton usable before any animation runs.
    setSlotsToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) {
    int i = _data->findBoneIndex(name);
    return i < 0 ? nullptr : &_bones[static_cast<size_t>(i)];
}

// The cast is sound because the other overload only looks the bone up, and the result becomes
// const again here.
const Bone* Skeleton::findBone(const std::string& name) const { return const_cast<Skeleton*>(this)->findBone(name); }

Slot* Skeleton::findSlot(const std::string& name) {
    int i = _data->findSlotIndex(name);
    return i < 0 ? nullptr : &_slots[static_cast<size_t>(i)];
}

bool Skeleton::setSkin(const std::string& name) {
    const Skin* skin = nullptr;
    if (!name.empty()) {
        skin = _data->findSkin(name);
        // An unknown name leaves the current skin and all slots as they were.
        if (!skin) return false;
    }
    const Skin* previous = _skin;
    _skin = skin;
    // An empty name removes the skin, but the slots keep what they show until something sets them
    // again.
    if (!skin) return true;
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        int index = static_cast<int>(i);
        // When one skin replaces another, the name shown now is looked up, so an attachment
        // switched during play stays switched. For a first skin the setup name is used.
        const std::string& wanted = previous ? slot.getAttachmentName() : slot.getData().attachment;
        if (wanted.empty()) continue;
        if (const Attachment* attachment = skin->findAttachment(index, wanted)) {
            slot.setAttachment(wanted, attachment);
        } else if (!previous && !slot.getAttachment()) {
            // Only a first skin fills empty slots this way, through the default skin if need be.
            // In a change between skins, a slot whose name the new skin lacks keeps its old
            // attachment.
            slot.setAttachment(wanted, getAttachment(index, wanted));
        }
    }
    return true;
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& name) const {
    if (_skin) {
        if (const Attachment* attachment = _skin->findAttachment(slotIndex, name)) return attachment;
    }
    const Skin* fallback = _data->getDefaultSkin();
    return fallback ? fallback->findAttachment(slotIndex, name) : nullptr;
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    return setAttachment(_data->findSlotIndex(slotName), attachmentName);
}

bool Skeleton::setAttachment(int slotIndex, const std::string& attachmentName) {
    // Also catches the negative index that the overload by name passes on for an unknown slot.
    if (slotIndex < 0 || static_cast<size_t>(slotIndex) >= _slots.size()) return false;
    Slot& slot = _slots[static_cast<size_t>(slotIndex)];
    if (attachmentName.empty()) {
        slot.setAttachment("", nullptr);
        return true;
    }
    const Attachment* attachment = getAttachment(slotIndex, attachmentName);
    // A name found in neither skin leaves the slot unchanged; an empty name, handled above, is the
    // way to clear it.
    if (!attachment) return false;
    slot.setAttachment(attachmentName, attachment);
    return true;
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (auto& bone : _bones) bone.setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < _slots.size(); ++i) {
        Slot& slot = _slots[i];
        slot.setColor(slot.getData().color);
        const std::string& name = slot.getData().attachment;
        // Unlike setAttachment(), this does not keep the old attachment when the lookup fails: the
        // slot is given null.
        slot.setAttachment(name, name.empty() ? nullptr : getAttachment(static_cast<int>(i), name));
    }
}

void Skeleton::updateWorldTransform() {
    // One pass is enough only if each parent stands before its children in the data; a child
    // placed earlier would be composed with its parent's matrix from the previous update.
    for (auto& bone : _bones) {
        int parent = bone.getParentIndex();
        bone.updateWorldTransform(parent < 0 ? nullptr : &_bones[static_cast<size_t>(parent)]);
    }
}

engine::Rect Skeleton::getBounds() const {
    // The limits start inside out, so the first corner replaces all four.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (const auto& slot : _slots) {
        const Attachment* attachment = slot.getAttachment();
        // Bounding boxes are not drawn and don't count. Slot colour is not looked at, so a fully
        // transparent region still widens the bounds.
        if (!attachment || attachment->kind != Attachment::Kind::Region) continue;
        const Bone& bone = _bones[static_cast<size_t>(slot.getBoneIndex())];
        for (const auto& corner : attachment->localCorners()) {
            engine::Vec2 p = bone.localToWorld(corner);
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    }
    // Still inside out means no region contributed a corner; subtracting the limits would give a
    // meaningless size.
    if (minX > maxX) return engine::Rect::ZERO;
    return engine::Rect(minX, minY, maxX - minX, maxY - minY);
}

}  // namespace skeleton
