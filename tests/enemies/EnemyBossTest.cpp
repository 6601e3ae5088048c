#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "enemies/EnemyBoss.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "tests/support/HeroRun.h"

namespace morvane {
namespace {

using testsupport::HeroRun;

// A boss of 100 hit points that records what reaches it.
class RecordingBoss : public EnemyBoss {
public:
    static RecordingBoss* create() {
        return engine::createAutoreleasedWith<RecordingBoss>(&RecordingBoss::initWithInfo, engine::Vec2(0, 4), 3.0f,
                                                             METAL);
    }
    int maxHP() const override { return 100; }
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool) override { ++deaths; }
    std::string getBossSkin() const override { return ""; }
    std::string angrySFX() const override { return "sfx_dragon_roar.ogg"; }
    void hpDrained(int damage) override {
        drained.push_back(damage);
        if (damage >= 1) bossSpawnMainCurrencyReward();
    }
    void spawnMainCurrencyReward() override { paid.push_back(mainCurrencyReward); }

    std::vector<int> drained;
    std::vector<int> paid;
    int deaths = 0;
};

class EnemyBossTest : public ::testing::Test, public HeroRun {
protected:
    RecordingBoss* addBoss() {
        RecordingBoss* boss = RecordingBoss::create();
        boss->hp = boss->maxHP();
        boss->setAreCollisionsEnabled(true);
        boss->setMainCurrencyReward(100);
        layer->getEntityLayer()->addEntity(boss, 0, -1);
        boss->setPosition({700.0f, 100.0f});
        return boss;
    }
};

// The fight's holds: nothing before the first roar (a valid hit of 0 that still reaches the
// boss), a hit overshooting 66 cut to land on it, nothing until the next roar, then 33, then a
// killing hit in phase 3. The phase ends pay 100 and then 200.
TEST_F(EnemyBossTest, PhasesHoldUntilEachInterlude) {
    open();
    RecordingBoss* boss = addBoss();
    EXPECT_TRUE(boss->isBoss);
    EXPECT_FALSE(boss->scrollsWithWorld);
    EXPECT_FALSE(boss->aliveWindowFlagEnabled);
    struct Step {
        bool roarFirst;
        int damage, hp, phase;
        bool pending;
    };
    const Step steps[] = {
        {false, 30, 100, 1, true}, {true, 33, 67, 1, false}, {false, 50, 66, 2, true}, {false, 10, 66, 2, true},
        {true, 50, 33, 3, true},   {true, 20, 13, 3, false}, {false, 50, 0, 3, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.damage);
        if (step.roarFirst) {
            ASSERT_TRUE(boss->runAngryAnimation({}, true));
        }
        const LifeProtocol::HPDrain drain = boss->drainHP(step.damage, false, 12);
        EXPECT_TRUE(drain.hit && drain.valid);
        EXPECT_EQ(boss->hp, step.hp);
        EXPECT_EQ(boss->phase, step.phase);
        EXPECT_EQ(boss->angryPending, step.pending);
    }
    EXPECT_EQ(boss->drained, (std::vector<int>{0, 33, 1, 0, 33, 20, 50}));
    EXPECT_EQ(boss->paid, (std::vector<int>{100, 200}));
    EXPECT_EQ(boss->deaths, 1);
    EXPECT_TRUE(boss->isOutOfHP);
}

// One interlude per owed roar: state 1 with the roar and a hundred motion sprites over 2 s, then
// back to the intro state. A shielded boss neither flashes nor loses points; an unshielded one
// flashes on every hit, refused or not.
TEST_F(EnemyBossTest, TheInterludeAndTheShield) {
    open();
    RecordingBoss* boss = addBoss();
    SpineCache::getInstance()->addSkeletonData("spine_boss_tower", "");
    SpineSkeleton* body = SpineSkeleton::createWithName("spine_boss_tower");
    ASSERT_NE(body, nullptr);
    boss->addChild(body);
    boss->skeleton = body;
    const size_t flashes = body->getNumberOfRunningActions();
    boss->drainHP(10, false, 12);
    EXPECT_EQ(body->getNumberOfRunningActions(), flashes + 1) << "a refused hit flashes";
    const size_t effects = layer->getFrontFXLayer()->getChildrenCount();
    ASSERT_TRUE(boss->runAngryAnimation({}, false));
    EXPECT_FALSE(boss->runAngryAnimation({}, false));
    EXPECT_EQ(boss->state, EnemyBoss::ANGRY);
    EXPECT_EQ(count("sfx_dragon_roar.ogg"), 1u);
    harness.run(119);
    EXPECT_EQ(boss->state, EnemyBoss::ANGRY);
    harness.run(1);
    EXPECT_EQ(boss->state, EnemyBoss::INTRO);
    EXPECT_GT(layer->getFrontFXLayer()->getChildrenCount(), effects);
    harness.run(31);
    EXPECT_EQ(layer->getFrontFXLayer()->getChildrenCount(), effects) << "the motion sprites fade and go";

    boss->shielded = true;
    const size_t before = body->getNumberOfRunningActions();
    const LifeProtocol::HPDrain drain = boss->drainHP(10, true, 12);
    EXPECT_TRUE(drain.hit && drain.valid && drain.critical);
    EXPECT_EQ(boss->hp, 100);
    EXPECT_EQ(body->getNumberOfRunningActions(), before);
}

}  // namespace
}  // namespace morvane
