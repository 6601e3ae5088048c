#pragma once
#include "run/ActionEntity.h"

namespace morvane {

class SpineSkeleton;

// A prop standing on the ground of a run that takes one blow (any hit of at least 1 HP breaks it):
// barrels, the training dummy and the log of the run's end.
class Other : public ActionEntity {
public:
    int maxHP() const override { return 1; }
    void entityRunOutOfHP(bool) override {}
    // The ground height at the prop's x.
    float getSpawnPositionY(int lane, float fraction) override;
    // Stands on the ground under it.
    void update(float dt) override;

protected:
    // A leftover skeleton of the break on the back layer at the prop's place, playing `animation`
    // once; it fades out and goes unless it stays for good.
    SpineSkeleton* leaveBehind(const std::string& name, const std::string& skin, const std::string& animation,
                               float scale, bool fades) const;
};

}  // namespace morvane
