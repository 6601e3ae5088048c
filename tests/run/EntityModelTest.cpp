/*
 * Drives run entities through creation, damage, collision, reward and removal, and checks the
 * numbers each step leaves behind. The plain tests build entities through the factory or a
 * recording enemy and call them directly, without a run state. EntityRunTest adds a game state and
 * an entity layer: an entity put in through add() is known to both, so draining its points shows
 * up as kills, collected items, coins, gems or tournament points. Collider sizes are given in
 * metres and read back in points, at 32 points per metre. Tests that draw random numbers reseed
 * the generators, repeat until the wanted case comes, or accept a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "characters/CollectibleCoin.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBoss.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityFactory.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/Collected.h"
#include "run/CollisionChecker.h"
#include "run/Destroyed.h"
#include "run/FXLayer.h"
#include "run/GameState.h"
#include "run/Kill.h"
#include "run/MiniMission.h"
#include "runscreens/TutorialManager.h"
#include "tests/support/RunEntities.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/UiTest.h"

using morvane::ActionEntity;
using morvane::ActionEntityFactory;
using morvane::ActionEntityLayer;
using morvane::AEClassification;
using morvane::CollisionNode;
using morvane::GameState;
using morvane::LifeProtocol;
using testsupport::RecordingEnemy;

namespace {

using HPDrain = LifeProtocol::HPDrain;

// Takes the flags in the order hit, killed, critical, valid, so drain(true, false, true, true) is
// a valid critical hit that left its target alive. A default HPDrain stands for a refused hit.
HPDrain drain(bool hit, bool killed, bool critical, bool valid) {
    HPDrain result;
    result.hit = hit;
    result.killed = killed;
    result.critical = critical;
    result.valid = valid;
    return result;
}

// Guards the whole type table from 1 to 66. The collider columns are in metres and are multiplied
// by the ratio before comparing: type 16 at (-0.5, 2.5) must give a centre of (-16, 80) points.
// Multiplying by 32 is exact in binary floating point, so plain equality works here.
TEST(EntityFactory, EveryTypeHasItsKindAndCollider) {
    const float ptm = morvane::getPTMRatio();
    // Later tests write distances directly in points, such as 128 for 4 m, so a change of this
    // ratio would break them too.
    ASSERT_EQ(ptm, 32.0f);
    const struct {
        int type;
        const char* kind;
        float x, y, radius;
        int material;
    } table[] = {
        {1, "CharacterSwordmanBlue", 0, 2.3f, 1.25f, 1},
        {2, "CharacterSwordmanGreen", 0, 2.3f, 1.25f, 1},
        {3, "CharacterSaiwomanPink", 0, 2.3f, 1.25f, 1},
        {4, "CharacterSaiwomanYellow", 0, 2.3f, 1.25f, 1},
        {5, "CharacterBorollerGreen", 0, 2.3f, 1.25f, 1},
        {6, "CharacterBorollerBlue", 0, 2.3f, 1.25f, 1},
        {7, "CharacterBorollerYellow", 0, 2.3f, 1.25f, 1},
        {8, "CharacterTournamentBlue", 0, 2.3f, 1.25f, 1},
        {9, "CharacterTournamentGreen", 0, 2.3f, 1.25f, 1},
        {10, "CharacterTournamentPink", 0, 2.3f, 1.25f, 1},
        {11, "CharacterShotBomb", 0, 0, 1.25f, 2},
        {12, "CharacterShotShuriken", 0, 0, 0.5f, 2},
        {13, "CharacterShotFireball", 0, 0, 1.25f, 0},
        {14, "CharacterShotMagic", 0, 0, 1.5f, 4},
        {15, "EnemyBirdo", -0.5f, 2.5f, 2.5f, 1},
        {16, "EnemySwordman", -0.5f, 2.5f, 2.5f, 1},
        {17, "EnemySpearman", -0.5f, 2.5f, 2.5f, 1},
        {18, "EnemyBirdman", -0.5f, 2.5f, 2.5f, 1},
        {19, "EnemySpearJumper", -0.5f, 2.5f, 2.5f, 1},
        {20, "EnemyArmoured", -0.5f, 2.5f, 2.5f, 1},
        {21, "EnemyArcher", -0.5f, 2.5f, 2.5f, 1},
        {22, "EnemyMusketeer", -0.5f, 2.5f, 2.5f, 1},
        {23, "EnemyWizard", -0.5f, 2.5f, 2.5f, 1},
        {24, "EnemyBomber", -0.5f, 2.5f, 2.5f, 1},
        {25, "EnemyBig", 1, 4.5f, 4.5f, 1},
        {26, "EnemyKiteRider", -0.5f, 2.5f, 2.5f, 1},
        {27, "EnemyKiteBomber", -0.5f, 2.5f, 2.5f, 1},
        {28, "EnemyKiteSlasher", -0.5f, 2.5f, 2.5f, 1},
        {29, "EnemyBossTower", 46.5f, 10, 50, 2},
        {30, "EnemyBossDragon", 0, 18, 5, 1},
        {31, "EnemyBossAnnubis", 0, 4, 3, 2},
        {32, "EnemyBossSamurai", 4, 9, 7, 1},
        {33, "EnemyBossTowerAlternate", 46.5f, 10, 50, 2},
        {34, "EnemyBossDragonAlternate", 0, 18, 5, 1},
        {35, "EnemyBossAnnubisAlternate", 0, 4, 3, 2},
        {36, "EnemyBossSamuraiAlternate", 4, 9, 7, 1},
        {37, "EnemyTournamentPlayer", 0, 2.3f, 1.25f, 2},
        {38, "EnemyShotBomb", 0, 0, 1.25f, 2},
        {39, "EnemyShotArrow", 0, 0, 1.25f, 3},
        {40, "EnemyShotShuriken", 0, 0, 0.5f, 2},
        {41, "EnemyShotKiteBomb", 0, 0, 1.25f, 2},
        {42, "EnemyShotEnergyBall", 0, 0, 1, 0},
        {43, "EnemyShotFireBall", 0, 0, 1.25f, 0},
        {44, "EnemyShotSlash", 0, 0, 1.75f, 0},
        {45, "EnemyShotMagic", 0, 0, 1.5f, 4},
        {46, "CollectibleCoin", 0, 0, 0.94f, 2},
        {47, "CollectibleGem", 0, 0, 0.94f, 2},
        {48, "CollectibleLife", 0.15f, 1.2f, 1.75f, 1},
        {49, "CollectibleBurstLife", 0, 0, 0, 0},
        {50, "CollectibleBird", 0.15f, 1.2f, 1.75f, 1},
        {51, "CollectibleStamina", 0.15f, 1.2f, 1.75f, 0},
        {52, "CollectiblePowerBig", 0.15f, 1.2f, 2.3f, 1},
        {53, "ObstacleSpikes", 0, 0, 1.2f, 2},
        {54, "ObstacleWoodenWall 0", 0, 0, 0, 3},
        {55, "ObstacleWoodenWall 1", 0, 0, 0, 3},
        {56, "ObstacleWoodenWall 2", 0, 0, 0, 3},
        {57, "ObstacleWoodenWall 3", 0, 0, 0, 3},
        {58, "ObstacleWoodenWall 4", 0, 0, 0, 3},
        {59, "ObstacleBox", -2.5f, 2.9f, 1, 3},
        {60, "ObstacleAnnubisHand", 0, 0, 1.5f, 2},
        {61, "DamageArea", 0, 0, 0, 0},
        {62, "DamageArea", 0, 0, 0, 0},
        {63, "OtherVessel", 0, 1.25f, 1.25f, 3},
        {64, "OtherPoisonVessel", 0, 1.25f, 1.25f, 3},
        {65, "OtherDummy", 0, 5, 2, 3},
        {66, "OtherLog", 0, 0, 0, 3},
    };
    // Compares the counts first, so a type added to the factory without a row here fails instead
    // of going untested.
    ASSERT_EQ(ActionEntityFactory::rows().size(), std::size(table));
    for (const auto& row : table) {
        SCOPED_TRACE(row.type);
        EXPECT_STREQ(ActionEntityFactory::rowOf(row.type)->kind, row.kind);
        ActionEntity* entity = ActionEntity::createWithType(row.type);
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->getType(), row.type);
        // The expected category comes from the classification, not from the table, so the factory
        // and the classification have to agree on every type.
        EXPECT_EQ(entity->getCategory(), AEClassification::getCategoryFromType(row.type));
        EXPECT_EQ(entity->getCollisionCenter(), engine::Vec2(row.x * ptm, row.y * ptm));
        EXPECT_EQ(entity->getCollisionRadius(), row.radius * ptm);
        EXPECT_EQ(entity->getBaseCollisionRadius(), row.radius * ptm);
        EXPECT_EQ(entity->getMaterial(), row.material);
        EXPECT_EQ(entity->hp, entity->maxHP());
        // The burst of life and the log never collide; coins and gems watch the alive window only once
        // they have reached the screen, and bosses never leave with it.
        EXPECT_EQ(entity->areCollisionsEnabled, row.type != 49 && row.type != 66);
        EXPECT_EQ(entity->aliveWindowFlagEnabled,
                  row.type != 46 && row.type != 47 && dynamic_cast<morvane::EnemyBoss*>(entity) == nullptr);
        EXPECT_FALSE(entity->hasEnteredAliveWindow);
        EXPECT_FALSE(entity->isErased);
        const bool enemy = entity->getCategory() == AEClassification::ENEMY;
        EXPECT_EQ(dynamic_cast<morvane::Enemy*>(entity) != nullptr, enemy);
        // The static_cast below relies on the category, which the line above has just compared
        // with the real class.
        if (enemy) {
            EXPECT_EQ(static_cast<morvane::Enemy*>(entity)->isBoss, AEClassification::isBossType(row.type));
        }
    }
    // Takes the values just outside both ends of 1 to 66, and some further out. An unknown type
    // gives null from both calls.
    for (int outside : {0, -1, 67, 1000}) {
        EXPECT_EQ(ActionEntity::createWithType(outside), nullptr) << outside;
        EXPECT_EQ(ActionEntityFactory::rowOf(outside), nullptr) << outside;
    }
}

// Contrasts a damage area with a coin, because the two have opposite shadow and scrolling flags.
TEST(EntityFactory, NewEntitiesWaitOffScreenWithTheirFlags) {
    ActionEntity* area = ActionEntity::createWithType(61);
    EXPECT_TRUE(area->isInvulnerable);
    EXPECT_FALSE(area->hasShadow);
    EXPECT_FALSE(area->scrollsWithWorld);
    ActionEntity* coin = ActionEntity::createWithType(46);
    EXPECT_TRUE(coin->hasShadow);
    EXPECT_TRUE(coin->scrollsWithWorld);
    EXPECT_EQ(coin->shadowScale, 1.0f);
    // A coin is thrown at up to 45 m/s each way.
    EXPECT_EQ(coin->getMinVelocity(), engine::Vec2(-1440.0f, -1440.0f));
    // 45 m/s x 32 points per metre = 1440 points per second.
    EXPECT_EQ(coin->getMaxVelocity(), engine::Vec2(1440.0f, 1440.0f));
    EXPECT_FALSE(coin->useLifeBar());
    EXPECT_EQ(coin->getEntityBarYPositionMult(), 2.0f);
    // Checked before the equality below, which would also hold with 0 on both sides if the window
    // had no width.
    EXPECT_GT(coin->getPositionX(), 0.0f);
    EXPECT_EQ(coin->getPositionX(), 2.0f * engine::Director::getInstance()->getWinSize().width);
}

// Separates three outcomes. Damage of 0 or less counts as a valid hit even on an invulnerable or
// dead holder, and changes no points. Positive damage on such a holder is refused: default result,
// no calls. Any other damage is taken off and stops at 0, while the calls still carry the full
// amount, so 25 against 10 points reports 25 and leaves 0.
TEST(LifeProtocol, DamageAndHealingCases) {
    const struct {
        const char* name;
        int maxHP;
        bool invulnerable;
        bool dead;
        int damage;
        bool critical;
        HPDrain expected;
        int hpAfter;
        std::vector<std::string> calls;
    } cases[] = {
        {"zero on an invulnerable holder",
         10,
         true,
         false,
         0,
         false,
         drain(true, false, false, true),
         10,
         {"changed 0 damage", "drained 0"}},
        {"zero on a dead holder",
         10,
         false,
         true,
         0,
         true,
         drain(true, false, true, true),
         0,
         {"changed 0 damage critical", "drained 0"}},
        {"negative damage",
         10,
         false,
         false,
         -3,
         false,
         drain(true, false, false, true),
         10,
         {"changed -3 damage", "drained -3"}},
        {"refused while invulnerable", 10, true, false, 4, false, HPDrain(), 10, {}},
        {"refused once dead", 10, false, true, 4, false, HPDrain(), 0, {}},
        {"one short of the points",
         10,
         false,
         false,
         9,
         false,
         drain(true, false, false, true),
         1,
         {"changed 9 damage", "drained 9"}},
        {"exactly the points",
         10,
         false,
         false,
         10,
         true,
         drain(true, true, true, true),
         0,
         {"changed 10 damage critical", "drained 10", "end critical"}},
        {"more than the points",
         10,
         false,
         false,
         25,
         false,
         drain(true, true, false, true),
         0,
         {"changed 25 damage", "drained 25", "end"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        RecordingEnemy* enemy = RecordingEnemy::create(row.maxHP);
        enemy->setIsInvulnerable(row.invulnerable);
        // Death is set through the fields rather than by a drain, so the list of calls is still
        // empty when the tested drain begins.
        if (row.dead) {
            enemy->hp = 0;
            enemy->isOutOfHP = true;
        }
        const HPDrain result = enemy->drainHP(row.damage, row.critical, 61);
        EXPECT_EQ(result, row.expected);
        EXPECT_EQ(enemy->hp, row.hpAfter);
        // The order matters as well as the content: the change is announced first, then the drain,
        // and the end comes last and only when the points ran out.
        EXPECT_EQ(enemy->calls, row.calls);
    }
    EXPECT_EQ(HPDrain().packed(), 0u);
    // One byte per flag, from the lowest: hit, killed, critical, valid. Hit, killed and valid set
    // with critical clear gives 01 00 01 01 from the top byte down.
    EXPECT_EQ(drain(true, true, false, true).packed(), 0x01000101u);
    EXPECT_EQ(HPDrain::fromPacked(0x01010001u), drain(true, false, true, true));
}

// Follows one enemy through its life: 10 - 6 = 4, plus 4 is 8, plus 50 stops at 10, and a drain of
// 10 kills it. From then on regenerateHP does nothing, and revive is what brings it back.
TEST(LifeProtocol, RegenerationStopsAtTheMaximumAndAfterDeath) {
    RecordingEnemy* enemy = RecordingEnemy::create(10);
    enemy->drainHP(6, false, 61);
    enemy->regenerateHP(4);
    EXPECT_EQ(enemy->hp, 8);
    enemy->regenerateHP(50);
    EXPECT_EQ(enemy->hp, 10);
    enemy->drainHP(10, false, 61);
    // Drops the calls of the earlier steps, so the lists checked below hold just what regenerateHP
    // and revive add.
    enemy->calls.clear();
    enemy->regenerateHP(5);
    EXPECT_EQ(enemy->hp, 0);
    EXPECT_TRUE(enemy->calls.empty());
    enemy->revive(5);
    EXPECT_EQ(enemy->hp, 5);
    EXPECT_TRUE(enemy->isAlive());
    EXPECT_EQ(enemy->calls, (std::vector<std::string>{"changed 5 heal"}));
}

// The radii are set in metres: 1 + 3 = 4 m, or 128 points, is the greatest distance that still
// touches. The contact point lies 32 points from a, which is a's own radius.
TEST(CollisionNodeTest, CirclesTouchUpToTheSumOfTheRadii) {
    CollisionNode* a = CollisionNode::create();
    CollisionNode* b = CollisionNode::create();
    a->setCollisionRadius(1.0f);
    b->setCollisionRadius(3.0f);
    a->setPosition(0.0f, 0.0f);
    b->setPosition(128.0f, 0.0f);  // exactly 4 m apart
    CollisionNode::Contact contact = a->checkCollisionWithNode(b);
    EXPECT_TRUE(contact.touching);
    EXPECT_EQ(contact.point, engine::Vec2(32.0f, 0.0f));
    // A thousandth of a point too far is already a miss, but the contact still carries a point
    // between the two circles.
    b->setPosition(128.0f + 1.0e-3f, 0.0f);
    contact = a->checkCollisionWithNode(b);
    EXPECT_FALSE(contact.touching);
    EXPECT_NEAR(contact.point.x, 32.0f, 1.0e-3f);
    b->setPosition(100.0f, 0.0f);
    EXPECT_TRUE(a->checkCollisionWithNode(b).touching);
    // Disabling the node passed as the argument is enough to rule out a contact. Unlike the near
    // miss above, the point is then zero, so a point says nothing unless touching is also checked.
    b->setAreCollisionsEnabled(false);
    contact = a->checkCollisionWithNode(b);
    EXPECT_FALSE(contact.touching);
    EXPECT_EQ(contact.point, engine::Vec2::ZERO);
}

// A turn of 90 degrees takes the offset (32, 0) to (0, -32), so a node at (10, 20) has its centre
// at (10, -12). A turn the other way would give (10, 52).
TEST(CollisionNodeTest, TheCentreTurnsAgainstTheNodesRotation) {
    const engine::Vec2 turned = CollisionNode::calculateWorldCenter({10.0f, 20.0f}, {32.0f, 0.0f}, 90.0f);
    EXPECT_NEAR(turned.x, 10.0f, 1.0e-4f);
    EXPECT_NEAR(turned.y, 20.0f - 32.0f, 1.0e-4f);
    ActionEntity* enemy = ActionEntity::createWithType(16);
    enemy->setPosition(100.0f, 50.0f);
    // Type 16 has its centre at (-0.5, 2.5) m, which is (-16, 80) points from the node, so the
    // world centre is (84, 130).
    EXPECT_EQ(enemy->getWorldCollisionCenter(), engine::Vec2(100.0f - 16.0f, 50.0f + 80.0f));
    EXPECT_EQ(enemy->getRefPoint(), enemy->getWorldCollisionCenter());
    // The shadow stays under the node's own position, at 100, and not under the shifted collision
    // centre at 84.
    EXPECT_EQ(enemy->getShadowPositionX(), 100.0f);
}

// The target is 32 points wide in radius, so a sweep of radius 10 touches it up to 32 + 10 = 42
// points away. The sample at x = 200 lies level with the centre: a line at height 42 just touches
// and one at 42.5 misses.
TEST(CollisionNodeTest, SweptCircleIsTestedAtEvenlySpacedPoints) {
    CollisionNode* target = CollisionNode::create();
    target->setCollisionRadius(1.0f);  // 32 points
    target->setPosition(200.0f, 0.0f);
    // A sweep with radius 10 samples every 10 points: 0, 10, ..., 300.
    EXPECT_TRUE(target->checkCollisionWithSegment({0.0f, 42.0f}, {300.0f, 42.0f}, 10.0f));
    EXPECT_FALSE(target->checkCollisionWithSegment({0.0f, 42.5f}, {300.0f, 42.5f}, 10.0f));
    // Ends that straddle the circle still find it through the points between them.
    EXPECT_TRUE(target->checkCollisionWithSegment({100.0f, 0.0f}, {300.0f, 0.0f}, 30.0f));
    // A segment without length finds nothing, even though it lies on the target's centre.
    EXPECT_FALSE(target->checkCollisionWithSegment({200.0f, 0.0f}, {200.0f, 0.0f}, 30.0f));
    testsupport::LogCapture log;
    // The radius is also the sampling step, so 0 gives no usable step: the call logs a message and
    // reports no hit.
    EXPECT_FALSE(target->checkCollisionWithSegment({0.0f, 0.0f}, {300.0f, 0.0f}, 0.0f));
    EXPECT_EQ(log.count("radius above 0"), 1u);
    // The same sweep found the target a few lines above. Running out of points is enough to take
    // the node out of the test, with its collisions still enabled.
    target->isOutOfHP = true;
    EXPECT_FALSE(target->checkCollisionWithSegment({100.0f, 0.0f}, {300.0f, 0.0f}, 30.0f));
}

TEST(CollisionNodeTest, RadiusActionGrowsHoldsShrinksAndCallsBack) {
    // The radius is changed by an action, which advances with the frames of a running scene, so
    // the area has to be attached to one before stepping.
    testsupport::runEmptyScene();
    ActionEntity* area = ActionEntity::createWithType(61);
    engine::Director::getInstance()->getRunningScene()->addChild(area);
    int calls = 0;
    // Radius 2 m, then a wait of 0.1 s, growth of 0.2 s, a hold of 0.3 s and shrinking of 0.2 s.
    // At 60 frames a second the phases end near frames 6, 18, 36 and 48, and the checks below fall
    // at frames 5, 20, 30 and 52.
    area->radiusAction(2.0f, 0.1f, 0.2f, 0.3f, 0.2f, [&calls] { ++calls; });
    EXPECT_NE(area->getActionByTag(CollisionNode::RADIUS_ACTION_TAG), nullptr);
    testsupport::stepFrames(5);  // waiting
    EXPECT_EQ(area->getCollisionRadius(), 0.0f);
    testsupport::stepFrames(15);  // grown
    EXPECT_NEAR(area->getCollisionRadius(), 64.0f, 1.0e-3f);
    testsupport::stepFrames(10);  // held
    EXPECT_NEAR(area->getCollisionRadius(), 64.0f, 1.0e-3f);
    // Being fully grown does not trigger the callback; it comes once, after the shrinking.
    EXPECT_EQ(calls, 0);
    testsupport::stepFrames(22);  // shrunk
    EXPECT_EQ(area->getCollisionRadius(), 0.0f);
    EXPECT_EQ(calls, 1);
    // A second start stops the first and grows from the base again.
    area->radiusAction(1.0f, 0.0f, 1.0f, 0.0f, 1.0f, nullptr);
    area->radiusAction(1.0f, 0.0f, 1.0f, 0.0f, 1.0f, nullptr);
    // Two calls leave one running action. If both ran, they would write the same radius against
    // each other.
    EXPECT_EQ(area->getNumberOfRunningActions(), 1u);
}

// A run state for a story level, with an action layer whose entity layer holds the entities.
class EntityRunTest : public testsupport::UiTest {
protected:
    // The level is chosen before the state is created, because the state takes its mini mission
    // from it. The entity layer is handed to the state last, once the action layer that owns it
    // exists.
    void SetUp() override {
        UiTest::SetUp();
        morvane::GraphicsManager::getInstance()->preloadTexture("texture_characters_fx");
        engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "1");
        testsupport::addMiniMission(level, "GONE_BIRDMANS", 1);
        testsupport::chooseLevel({level}, 0);
        state = GameState::create();
        actionLayer = morvane::ActionLayer::create();
        state->setEntityLayer(layer());
    }
    ActionEntityLayer* layer() const { return actionLayer->getEntityLayer(); }
    template <typename Entity>
    Entity* add(Entity* entity, const engine::Vec2& position = {100.0f, 100.0f}) {
        // The state gets to know the entity before it joins the layer. The position is set last,
        // so the argument decides where the entity stands: a new coin, for one, waits at twice the
        // window's width.
        state->addObserver(entity, true);
        layer()->addEntity(entity, 0, -1);
        entity->setPosition(position);
        return entity;
    }
    // The values of the coins on the layer, in order, and the number of gems.
    std::vector<int> coinValues() const {
        // The cast below holds because type 46 is the coin in the factory's table.
        std::vector<int> values;
        for (ActionEntity* entity : layer()->getAllEntitiesWithType(46))
            values.push_back(static_cast<morvane::CollectibleCoin*>(entity)->getValue());
        return values;
    }
    int gems() const { return layer()->countEntitiesWithType(47); }

    engine::RefPtr<GameState> state;
    engine::RefPtr<morvane::ActionLayer> actionLayer;
};

// One drain of all 3 points must fill the kill record and pay the reward. A dead enemy also stops
// colliding and stops watching the alive window.
TEST_F(EntityRunTest, AKilledEnemyIsRecordedWithItsSkinAndPaysItsReward) {
    RecordingEnemy* enemy = add(RecordingEnemy::create(3, 16));
    enemy->setLastHitByJumping(true);
    enemy->setMainCurrencyReward(9);
    enemy->drainHP(3, false, 1);
    ASSERT_EQ(state->getKills().size(), 1u);
    const morvane::Kill* kill = state->getKills()[0];
    EXPECT_EQ(kill->type, 16);
    EXPECT_TRUE(kill->killedByJump);
    EXPECT_EQ(kill->skin, "SKIN");
    EXPECT_EQ(kill->position, enemy->getRefPoint());
    EXPECT_FALSE(enemy->areCollisionsEnabled);
    EXPECT_FALSE(enemy->aliveWindowFlagEnabled);
    EXPECT_EQ(enemy->calls.back(), "end");
    // 9 coins: one of 5 and four of 1, never a gem.
    EXPECT_EQ(coinValues(), (std::vector<int>{5, 1, 1, 1, 1}));
    EXPECT_EQ(gems(), 0);
    EXPECT_EQ(actionLayer->getFrontFXLayer()->getChildrenCount(), 1u);

    RecordingEnemy* archer = add(RecordingEnemy::create(1, 21));
    archer->drainHP(1, false, 1);
    // The skin name goes with the type: type 16 recorded one, while type 21 leaves it empty.
    EXPECT_EQ(state->getKills()[1]->skin, "");
}

// Each gem stands for 100 of the 500. Two gems leave 300, paid as 29 tens, one 5 and five 1s;
// three leave 200, with 19 tens and the same small coins.
TEST_F(EntityRunTest, RewardOfFiveHundredGivesTwoOrThreeGemsAndTheRestInCoins) {
    std::map<int, int> seenGems;
    for (uint32_t seed = 1; seed <= 16; ++seed) {
        engine::random::seed(seed);
        // Removes the coins and gems of the previous seed, which would otherwise be counted again.
        layer()->removeAllChildren();
        RecordingEnemy* enemy = add(RecordingEnemy::create(1));
        enemy->setMainCurrencyReward(500);
        state->setCombo(1);
        enemy->drainHP(1, false, 1);
        const int gemCount = gems();
        ++seenGems[gemCount];
        std::vector<int> expected(gemCount == 2 ? 29 : 19, 10);
        expected.insert(expected.end(), {5, 1, 1, 1, 1, 1});
        EXPECT_EQ(coinValues(), expected) << seed;
    }
    // The size is read before the lookups below, because operator[] on a map adds a missing key
    // and would change it. A size of 2 also shows that no other number of gems came up.
    EXPECT_EQ(seenGems.size(), 2u);
    EXPECT_GT(seenGems[2], 0);
    EXPECT_GT(seenGems[3], 0);
}

// The combo first adds to the reward and then, at the longer lengths, multiplies the sum. The
// listed coins add up to that total, and each list ends with at least four coins of 1.
TEST_F(EntityRunTest, TheComboRaisesAndMultipliesTheReward) {
    const struct {
        int reward;
        int combo;
        std::vector<int> coins;  // when no gem comes
    } cases[] = {
        {9, 0, {5, 1, 1, 1, 1}},      {9, 3, {5, 1, 1, 1, 1, 1, 1}},  // 9 + 2
        {3, 21, {5, 5, 1, 1, 1, 1}},                                  // (3 + 4) x 2 = 14
        {1, 31, {10, 1, 1, 1, 1, 1}},                                 // (1 + 4) x 3 = 15
        {10, 6, {5, 5, 1, 1, 1, 1}},                                  // 10 + 4
    };
    for (const auto& row : cases) {
        // Packs both values into one number for the failure message: reward 3 with combo 21 shows
        // as 321.
        SCOPED_TRACE(row.reward * 100 + row.combo);
        // Tries one seed after another until a kill pays in coins, because a total above 10 can
        // come as a gem at random. The assertion at the end of the body bounds the search.
        for (uint32_t seed = 1;; ++seed) {
            engine::random::seed(seed);
            layer()->removeAllChildren();
            RecordingEnemy* enemy = add(RecordingEnemy::create(1));
            enemy->setMainCurrencyReward(row.reward);
            state->setCombo(row.combo);
            enemy->drainHP(1, false, 1);
            if (gems() == 0) {
                EXPECT_EQ(coinValues(), row.coins);
                break;
            }
            // Above 10 the total may become one gem, which takes all of it.
            EXPECT_EQ(gems(), 1);
            EXPECT_TRUE(coinValues().empty());
            ASSERT_LT(seed, 200u);
        }
    }
}

// Reward 3 at combo 21 makes (3 + 4) x 2 = 14, and 1 in 14 is about 0.07. The test sets no seed of
// its own, so the tolerance has to cover chance: over 2000 runs the standard deviation is about
// 0.006, well inside 0.02.
TEST_F(EntityRunTest, ARewardOfFourteenBringsAGemAboutOnceInFourteenTimes) {
    int withGem = 0;
    constexpr int kRuns = 2000;
    state->setCombo(21);
    for (int run = 0; run < kRuns; ++run) {
        layer()->removeAllChildren();
        RecordingEnemy* enemy = add(RecordingEnemy::create(1));
        enemy->setMainCurrencyReward(3);
        enemy->drainHP(1, false, 1);
        withGem += gems();
        // No frames are stepped in this loop, so the pool is emptied by hand. Otherwise the
        // released objects of all 2000 runs would pile up.
        engine::AutoreleasePool::getInstance()->clear();
    }
    EXPECT_NEAR(double(withGem) / kRuns, 0.07, 0.02);
}

// The mode is switched after SetUp has built the state, so it has to be read when the reward is
// paid. The same 50 that would bring coins in a story level goes to the points alone.
TEST_F(EntityRunTest, InATournamentTheRewardIsPoints) {
    morvane::NavigationManager::getInstance()->mode = morvane::LevelLoader::Info::TOURNAMENT_MODE;
    RecordingEnemy* enemy = add(RecordingEnemy::create(1));
    enemy->setMainCurrencyReward(50);
    enemy->drainHP(1, false, 1);
    EXPECT_EQ(state->getPoints(), 50);
    EXPECT_TRUE(coinValues().empty());
    EXPECT_EQ(gems(), 0);
}

TEST_F(EntityRunTest, PickUpsAndPropsAreRecordedWhenTaken) {
    auto* coin = add(static_cast<morvane::CollectibleCoin*>(ActionEntity::createWithType(46)));
    coin->setCoinType(morvane::CollectibleCoin::SILVER);
    ActionEntity* vessel = add(ActionEntity::createWithType(63));
    // Taking the coin and breaking the vessel removes them from the layer. These references keep
    // both alive, so the pointers can still be used in the checks below.
    const engine::RefPtr<ActionEntity> keepCoin(coin);
    const engine::RefPtr<ActionEntity> keepVessel(vessel);
    // Pick-ups and props use the same life points as enemies: draining all of them is what counts
    // as taken or broken.
    coin->drainHP(coin->maxHP(), false, 1);
    vessel->drainHP(vessel->maxHP(), false, 1);
    ASSERT_EQ(state->getCollected().size(), 1u);
    EXPECT_EQ(state->getCollected()[0]->type, 46);
    EXPECT_EQ(state->getCollected()[0]->value, 5);
    ASSERT_EQ(state->getDestroyed().size(), 1u);
    EXPECT_EQ(state->getDestroyed()[0]->type, 63);
    // Both ended by their own rule and left the layer, where the hero and the barrel's coins stay.
    EXPECT_FALSE(layer()->getEntities().contains(coin));
    EXPECT_FALSE(layer()->getEntities().contains(vessel));
    EXPECT_EQ(layer()->getEntities().size(), static_cast<size_t>(layer()->countEntitiesWithType(46)) + 1u);
    EXPECT_EQ(layer()->getEntities()[0]->getCategory(), AEClassification::CHARACTER);
    testsupport::LogCapture log;
    coin = static_cast<morvane::CollectibleCoin*>(ActionEntity::createWithType(46));
    // An unknown coin kind is logged and leaves the coin worth 1.
    coin->setCoinType(3);
    EXPECT_EQ(coin->getValue(), 1);
    EXPECT_EQ(log.count("no coin kind 3"), 1u);
}

// The first erase decides: the second call, with another reason, adds no effect and does not
// change the outcome.
TEST_F(EntityRunTest, EraseRunsTheEffectsOnceAndReportsLeavingTheWindow) {
    RecordingEnemy* enemy = add(RecordingEnemy::create(1, 18));
    // Erasing detaches the enemy from its parent, so the test holds its own reference to read it
    // afterwards.
    const engine::RefPtr<RecordingEnemy> keep(enemy);
    enemy->erase(ActionEntity::LEFT_ALIVE_WINDOW);
    enemy->erase(ActionEntity::OWN_RULE);
    EXPECT_EQ(enemy->calls, (std::vector<std::string>{"fx 0"}));
    EXPECT_TRUE(enemy->isErased);
    EXPECT_EQ(enemy->getParent(), nullptr);
    EXPECT_TRUE(layer()->getEnemies().empty());
    // The birdman that got away fails "let no birdman through".
    ASSERT_EQ(state->getMiniMissions().size(), 1u);
    EXPECT_EQ(state->getMiniMissions()[0]->state, morvane::MiniMission::FAILED);
}

TEST_F(EntityRunTest, ABossKillCountsOnlyWhenItsFightEnds) {
    // None of these four reasons for removal may add a kill for a boss.
    for (auto context : {ActionEntity::LEFT_ALIVE_WINDOW, ActionEntity::SELF_DESTROYED, ActionEntity::REMOVED,
                         ActionEntity::HIT_TARGET}) {
        ActionEntity* boss = add(ActionEntity::createWithType(29));
        boss->erase(context);
    }
    EXPECT_TRUE(state->getKills().empty());
    // A tower in its last phase, its roar played: beaten, it erases itself after its death blasts.
    auto* boss = add(dynamic_cast<morvane::EnemyBoss*>(ActionEntity::createWithType(29)));
    ASSERT_NE(boss, nullptr);
    // Puts the boss straight into its final state, so that one full drain beats it instead of
    // leading to another phase.
    boss->phase = 3;
    boss->angryPending = false;
    boss->drainHP(boss->maxHP(), false, 1);
    EXPECT_TRUE(state->getKills().empty()) << "not while it is dying";
    // The death sequence needs running frames, so the layer joins a scene here. 60 x 4 frames give
    // it four seconds to finish and record the kill.
    testsupport::runEmptyScene()->addChild(actionLayer.get());
    testsupport::stepFrames(60 * 4);
    ASSERT_EQ(state->getKills().size(), 1u);
    EXPECT_EQ(state->getKills()[0]->type, 29);
    EXPECT_TRUE(layer()->getEnemies().empty());
}

// Replays the method's draws from the same seed: first the lane from 0 to 4, then the fraction.
// Lane 3 with a fraction of 0.25 would give 300.25. Swapping the draws inside the method could
// change the result for a given seed.
TEST_F(EntityRunTest, SpawnHeightsDrawALaneAndAFraction) {
    RecordingEnemy* enemy = add(RecordingEnemy::create(1));
    engine::random::seedAll(7);
    const float drawn = enemy->getRandomSpawnPositionY();
    engine::random::seedAll(7);
    const int lane = engine::random::uniformInt(0, 4);
    const float fraction = float(engine::random::rand48().nextUnit());
    EXPECT_EQ(drawn, float(lane) * 100.0f + fraction);

    const std::vector<float> lanes = {100.0f, 200.0f, 300.0f, 400.0f};
    // Index 2 is the third lane, at 300, lowered by a fifth of the collision radius.
    EXPECT_EQ(enemy->getFlightSpawnPositionY(lanes, 2), 300.0f - 0.2f * enemy->getCollisionRadius());
    testsupport::LogCapture log;
    // An index past the end falls back to the last lane, at 400, and is logged.
    EXPECT_EQ(enemy->getFlightSpawnPositionY(lanes, 9), 400.0f - 0.2f * enemy->getCollisionRadius());
    EXPECT_EQ(log.count("flight lane 9"), 1u);
    morvane::TutorialManager::getInstance()->running = true;
    // While the tutorial runs the top lane must not be drawn. The limit of 350 lies between the
    // lanes at 300 and 400, with room for the small drop by radius.
    for (int i = 0; i < 50; ++i) EXPECT_LT(enemy->getRandomFlightSpawnPositionY(lanes), 350.0f);
}

}  // namespace
