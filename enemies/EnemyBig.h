#pragma once
#include "enemies/EnemyWalker.h"

namespace morvane {

// The giant: it walks slowly, keeps walking while it attacks, and is never knocked back; hits before
// its big slash only slow the attack down for a while.
class EnemyBig : public EnemyWalker {
public:
    static const std::string SCHEDULE_HIT_KEY;
    static EnemyBig* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;
    const WalkerKind& kind() const override;

    void update(float dt) override;
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;
    void onSkeletonEvent(const std::string& name) override;

    bool getHasSlashed() const { return hasSlashed; }

private:
    void endSlowDown();

    bool hasSlashed = false;
};

}  // namespace morvane
