/*
 * Pins the exact output of the random streams, so that a given seed keeps producing the same
 * sequence. The shared stream, the Rand48 streams and the MinStd generators each hold their own
 * state, and the expectations rely on how many draws a call takes. Where a library counterpart
 * exists, the two are run side by side; elsewhere the numbers are worked out from known draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <random>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "tests/support/TestEnvironment.h"

namespace rnd = engine::random;

TEST(Random, SharedStreamGivesItsDocumentedFirstValues) {
    rnd::seed(5489);
    EXPECT_EQ(rnd::next32(), 3499211612u);
    EXPECT_EQ(rnd::next32(), 581869302u);

    // Draws 3499211612, 581869302, 3890346734, 3586334585 and so on after seed 5489.
    rnd::seed(5489);
    // 3499211612 / 1431655765 is 2.44, giving 2; the second draw gives 0.41, so 0. The third,
    // 3890346734 / 42949672, is 90.6, so the result is 1 + 90 = 91.
    EXPECT_EQ(rnd::uniformInt(0, 2), 2);  // draw / 1431655765
    EXPECT_EQ(rnd::uniformInt(0, 2), 0);
    EXPECT_EQ(rnd::uniformInt(1, 100), 91);  // 1 + draw / 42949672
    rnd::seed(5489);
    EXPECT_EQ(rnd::uniformFloat(), 0.8147236704826355f);
    rnd::seed(5489);
    EXPECT_EQ(rnd::uniformDouble(), 0.1354770042967805);  // (first + second * 2^32) / 2^64
    // Each double takes two draws, so this one is made from the third and fourth.
    EXPECT_EQ(rnd::uniformDouble(), 0.8350085899945795);
    rnd::seed(5489);
    EXPECT_FLOAT_EQ(rnd::randomMinus1To1(), 0.8147236704826355f * 2 - 1);
    // Uses the second draw, which holds only if the call above took exactly one.
    EXPECT_FLOAT_EQ(rnd::uniformFloat(10.0f, 20.0f), 10.0f + 10.0f * float(581869302 / 4294967296.0));
}

TEST(Random, UniformIntStaysInsideItsBoundsUpToTheFullRange) {
    constexpr int32_t lowest = std::numeric_limits<int32_t>::min();
    constexpr int32_t highest = std::numeric_limits<int32_t>::max();
    struct Case {
        int32_t min, max;
    } cases[] = {{-3, 3},           {0, 0},       {7, 8}, {lowest, lowest + 1}, {highest - 2, highest},
                 {lowest, highest}, {-1, highest}};
    rnd::MinStd minstd(99);
    for (const auto& c : cases) {
        bool sawMin = false, sawMax = false;
        for (int i = 0; i < 400; ++i) {
            for (int32_t value : {rnd::uniformInt(c.min, c.max), minstd.uniformInt(c.min, c.max)}) {
                ASSERT_GE(value, c.min);
                ASSERT_LE(value, c.max);
                sawMin |= value == c.min;
                sawMax |= value == c.max;
            }
        }
        // Only narrow ranges can be expected to hit both ends in 400 rounds. The difference is
        // taken in 64 bits because the full range would overflow an int32_t.
        if (int64_t(c.max) - c.min < 10) {
            EXPECT_TRUE(sawMin && sawMax) << c.min << ".." << c.max;
        }
    }
    // The full range takes one draw as it is; an empty range gives min and draws nothing.
    rnd::seed(5489);
    // The draw is added to the lower bound: -2147483648 + 3499211612 = 1351727964.
    EXPECT_EQ(rnd::uniformInt(lowest, highest), int32_t(int64_t(lowest) + 3499211612));
    EXPECT_EQ(rnd::uniformInt(5, -5), 5);
    // Getting the second draw proves that the empty range used none.
    EXPECT_EQ(rnd::next32(), 581869302u);
}

TEST(Random, UniformRealsStayBelowOne) {
    // The first draw after this seed is at least 2^32 - 128, which rounds to 2^32 as a float.
    rnd::seed(14784396);
    // Dividing the rounded 2^32 by 2^32 would give 1.0, so the result must be held at the largest
    // float below one.
    EXPECT_EQ(rnd::uniformFloat(), std::nextafter(1.0f, 0.0f));
    for (int i = 0; i < 1000; ++i) {
        const float unit = rnd::random01();
        const float signedUnit = rnd::randomMinus1To1();
        const double real = rnd::uniformDouble();
        ASSERT_TRUE(unit >= 0.0f && unit < 1.0f) << unit;
        ASSERT_TRUE(signedUnit >= -1.0f && signedUnit <= 1.0f) << signedUnit;
        ASSERT_TRUE(real >= 0.0 && real < 1.0) << real;
    }
}

TEST(Random, Rand48EqualsTheCLibraryForTheSameSeed) {
    for (uint32_t seed : {0u, 1u, 20231114u, 0xFFFFFFFFu}) {
        // The library functions share one hidden state, as the three methods share the object's,
        // so both sides must be called in the same order.
        srand48(long(seed));
        rnd::Rand48 ours(seed);
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(ours.nextLong(), lrand48()) << seed << " #" << i;
            ASSERT_EQ(ours.nextDouble(), drand48()) << seed << " #" << i;
            ASSERT_EQ(ours.nextSignedLong(), mrand48()) << seed << " #" << i;
        }
    }
    rnd::Rand48 stream(7);
    EXPECT_EQ(stream.state(), (uint64_t(7) << 16) | 0x330E);
    const double unit = stream.nextUnit();
    stream.seed(7);
    EXPECT_EQ(unit, stream.nextLong() / 2147483648.0);
}

TEST(Random, MinStdMatchesTheStandardEngineAndTakesItsSeedFromTheSource) {
    // 0 and 2147483647 are both zero modulo 2147483647, a state a multiplicative generator could
    // not leave, so the standard engine starts from 1 instead. 0xFFFFFFFF reduces to 1 by itself.
    for (uint32_t seed : {1u, 42u, 0u, 2147483647u, 0xFFFFFFFFu}) {
        rnd::MinStd ours(seed);
        std::minstd_rand0 standard(seed);
        for (int i = 0; i < 20; ++i) ASSERT_EQ(ours.next(), standard()) << seed;
    }

    // Only the low 32 bits of the source's value are used, here 5.
    rnd::setSeedSource([] { return uint64_t(0x1234567800000005); });
    EXPECT_EQ(rnd::MinStd::fromSeedSource().next(), rnd::MinStd(5).next());

    // Without a source the seed is the clock's nanoseconds, low 32 bits.
    rnd::setSeedSource({});
    // The comparison needs the clock to read the same here and inside fromSeedSource.
    const uint32_t nanos = uint32_t(engine::Clock::getInstance()->nowNanoseconds());
    EXPECT_EQ(rnd::MinStd::fromSeedSource().next(), rnd::MinStd(nanos).next());
}

TEST(Random, SeedAllRepeatsEveryStream) {
    auto sample = [] {
        std::vector<uint64_t> values{rnd::next32(), uint64_t(rnd::rand48().nextLong())};
        for (int i = 0; i < 3; ++i) values.push_back(rnd::MinStd::fromSeedSource().next());
        return values;
    };
    rnd::seedAll(77);
    const auto first = sample();
    rnd::seedAll(77);
    EXPECT_EQ(sample(), first);
    // Generators made one after another must get different seeds, even though the whole series
    // repeats after seedAll.
    EXPECT_NE(first[2], first[3]);
    rnd::seedAll(78);
    EXPECT_NE(sample(), first);
}

TEST(Random, ShuffleSwapsEachItemWithOneAtOrBeforeIt) {
    std::vector<int> items(6);
    std::iota(items.begin(), items.end(), 0);
    // Draws 16807, 282475249, 1622650073, 984943658, 1144108930 pick 0, 0, 3, 2, 3.
    rnd::MinStd generator(1);
    rnd::shuffle(items, generator);
    // Swapping positions 1 to 5 with those picks: 102345, 201345, unchanged, 204315, then 204513.
    EXPECT_EQ(items, (std::vector<int>{2, 0, 4, 5, 1, 3}));

    std::vector<int> shared(6);
    std::iota(shared.begin(), shared.end(), 0);
    rnd::seed(5);
    rnd::shuffle(shared);
    std::sort(shared.begin(), shared.end());
    EXPECT_EQ(shared, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}
