#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "characters/SpineCache.h"
#include "data/PlayerData.h"
#include "enemies/EnemyBossTower.h"
#include "enemies/EnemyShotBomb.h"
#include "host/TraceWriter.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameLayer.h"
#include "run/GameMission.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/WorldState.h"
#include "tests/support/HeroRun.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestEnvironment.h"
#include "ui/HitLabel.h"

namespace morvane {
namespace {

constexpr int TOWER = 29;
constexpr int BOMB = 38;
constexpr int HERO_BOMB = 11;

using testsupport::HeroRun;

class EnemyBossTowerTest : public ::testing::Test, public HeroRun {
protected:
    // A tower of the type where the spawner puts one, the hero running.
    EnemyBossTower* addTower(int type = TOWER) {
        open();
        startRunning();
        SpineCache::getInstance()->addSkeletonData("spine_boss_tower", "");
        auto* made = dynamic_cast<EnemyBossTower*>(ActionEntity::createWithType(type));
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        layer->getEntityLayer()->addEntity(made, 0, -1);
        made->setPosition(GameLayer::SpawnWindow().getMaxX(), made->getSpawnPositionY(0, 0.0f));
        return made;
    }
    bool runUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) harness.run(1);
        return done();
    }
    // Into its attack at the firing line, its first roar over.
    void untilAttacking(EnemyBossTower* tower) {
        ASSERT_TRUE(runUntil([tower] { return tower->state == EnemyBossTower::ATTACKING; }, 600));
    }
    int hitLabels() const {
        int found = 0;
        for (engine::Node* child : layer->getFrontFXLayer()->getChildren())
            found += dynamic_cast<HitLabel*>(child) ? 1 : 0;
        return found;
    }
    std::vector<EnemyShotBomb*> bombs() const {
        std::vector<EnemyShotBomb*> found;
        for (ActionEntity* bomb : layer->getEntityLayer()->getAllEntitiesWithType(BOMB))
            found.push_back(dynamic_cast<EnemyShotBomb*>(bomb));
        return found;
    }
};

TEST(TowerRulesTest, CannonsByDrawAndPeriodsByPhase) {
    const std::pair<int, int> draws[] = {{1, 2}, {16, 2}, {17, 1}, {41, 1}, {42, 0}, {100, 0}};
    for (const auto& [draw, cannon] : draws) EXPECT_EQ(EnemyBossTower::cannonOfDraw(draw), cannon) << draw;
    const std::pair<int, float> periods[] = {{1, 1.5f}, {2, 1.2f}, {3, 0.9f}};
    for (const auto& [phase, period] : periods) EXPECT_EQ(EnemyBossTower::cannonPeriod(phase), period) << phase;
}

// A hit during the first approach does no damage yet knocks the tower back; it drives in again and
// roars at its first arrival.
TEST_F(EnemyBossTowerTest, AHitDuringTheApproachKnocksBackWithNoDamage) {
    EnemyBossTower* tower = addTower();
    harness.run(5);
    ASSERT_EQ(tower->state, EnemyBoss::INTRO);
    const LifeProtocol::HPDrain drain = tower->drainHP(20, false, 1);
    EXPECT_TRUE(drain.hit && drain.valid);
    EXPECT_EQ(tower->hp, tower->maxHP());
    EXPECT_EQ(tower->state, EnemyBossTower::KNOCKED_BACK);
    EXPECT_EQ(count("sfx_tower_horn.ogg"), 0u);
    ASSERT_TRUE(runUntil([tower] { return tower->state == EnemyBoss::INTRO; }, 600));
    EXPECT_FALSE(tower->knockedBack);
    ASSERT_TRUE(runUntil([tower] { return tower->state == EnemyBoss::ANGRY; }, 600));
    EXPECT_NEAR(metres(tower->getPositionX() - hero->getSpawnPosition().x), EnemyBossTower::FIRING_LINE, 1e-3);
    EXPECT_EQ(count("sfx_tower_horn.ogg"), 1u);
}

