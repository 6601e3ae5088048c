#include <gtest/gtest.h>

#include <functional>

#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "characters/CharacterShotMagic.h"
#include "characters/SpineCache.h"
#include "enemies/EnemyBossSamurai.h"
#include "enemies/EnemyShotMagic.h"
#include "engine/base/RefPtr.h"
#include "host/TraceWriter.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "tests/support/HeroRun.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using testsupport::HeroRun;

constexpr int SAMURAI = 32;

class EnemyBossSamuraiTest : public ::testing::Test, public HeroRun {
protected:
    void SetUp() override {
        open();
        startRunning();
        // The run scene preloads the boss's skeletons.
        for (const char* name : {"spine_boss_samurai", "spine_boss_samurai_magic"})
            SpineCache::getInstance()->addSkeletonData(name, "");
        samurai = dynamic_cast<EnemyBossSamurai*>(ActionEntity::createWithType(SAMURAI));
        ASSERT_NE(samurai, nullptr);
        layer->getEntityLayer()->addEntity(samurai, 0, -1);
    }
    // Steps until `done` holds, at most `frames`; true when it did.
    bool runUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) harness.run(1);
        return done();
    }
    int countOf(int type) const { return layer->getEntityLayer()->countEntitiesWithType(type); }
    static float metres(float points) { return points / getPTMRatio(); }

    EnemyBossSamurai* samurai = nullptr;
};

// Teleporting in 22 m ahead, refusing damage until the laugh, the laugh, then a wave of ten
// slashes in phase 1 and the magic ball with five parries owed.
TEST_F(EnemyBossSamuraiTest, TeleportsInLaughsAndSendsAWaveThenTheBall) {
    harness.run(1);
    EXPECT_NEAR(metres(samurai->getPositionX() - hero->getSpawnPosition().x), 22.0f, 1e-3);
    EXPECT_EQ(samurai->drainHP(30, false, 1).hit, true);
    EXPECT_EQ(samurai->hp, samurai->maxHP()) << "no damage before the laugh";
    ASSERT_TRUE(runUntil([this] { return samurai->state == EnemyBoss::ANGRY || samurai->isStunned; }, 400));
    // The refused hit stunned it; it teleports in again and laughs then.
    ASSERT_TRUE(runUntil([this] { return samurai->state == EnemyBoss::ANGRY; }, 900));
    EXPECT_EQ(count("sfx_samurai_laugh_01.ogg"), 1u);
    EXPECT_EQ(countOf(EnemyBossSamurai::SLASH_TYPE), 0) << "no slash before it is shown and has laughed";
    ASSERT_TRUE(runUntil([this] { return samurai->state == EnemyBossSamurai::OFFENSIVE; }, 300));
    int slashes = 0;
    const size_t before =
        count("sfx_samurai_high_swing.ogg") + count("sfx_samurai_mid_swing.ogg") + count("sfx_samurai_low_swing.ogg");
    ASSERT_TRUE(runUntil([this] { return countOf(EnemyBossSamurai::BALL_TYPE) > 0; }, 60 * 25));
    slashes = static_cast<int>(count("sfx_samurai_high_swing.ogg") + count("sfx_samurai_mid_swing.ogg") +
                               count("sfx_samurai_low_swing.ogg") - before);
    EXPECT_EQ(slashes, 10);
    EXPECT_EQ(samurai->parriesLeft, 5);
}

