/*
 * Keeps the run's entities as child nodes and, in parallel, in a list sorted by category and in
 * smaller lists by kind. addEntity fills both sides, and the two removal overrides empty both and
 * drop the entity's contacts. The bulk erasers share eraseUnless, which calls each entity's own
 * erase rather than removing children directly. Category and type must stay unchanged while an
 * entity is filed, because removal uses them to find its list again.
 */
#include "run/ActionEntityLayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "run/CollisionChecker.h"
#include "run/GameLayer.h"

namespace morvane {

ActionEntityLayer* ActionEntityLayer::create() { return engine::createAutoreleased<ActionEntityLayer>(); }

ActionEntityLayer::Entities* ActionEntityLayer::listFor(const ActionEntity* entity) {
    switch (entity->getCategory()) {
        case AEClassification::CHARACTER_SHOT:
            return &_characterShots;
        case AEClassification::ENEMY:
            return &_enemies;
        case AEClassification::ENEMY_SHOT:
            return &_enemyShots;
        case AEClassification::COLLECTIBLE:
            return &_collectibles;
        case AEClassification::OBSTACLE:
            return &_obstacles;
        case AEClassification::OTHER:
            return &_others;
        // The one category split by type. A damage area of any type other than 61 or 62 gets null
        // and is filed only in the list of all.
        case AEClassification::DAMAGE_AREA:
            if (entity->getType() == CHARACTER_DAMAGE_AREA) return &_characterDamageAreas;
            if (entity->getType() == ENEMY_DAMAGE_AREA) return &_enemyDamageAreas;
            return nullptr;
        default:
            return nullptr;
    }
}

void ActionEntityLayer::insertByCategory(ActionEntity* entity) {
    const auto& all = _entities.raw();
    // The binary search needs the list already sorted. With categories 1, 3, 3, 5, a new 3 goes to
    // index 3, behind its equals, which keeps arrival order.
    auto after =
        std::upper_bound(all.begin(), all.end(), entity->getCategory(),
                         [](int category, const ActionEntity* other) { return category < other->getCategory(); });
    _entities.insert(static_cast<size_t>(after - all.begin()), entity);
}

void ActionEntityLayer::addEntity(ActionEntity* entity, int z, int tag) {
    if (!entity) {
        engine::Log::line("ActionEntityLayer: no entity to add");
        return;
    }
    // While this runs the entity is in no list yet, so a walk over the lists started from here
    // will not meet it.
    addChild(entity, z, tag);
    if (Entities* list = listFor(entity)) list->pushBack(entity);
    insertByCategory(entity);
}

void ActionEntityLayer::removeChild(engine::Node* child, bool cleanup) {
    // Holds the child to the end of the function: the parent and the lists let go of it below, yet
    // clearWithNode still needs it.
    engine::RefPtr<engine::Node> keep(child);
    Layer::removeChild(child, cleanup);
    auto* entity = dynamic_cast<ActionEntity*>(child);
    // Lets plain nodes and entities that were never filed go with the engine's removal alone.
    if (!entity || !_entities.contains(entity)) return;
    if (Entities* list = listFor(entity)) list->eraseObject(entity);
    _entities.eraseObject(entity);
    // An entity out of the run takes part in no contact, even while something still holds it.
    if (CollisionChecker* checker = CollisionChecker::existingInstance()) checker->clearWithNode(entity);
}

void ActionEntityLayer::removeAllChildrenWithCleanup(bool cleanup) {
    // This copy keeps the entities alive after the lists are cleared, so their contacts can still
    // be dropped.
    const Entities removed = _entities;
    Layer::removeAllChildrenWithCleanup(cleanup);
    // A list added to the class must be added here as well as in listFor.
    for (Entities* list : {&_entities, &_characterShots, &_enemies, &_enemyShots, &_collectibles, &_obstacles, &_others,
                           &_characterDamageAreas, &_enemyDamageAreas})
        list->clear();
    if (CollisionChecker* checker = CollisionChecker::existingInstance()) {
        for (ActionEntity* entity : removed) checker->clearWithNode(entity);
    }
}

ActionEntityLayer::Entities ActionEntityLayer::getAllEntitiesWithType(AEClassification::Type type) const {
    Entities found;
    for (ActionEntity* entity : _entities) {
        if (entity->getType() == type) found.pushBack(entity);
    }
    return found;
}

ActionEntityLayer::Entities ActionEntityLayer::getAllEntitiesWithCategory(AEClassification::Category category) const {
    Entities found;
    for (ActionEntity* entity : _entities) {
        if (entity->getCategory() == category) found.pushBack(entity);
    }
    return found;
}

int ActionEntityLayer::countEntitiesWithType(AEClassification::Type type) const {
    return static_cast<int>(std::count_if(_entities.begin(), _entities.end(),
                                          [type](const ActionEntity* entity) { return entity->getType() == type; }));
}

// Keep returns true for an entity that stays, so callers pass the reverse of what they want
// erased. Erasing can change _entities and would break a walk over it, hence the copy. Entities
// added meanwhile are not visited.
template <typename Keep>
void ActionEntityLayer::eraseUnless(Keep keep, ActionEntity::EraseContext context) {
    const Entities all = _entities;
    for (ActionEntity* entity : all) {
        if (!keep(entity)) entity->erase(context);
    }
}

// The hero is in the walked list too, so it is erased unless the exceptions contain it.
void ActionEntityLayer::removeAllEntitiesWithExceptions(const Entities& exceptions,
                                                        ActionEntity::EraseContext context) {
    eraseUnless([&exceptions](ActionEntity* entity) { return exceptions.contains(entity); }, context);
}

void ActionEntityLayer::removeAllEntitiesWithType(AEClassification::Type type, ActionEntity::EraseContext context) {
    eraseUnless([type](ActionEntity* entity) { return entity->getType() != type; }, context);
}

void ActionEntityLayer::removeAllEntitiesWithCategory(AEClassification::Category category,
                                                      const std::vector<AEClassification::Type>& exceptTypes,
                                                      ActionEntity::EraseContext context) {
    eraseUnless(
        [category, &exceptTypes](ActionEntity* entity) {
            return entity->getCategory() != category ||
                   std::find(exceptTypes.begin(), exceptTypes.end(), entity->getType()) != exceptTypes.end();
        },
        context);
}

void ActionEntityLayer::removeAllEntitiesOutsideActionWindow(AEClassification::Type type) {
    // Taken once, so every entity is tested against the same rectangle.
    const engine::Rect window = GameLayer::ActionWindow();
    eraseUnless(
        [type, &window](ActionEntity* entity) {
            return entity->getType() != type || window.containsPoint(entity->getPosition());
        },
        ActionEntity::REMOVED);
}

void ActionEntityLayer::updateWithTraslation(const engine::Vec2& translation) {
    // Walks the live list, so setPosition must not add or remove entities. A translation of (3, 0)
    // takes an entity from (10, 2) to (7, 2).
    for (ActionEntity* entity : _entities) {
        if (entity->scrollsWithWorld) entity->setPosition(entity->getPosition() - translation);
    }
}

}  // namespace morvane
