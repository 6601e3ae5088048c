#pragma once
#include <cstdint>
#include <functional>
#include <random>

// Every random number of the game comes from here, so a run is reproducible from its seeds.
// Three streams, all with our own distributions (a standard library's differ between libraries):
//
// 1. The shared stream: one std::mt19937 (the standard 32-bit Mersenne Twister) for the whole game,
//    main thread only. Recipes:
//    - uniformInt(min, max), both bounds included: range = max - min + 1 (in 64 bits).
//      When range = 2^32 the result is min + one draw. Otherwise scaling = (2^32 - 1) / range
//      (integer division); draws at or above range * scaling are thrown away; the result is
//      min + draw / scaling. max < min gives min without drawing.
//    - uniformFloat() in [0, 1): float(draw) / 2^32 in float arithmetic.
//    - uniformDouble() in [0, 1): two draws a then b, (a + b * 2^32) / 2^64 in double arithmetic.
//    - Both reals: a result that rounds up to 1 becomes the largest value below 1.
//    - uniformFloat(min, max) = uniformFloat() * (max - min) + min, and likewise for doubles.
//    - random01() = uniformFloat(); randomMinus1To1() = uniformFloat(-1, 1).
// 2. Rand48: the 48-bit linear congruential stream of POSIX lrand48/drand48 (a = 0x5DEECE66D,
//    c = 0xB, modulo 2^48), our own state; seed(s) sets the state to (s << 16) | 0x330E, the same
//    sequence the C library gives after srand48(s).
// 3. MinStd: the minimal-standard generator (x = x * 16807 mod 2^31 - 1, as std::minstd_rand0),
//    created where needed from the seed source (by default the clock's nanoseconds).
namespace engine {
namespace random {

// The shared stream.
std::mt19937& sharedEngine();
void seed(uint32_t seed);
uint32_t next32();
int32_t uniformInt(int32_t min, int32_t max);
float uniformFloat();
double uniformDouble();
float uniformFloat(float min, float max);
double uniformDouble(double min, double max);
float random01();
float randomMinus1To1();

class Rand48 {
public:
    explicit Rand48(uint32_t seedValue = 0) { seed(seedValue); }
    void seed(uint32_t seedValue);
    // [0, 2^31), as lrand48.
    int32_t nextLong();
    // [-2^31, 2^31), as mrand48.
    int32_t nextSignedLong();
    // [0, 1) with 48 bits, as drand48.
    double nextDouble();
    // nextLong() / 2^31, in [0, 1).
    double nextUnit();
    uint64_t state() const { return _state; }

private:
    uint64_t advance();
    uint64_t _state = 0;
};
// The game's shared 48-bit stream (main thread only).
Rand48& rand48();

class MinStd {
public:
    static constexpr uint32_t kModulus = 2147483647;
    static constexpr uint32_t kMultiplier = 16807;

    // The state becomes seed mod (2^31 - 1); 0 becomes 1.
    explicit MinStd(uint32_t seedValue = 1) { seed(seedValue); }
    // Seeded from the low 32 bits of one value of the seed source.
    static MinStd fromSeedSource();
    void seed(uint32_t seedValue);
    // [1, 2^31 - 2].
    uint32_t next();
    // Both bounds included; the recipe of uniformInt on this generator's span of 2^31 - 2 values,
    // with two draws combined when the range is larger.
    int32_t uniformInt(int32_t min, int32_t max);

private:
    uint32_t _state = 1;
};

using SeedSource = std::function<uint64_t()>;
// Replaces the seed source; an empty function restores the clock's nanoseconds.
void setSeedSource(SeedSource source);
uint64_t nextSeedFromSource();

// Seeds the shared stream and the 48-bit stream with `seed`, and makes the seed source give a fixed
// sequence from it: value k (from 1) = SplitMix64 finaliser of (seed + k * 0x9E3779B97F4A7C15), so
// generators made one after another are unrelated and a run repeats exactly.
void seedAll(uint32_t seed);

namespace detail {
template <typename Container, typename Pick>
void shuffleWith(Container& items, Pick pick) {
    using std::swap;
    for (size_t i = 1; i < items.size(); ++i) swap(items[i], items[size_t(pick(0, int32_t(i)))]);
}
}  // namespace detail

// From the front: for i from 1 to n - 1, swap item i with item uniformInt(0, i).
template <typename Container>
void shuffle(Container& items, MinStd& generator) {
    detail::shuffleWith(items, [&generator](int32_t min, int32_t max) { return generator.uniformInt(min, max); });
}
// The same on the shared stream.
template <typename Container>
void shuffle(Container& items) {
    detail::shuffleWith(items, [](int32_t min, int32_t max) { return uniformInt(min, max); });
}

}  // namespace random
}  // namespace engine
