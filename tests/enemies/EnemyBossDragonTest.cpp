#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "app/ScreenMetrics.h"
#include "characters/Character.h"
#include "characters/SpineCache.h"
#include "data/PlayerData.h"
#include "enemies/EnemyBossDragon.h"
#include "host/TraceWriter.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"
#include "run/DamageArea.h"
#include "run/GameMission.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/WorldState.h"
#include "tests/support/HeroRun.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/RunHarness.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using testsupport::HeroRun;

constexpr int DRAGON = 30;

// The golden trace of the dragon level below: regenerate it on purpose when a rule of the fight, the
// run, the trace or the random streams changes.
constexpr const char* DRAGON_LEVEL_TRACE_HASH = "fb730e01c29ccad1";

// What the fight showed, read from the live run every frame.
struct DragonFight {
    uint64_t hash = 0;
    std::vector<std::string> steps;
    std::vector<int> dragonHP;
    // By phase: the shot kinds seen (a count rising by 1 is a single shot, by 3 three lanes, and a
    // count back to 0 a high shot).
    std::array<std::set<int>, 3> shotsByPhase;
    bool damagedWhileShielded = false;
    bool lastDropAboveCentreCouldHit = false;
    int lastDropsSeen = 0;
    bool stunWarp = false;
    // Frames from a phase end to the next rise, and from the killing hit to the erase.
    int phaseEndToRise = 0;
    int deathToErase = 0;
    bool won = false;
    int finalPhase = 0;
    size_t deflections = 0;
    size_t bodyContainers = 0;
};

void watchShots(DragonFight& fight, const EnemyBossDragon& dragon, int& lastCount) {
    const size_t phase = static_cast<size_t>(std::clamp(dragon.phase, 1, 3) - 1);
    if (dragon.fireCount == lastCount + 1) fight.shotsByPhase[phase].insert(DragonAttacks::SINGLE);
    if (dragon.fireCount == lastCount + 3) fight.shotsByPhase[phase].insert(DragonAttacks::TRIPLE);
    if (dragon.fireCount == 0 && lastCount > 0) fight.shotsByPhase[phase].insert(DragonAttacks::HIGH);
    lastCount = dragon.fireCount;
}

// The dragon level by script: taps close the mission card, the bird flies in and shoots on its own;
// the fight runs through its three phases to the dragon's death.
DragonFight playDragonLevel() {
    DragonFight fight;
    testsupport::RunHarness harness;
    harness.loadLevels({testsupport::bossLevel("ROOFS", true)});
    WorldState::getInstance()->erase();
    harness.chooseLevel("PRIMARY_MODE", "1", "2");
    PlayerData::getInstance()->load();
    std::string script;
    for (int frame = 60; frame < 200; frame += 8) script += std::to_string(frame) + " tap 800 400\n";
    std::string error;
    EXPECT_TRUE(harness.useScript(script, error)) << error;
    harness.openRun();
    int lastCount = 0;
    int lastHP = -1;
    int lastPhase = 1;
    int phaseEndFrame = -1;
    int deathFrame = -1;
    bool seen = false;
    for (int frame = 0; frame < 8400; ++frame) {
        harness.run(1);
        GameScene* scene = GameScene::searchGameScene();
        ActionLayer* layer = scene ? scene->getActionLayer() : nullptr;
        if (!layer) continue;
        for (const GameScene::WarpDef& warp : scene->getWarps()) fight.stunWarp |= warp.scale == 0.01f;
        const auto dragons = layer->getEntityLayer()->getAllEntitiesWithType(DRAGON);
        auto* dragon = dragons.empty() ? nullptr : dynamic_cast<EnemyBossDragon*>(dragons.at(0));
        if (!dragon) {
            if (seen && deathFrame >= 0 && fight.deathToErase == 0) fight.deathToErase = frame - deathFrame;
            continue;
        }
        seen = true;
        fight.bodyContainers = dragon->getBodyContainers().size();
        watchShots(fight, *dragon, lastCount);
        if (dragon->hp != lastHP) {
            fight.damagedWhileShielded |= lastHP >= 0 && dragon->shielded && dragon->stunSoundId == -1 &&
                                          dragon->state != EnemyBossDragon::AFTER_HIGH_SHOT;
            fight.dragonHP.push_back(dragon->hp);
            lastHP = dragon->hp;
            if (dragon->hp == 0) deathFrame = frame;
        }
        if (dragon->phase != lastPhase && phaseEndFrame < 0) phaseEndFrame = frame;
        lastPhase = dragon->phase;
        if (phaseEndFrame >= 0 && fight.phaseEndToRise == 0 && dragon->state == EnemyBoss::INTRO)
            fight.phaseEndToRise = frame - phaseEndFrame;
        for (ActionEntity* drop :
             layer->getEntityLayer()->getAllEntitiesWithType(EnemyBossDragon::HERO_FIREBALL_TYPE)) {
            ++fight.lastDropsSeen;
            fight.lastDropAboveCentreCouldHit |=
                drop->getAreCollisionsEnabled() && drop->getPositionY() >= dragon->getWorldCollisionCenter().y;
        }
    }
    if (GameScene* scene = GameScene::searchGameScene()) {
        fight.won = scene->getGameState()->getMission()->completed;
        fight.finalPhase = scene->getGameState()->getPhase();
    }
    const std::vector<std::string> sounds = harness.sounds();
    fight.deflections = static_cast<size_t>(std::count_if(sounds.begin(), sounds.end(), [](const std::string& line) {
        return line.rfind("play sfx_shuriken_hit_metal.ogg ", 0) == 0;
    }));
    fight.steps = harness.stepLines();
    fight.hash = harness.traceHash();
    return fight;
}

