#include <gtest/gtest.h>

#include "host/TraceWriter.h"
#include "tests/support/EnemyArena.h"
#include "tests/support/TestEnvironment.h"

using testsupport::EnemyArena;

namespace {

// The golden trace of the mixed fixture below: regenerate it on purpose when a rule of a kind, the
// trace or the random streams changes.
constexpr const char* MIXED_FIXTURE_HASH = "6a2b97b11aa5a547";

// One of every enemy kind, shot, obstacle, prop and pick-up built so far, spread over the spawn window
// and brought to the hero by the world's scroll for ten seconds.
uint64_t playMixedFixture(size_t* steps = nullptr) {
    EnemyArena arena([](engine::ValueMap& level) {
        level["strength"] = 2;
        level["toughness"] = 2;
    });
    arena.state()->setSpeed(300.0f);
    arena.scroll = 6.0f;
    const int kinds[] = {15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 46, 47,
                         48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 63, 64, 65, 66};
    float x = 500.0f;
    int lane = 0;
    for (const int type : kinds) {
        arena.spawn(type, x, lane);
        x += 70.0f;
        lane = (lane + 1) % 5;
    }
    arena.at(120, [&arena] {
        for (morvane::ActionEntity* enemy : arena.ofType(16)) arena.strike(enemy, 3);
    });
    arena.run(600);
    if (steps) *steps = arena.harness.stepLines().size();
    return arena.harness.traceHash();
}

}  // namespace

TEST(FixtureTraceTest, TheMixedFixtureGivesTheSameTraceTwiceAndInEveryProcess) {
    size_t steps = 0;
    const uint64_t first = playMixedFixture(&steps);
    EXPECT_EQ(steps, 601u);
    testsupport::restartProcess();
    const uint64_t second = playMixedFixture();
    EXPECT_EQ(first, second);
    EXPECT_EQ(host::TraceWriter::hashText(first), MIXED_FIXTURE_HASH);
}
