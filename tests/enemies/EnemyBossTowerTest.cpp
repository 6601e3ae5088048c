#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "data/PlayerData.h"
#include "enemies/EnemyBossTower.h"
#include "host/TraceWriter.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/GameLayer.h"
#include "run/GameMission.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/WorldState.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

constexpr int TOWER = 29;
constexpr int BOMB = 38;
constexpr int HERO_BOMB = 11;

// The golden trace of the tower level below: regenerate it on purpose when a rule of the fight, the
// run, the trace or the random streams changes.
constexpr const char* TOWER_LEVEL_TRACE_HASH = "1f65b2db99831c00";

// A story level whose mission is the boss of its stage (the tower), met 50 m in.
engine::ValueMap bossLevel(const char* stage) {
    engine::ValueMap level = testsupport::runLevel("PRIMARY_MODE", "1", "2");
    level["stage"] = stage;
    testsupport::setMission(level, "KILL_BOSS", 1);
    testsupport::setMaximum(level, "enemies", "BOSS", 1);
    testsupport::setChain(level, "enemies", "START", {{"BOSS", 1.0, 50.0}});
    return level;
}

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
    harness.loadLevels({bossLevel("MOUNTAINS")});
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