// Counting from the start, the 5th bomb of phase 1 is hittable, the 7th of phase 2 and the 9th of
// phase 3; the hittable one is announced when its cannon is chosen.
TEST_F(EnemyBossTowerTest, EveryFewBombsOneIsHittable) {
    EnemyBossTower* tower = addTower();
    untilAttacking(tower);
    tower->stopAllActionsByTag(EnemyBossTower::CANNON_TIMER);
    for (int phase : {1, 2, 3}) {
        SCOPED_TRACE(phase);
        tower->phase = phase;
        tower->shotCount = 1;
        tower->specialShotNext = false;
        layer->getEntityLayer()->removeAllEntitiesWithType(BOMB, ActionEntity::REMOVED);
        std::vector<bool> hittable;
        size_t charges = count("sfx_cannon_charge.ogg");
        for (int shot = 1; shot <= 2 * phase + 3; ++shot) {
            const bool announced = tower->specialShotNext;
            tower->shootCannon(0);
            EXPECT_EQ(count("sfx_cannon_charge.ogg") - charges, announced ? 1u : 0u);
            charges = count("sfx_cannon_charge.ogg");
            harness.run(30);
        }
        for (EnemyShotBomb* bomb : bombs()) hittable.push_back(bomb->isHittable());
        std::vector<bool> expected(static_cast<size_t>(2 * phase + 3), false);
        expected.back() = true;
        EXPECT_EQ(hittable, expected);
        EXPECT_FALSE(bombs().back()->isInvulnerable);
    }
}

// The killing hit clears the bombs and the attack; the tower erases itself about 3.5 s later, which
// records its kill.
TEST_F(EnemyBossTowerTest, TheKillingHitClearsTheBombsAndTheTowerGoesAfterItsBlasts) {
    EnemyBossTower* tower = addTower();
    untilAttacking(tower);
    ASSERT_TRUE(runUntil([this] { return !bombs().empty(); }, 300));
    tower->phase = 3;
    tower->knockedBack = false;
    const engine::RefPtr<EnemyBossTower> kept(tower);
    tower->drainHP(tower->maxHP(), false, 1);
    EXPECT_TRUE(tower->isOutOfHP);
    EXPECT_TRUE(bombs().empty());
    EXPECT_EQ(tower->getActionByTag(EnemyBossTower::CANNON_TIMER), nullptr);
    EXPECT_EQ(tower->getActionByTag(EnemyBossTower::SWAY), nullptr);
    harness.run(200);
    EXPECT_FALSE(tower->isErased);
    EXPECT_TRUE(bombs().empty()) << "no cannon fires once it is beaten";
    harness.run(30);
    EXPECT_TRUE(tower->isErased);
    EXPECT_EQ(state->getKills().size(), 1u);
}

// Hit labels show on the regular tower of the primary mode (at a knock-back, twelve plays) and never
// on the alternate.
TEST_F(EnemyBossTowerTest, OnlyTheRegularTowerShowsHitLabels) {
    const std::pair<int, int> cases[] = {{TOWER, 1}, {33, 0}};
    for (const auto& [type, labels] : cases) {
        SCOPED_TRACE(type);
        EnemyBossTower* tower = addTower(type);
        EXPECT_EQ(tower->isTweakable(), labels > 0);
        const int before = hitLabels();
        tower->drainHP(1, false, 1);
        EXPECT_EQ(hitLabels() - before, labels);
        tower->erase(ActionEntity::REMOVED);
    }
}

// The golden trace of the tower level below: regenerate it on purpose when a rule of the fight, the
// run, the trace or the random streams changes.
constexpr const char* TOWER_LEVEL_TRACE_HASH = "1f65b2db99831c00";

// What the fight showed, read from the live run every frame.
struct TowerFight {
    uint64_t hash = 0;
    std::vector<std::string> steps;
    std::vector<int> towerHP;
    int bombsBeforeFirstRoar = 0;
    int hpAtFirstRoar = 0;
    std::array<float, 4> roarWave{};
    float nearestKnockBack = 1e9f;
    float heroAnchor = 0.0f;
    int heroBombs = 0;
    // The run's coins by the end of phases 1 and 2 (the reward coins fly in after the hit).
    std::array<int, 3> coinsByPhase{};
    bool towerGone = false;
    bool won = false;
    int finalPhase = 0;
};

