#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/EventsData.h"
#include "enemies/AnnubisAttackPlan.h"
#include "enemies/EnemyBossSamurai.h"
#include "enemies/EnemyTournamentPlayer.h"
#include "enemies/HeroLink.h"
#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Sprite.h"
#include "host/TraceWriter.h"
#include "run/ActionEntity.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/ScriptedLevel.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

using testsupport::ScriptedLevel;
using Traced = ScriptedLevel::Traced;

constexpr float PTM = 32.0f;
constexpr int HAND = 60;
constexpr int RIVAL = 37;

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

// What every boss level shows: where the boss comes in, its stuns within reach, the time from the
// killing blow to its erase on the run's own clock, the win and the trace's hash.
struct BossFight {
    uint64_t hash = 0;
    float firstAhead = 0.0f;
    int stuns = 0;
    float secondsFromDeathToErase = -1.0f;
    bool won = false;
};

// Plays the level of the boss to its results (at most `frames`), `eachFrame` looking on before
// every frame, and reads the common facts off the run and its trace.
BossFight playBossLevel(ScriptedLevel& level, int bossType, int frames, const std::function<void()>& eachFrame) {
    BossFight fight;
    engine::WeakRef<ActionEntity> boss;
    float deathTime = -1.0f;
    level.until(
        [&] {
            if (eachFrame) eachFrame();
            const float now = level.state()->getRunTime();
            const std::vector<ActionEntity*> seen = level.ofType(bossType);
            if (!seen.empty()) boss = seen.front();
            if (boss && boss->hp <= 0 && deathTime < 0.0f) deathTime = now;
            if (deathTime >= 0.0f && fight.secondsFromDeathToErase < 0.0f && (!boss || boss->isErased))
                fight.secondsFromDeathToErase = now - deathTime;
            return level.resultsOpened > 0;
        },
        frames);
    fight.won = level.completed;
    fight.hash = level.harness.traceHash();
    const engine::Vec2 anchor = HeroLink::getSpawnPosition(level.layer());
    const std::vector<std::vector<Traced>> bosses = level.tracedOfType(bossType);
    int sightings = 0;
    for (const std::vector<Traced>& step : bosses) {
        // Its first step places it from where the spawner put it.
        if (!step.empty() && ++sightings == 2) fight.firstAhead = (step.front().x - anchor.x) / PTM;
    }
    fight.stuns = stretches(bosses, [&anchor](const std::vector<Traced>& step) {
        return !step.empty() && std::fabs(step.front().x - anchor.x - 6.0f * PTM) < 0.5f;
    });
    return fight;
}

// A boss level whose progress is wiped first: the level is still to clear every time.
testsupport::ScriptedLevel* freshBossLevel(std::unique_ptr<ScriptedLevel>& holder, const char* stage,
                                           const std::string& script) {
    engine::KeyValueStore::getInstance()->deleteValueForKey("WORLDSTATE_2 - 1 - 1");
    holder.reset();
    holder = std::make_unique<ScriptedLevel>(testsupport::bossLevel(stage), script);
    return holder.get();
}

void expectTheBossLevelWon(const BossFight& fight, float eraseSeconds) {
    EXPECT_NEAR(fight.firstAhead, 22.0f, 1e-3) << "it comes in 22 m ahead";
    EXPECT_EQ(fight.stuns, 3) << "stunned within reach in every phase";
    EXPECT_NEAR(fight.secondsFromDeathToErase, eraseSeconds, 0.02f);
    EXPECT_TRUE(fight.won);
}

// What the Annubis level showed by phase, step by step.
struct AnnubisFight : BossFight {
    int handsByPhase[4] = {0, 0, 0, 0};
    bool lowRowByPhase[4] = {false, false, false, false};
    bool stampByPhase[4] = {false, false, false, false};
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
    std::unique_ptr<ScriptedLevel> holder;
    ScriptedLevel& level = *freshBossLevel(holder, "DESERT", fightScript(60 * 80, 150));
    const uint32_t seed = annubisSeed();
    engine::random::setSeedSource([seed] { return uint64_t{seed}; });
    AnnubisFight fight;
    static_cast<BossFight&>(fight) = playBossLevel(level, 31, 60 * 80, nullptr);
    engine::random::setSeedSource(nullptr);
    const engine::Vec2 anchor = HeroLink::getSpawnPosition(level.layer());
    const std::vector<std::vector<Traced>> bosses = level.tracedOfType(31);
    const std::vector<std::vector<Traced>> hands = level.tracedOfType(HAND);
    for (size_t step = 0; step < bosses.size(); ++step) {
        if (bosses[step].empty() || bosses[step].front().hp <= 0) continue;
        const int phase = phaseOf(bosses[step].front().hp);
        fight.handsByPhase[phase] = std::max(fight.handsByPhase[phase], static_cast<int>(hands[step].size()));
        for (const Traced& hand : hands[step]) {
            fight.lowRowByPhase[phase] |= std::fabs(hand.y - anchor.y - 2.0f * PTM) < 0.01f;
            fight.stampByPhase[phase] |= hand.flags.find('s') != std::string::npos;
        }
    }
    return fight;
}

