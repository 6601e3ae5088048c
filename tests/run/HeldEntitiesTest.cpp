/*
 * Checks the order in which a hold lists entities and how long it keeps them alive. Helpers build
 * entities at chosen x positions and turn a hold into indices of its source list. Lifetime is read
 * from reference counts as nested holds begin and end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/RefPtr.h"
#include "run/ActionEntity.h"
#include "run/HeldEntities.h"
#include "tests/support/TestEnvironment.h"

using morvane::ActionEntity;
using morvane::HeldEntities;

namespace {

// Plain entities of one kind at the given x, in list order.
HeldEntities::Entities entitiesAt(const std::vector<float>& xs) {
    HeldEntities::Entities entities;
    for (float x : xs) {
        ActionEntity* entity = ActionEntity::createWithType(63);
        entity->setPosition(x, 0.0f);
        entities.pushBack(entity);
    }
    return entities;
}

std::vector<size_t> orderIn(const HeldEntities::Hold& held, const HeldEntities::Entities& from) {
    std::vector<size_t> order;
    for (ActionEntity* entity : held) order.push_back(static_cast<size_t>(from.indexOf(entity)));
    return order;
}

}  // namespace

TEST(HeldEntitiesTest, NearestFirstKeepsTheListOrderOfEqualDistances) {
    // Entities at one x lie at exactly one distance.
    const HeldEntities::Entities entities = entitiesAt({30, 10, 30, 10, 20, 30});
    const engine::Vec2 origin = entitiesAt({0})[0]->getRefPoint();
    HeldEntities holds;
    const HeldEntities::Hold held = holds.holdNearestFirst(entities, origin);
    // x 10 sits at indices 1 and 3, 20 at 4, 30 at 0, 2 and 5.
    EXPECT_EQ(orderIn(held, entities), (std::vector<size_t>{1, 3, 4, 0, 2, 5}));
}

TEST(HeldEntitiesTest, AHeldEntityOutlivesItsListUntilTheHoldEnds) {
    HeldEntities holds;
    HeldEntities::Entities entities = entitiesAt({0, 1});
    // Keeps the entity alive so its count can still be read after the holds end.
    const engine::RefPtr<ActionEntity> watched(entities[1]);
    const unsigned before = watched->getReferenceCount();
    {
        const HeldEntities::Hold outer = holds.hold(entities);
        entities.clear();
        {
            HeldEntities::Hold inner = holds.hold();
            inner.add(watched.get());
            // The cleared list gave up one reference; outer and inner each added one.
            EXPECT_EQ(watched->getReferenceCount(), before + 1);
        }
        // The inner hold's storage is used again; the outer one is untouched.
        const HeldEntities::Hold again = holds.hold(HeldEntities::Entities{watched.get()});
        ASSERT_EQ(outer.list().size(), 2u);
        EXPECT_EQ(outer.list()[1], watched.get());
        // The reference of inner is gone and again has added its own.
        EXPECT_EQ(watched->getReferenceCount(), before + 1);
    }
    // With both holds ended, only the cleared list's reference is missing.
    EXPECT_EQ(watched->getReferenceCount(), before - 1);
}
