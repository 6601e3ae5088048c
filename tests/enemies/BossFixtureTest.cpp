#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemies/AnnubisAttackPlan.h"
#include "enemies/HeroLink.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/io/KeyValueStore.h"
#include "host/TraceWriter.h"
#include "run/ActionEntity.h"
#include "run/ActionLayer.h"
#include "run/GameState.h"
#include "tests/support/ScriptedLevel.h"

namespace morvane {
namespace {

using testsupport::ScriptedLevel;
using Traced = ScriptedLevel::Traced;

constexpr float PTM = 32.0f;
constexpr int HAND = 60;

// Right-half taps every 12 frames from the mission card on, and every `slideEvery` frames (when
// given) a swipe down that slides; the taps leave the swipes room.
std::string fightScript(int frames, int slideEvery) {
    std::string script;
    int lastSwipe = -100;
    for (int frame = 10; frame < frames; ++frame) {
        if (slideEvery > 0 && frame > 200 && frame % slideEvery == 0) {
            script += std::to_string(frame) + " swipe 800 500 800 250 3\n";
            lastSwipe = frame;
        } else if (frame % 12 == 10 && frame - lastSwipe > 6) {
            script += std::to_string(frame) + " tap 800 400\n";
        }
    }
    return script;
}

// The boss's phase as its traced hit points tell it.
int phaseOf(int hp) { return hp > 66 ? 1 : (hp > 33 ? 2 : 3); }

// Stretches of consecutive steps that hold.
template <typename Step, typename Holds>
int stretches(const std::vector<Step>& steps, Holds holds) {
    int count = 0;
    bool was = false;
    for (const Step& step : steps) {
        const bool is = holds(step);
        count += is && !was;
        was = is;
    }
    return count;
}

// What the Annubis level showed, step by step.
struct AnnubisFight {
    uint64_t hash = 0;
    float firstAhead = 0.0f;
    int handsByPhase[4] = {0, 0, 0, 0};
    bool lowRowByPhase[4] = {false, false, false, false};
    bool stampByPhase[4] = {false, false, false, false};
    int stuns = 0;
    float secondsFromDeathToErase = -1.0f;
    bool won = false;
};

// One seed for every cycle's shuffles: some stamp in phase 2 and both upper hands in phase 3.
uint32_t annubisSeed() {
    for (uint32_t seed = 1;; ++seed) {
        const AnnubisAttackPlan second = AnnubisAttackPlan::make({0, 1, 2}, 2, seed);
        const AnnubisAttackPlan third = AnnubisAttackPlan::make({0, 1, 2, 3}, 3, seed);
        if ((second.stampLeft || second.stampRight) && third.stampLeft && third.stampRight) return seed;
    }
}

// The desert's boss level played to its win by taps and slides, every cycle shuffled from one seed.
AnnubisFight playAnnubisLevel() {
    // The level still to clear every time.
    engine::KeyValueStore::getInstance()->deleteValueForKey("WORLDSTATE_2 - 1 - 1");
    ScriptedLevel level(testsupport::bossLevel("DESERT"), fightScript(60 * 80, 150));
    const uint32_t seed = annubisSeed();
    engine::random::setSeedSource([seed] { return uint64_t{seed}; });
    AnnubisFight fight;
    // The run's own clock at the killing blow and at the erase.
    engine::WeakRef<ActionEntity> boss;
    float deathTime = -1.0f;
    level.until(
        [&] {
            const float now = level.state()->getRunTime();
            const std::vector<ActionEntity*> seen = level.ofType(31);
            if (!seen.empty()) boss = seen.front();
            if (boss && boss->hp <= 0 && deathTime < 0.0f) deathTime = now;
            if (deathTime >= 0.0f && fight.secondsFromDeathToErase < 0.0f && (!boss || boss->isErased))
                fight.secondsFromDeathToErase = now - deathTime;
            return level.resultsOpened > 0;
        },
        60 * 80);
    engine::random::setSeedSource(nullptr);
    fight.won = level.completed;
    fight.hash = level.harness.traceHash();
    const engine::Vec2 anchor = HeroLink::getSpawnPosition(level.layer());
    const std::vector<std::vector<Traced>> bosses = level.tracedOfType(31);
    const std::vector<std::vector<Traced>> hands = level.tracedOfType(HAND);
    int sightings = 0;
    for (size_t step = 0; step < bosses.size(); ++step) {
        if (bosses[step].empty()) continue;
        const Traced& boss = bosses[step].front();
        // Its first step places it from where the spawner put it.
        if (++sightings == 2) fight.firstAhead = (boss.x - anchor.x) / PTM;
        if (boss.hp <= 0) continue;
        const int phase = phaseOf(boss.hp);
        fight.handsByPhase[phase] = std::max(fight.handsByPhase[phase], static_cast<int>(hands[step].size()));
        for (const Traced& hand : hands[step]) {
            fight.lowRowByPhase[phase] |= std::fabs(hand.y - anchor.y - 2.0f * PTM) < 0.01f;
            fight.stampByPhase[phase] |= hand.flags.find('s') != std::string::npos;
        }
    }
    fight.stuns = stretches(bosses, [&anchor](const std::vector<Traced>& boss) {
        return !boss.empty() && std::fabs(boss.front().x - anchor.x - 6.0f * PTM) < 0.5f;
    });
    return fight;
}

constexpr const char* ANNUBIS_LEVEL_HASH = "8cd514005eab2448";

// The whole fight on the trace: 22 m ahead at first, two, three and four hands by phase with one on
// the lowest row, stamps (which then travel with the ground) only from phase 2, a
// stun within reach in every phase, the erase 6 s after the killing blow and the level won.
TEST(AnnubisLevelTest, TheFightByScriptFollowsItsPhasesAndIsWon) {
    const AnnubisFight fight = playAnnubisLevel();
    EXPECT_NEAR(fight.firstAhead, 22.0f, 1e-3);
    for (int phase = 1; phase <= 3; ++phase) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(fight.handsByPhase[phase], phase + 1);
        EXPECT_EQ(fight.stampByPhase[phase], phase > 1);
    }
    EXPECT_TRUE(fight.lowRowByPhase[1]) << "with nothing stamping, one hand sweeps along the lowest row";
    EXPECT_EQ(fight.stuns, 3);
    EXPECT_NEAR(fight.secondsFromDeathToErase, 6.0f, 0.02f);
    EXPECT_TRUE(fight.won);
    EXPECT_EQ(host::TraceWriter::hashText(fight.hash), ANNUBIS_LEVEL_HASH);
}

// Twice here, and once more in the process of the test above: the same trace.
TEST(AnnubisLevelTest, TheSameScriptGivesTheSameTraceTwiceAndInAnotherProcess) {
    const uint64_t first = playAnnubisLevel().hash;
    EXPECT_EQ(playAnnubisLevel().hash, first);
    EXPECT_EQ(host::TraceWriter::hashText(first), ANNUBIS_LEVEL_HASH);
}

}  // namespace
}  // namespace morvane