constexpr const char* ANNUBIS_LEVEL_HASH = "8cd514005eab2448";

// The whole fight on the trace: 22 m ahead at first, two, three and four hands by phase with one on
// the lowest row, stamps (which then travel with the ground) only from phase 2, a
// stun within reach in every phase, the erase 6 s after the killing blow and the level won.
TEST(AnnubisLevelTest, TheFightByScriptFollowsItsPhasesAndIsWon) {
    const AnnubisFight fight = playAnnubisLevel();
    expectTheBossLevelWon(fight, 6.0f);
    for (int phase = 1; phase <= 3; ++phase) {
        SCOPED_TRACE(phase);
        EXPECT_EQ(fight.handsByPhase[phase], phase + 1);
        EXPECT_EQ(fight.stampByPhase[phase], phase > 1);
    }
    EXPECT_TRUE(fight.lowRowByPhase[1]) << "with nothing stamping, one hand sweeps along the lowest row";
    EXPECT_EQ(host::TraceWriter::hashText(fight.hash), ANNUBIS_LEVEL_HASH);
}

// Twice here, and once more in the process of the test above: the same trace.
TEST(AnnubisLevelTest, TheSameScriptGivesTheSameTraceTwiceAndInAnotherProcess) {
    const uint64_t first = playAnnubisLevel().hash;
    EXPECT_EQ(playAnnubisLevel().hash, first);
    EXPECT_EQ(host::TraceWriter::hashText(first), ANNUBIS_LEVEL_HASH);
}

// What the samurai level showed: the slashes of the first wave before the first ball, the parries
// left when the first stun came.
struct SamuraiFight : BossFight {
    int firstWave = 0;
    int parriesLeftAtFirstStun = -1;
};

// The dojo's boss level played to its win by taps: the samurai teleports in, laughs, sends its
// waves, and the hero's strikes return its ball until it can parry no more.
SamuraiFight playSamuraiLevel() {
    std::unique_ptr<ScriptedLevel> holder;
    ScriptedLevel& level = *freshBossLevel(holder, "DOJO_DAY", fightScript(60 * 140, 0));
    SamuraiFight fight;
    // Kept, so no entity seen here is ever confused with a later one at its address.
    std::vector<engine::RefPtr<ActionEntity>> slashes;
    bool ballCast = false;
    auto watch = [&] {
        ballCast = ballCast || !level.ofType(EnemyBossSamurai::BALL_TYPE).empty();
        for (ActionEntity* slash : level.ofType(EnemyBossSamurai::SLASH_TYPE)) {
            if (std::any_of(slashes.begin(), slashes.end(), [slash](const auto& kept) { return kept.get() == slash; }))
                continue;
            slashes.emplace_back(slash);
            fight.firstWave += ballCast ? 0 : 1;
        }
        const std::vector<ActionEntity*> samurai = level.ofType(32);
        auto* boss = samurai.empty() ? nullptr : dynamic_cast<EnemyBossSamurai*>(samurai.front());
        if (boss && boss->isStunned && fight.parriesLeftAtFirstStun < 0)
            fight.parriesLeftAtFirstStun = boss->parriesLeft;
    };
    static_cast<BossFight&>(fight) = playBossLevel(level, 32, 60 * 140, watch);
    return fight;
}

constexpr const char* SAMURAI_LEVEL_HASH = "e2fff28886825682";

// Teleported in 22 m ahead, a first wave of ten slashes, a rally in which all five parries were used
// before the return that stunned it, a stun within reach in every phase, the erase 3.5 s after the
// killing blow and the level won.
TEST(SamuraiLevelTest, TheFightByScriptFollowsItsPhasesAndIsWon) {
    const SamuraiFight fight = playSamuraiLevel();
    expectTheBossLevelWon(fight, 3.5f);
    EXPECT_EQ(fight.firstWave, 10);
    EXPECT_EQ(fight.parriesLeftAtFirstStun, 0);
    EXPECT_EQ(host::TraceWriter::hashText(fight.hash), SAMURAI_LEVEL_HASH);
}

// Twice here, and once more in the process of the test above: the same trace.
TEST(SamuraiLevelTest, TheSameScriptGivesTheSameTraceTwiceAndInAnotherProcess) {
    const uint64_t first = playSamuraiLevel().hash;
    EXPECT_EQ(playSamuraiLevel().hash, first);
    EXPECT_EQ(host::TraceWriter::hashText(first), SAMURAI_LEVEL_HASH);
}

constexpr int64_t TOURNAMENT_START = 1767225600LL * 1000000000LL;

// What the tournament level showed of its rivals.
struct RivalRun {
    uint64_t hash = 0;
    int rivals = 0;
    float firstSeenAt = -1.0f;
    bool labelled = false;
    int leaps = 0;
    int pointsForTheKill = -1;
    bool warped = false;
    bool warpPictures = false;
};

// Whether the layer holds a sprite of each frame, fixed on the screen.
bool holdsFixedSprites(FXLayer* layer, const std::vector<std::string>& frames) {
    return std::all_of(frames.begin(), frames.end(), [layer](const std::string& frame) {
        const auto& children = layer->getChildren();
        return std::any_of(children.begin(), children.end(), [layer, &frame](engine::Node* child) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            return sprite && sprite->getSpriteFrameName() == frame && layer->isNonUpdatable(sprite);
        });
    });
}