// The flying boss level: the bird's shurikens glance off the shield; single shots only in phase 1,
// three lanes from phase 2, and a high shot in each phase whose rain ends in a fireball of the hero's
// that can strike only from the dragon's centre down and stuns it (a 1 s warp), dropping the shield
// for the sinking; a phase end cuts the sinking short (1 s back, 6 s down); the killing hit sends it
// down for 15 s and its erase wins the level. The same run gives the same trace twice and in every
// process.
TEST(DragonLevelTest, TheDragonIsBeatenInFlightWithTheSameTraceTwiceAndInEveryProcess) {
    const DragonFight fight = playDragonLevel();
    ASSERT_FALSE(fight.dragonHP.empty());
    EXPECT_EQ(fight.dragonHP.front(), 100);
    EXPECT_EQ(fight.dragonHP.back(), 0);
    for (int hold : {66, 33})
        EXPECT_NE(std::find(fight.dragonHP.begin(), fight.dragonHP.end(), hold), fight.dragonHP.end());
    EXPECT_EQ(fight.bodyContainers, 6u) << "the body is drawn in the scenery";
    EXPECT_FALSE(fight.damagedWhileShielded);
    EXPECT_GT(fight.deflections, 0u);
    EXPECT_EQ(fight.shotsByPhase[0], (std::set<int>{DragonAttacks::SINGLE, DragonAttacks::HIGH}));
    for (size_t phase : {1u, 2u}) EXPECT_EQ(fight.shotsByPhase[phase].count(DragonAttacks::TRIPLE), 1u) << phase;
    EXPECT_TRUE(fight.stunWarp);
    EXPECT_GT(fight.lastDropsSeen, 0);
    EXPECT_FALSE(fight.lastDropAboveCentreCouldHit);
    EXPECT_NEAR(fight.phaseEndToRise, 7 * 60, 10);
    EXPECT_NEAR(fight.deathToErase, 16 * 60, 10);
    EXPECT_TRUE(fight.won);
    EXPECT_EQ(fight.finalPhase, PAUSED) << "the bird landed and the results are up";

    EXPECT_EQ(playDragonLevel().hash, fight.hash);
    testsupport::restartProcess();
    EXPECT_EQ(playDragonLevel().steps, fight.steps);
    EXPECT_EQ(host::TraceWriter::hashText(fight.hash), DRAGON_LEVEL_TRACE_HASH);
}

class EnemyBossDragonTest : public ::testing::Test, public HeroRun {
protected:
    EnemyBossDragon* addDragon() {
        open();
        startRunning();
        SpineCache::getInstance()->addSkeletonData("spine_boss_dragon", "");
        auto* made = dynamic_cast<EnemyBossDragon*>(ActionEntity::createWithType(DRAGON));
        EXPECT_NE(made, nullptr);
        if (!made) return nullptr;
        layer->getEntityLayer()->addEntity(made, 0, -1);
        made->setPosition(made->dragonNormalPosition());
        return made;
    }
};

// Hits on the shield do nothing and answer as not counting, with the glancing shuriken's sound; the
// body's area hurts on every contact.
TEST_F(EnemyBossDragonTest, TheShieldDeflectsAndTheBodyAlwaysHurts) {
    EnemyBossDragon* dragon = addDragon();
    dragon->angryPending = false;
    const LifeProtocol::HPDrain drain = dragon->drainHP(30, false, 12);
    EXPECT_TRUE(drain.hit);
    EXPECT_FALSE(drain.valid);
    EXPECT_EQ(dragon->hp, dragon->maxHP());
    EXPECT_TRUE(dragon->shielded);
    EXPECT_EQ(count("sfx_shuriken_hit_metal.ogg"), 1u);
    DamageArea* body = dragon->getBodyArea();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->getCollisionRadius(), 50.0f * getPTMRatio());
    const int hp = hero->hp;
    body->damageEntity(hero, 1.0f);
    EXPECT_EQ(body->numLeft, 1) << "one hit left again";
    EXPECT_LT(hero->hp, hp);
}

// A three-lane attack while the hero is not a flying bird ends at once, after a three-lane attack.
TEST_F(EnemyBossDragonTest, AThreeLaneAttackOnFootEndsAtOnce) {
    EnemyBossDragon* dragon = addDragon();
    dragon->fire(DragonAttacks::TRIPLE);
    EXPECT_FALSE(dragon->isTripleFiring);
    EXPECT_EQ(dragon->state, EnemyBossDragon::AFTER_TRIPLE);
    EXPECT_EQ(dragon->fireCount, 3);
}

}  // namespace
}  // namespace morvane
