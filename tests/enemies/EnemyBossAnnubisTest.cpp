#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "characters/CharacterStateSliding.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "enemies/AnnubisAttackPlan.h"
#include "enemies/EnemyBossAnnubis.h"
#include "enemies/HeroLink.h"
#include "enemies/ObstacleAnnubisHand.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "platform/AnalyticsManager.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameState.h"
#include "tests/support/ScriptedLevel.h"

namespace morvane {
namespace {

constexpr int ANNUBIS = 31;
constexpr int ANNUBIS_ALTERNATE = 35;
constexpr int SPIKES = 53;
constexpr int SECOND = 60;

// The first seed whose cycle of the phase's hands has the upper hands stamp as asked.
uint32_t seedWith(int phase, bool stampLeft, bool stampRight) {
    std::vector<int> hands;
    for (int i = 0; i <= phase; ++i) hands.push_back(i);
    for (uint32_t seed = 1;; ++seed) {
        const AnnubisAttackPlan plan = AnnubisAttackPlan::make(hands, phase, seed);
        if (plan.stampLeft == stampLeft && plan.stampRight == stampRight) return seed;
    }
}

// Right-half taps through the mission card and the intro.
std::string introTaps() {
    std::string script;
    for (int frame = 10; frame < 200; frame += 10) script += std::to_string(frame) + " tap 800 400\n";
    return script;
}

class EnemyBossAnnubisTest : public ::testing::Test {
protected:
    void TearDown() override { engine::random::setSeedSource(nullptr); }

    // The desert's boss level (or the night's), played until its boss is there.
    EnemyBossAnnubis* open(const char* stage = "DESERT", int phase = 1) {
        level.reset();
        level = std::make_unique<testsupport::ScriptedLevel>(testsupport::bossLevel(stage), introTaps());
        layer = nullptr;
        EXPECT_TRUE(level->until([this] { return bossOnLayer() != nullptr; }, 60 * 10));
        layer = level->layer();
        hero = level->hero();
        EnemyBossAnnubis* boss = bossOnLayer();
        if (boss) boss->phase = phase;
        return boss;
    }
    EnemyBossAnnubis* bossOnLayer() const {
        for (const int type : {ANNUBIS, ANNUBIS_ALTERNATE})
            for (ActionEntity* entity : level->ofType(type)) return dynamic_cast<EnemyBossAnnubis*>(entity);
        return nullptr;
    }
    bool runUntil(const std::function<bool()>& done, int frames) { return level->until(done, frames); }
    std::vector<ObstacleAnnubisHand*> handsOnLayer() const {
        std::vector<ObstacleAnnubisHand*> found;
        for (ActionEntity* entity : level->ofType(SECOND))
            if (auto* hand = dynamic_cast<ObstacleAnnubisHand*>(entity)) found.push_back(hand);
        return found;
    }
    // Until every hand of the cycle is prepared (or flying).
    bool untilPrepared(EnemyBossAnnubis* boss) {
        return runUntil(
            [this, boss] {
                const auto hands = handsOnLayer();
                return boss->isAttacking && !hands.empty() && std::all_of(hands.begin(), hands.end(), [](auto* h) {
                           return h->getAttackMode() != ObstacleAnnubisHand::HELD;
                       });
            },
            900);
    }
    size_t count(const std::string& sound) const { return level->count(sound); }
    static float metres(float points) { return points / getPTMRatio(); }
    float anchorX() const { return HeroLink::getSpawnPosition(layer).x; }
    float anchorY() const { return HeroLink::getSpawnPosition(layer).y; }
    float groundHeight(float x) const { return layer->getGroundHeightForX(x).height; }

