/*
 * Checks how entities and effects are filed in their layers, removed again and moved with the
 * world. Adding an entity puts it in the overall list and in the list of its category, and erasing
 * it must take it out of both, or later passes would work on entities that are gone. Scrolling is
 * applied by the layer, which skips the children that do not take part.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "tests/support/TestEnvironment.h"

using morvane::ActionEntity;
using morvane::ActionEntityLayer;
using morvane::AEClassification;
using morvane::FXLayer;

namespace {

// Reduces a list to its type numbers, so that one comparison checks both content and order.
std::vector<int> typesOf(const ActionEntityLayer::Entities& entities) {
    std::vector<int> types;
    for (const ActionEntity* entity : entities) types.push_back(entity->getType());
    return types;
}

ActionEntity* add(ActionEntityLayer* layer, int type) {
    ActionEntity* entity = ActionEntity::createWithType(type);
    layer->addEntity(entity, 0, -1);
    return entity;
}

TEST(ActionEntityLayerTest, EntitiesAreFiledByCategoryInOrderOfArrival) {
    ActionEntityLayer* layer = ActionEntityLayer::create();
    for (int type : {16, 46, 1, 61, 17, 38, 62, 12, 15, 63, 53, 47}) add(layer, type);
    // The overall list is grouped by category, not kept in plain order of arrival. Within a group
    // arrival decides: 15 comes after 16 and 17 because it was added later, though its number is
    // smaller.
    EXPECT_EQ(typesOf(layer->getEntities()), (std::vector<int>{1, 12, 16, 17, 15, 38, 46, 47, 53, 61, 62, 63}));
    EXPECT_EQ(typesOf(layer->getEnemies()), (std::vector<int>{16, 17, 15}));
    EXPECT_EQ(typesOf(layer->getCharacterShots()), (std::vector<int>{12}));
    EXPECT_EQ(typesOf(layer->getEnemyShots()), (std::vector<int>{38}));
    EXPECT_EQ(typesOf(layer->getCollectibles()), (std::vector<int>{46, 47}));
    EXPECT_EQ(typesOf(layer->getObstacles()), (std::vector<int>{53}));
    EXPECT_EQ(typesOf(layer->getOthers()), (std::vector<int>{63}));
    EXPECT_EQ(typesOf(layer->getCharacterDamageAreas()), (std::vector<int>{61}));
    EXPECT_EQ(typesOf(layer->getEnemyDamageAreas()), (std::vector<int>{62}));
    // Twelve types were added and each one is a single child of the layer, however many lists
    // refer to it.
    EXPECT_EQ(layer->getChildrenCount(), 12u);
    EXPECT_EQ(typesOf(layer->getAllEntitiesWithCategory(AEClassification::ENEMY)), (std::vector<int>{16, 17, 15}));
    EXPECT_EQ(typesOf(layer->getAllEntitiesWithType(46)), (std::vector<int>{46}));
    EXPECT_EQ(layer->countEntitiesWithType(17), 1);
}

TEST(ActionEntityLayerTest, RemovalTakesAnEntityOutOfEveryList) {
    ActionEntityLayer* layer = ActionEntityLayer::create();
    ActionEntity* first = add(layer, 16);
    ActionEntity* second = add(layer, 16);
    add(layer, 46);
    // Keeps the erased entity alive past its removal, so that the lists are tested for dropping it
    // rather than for holding a dead object.
    const engine::RefPtr<ActionEntity> keep(first);
    first->erase(ActionEntity::REMOVED);
    EXPECT_EQ(layer->getEnemies().size(), 1u);
    // Compared by pointer because both enemies have type 16; the type alone would not tell which
    // one was left.
    EXPECT_EQ(layer->getEnemies()[0], second);
    EXPECT_EQ(layer->getEntities().size(), 2u);
    layer->removeAllChildren();
    EXPECT_TRUE(layer->getEntities().empty());
    EXPECT_TRUE(layer->getEnemies().empty());
    EXPECT_TRUE(layer->getCollectibles().empty());
}

TEST(ActionEntityLayerTest, BulkErasureByTypeCategoryAndExceptions) {
    ActionEntityLayer* layer = ActionEntityLayer::create();
    ActionEntity* hero = add(layer, 1);
    for (int type : {16, 17, 16, 46, 47, 63}) add(layer, type);
    layer->removeAllEntitiesWithType(16, ActionEntity::REMOVED);
    EXPECT_EQ(typesOf(layer->getEntities()), (std::vector<int>{1, 17, 46, 47, 63}));
    // The braces hold types to spare: 46 goes and 47 stays, although both are collectibles.
    layer->removeAllEntitiesWithCategory(AEClassification::COLLECTIBLE, {47}, ActionEntity::REMOVED);
    EXPECT_EQ(typesOf(layer->getEntities()), (std::vector<int>{1, 17, 47, 63}));
    ActionEntityLayer::Entities keep;
    // Exceptions here are entities and not types. Everything except this one hero is erased,
    // whatever its category.
    keep.pushBack(hero);
    layer->removeAllEntitiesWithExceptions(keep, ActionEntity::REMOVED);
    EXPECT_EQ(typesOf(layer->getEntities()), (std::vector<int>{1}));
    testsupport::LogCapture log;
    // A null entity is logged and otherwise ignored.
    layer->addEntity(nullptr, 0, -1);
    EXPECT_EQ(log.count("no entity to add"), 1u);
}

TEST(ActionEntityLayerTest, OnlyEntitiesThatScrollWithTheWorldMove) {
    ActionEntityLayer* layer = ActionEntityLayer::create();
    ActionEntity* enemy = add(layer, 16);
    ActionEntity* area = add(layer, 61);
    enemy->setPosition(100.0f, 10.0f);
    area->setPosition(100.0f, 10.0f);
    layer->updateWithTraslation({5.0f, 1.0f});
    // The translation is subtracted: 100 - 5 = 95 and 10 - 1 = 9. The damage area got the same
    // call and kept its place, so scrolling depends on the kind of entity.
    EXPECT_EQ(enemy->getPosition(), engine::Vec2(95.0f, 9.0f));
    EXPECT_EQ(area->getPosition(), engine::Vec2(100.0f, 10.0f));
}

TEST(FXLayerTest, NonUpdatableChildrenStayPut) {
    FXLayer* layer = FXLayer::create();
    engine::Node* moving = engine::Node::create();
    engine::Node* fixed = engine::Node::create();
    layer->addChild(moving);
    layer->addNonUpdatableChild(fixed);
    moving->setPosition(50.0f, 50.0f);
    fixed->setPosition(50.0f, 50.0f);
    layer->updateWithTraslation({10.0f, 0.0f});
    EXPECT_EQ(moving->getPosition(), engine::Vec2(40.0f, 50.0f));
    EXPECT_EQ(fixed->getPosition(), engine::Vec2(50.0f, 50.0f));
    // The node is used again after leaving its parent, so it needs a reference of its own to stay
    // alive.
    const engine::RefPtr<engine::Node> keep(fixed);
    fixed->removeFromParent();
    // The exemption from scrolling ends when the child is removed, both by removeFromParent() and
    // by clearing the whole layer. A mark left behind would hold the node still if it were later
    // added as an ordinary child.
    EXPECT_FALSE(layer->isNonUpdatable(fixed));
    layer->addNonUpdatableChild(fixed);
    layer->removeAllChildren();
    EXPECT_FALSE(layer->isNonUpdatable(fixed));
}

TEST(ActionLayerTest, HoldsTheEntityLayerBetweenTheTwoEffectLayers) {
    morvane::ActionLayer* layer = morvane::ActionLayer::create();
    ASSERT_NE(layer->getEntityLayer(), nullptr);
    // The z-orders 2, 3 and 4 draw the back effects first, then the entities, then the front
    // effects over both.
    EXPECT_EQ(layer->getEntityLayer()->getLocalZOrder(), 3);
    EXPECT_EQ(layer->getBackFXLayer()->getLocalZOrder(), 2);
    EXPECT_EQ(layer->getFrontFXLayer()->getLocalZOrder(), 4);
    EXPECT_EQ(layer->getChildByTag(3), layer->getEntityLayer());
    ActionEntity* enemy = add(layer->getEntityLayer(), 16);
    // An entity added to the inner layer can find its way up to both layers, the entity layer and
    // the action layer that holds it.
    EXPECT_EQ(enemy->getActionLayer(), layer);
    EXPECT_EQ(enemy->getEntityLayer(), layer->getEntityLayer());
}

}  // namespace