// The rally: a returned ball within 5 m is parried back at the hero and uses a parry; one farther
// away is not. A hurting hit stuns the samurai, which drifts to 6 m ahead of the hero's anchor and
// later teleports in again.
TEST_F(EnemyBossSamuraiTest, ParriesWithinReachAndIsStunnedByAHit) {
    ASSERT_TRUE(runUntil([this] { return samurai->state == EnemyBoss::ANGRY; }, 400));
    ASSERT_TRUE(runUntil([this] { return samurai->state == EnemyBossSamurai::OFFENSIVE; }, 300));
    samurai->parriesLeft = 5;
    auto returned = [this](float metresAway) {
        auto* ball = dynamic_cast<CharacterShotMagic*>(ActionEntity::createWithType(14));
        layer->getEntityLayer()->addEntity(ball, 0, -1);
        ball->setPosition(samurai->getRefPoint() - engine::Vec2(metresAway * getPTMRatio(), 0.0f));
        ball->setAreCollisionsEnabled(true);
        ball->setSpeed(1.0f);
        ball->setDirection({1.0f, 0.0f});
        return engine::RefPtr<CharacterShotMagic>(ball);
    };
    const engine::RefPtr<CharacterShotMagic> far = returned(8.0f);
    harness.run(1);
    EXPECT_EQ(samurai->parriesLeft, 5);
    EXPECT_FALSE(far->isErased);
    far->erase(ActionEntity::REMOVED);
    const engine::RefPtr<CharacterShotMagic> near = returned(3.0f);
    harness.run(1);
    EXPECT_TRUE(near->isErased);
    EXPECT_EQ(samurai->parriesLeft, 4);
    EXPECT_EQ(countOf(EnemyBossSamurai::BALL_TYPE), 1);

    const int hp = samurai->hp;
    samurai->drainHP(5, false, 1);
    EXPECT_EQ(samurai->hp, hp - 5);
    EXPECT_EQ(samurai->state, EnemyBossSamurai::STUNNED);
    samurai->drainHP(5, false, 1);
    EXPECT_EQ(samurai->state, EnemyBossSamurai::STUNNED) << "a hit in the stun only replays the reaction";
    harness.run(121);
    EXPECT_NEAR(metres(samurai->getPositionX() - hero->getSpawnPosition().x), 6.0f, 0.05f);
    ASSERT_TRUE(runUntil([this] { return samurai->state == EnemyBoss::INTRO; }, 400));
    EXPECT_FALSE(samurai->isStunned);
}

// A ball still flying when the samurai is gone neither reaches the freed samurai nor flies on.
TEST_F(EnemyBossSamuraiTest, ABallOutlivingTheSamuraiIsHarmless) {
    ASSERT_TRUE(runUntil([this] { return samurai->state == EnemyBoss::ANGRY; }, 400));
    ASSERT_TRUE(runUntil([this] { return samurai->state == EnemyBossSamurai::OFFENSIVE; }, 300));
    ASSERT_TRUE(runUntil([this] { return countOf(EnemyBossSamurai::BALL_TYPE) > 0; }, 60 * 25));
    auto* ball = dynamic_cast<EnemyShotMagic*>(
        layer->getEntityLayer()->getAllEntitiesWithType(EnemyBossSamurai::BALL_TYPE).at(0));
    ASSERT_NE(ball, nullptr);
    const engine::RefPtr<EnemyShotMagic> keep(ball);
    samurai->erase(ActionEntity::REMOVED);
    harness.run(2);
    ball->setAreCollisionsEnabled(true);
    ball->drainHP(1, false, 1);
    EXPECT_TRUE(ball->isErased) << "struck with no boss left, it goes";
    EXPECT_EQ(countOf(14), 0);
}

// A samurai fight by script: the hero runs and slashes while the samurai teleports in, laughs,
// sends its wave and casts its ball; the same script gives the same trace twice and in every
// process.
constexpr const char* SAMURAI_FIGHT_TRACE_HASH = "fce6c8b9cab07f18";

uint64_t playSamuraiFight() {
    HeroRun run;
    run.open();
    run.startRunning();
    for (const char* name : {"spine_boss_samurai", "spine_boss_samurai_magic"})
        SpineCache::getInstance()->addSkeletonData(name, "");
    run.layer->getEntityLayer()->addEntity(ActionEntity::createWithType(SAMURAI), 0, -1);
    for (int frame = 60; frame < 1500; frame += 45)
        run.harness.at(static_cast<uint64_t>(frame), [frame] { HeroRun::gesture(frame % 90 ? TAP_RIGHT : TAP_LEFT); });
    run.harness.run(1500);
    EXPECT_GT(run.layer->getEntityLayer()->countEntitiesWithType(EnemyBossSamurai::SLASH_TYPE) +
                  run.layer->getEntityLayer()->countEntitiesWithType(EnemyBossSamurai::BALL_TYPE),
              0);
    return run.harness.traceHash();
}

TEST(SamuraiFightTest, TheSameScriptGivesTheSameTraceTwiceAndInEveryProcess) {
    const uint64_t first = playSamuraiFight();
    EXPECT_EQ(playSamuraiFight(), first);
    testsupport::restartProcess();
    EXPECT_EQ(playSamuraiFight(), first);
    EXPECT_EQ(host::TraceWriter::hashText(first), SAMURAI_FIGHT_TRACE_HASH);
}

}  // namespace
}  // namespace morvane