    std::unique_ptr<testsupport::ScriptedLevel> level;
    ActionLayer* layer = nullptr;
    Character* hero = nullptr;
};

// A cycle by phase: phase 1 summons the two upper hands and only sweeps, one of them along the
// lowest row; phase 3 summons all four and, with a seed that asks for it, stamps with both upper
// hands, the right one first.
TEST_F(EnemyBossAnnubisTest, TheHandsOfACycleFollowThePhase) {
    struct Case {
        int phase;
        bool stampLeft;
        bool stampRight;
        std::vector<int> types;
    };
    const Case cases[] = {{1, false, false, {0, 1}}, {3, true, true, {0, 1, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.phase);
        EnemyBossAnnubis* boss = open("DESERT", c.phase);
        ASSERT_NE(boss, nullptr);
        const uint32_t seed = seedWith(c.phase, c.stampLeft, c.stampRight);
        engine::random::setSeedSource([seed] { return uint64_t{seed}; });
        level->harness.run(1);
        EXPECT_NEAR(metres(boss->getPositionX() - anchorX()), 22.0f, 1e-3);
        ASSERT_TRUE(runUntil([boss] { return boss->state == EnemyBoss::ANGRY; }, 300)) << "the laugh comes first";
        EXPECT_EQ(count("sfx_annubis_laugh.ogg"), 1u);
        ASSERT_TRUE(untilPrepared(boss));
        std::vector<int> types;
        int stamps = 0;
        for (ObstacleAnnubisHand* hand : boss->getHands()) {
            ASSERT_NE(hand, nullptr);
            types.push_back(hand->getHandType());
            stamps += hand->getAttackMode() == ObstacleAnnubisHand::STAMP;
        }
        level->harness.run(40);
        int lowRows = 0;
        for (ObstacleAnnubisHand* hand : boss->getHands())
            lowRows += hand && hand->getAttackMode() == ObstacleAnnubisHand::SWEEP &&
                       std::abs(metres(hand->getPositionY() - anchorY()) - 2.0f) < 1e-3;
        std::vector<int> sorted = types;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, c.types);
        EXPECT_EQ(stamps, c.stampLeft + c.stampRight);
        if (c.stampLeft && c.stampRight) {
            EXPECT_LT(std::find(types.begin(), types.end(), 1), std::find(types.begin(), types.end(), 0))
                << "the right hand stamps first";
        } else {
            EXPECT_EQ(lowRows, 1) << "one hand sweeps 2 m above the runner's anchor";
        }
    }
}

// The two circles of a hand touch the hero; sliding passes under a sweep, never under a stamp.
TEST_F(EnemyBossAnnubisTest, OnlySlidingPassesUnderASweep) {
    struct Case {
        bool stamp;
        bool sliding;
        bool touches;
    };
    const Case cases[] = {{false, false, true}, {false, true, false}, {true, false, true}, {true, true, true}};
    ASSERT_NE(open(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stamp) + " " + std::to_string(c.sliding));
        auto* hand = dynamic_cast<ObstacleAnnubisHand*>(ActionEntity::createWithType(SECOND));
        ASSERT_NE(hand, nullptr);
        const engine::RefPtr<ObstacleAnnubisHand> keep(hand);
        layer->getEntityLayer()->addEntity(hand, 0, -1);
        hand->setAliveWindowFlagEnabled(false);
        hand->setType(ObstacleAnnubisHand::UPPER_LEFT);
        hand->setAreCollisionsEnabled(true);
        if (c.stamp) {
            hand->prepareForVerticalAttack(nullptr);
        } else {
            hand->prepareForHorizontalAttack(nullptr);
        }
        ASSERT_TRUE(runUntil([hand] { return hand->getAttackMode() != ObstacleAnnubisHand::HELD; }, 120));
        if (c.sliding) {
            hero->getStateMachine()->setState(CharacterStateSliding::createWithActor(hero));
            ASSERT_TRUE(HeroLink::isSliding(hero));
        }
        // The second circle over the hero's centre.
        hand->setPosition(hero->getWorldCollisionCenter() - hand->secondCollisionCenter);
        EXPECT_EQ(hand->checkCollisionWithNode(hero).touching, c.touches);
        hand->erase(ActionEntity::REMOVED);
        if (c.sliding) {
            ASSERT_TRUE(runUntil([this] { return !HeroLink::isSliding(hero); }, 120));
        }
    }
}

// A sweep with two repeats passes the runner three times and flies off; a stamp lands 4 m above the
// ground and then travels with the world.
TEST_F(EnemyBossAnnubisTest, SweepsComeBackForTheirRepeatsAndStampsStayDown) {
    ASSERT_NE(open(), nullptr);
    auto* sweep = dynamic_cast<ObstacleAnnubisHand*>(ActionEntity::createWithType(SECOND));
    auto* stamp = dynamic_cast<ObstacleAnnubisHand*>(ActionEntity::createWithType(SECOND));
    ASSERT_TRUE(sweep && stamp);
    const engine::RefPtr<ObstacleAnnubisHand> keepSweep(sweep);
    const engine::RefPtr<ObstacleAnnubisHand> keepStamp(stamp);
    for (auto* hand : {sweep, stamp}) {
        layer->getEntityLayer()->addEntity(hand, 0, -1);
        hand->setType(ObstacleAnnubisHand::UPPER_RIGHT);
        hand->setPosition(anchorX() + 20.0f * getPTMRatio(), anchorY() + 14.0f * getPTMRatio());
    }
    sweep->setNumHorizontalRepeats(2);
    sweep->prepareForHorizontalAttack(nullptr);
    stamp->prepareForVerticalAttack(nullptr);
    ASSERT_TRUE(runUntil([&] { return sweep->getAttackMode() && stamp->getAttackMode(); }, 120));
    sweep->attack();
    stamp->attack();
    int passes = 0;
    bool wasRight = true;
    float stampStart = 0.0f;
    for (int frame = 0; frame < 60 * 8 && !sweep->isErased; ++frame) {
        level->harness.run(1);
        const bool right = sweep->getPositionX() > anchorX();
        passes += wasRight && !right;
        wasRight = right;
        if (stampStart == 0.0f && stamp->getIsHeld()) stampStart = stamp->getPositionX();
    }
    EXPECT_EQ(passes, 3);
    EXPECT_TRUE(sweep->isErased) << "after the last pass it flies off";
    EXPECT_TRUE(stamp->getIsHeld());
    EXPECT_TRUE(stamp->scrollsWithWorld);
    EXPECT_LT(stamp->getPositionX(), stampStart) << "it travels with the ground";
    EXPECT_EQ(count("sfx_annubis_hand_on_ground.ogg"), 1u);
}

// When no hand is left the boss is stunned, whatever other obstacle lies on the level; it drifts to
// 6 m ahead of the runner for six seconds, then vanishes and comes in again 22 m ahead.
TEST_F(EnemyBossAnnubisTest, NoHandLeftStunsItAndAnObstacleDoesNotDelayIt) {
    EnemyBossAnnubis* boss = open();
    ASSERT_NE(boss, nullptr);
    ActionEntity* spikes = ActionEntity::createWithType(SPIKES);
    layer->getEntityLayer()->addEntity(spikes, 0, -1);
    spikes->setAliveWindowFlagEnabled(false);
    spikes->setAreCollisionsEnabled(false);
    spikes->setPosition(-2000.0f, 0.0f);
    ASSERT_TRUE(untilPrepared(boss));
    EXPECT_EQ(boss->state, EnemyBossAnnubis::ATTACKING);
    ASSERT_TRUE(runUntil([boss] { return boss->state == EnemyBossAnnubis::STUNNED; }, 60 * 10));
    EXPECT_TRUE(handsOnLayer().empty());
    EXPECT_FALSE(spikes->isErased);
    EXPECT_FALSE(boss->isAttacking);
    level->harness.run(60 * 5);
    EXPECT_EQ(boss->state, EnemyBossAnnubis::STUNNED);
    EXPECT_NEAR(metres(boss->getPositionX() - anchorX()), 6.0f, 1e-2);
    ASSERT_TRUE(runUntil([boss] { return boss->state == EnemyBoss::INTRO; }, 120));
    level->harness.run(1);
    EXPECT_NEAR(metres(boss->getPositionX() - anchorX()), 22.0f, 1e-3);
    EXPECT_TRUE(runUntil([this] { return !handsOnLayer().empty(); }, 60)) << "a new cycle summons again";
}

// A refused hit (the laugh still owed) plays the hit and pays nothing; killing the boss in its stun
// cancels the stun's end: it fades over 4 s and is erased 6 s after the blow.
TEST_F(EnemyBossAnnubisTest, HitsAndDeath) {
    EnemyBossAnnubis* boss = open();
    ASSERT_NE(boss, nullptr);
    const int coins = level->state()->getMainCurrency();
    boss->drainHP(30, false, 1);
    EXPECT_EQ(boss->hp, boss->maxHP());
    EXPECT_EQ(boss->skeleton->getCurrentAnimation(0), "IDLE HIT");
    ASSERT_TRUE(runUntil([boss] { return boss->state == EnemyBossAnnubis::STUNNED; }, 60 * 15));
    EXPECT_EQ(level->state()->getMainCurrency(), coins);
    const engine::RefPtr<EnemyBossAnnubis> keep(boss);
    boss->phase = EnemyBoss::LAST_PHASE;
    boss->drainHP(boss->hp, false, 1);
    ASSERT_TRUE(boss->isOutOfHP);
    level->harness.run(60 * 4 + 2);
    EXPECT_EQ(boss->vanishState, EnemyBossAnnubis::HIDDEN);
    EXPECT_EQ(boss->state, EnemyBossAnnubis::STUNNED) << "the end of the stun was cancelled";
    EXPECT_FALSE(boss->isErased);
    level->harness.run(60 * 2);
    EXPECT_TRUE(boss->isErased);
}

// The night's boss is the same fight in its own skin, and its stamped hands lie on the other sand.
TEST_F(EnemyBossAnnubisTest, TheAlternateDiffersBySkinAndSand) {
    EnemyBossAnnubis* boss = open("DESERT_NIGHT", 2);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->getType(), ANNUBIS_ALTERNATE);
    EXPECT_EQ(boss->skeleton->getSkinName(), "SEVILLA");
    const uint32_t seed = seedWith(2, true, false);
    engine::random::setSeedSource([seed] { return uint64_t{seed}; });
    ASSERT_TRUE(untilPrepared(boss));
    for (ObstacleAnnubisHand* hand : handsOnLayer()) EXPECT_EQ(hand->getBossSkin(), "SEVILLA");
    auto stamped = [this] {
        const std::vector<ObstacleAnnubisHand*> hands = handsOnLayer();
        return std::any_of(hands.begin(), hands.end(), [](ObstacleAnnubisHand* hand) {
            return hand->getAttackMode() == ObstacleAnnubisHand::STAMP && hand->scrollsWithWorld;
        });
    };
    ASSERT_TRUE(runUntil(stamped, 60 * 5));
    bool alternateSand = false;
    for (engine::Node* child : layer->getFrontFXLayer()->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
            alternateSand = alternateSand || sprite->getSpriteFrameName() == "efxb_annubis_sand_alternate.png";
    EXPECT_TRUE(alternateSand);
}

// A boss made only for the run to read its maximum hit points builds nothing of its fight.
TEST(BossProbeTest, ABossMadeToReadItsHitPointsStaysBare) {
    for (const int type : {ANNUBIS, ANNUBIS_ALTERNATE, 32, 36}) {
        SCOPED_TRACE(type);
        AnalyticsManager::getInstance()->setIsBossCreatedByAnalytics(true);
        const engine::RefPtr<ActionEntity> probe(ActionEntity::createWithType(type));
        AnalyticsManager::getInstance()->setIsBossCreatedByAnalytics(false);
        auto* boss = dynamic_cast<EnemyBoss*>(probe.get());
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->skeleton.get(), nullptr);
        EXPECT_TRUE(boss->getChildren().empty());
    }
}

}  // namespace
}  // namespace morvane