// A tournament level of swordmen under taps, its roster three bots with their flags: the rival comes
// in place of a swordman after 20 s, leaps ahead at every hit and falls for its points into the warp; the run goes on a
// second after.
RivalRun playTournamentLevel() {
    // Every play as a first launch: a save folder of its own, its clock at the same moment.
    static int plays = 0;
    const std::string folder = testsupport::saveFolder() + "/play" + std::to_string(++plays);
    std::filesystem::create_directories(folder);
    testsupport::restartProcess();
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::KeyValueStore::getInstance()->close();
    engine::Clock::getInstance()->setManualTime(TOURNAMENT_START);
    EventsData::Tournament tournament;
    for (int i = 0; i < 3; ++i) {
        EventsData::Player player;
        player.ident = i;
        player.is_bot = true;
        player.name = "Bot " + std::to_string(i);
        player.country_code = "CH.png";
        tournament.players.push_back(player);
    }
    EventsData::getInstance()->loadTournamentFromValueMap(EventsData::valueMapFromTournament(tournament));
    engine::ValueMap entry = testsupport::runLevel("TOURNAMENT_MODE", "medium", "1");
    testsupport::setMission(entry, "KILL_ENEMIES", 60);
    // Tough enough to take more than one strike.
    entry["strength"] = 30;
    testsupport::setMaximum(entry, "enemies", "SWORDMAN", 2);
    testsupport::setChain(entry, "enemies", "START", {{"SWORDMAN", 1.0, 30.0}});
    testsupport::setChain(entry, "enemies", "SWORDMAN", {{"SWORDMAN", 1.0, 30.0}});
    ScriptedLevel level(entry, fightScript(60 * 100, 0));
    RivalRun run;
    std::vector<engine::RefPtr<EnemyTournamentPlayer>> seen;
    int lastHP = 0;
    int lastPoints = 0;
    int framesAfterTheKill = 0;
    level.until(
        [&] {
            GameState* state = level.state();
            for (ActionEntity* entity : level.ofType(RIVAL)) {
                auto* rival = dynamic_cast<EnemyTournamentPlayer*>(entity);
                if (!rival ||
                    std::any_of(seen.begin(), seen.end(), [rival](const auto& r) { return r.get() == rival; }))
                    continue;
                seen.emplace_back(rival);
                if (run.firstSeenAt < 0.0f) run.firstSeenAt = state->getRunTime();
                run.labelled = run.labelled || rival->infoNode.get() != nullptr;
                lastHP = rival->hp;
            }
            if (!seen.empty()) {
                EnemyTournamentPlayer* rival = seen.back().get();
                if (rival->hp < lastHP && rival->hp > 0 && rival->getLinearVelocity().x > 0.0f) ++run.leaps;
                if (rival->hp <= 0 && lastHP > 0) {
                    run.pointsForTheKill = state->getPoints() - lastPoints;
                    const auto& warps = level.harness.scene()->getWarps();
                    run.warped = std::any_of(warps.begin(), warps.end(), [](const GameScene::WarpDef& warp) {
                        return warp.scale == 0.01f && warp.audible;
                    });
                    run.warpPictures =
                        holdsFixedSprites(level.layer()->getFrontFXLayer(), {"wfx_hit.png", "hit_flash.png"});
                }
                lastHP = rival->hp;
            }
            lastPoints = state->getPoints();
            // A second more after the fall.
            if (run.pointsForTheKill >= 0) ++framesAfterTheKill;
            return framesAfterTheKill > 60;
        },
        60 * 100);
    run.rivals = static_cast<int>(seen.size());
    run.hash = level.harness.traceHash();
    return run;
}

constexpr const char* TOURNAMENT_LEVEL_HASH = "66454617204b440b";

TEST(TournamentLevelTest, TheRivalComesAfterTwentySecondsLeapsOnHitsAndFallsForFiftyPoints) {
    const RivalRun run = playTournamentLevel();
    EXPECT_GE(run.rivals, 1);
    EXPECT_LE(run.rivals, 2) << "never a third";
    EXPECT_GT(run.firstSeenAt, 20.0f);
    EXPECT_TRUE(run.labelled);
    EXPECT_GE(run.leaps, 1);
    EXPECT_EQ(run.pointsForTheKill, 50);
    EXPECT_TRUE(run.warped);
    EXPECT_TRUE(run.warpPictures);
    EXPECT_EQ(host::TraceWriter::hashText(run.hash), TOURNAMENT_LEVEL_HASH);
}

// Twice here, and once more in the process of the test above: the same trace.
TEST(TournamentLevelTest, TheSameScriptGivesTheSameTraceTwiceAndInAnotherProcess) {
    const uint64_t first = playTournamentLevel().hash;
    EXPECT_EQ(playTournamentLevel().hash, first);
    EXPECT_EQ(host::TraceWriter::hashText(first), TOURNAMENT_LEVEL_HASH);
}

}  // namespace
}  // namespace morvane
