#pragma once
#include "characters/Collectible.h"

namespace morvane {

class SpineSkeleton;

// A life sushi of one of four levels: it bobs before a rising halo and heals the hero by a share of
// its maximum HP (in a tournament it also scores).
class CollectibleLife : public Collectible {
public:
    enum Level : int { SMALL_SALMON = 0, SMALL_TUNA = 1, SALMON = 2, TUNA = 3 };

    static CollectibleLife* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    // A level outside 0 to 3 is refused with one log line.
    void setLevel(int level);
    Level getLevel() const { return level; }
    // maxHP times the level's share, in whole points; 0 outside the levels.
    static int getLife(int maxHP, int level);
    int getLife(int maxHP) const { return getLife(maxHP, level); }

    float getSpawnPositionY(int lane, float fraction) override;
    void entityRunOutOfHP(bool critical) override;
    void eraseFX(EraseContext context) override;

private:
    Level level = SMALL_SALMON;
    engine::WeakRef<SpineSkeleton> skeleton;
};

}  // namespace morvane
