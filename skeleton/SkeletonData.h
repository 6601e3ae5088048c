#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Color.h"
#include "skeleton/Animation.h"
#include "skeleton/Atlas.h"
#include "skeleton/Skin.h"

namespace skeleton {

// A bone's transform relative to its parent; rotation and shear in degrees.
struct BoneTransform {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    bool operator==(const BoneTransform& o) const {
        return x == o.x && y == o.y && rotation == o.rotation && scaleX == o.scaleX && scaleY == o.scaleY &&
               shearX == o.shearX && shearY == o.shearY;
    }
    bool operator!=(const BoneTransform& o) const { return !(*this == o); }
};

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;  // always a lower index
    float length = 0;
    BoneTransform setup;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    std::string attachment;  // shown in the setup pose; empty for none
    engine::Color4F color;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Everything read from one skeleton file; immutable once loaded and shared by every skeleton made from it.
class SkeletonData {
public:
    std::string name;     // the skeleton name it was loaded as
    std::string version;  // the editor version named by the file, may be empty
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<Skin> skins;
    std::vector<EventData> events;
    std::vector<Animation> animations;
    std::shared_ptr<const Atlas> atlas;  // may be null

    // Builds the name lookups; call once after filling the lists.
    void index();

    int findBoneIndex(const std::string& bone) const { return lookup(_bones, bone); }
    int findSlotIndex(const std::string& slot) const { return lookup(_slots, slot); }
    int findEventIndex(const std::string& event) const { return lookup(_events, event); }
    const Skin* findSkin(const std::string& skin) const;
    const Skin* getDefaultSkin() const { return findSkin("default"); }
    const Animation* findAnimation(const std::string& animation) const;

    // True the first time a missing animation name is reported, so each is logged once per skeleton.
    bool firstReportOfMissingAnimation(const std::string& animation) const;

private:
    using NameIndex = std::unordered_map<std::string, int>;
    static int lookup(const NameIndex& names, const std::string& name);

    NameIndex _bones, _slots, _events, _skins, _animations;
    mutable std::set<std::string> _reportedMissing;
};

}  // namespace skeleton
