#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/Character.h"
#include "enemies/Enemy.h"
#include "host/TraceWriter.h"
#include "run/ActionEntity.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "run/MiniMission.h"
#include "tests/support/KindRun.h"
#include "tests/support/RunFixtures.h"
#include "tests/support/TestEnvironment.h"

using testsupport::KindRun;
using testsupport::TracedStep;

namespace {

// The golden traces of the fixtures of `goldenCases`, in order: regenerate them on purpose when a rule
// of a kind, of the hero, the trace or the random streams changes.
constexpr const char* FIXTURE_HASHES = "ec0b980b36b75ce4 a8ffed9599290d54 7c636140055df591";

// The hero's moves, as touches from the script's frame: a tap on the left half jumps, a second one
// 12 frames later jumps again in the air, a swipe down on the left half slides, taps on the right
// half strike.
std::string jumpAt(int frame) { return std::to_string(frame) + " tap 200 400\n"; }
std::string doubleJumpAt(int frame) { return jumpAt(frame) + jumpAt(frame + 12); }
std::string slideAt(int frame) { return std::to_string(frame) + " swipe 200 600 200 300 3\n"; }
std::string strikesEvery(int frames, int until) {
    std::string script;
    for (int frame = 0; frame < until; frame += frames) script += std::to_string(frame) + " tap 800 400\n";
    return script;
}

// A kind placed ahead of the running hero, the moves of the script, and what the trace must show.
struct Fixture {
    const char* name;
    morvane::AEClassification::Type type;
    float ahead;
    int lane;
    std::string script;
    int frames;
};

// What the trace of a fixture shows: the hero's losses of life in order, the types seen, and whether
// the placed kind was seen out of hit points (dying).
struct Played {
    std::vector<int> losses;
    std::set<int> seen;
    bool outOfHP = false;
    int damage = 0;
    int maxHP = 0;
    uint64_t hash = 0;
};

Played play(const Fixture& fixture) {
    Played played;
    KindRun run;
    std::string error;
    EXPECT_TRUE(run.start(fixture.script, error)) << error;
    if (!error.empty()) return played;
    morvane::ActionEntity* placed = run.place(fixture.type, fixture.ahead, fixture.lane);
    EXPECT_NE(placed, nullptr);
    if (auto* enemy = dynamic_cast<morvane::Enemy*>(placed)) played.damage = enemy->getDamage();
    played.maxHP = run.hero()->maxHP();
    run.run(fixture.frames);
    const std::vector<TracedStep> steps = run.steps();
    int life = steps.empty() ? 0 : steps.front().life;
    for (const TracedStep& step : steps) {
        for (const TracedStep::Entity& entity : step.entities) {
            played.seen.insert(entity.type);
            if (entity.type == fixture.type && entity.flags.find('o') != std::string::npos) played.outOfHP = true;
        }
        if (step.life < life) played.losses.push_back(life - step.life);
        life = step.life;
    }
    played.hash = run.harness.traceHash();
    return played;
}

// Obstacles: the hero runs into one placed 12 m ahead, or jumps early (at the top of its jump by
// then), jumps late (rising through a wall's opening), double-jumps or slides. A contact costs a
// quarter of the hero's maximum HP.
TEST(KindFixturesTest, ObstaclesAgainstEachMoveOfTheHero) {
    struct Move {
        const char* name;
        std::string script;
    };
    const Move moves[] = {{"runs into it", ""},
                          {"jumps early", jumpAt(30)},
                          {"jumps through", jumpAt(37)},
                          {"double-jumps", doubleJumpAt(30)},
                          {"slides", slideAt(30)}};
    // Whether each move of the table above is hurt, by obstacle.
    const struct {
        const char* name;
        morvane::AEClassification::Type type;
        bool hurt[5];
    } obstacles[] = {
        {"spikes", 53, {true, false, false, false, true}},
        {"full wall", 54, {true, true, true, true, false}},
        {"wall to jump through", 55, {true, true, false, true, false}},
        {"wall to jump through, no slide", 56, {true, true, false, true, true}},
        {"low wall", 57, {true, false, true, false, false}},
        {"low wall, no slide", 58, {true, false, true, false, true}},
    };
    for (const auto& obstacle : obstacles) {
        for (size_t m = 0; m < std::size(moves); ++m) {
            SCOPED_TRACE(std::string(obstacle.name) + ", the hero " + moves[m].name);
            const Played played = play({obstacle.name, obstacle.type, 12.0f, 0, moves[m].script, 150});
            const std::vector<int> quarter = {played.maxHP / 4};
            EXPECT_EQ(played.losses, obstacle.hurt[m] ? quarter : std::vector<int>());
            EXPECT_TRUE(played.seen.count(obstacle.type)) << "an obstacle stays after the contact";
        }
    }
}

// Enemies placed 40 m ahead (on lane 1) coming at the running hero: each attack is made (its damage
// area, type 62, or its shot) and costs the hero the enemy's damage once per hit; strikes in time
// kill it first; a slide passes under a sword's swing.
TEST(KindFixturesTest, EachEnemyAttacksTheHeroWithItsAreaOrShot) {
    const std::string strikes = strikesEvery(20, 400);
    const struct {
        Fixture fixture;
        morvane::AEClassification::Type attack;
        size_t hits;
        bool dying;
    } cases[] = {
        {{"swordman's slash", 16, 40.0f, 1, "", 300}, 62, 1, false},
        {{"swordman slid under", 16, 40.0f, 1, slideAt(90), 300}, 62, 0, false},
        {{"swordman struck first", 16, 40.0f, 1, strikes, 300}, 0, 0, true},
        {{"spearman's lunge", 17, 40.0f, 1, "", 300}, 62, 1, false},
        {{"birdman's dive", 18, 40.0f, 1, "", 300}, 62, 1, false},
        {{"armoured's slash", 20, 40.0f, 1, "", 300}, 62, 1, false},
        {{"armoured struck first", 20, 40.0f, 1, strikes, 300}, 0, 0, true},
        {{"big walker's blow", 25, 40.0f, 1, "", 300}, 62, 1, false},
        {{"bomber blowing itself up on contact", 24, 40.0f, 1, "", 300}, 62, 1, false},
        {{"archer's arrow", 21, 40.0f, 1, "", 300}, 39, 1, false},
        {{"musketeer's bomb", 22, 40.0f, 1, "", 300}, 38, 1, false},
        {{"wizard's energy balls", 23, 40.0f, 1, "", 1200}, 42, 2, false},
        {{"kite rider's shuriken every 2 s", 26, 40.0f, 1, "", 360}, 40, 2, false},
        {{"kite bomber's bomb dropped over the hero", 27, 0.0f, 2, "", 200}, 41, 1, false},
        // Struck holding its bomb, it is erased at once in its explosion, never seen dying.
        {{"kite bomber exploding when struck", 27, 40.0f, 1, strikes, 400}, 62, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture.name);
        const Played played = play(c.fixture);
        ASSERT_GT(played.damage, 0);
        EXPECT_EQ(played.losses, std::vector<int>(c.hits, played.damage));
        if (c.attack != 0) {
            EXPECT_TRUE(played.seen.count(c.attack)) << "its attack, type " << c.attack;
        }
        EXPECT_EQ(played.outOfHP, c.dying);
    }
}

// A swordman too tough to die of one strike (a level of strength 100) is thrown back by each strike that
// lands, away from the hero against the world's scroll, and comes on again into reach.
TEST(KindFixturesTest, AStruckSwordmanIsThrownBackAndComesAgain) {
    KindRun run([](engine::ValueMap& level) { level["strength"] = 100; });
    std::string error;
    ASSERT_TRUE(run.start(strikesEvery(20, 400), error)) << error;
    ASSERT_NE(run.place(16, 40.0f, 1), nullptr);
    run.run(400);
    const std::vector<TracedStep> steps = run.steps();
    const auto swordman = [&steps](size_t i) { return steps[i].first(16); };
    int hits = 0;
    int throws = 0;
    for (size_t i = 1; i + 6 < steps.size(); ++i) {
        if (!swordman(i - 1) || !swordman(i) || !swordman(i + 6) || swordman(i)->hp >= swordman(i - 1)->hp) continue;
        ++hits;
        // The scroll brings it about 8 points a step nearer; thrown back, it goes away.
        if (swordman(i + 6)->x > swordman(i)->x + 50.0f) ++throws;
    }
    EXPECT_GE(hits, 2) << "it came back into reach after the first";
    EXPECT_EQ(throws, hits);
}

// A shot that hits the hero is told to the run as a hit by a shot: the side objective of taking no shot
// fails at the archer's arrow, and the one of taking no hit at all with it.
TEST(KindFixturesTest, AnArrowThatHitsTheHeroCountsAsAHitByAShot) {
    KindRun run([](engine::ValueMap& level) {
        testsupport::addMiniMission(level, "RECEIVED_SHOT_HITS", 1);
        testsupport::addMiniMission(level, "RECEIVED_HITS", 1);
    });
    std::string error;
    ASSERT_TRUE(run.start("", error)) << error;
    ASSERT_NE(run.place(21, 40.0f, 1), nullptr);
    const auto& objectives = run.scene()->getGameState()->getMiniMissions();
    ASSERT_EQ(objectives.size(), 2u);
    run.run(80);
    EXPECT_EQ(objectives.at(0)->state, morvane::MiniMission::RUNNING);
    run.run(40);
    EXPECT_EQ(objectives.at(0)->state, morvane::MiniMission::FAILED);
    EXPECT_EQ(objectives.at(1)->state, morvane::MiniMission::FAILED);
}

// One fixture of each sort: an obstacle, a melee enemy struck, a shooter.
std::vector<Fixture> goldenCases() {
    return {{"low wall double-jumped", 57, 12.0f, 0, doubleJumpAt(30), 150},
            {"swordman struck", 16, 40.0f, 1, strikesEvery(20, 300), 300},
            {"archer", 21, 40.0f, 1, "", 300}};
}

// Their trace hashes, in order.
std::string playGoldenCases() {
    std::string hashes;
    for (const Fixture& fixture : goldenCases())
        hashes += (hashes.empty() ? "" : " ") + host::TraceWriter::hashText(play(fixture).hash);
    return hashes;
}

TEST(KindFixturesTest, TheFixturesGiveTheSameTracesTwiceAndInEveryProcess) {
    const std::string first = playGoldenCases();
    EXPECT_EQ(first, playGoldenCases());
    testsupport::restartProcess();
    EXPECT_EQ(first, playGoldenCases());
    EXPECT_EQ(first, FIXTURE_HASHES);
}

}  // namespace