// The tower level by script: taps on the right half every 8 frames close the mission card and
// slash; struck-back bombs knock the tower within reach, where the slashes hurt it, through its three
// phases to its death. The taps stop before the results screen opens.
TowerFight playTowerLevel() {
    TowerFight fight;
    testsupport::RunHarness harness;
    harness.loadLevels({testsupport::bossLevel("MOUNTAINS", false)});
    // Each play is the level's first clear.
    WorldState::getInstance()->erase();
    harness.chooseLevel("PRIMARY_MODE", "1", "2");
    PlayerData::getInstance()->load();
    std::string script;
    for (int frame = 60; frame < 3560; frame += 8) script += std::to_string(frame) + " tap 800 400\n";
    std::string error;
    EXPECT_TRUE(harness.useScript(script, error)) << error;
    harness.openRun();
    bool roared = false;
    bool seen = false;
    for (int frame = 0; frame < 3900; ++frame) {
        harness.run(1);
        GameScene* scene = GameScene::searchGameScene();
        ActionLayer* layer = scene ? scene->getActionLayer() : nullptr;
        if (!layer) continue;
        ActionEntityLayer* entities = layer->getEntityLayer();
        fight.heroBombs = std::max(fight.heroBombs, entities->countEntitiesWithType(HERO_BOMB));
        const auto towers = entities->getAllEntitiesWithType(TOWER);
        auto* tower = towers.empty() ? nullptr : dynamic_cast<EnemyBossTower*>(towers.at(0));
        if (!tower) {
            fight.towerGone = seen;
            continue;
        }
        seen = true;
        if (fight.towerHP.empty() || fight.towerHP.back() != tower->hp) fight.towerHP.push_back(tower->hp);
        if (!roared) fight.bombsBeforeFirstRoar += entities->countEntitiesWithType(BOMB);
        if (!roared && tower->state == EnemyBoss::ANGRY) {
            roared = true;
            fight.hpAtFirstRoar = tower->hp;
            fight.roarWave = scene->getGameLayer()->getShockWaveParams();
        }
        if (tower->state == EnemyBossTower::KNOCKED_BACK && !tower->isOutOfHP)
            fight.nearestKnockBack = std::min(fight.nearestKnockBack, tower->getPositionX());
        const size_t phase = static_cast<size_t>(std::clamp(tower->phase, 1, 3) - 1);
        fight.coinsByPhase[phase] = std::max(fight.coinsByPhase[phase], scene->getGameState()->getMainCurrency());
        fight.heroAnchor = layer->getCharacter()->getSpawnPosition().x;
    }
    if (GameScene* scene = GameScene::searchGameScene()) {
        fight.won = scene->getGameState()->getMission()->completed;
        fight.finalPhase = scene->getGameState()->getPhase();
    }
    fight.steps = harness.stepLines();
    fight.hash = harness.traceHash();
    return fight;
}

// The whole fight: the tower drives in, refuses damage until its first roar (with the shock wave)
// and fires nothing before it; struck-back bombs knock it to 9.2 m ahead of the hero, where
// slashes bring it to its holds at 66 % and 33 % (paying 100, then 200) and at last to 0; the dying
// tower erases itself and its kill wins the level. The same script gives the same trace twice and
// in every process.
TEST(TowerLevelTest, TheTowerIsBeatenByScriptWithTheSameTraceTwiceAndInEveryProcess) {
    const TowerFight fight = playTowerLevel();
    EXPECT_EQ(fight.hpAtFirstRoar, 60);
    EXPECT_EQ(fight.bombsBeforeFirstRoar, 0);
    EXPECT_NEAR(fight.roarWave[0], 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(fight.roarWave[1], 2.5f);
    EXPECT_FLOAT_EQ(fight.roarWave[2], 1.0f);
    EXPECT_FLOAT_EQ(fight.roarWave[3], 48.0f);
    EXPECT_GT(fight.heroBombs, 0);
    EXPECT_NEAR(fight.nearestKnockBack - fight.heroAnchor, EnemyBossTower::KNOCK_BACK_LINE * getPTMRatio(), 1.0f);
    ASSERT_FALSE(fight.towerHP.empty());
    EXPECT_EQ(fight.towerHP.front(), 60);
    EXPECT_EQ(fight.towerHP.back(), 0);
    for (int hold : {39, 19})
        EXPECT_NE(std::find(fight.towerHP.begin(), fight.towerHP.end(), hold), fight.towerHP.end());
    EXPECT_TRUE(std::is_sorted(fight.towerHP.rbegin(), fight.towerHP.rend()));
    EXPECT_EQ(fight.coinsByPhase, (std::array<int, 3>{0, 100, 300}));
    EXPECT_TRUE(fight.towerGone);
    EXPECT_TRUE(fight.won);
    EXPECT_EQ(fight.finalPhase, PAUSED) << "the results are up";

    EXPECT_EQ(playTowerLevel().hash, fight.hash);
    testsupport::restartProcess();
    const TowerFight again = playTowerLevel();
    EXPECT_EQ(again.steps, fight.steps);
    EXPECT_EQ(host::TraceWriter::hashText(fight.hash), TOWER_LEVEL_TRACE_HASH);
}

}  // namespace
}  // namespace morvane
