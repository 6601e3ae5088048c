#pragma once
#include "engine/base/Geometry.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

// A posed bone. Animations write the local transform; `updateWorldTransform` copies it to the applied
// transform and composes it with the parent's world transform into skeleton space.
class Bone {
public:
    explicit Bone(const BoneData& data) : _data(&data), _local(data.setup), _applied(data.setup) {}

    const BoneData& getData() const { return *_data; }
    const std::string& getName() const { return _data->name; }
    int getParentIndex() const { return _data->parent; }

    BoneTransform& getLocal() { return _local; }
    const BoneTransform& getLocal() const { return _local; }
    void setLocal(const BoneTransform& local) { _local = local; }
    // The transform the world transform was last computed from.
    const BoneTransform& getApplied() const { return _applied; }

    void setToSetupPose() { _local = _data->setup; }
    // `parent` is null for a root bone; its world transform must be current.
    void updateWorldTransform(const Bone* parent);

    // World transform in skeleton space: x' = a·x + b·y + worldX, y' = c·x + d·y + worldY.
    float getA() const { return _a; }
    float getB() const { return _b; }
    float getC() const { return _c; }
    float getD() const { return _d; }
    float getWorldX() const { return _worldX; }
    float getWorldY() const { return _worldY; }
    // Direction of the bone's x axis in skeleton space, degrees counter-clockwise.
    float getWorldRotationX() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    engine::Vec2 localToWorld(const engine::Vec2& local) const {
        return {_a * local.x + _b * local.y + _worldX, _c * local.x + _d * local.y + _worldY};
    }

private:
    // The local axes from rotation, shear and scale; kept while those stay bit for bit the same.
    void updateLocalAxes();

    const BoneData* _data;
    BoneTransform _local;
    BoneTransform _applied;
    float _a = 1, _b = 0, _c = 0, _d = 1, _worldX = 0, _worldY = 0;
    float _la = 1, _lb = 0, _lc = 0, _ld = 1;
    bool _axesKnown = false;
};

}  // namespace skeleton
