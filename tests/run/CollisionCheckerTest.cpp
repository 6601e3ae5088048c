/*
 * Covers the contact bookkeeping between colliders and the damage that areas deal to entities. The
 * checker is a singleton that keeps one record per ordered pair of nodes, and the state it reports
 * depends on the previous check of that pair, so the sequence of calls matters. Records also
 * vanish when a node is cleared, destroyed or erased from its layer. The damage tests read the
 * enemy's hit points and a callback that logs each strike.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "run/ActionEntity.h"
#include "run/ActionEntityLayer.h"
#include "run/CollisionChecker.h"
#include "run/DamageArea.h"
#include "tests/support/RunEntities.h"
#include "tests/support/TestEnvironment.h"

using morvane::ActionEntity;
using morvane::CollisionChecker;
using morvane::CollisionNode;
using morvane::DamageArea;
using morvane::LifeProtocol;
using testsupport::RecordingEnemy;

namespace {

// The radius is in metres while the position is in scene units, so the two numbers cannot be
// compared directly: with a radius of 1, nodes 10 units apart touch and nodes 500 apart do not.
CollisionNode* collider(float x, float radiusMetres) {
    CollisionNode* node = CollisionNode::create();
    node->setCollisionRadius(radiusMetres);
    node->setPosition(x, 0.0f);
    return node;
}

// Moves the second node through the given positions and checks once at each, so every position
// stands for one pass of the game loop.
std::vector<int> statesOver(CollisionNode* a, CollisionNode* b, const std::vector<float>& positionsOfB) {
    std::vector<int> states;
    for (float x : positionsOfB) {
        b->setPosition(x, 0.0f);
        states.push_back(CollisionChecker::getInstance()->checkCollision(a, b).state);
    }
    return states;
}

TEST(CollisionCheckerTest, AContactBeginsContinuesAndEndsOnce) {
    CollisionNode* a = collider(0.0f, 1.0f);
    CollisionNode* b = collider(500.0f, 1.0f);
    // Far apart gives 0, the first touch 1, each further touching pass 2, the first pass apart 3,
    // and the next one 0 again. The end is reported once, and by then the record is gone.
    EXPECT_EQ(statesOver(a, b, {500, 10, 10, 10, 10, 10, 500, 500}), (std::vector<int>{0, 1, 2, 2, 2, 2, 3, 0}));
    EXPECT_EQ(CollisionChecker::getInstance()->recordCount(), 0u);
}

TEST(CollisionCheckerTest, TheTwoOrdersOfAPairAreTwoRecords) {
    CollisionChecker* checker = CollisionChecker::getInstance();
    CollisionNode* a = collider(0.0f, 1.0f);
    CollisionNode* b = collider(10.0f, 1.0f);
    EXPECT_EQ(checker->checkCollision(a, b).state, CollisionChecker::BEGAN);
    // The same two nodes in the other order begin again, since the first record belongs to (a, b).
    // Code that checks a pair must keep to one order, or it will see two beginnings.
    EXPECT_EQ(checker->checkCollision(b, a).state, CollisionChecker::BEGAN);
    EXPECT_EQ(checker->currentCollisionIndex(a, b), 0);
    EXPECT_EQ(checker->currentCollisionIndex(b, a), 1);
    // The contact point lies halfway between the centres: (0 + 10) / 2 = 5.
    EXPECT_EQ(checker->checkCollision(a, b).point, engine::Vec2(5.0f, 0.0f));
}

TEST(CollisionCheckerTest, ForgettingANodeOrDisablingStartsContactsAfresh) {
    CollisionChecker* checker = CollisionChecker::getInstance();
    CollisionNode* a = collider(0.0f, 1.0f);
    CollisionNode* b = collider(10.0f, 1.0f);
    CollisionNode* c = collider(20.0f, 1.0f);
    checker->checkCollision(a, b);
    checker->checkCollision(c, a);
    checker->checkCollision(b, c);
    // Removes the records that have the node on either side, (a, b) and (c, a), and leaves (b, c).
    // The pair (a, b) then begins anew although the nodes never parted.
    checker->clearWithNode(a);
    EXPECT_EQ(checker->recordCount(), 1u);
    EXPECT_EQ(checker->checkCollision(a, b).state, CollisionChecker::BEGAN);
    checker->enable(false);
    EXPECT_EQ(checker->recordCount(), 0u);
    // While disabled, even touching nodes report no contact and leave no record, so the first
    // check after enabling is a beginning and not a continuation.
    EXPECT_EQ(checker->checkCollision(a, b).state, CollisionChecker::NONE);
    checker->enable(true);
    EXPECT_EQ(checker->checkCollision(a, b).state, CollisionChecker::BEGAN);
}

TEST(CollisionCheckerTest, ADestroyedColliderTakesItsRecordsAlong) {
    CollisionChecker* checker = CollisionChecker::getInstance();
    // Held by a reference of its own, because clearing the pool below would otherwise release this
    // node as well.
    const engine::RefPtr<CollisionNode> a = collider(0.0f, 1.0f);
    {
        engine::RefPtr<CollisionNode> b = CollisionNode::create();
        b->setCollisionRadius(1.0f);
        checker->checkCollision(a.get(), b.get());
        checker->checkCollision(b.get(), a.get());
        EXPECT_EQ(checker->recordCount(), 2u);
        // create() leaves a reference with the pool. Without this call the node would outlive the
        // block, and its records would still be there when they are counted.
        engine::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_EQ(checker->recordCount(), 0u);
}

TEST(CollisionCheckerTest, ASkippedPassDropsAContactThatEndedMeanwhile) {
    CollisionChecker* checker = CollisionChecker::getInstance();
    CollisionNode* hero = collider(0.0f, 1.0f);
    CollisionNode* enemy = collider(10.0f, 1.0f);
    EXPECT_EQ(checker->checkCollision(enemy, hero).state, CollisionChecker::BEGAN);
    // The pass is skipped (the hero slides) while they part and meet again.
    checker->dropEndedContact(enemy, hero);
    // The nodes still touch, so the record stays and the contact can continue at the next real
    // check.
    EXPECT_EQ(checker->recordCount(), 1u);
    enemy->setPosition(500.0f, 0.0f);
    checker->dropEndedContact(enemy, hero);
    EXPECT_EQ(checker->recordCount(), 0u);
    enemy->setPosition(10.0f, 0.0f);
    // They touch again, but this call only removes records and never starts one. The new contact
    // is left for checkCollision(), which would otherwise report a continuation of the old one.
    checker->dropEndedContact(enemy, hero);
    EXPECT_EQ(checker->recordCount(), 0u);
    // The next real contact begins.
    EXPECT_EQ(checker->checkCollision(enemy, hero).state, CollisionChecker::BEGAN);
}

TEST(CollisionCheckerTest, AnEntityLeavingItsLayerLeavesItsContacts) {
    CollisionChecker* checker = CollisionChecker::getInstance();
    morvane::ActionEntityLayer* layer = morvane::ActionEntityLayer::create();
    RecordingEnemy* enemy = RecordingEnemy::create(1);
    // Keeps the enemy alive after it leaves the layer, so the records must go because of the
    // removal and not because the object is destroyed.
    const engine::RefPtr<RecordingEnemy> keep(enemy);
    layer->addEntity(enemy, 0, -1);
    enemy->setPosition(0.0f, 0.0f);
    CollisionNode* hero = collider(0.0f, 1.0f);
    checker->checkCollision(enemy, hero);
    EXPECT_EQ(checker->recordCount(), 1u);
    enemy->erase(ActionEntity::REMOVED);
    EXPECT_EQ(checker->recordCount(), 0u);
}

class DamageAreaTest : public ::testing::Test {
protected:
    DamageArea* area(int damage, int hits) {
        auto* made = static_cast<DamageArea*>(ActionEntity::createWithType(61));
        made->setDamage(damage);
        made->setNumLeft(hits);
        // The callback captures the fixture and logs every strike it is told of, including refused
        // ones, in order.
        made->setDamageAreaCallback([this](ActionEntity* target, LifeProtocol::HPDrain drain) {
            struck.push_back({target, drain});
        });
        return made;
    }
    std::vector<std::pair<ActionEntity*, LifeProtocol::HPDrain>> struck;
};

TEST_F(DamageAreaTest, StrikeFactorsAndCriticalHits) {
    // Base damage is 7 and fractions are dropped: 1.5 gives 10.5 and drains 10, 0.5 gives 3.5 and
    // drains 3. A factor above 1 is critical, but a float a hair over 1 is not, so there is a
    // tolerance. At 1.01 the hit is critical although 7.07 still drains 7.
    const struct {
        float factor;
        int drained;
        bool critical;
    } cases[] = {{1.5f, 10, true}, {1.0f, 7, false}, {1.0000001f, 7, false}, {1.01f, 7, true}, {0.5f, 3, false}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.factor);
        RecordingEnemy* enemy = RecordingEnemy::create(100);
        const LifeProtocol::HPDrain drain = area(7, 1)->damageEntity(enemy, row.factor);
        EXPECT_TRUE(drain.hit);
        EXPECT_EQ(drain.critical, row.critical);
        EXPECT_EQ(enemy->hp, 100 - row.drained);
    }
}

TEST_F(DamageAreaTest, HitsLeftAreUsedByLandedHitsOnly) {
    DamageArea* strike = area(5, 1);
    RecordingEnemy* shielded = RecordingEnemy::create(10);
    shielded->setIsInvulnerable(true);
    RecordingEnemy* first = RecordingEnemy::create(10);
    RecordingEnemy* second = RecordingEnemy::create(10);
    EXPECT_FALSE(strike->damageEntity(shielded, 1.0f).hit);
    // A refused strike does not use up the one hit, which is why the next enemy can still be
    // struck.
    EXPECT_EQ(strike->numLeft, 1);
    EXPECT_TRUE(strike->damageEntity(first, 1.0f).hit);
    EXPECT_EQ(strike->numLeft, 0);
    // With no hits left the area returns a default result and leaves the enemy's 10 points
    // untouched.
    EXPECT_EQ(strike->damageEntity(second, 1.0f), LifeProtocol::HPDrain());
    EXPECT_EQ(second->hp, 10);
    // The callback heard the refused and the landed strike, not the one with no hit left.
    ASSERT_EQ(struck.size(), 2u);
    EXPECT_EQ(struck[0].first, shielded);
    EXPECT_FALSE(struck[0].second.hit);
    EXPECT_EQ(struck[1].first, first);
}

TEST_F(DamageAreaTest, TheAreaFollowsItsTargetWhileItLives) {
    const engine::RefPtr<DamageArea> strike = area(1, 1);
    {
        engine::RefPtr<RecordingEnemy> target = RecordingEnemy::create(1);
        target->setPosition(100.0f, 50.0f);
        // The offset is added to the target's reference point, not to its position, and takes
        // effect at the next update().
        strike->setTarget(target.get(), {10.0f, 0.0f});
        strike->update(1.0f / 60.0f);
        EXPECT_EQ(strike->getPosition(), target->getRefPoint() + engine::Vec2(10.0f, 0.0f));
        // Drops the pool's reference so that the target dies at the end of the block. The area
        // survives because it is held outside.
        engine::AutoreleasePool::getInstance()->clear();
    }
    // The area does not keep its target alive; the pointer reads null once the target is gone, and
    // further updates leave the area where it last stood.
    EXPECT_EQ(strike->getTarget(), nullptr);
    const engine::Vec2 last = strike->getPosition();
    strike->update(1.0f / 60.0f);
    EXPECT_EQ(strike->getPosition(), last);
}

}  // namespace
