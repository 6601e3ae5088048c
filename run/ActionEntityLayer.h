#pragma once
#include "engine/base/RefVector.h"
#include "engine/scene/Layer.h"
#include "run/ActionEntity.h"

namespace morvane {

// The container of every entity of a run. Besides its children it keeps the entities in lists: all
// of them ordered by category (within a category in order of arrival, so every walk over the list is
// the same from run to run), and one list per category of character shots, enemies, enemy shots,
// collectibles, obstacles and others, with the hero's and the enemies' damage areas apart. The hero
// is only in the list of all entities. Every list holds its entities.
class ActionEntityLayer : public engine::Layer {
public:
    using Entities = engine::RefVector<ActionEntity*>;

    static ActionEntityLayer* create();

    // Adds the entity as a child and files it; null is refused.
    void addEntity(ActionEntity* entity, int z, int tag);
    // The engine's removal, then the entity leaves its lists and every contact it was in.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    // New lists, in the order of the list of all entities.
    Entities getAllEntitiesWithType(AEClassification::Type type) const;
    Entities getAllEntitiesWithCategory(AEClassification::Category category) const;
    // How many entities of the type the layer holds.
    int countEntitiesWithType(AEClassification::Type type) const;

    // Each erases with `context`, over a copy of the list of all entities.
    void removeAllEntitiesWithExceptions(const Entities& exceptions, ActionEntity::EraseContext context);
    void removeAllEntitiesWithType(AEClassification::Type type, ActionEntity::EraseContext context);
    void removeAllEntitiesWithCategory(AEClassification::Category category,
                                       const std::vector<AEClassification::Type>& exceptTypes,
                                       ActionEntity::EraseContext context);
    // Erases, as removed, every entity of the type whose position lies outside the action window.
    void removeAllEntitiesOutsideActionWindow(AEClassification::Type type);

    // Every entity that scrolls with the world moves by -translation.
    void updateWithTraslation(const engine::Vec2& translation);

    const Entities& getEntities() const { return _entities; }
    const Entities& getCharacterShots() const { return _characterShots; }
    const Entities& getEnemies() const { return _enemies; }
    const Entities& getEnemyShots() const { return _enemyShots; }
    const Entities& getCollectibles() const { return _collectibles; }
    const Entities& getObstacles() const { return _obstacles; }
    const Entities& getOthers() const { return _others; }
    const Entities& getCharacterDamageAreas() const { return _characterDamageAreas; }
    const Entities& getEnemyDamageAreas() const { return _enemyDamageAreas; }

    // The hero's strikes and the enemies' attacks.
    static constexpr AEClassification::Type CHARACTER_DAMAGE_AREA = 61;
    static constexpr AEClassification::Type ENEMY_DAMAGE_AREA = 62;

private:
    // The list an entity is filed in besides the list of all; null for the hero.
    Entities* listFor(const ActionEntity* entity);
    // After the last entity of the same or a lower category.
    void insertByCategory(ActionEntity* entity);
    template <typename Keep>
    void eraseUnless(Keep keep, ActionEntity::EraseContext context);

    Entities _entities;
    Entities _characterShots;
    Entities _enemies;
    Entities _enemyShots;
    Entities _collectibles;
    Entities _obstacles;
    Entities _others;
    Entities _characterDamageAreas;
    Entities _enemyDamageAreas;
};

}  // namespace morvane
