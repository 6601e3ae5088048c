#pragma once
#include "run/ActionEntity.h"

namespace morvane {

// A bare entity for tests: one hit point, spawned at height 0, and gone (erased by its own rule)
// once out of HP. `Base` is the kind's base, so the run reads it as it reads that kind.
template <typename Base = ActionEntity>
class EntityPlaceholder : public Base {
public:
    static EntityPlaceholder* createWithInfo(const engine::Vec2& centre, float radius,
                                             CollisionNode::Material material) {
        return engine::createAutoreleasedWith<EntityPlaceholder>(&EntityPlaceholder::initWithInfo, centre, radius,
                                                                 material);
    }

    int maxHP() const override { return 1; }
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool) override { this->erase(ActionEntity::OWN_RULE); }
};

}  // namespace morvane
