#pragma once
#include "enemies/Other.h"

namespace morvane {

// The training dummy: a hero that lands on it from above bounces with a half jump and breaks it; one
// that runs into it lower down makes it play its attack, harmlessly. A hit label marks it.
class OtherDummy : public Other {
public:
    static OtherDummy* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    void entityRunOutOfHP(bool critical) override;

    SpineSkeleton* getSkeleton() const { return skeleton.get(); }

private:
    void touchedBy(ActionEntity* hero);

    engine::WeakRef<SpineSkeleton> skeleton;
    bool labelled = false;
};

}  // namespace morvane
