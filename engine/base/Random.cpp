/*
 * Produces random numbers from a shared Mersenne Twister, a 48-bit congruential stream and small
 * MinStd generators, plus seeds for new generators. Integer ranges go through one rejection
 * routine, so no value is favoured by a plain modulo. Only the seed source is locked; the shared
 * generators are not, so their callers must not overlap. The order of draws is part of the result:
 * one extra draw shifts everything after it.
 */
#include "engine/base/Random.h"

#include <cmath>
#include <mutex>

#include "engine/base/Clock.h"

namespace engine {
namespace random {
namespace {
constexpr uint64_t kMask48 = (uint64_t(1) << 48) - 1;
constexpr double kTwoTo32 = 4294967296.0;

// Uniform in [0, range) from `draw`, which gives span + 1 equally likely values 0 .. span.
template <typename Draw>
uint64_t uniformBelow(Draw& draw, uint64_t span, uint64_t range) {
    if (range - 1 == span) return draw();
    if (range <= span) {
        // Draws are grouped into `range` equal buckets and the leftover top values are redrawn.
        // With span 9 and range 3, scaling is 3 and past is 9: a draw of 9 is repeated, and 7
        // gives 7 / 3 = 2.
        const uint64_t scaling = span / range;
        const uint64_t past = range * scaling;
        uint64_t value;
        do value = draw();
        while (value >= past);
        return value / scaling;
    }
    // Wider than one draw: a high part counted in units of span + 1, plus one draw, until inside.
    const uint64_t unit = span + 1;
    uint64_t high;
    uint64_t value;
    do {
        // With span 9 and range 25, unit is 10 and the high part is 0, 10 or 20; 20 + 7 = 27 is
        // outside and both parts are drawn again. The test against `high` catches a sum that
        // wrapped.
        high = unit * uniformBelow(draw, span, (range - 1) / unit + 1);
        value = high + draw();
    } while (value >= range || value < high);
    return value;
}

template <typename Draw>
int32_t uniformIntFrom(Draw& draw, uint64_t span, int32_t min, int32_t max) {
    // An inverted range returns `min` without consuming a draw.
    if (max < min) return min;
    // Widened to 64 bits because the full int32_t range holds 2^32 values.
    const uint64_t range = uint64_t(int64_t(max) - int64_t(min)) + 1;
    return int32_t(int64_t(min) + int64_t(uniformBelow(draw, span, range)));
}

template <typename Real>
Real belowOne(Real value) {
    // Rounding can lift a quotient to exactly 1: float(0xFFFFFFFF) becomes 4294967296. The largest
    // value below 1 replaces it, keeping the range half-open.
    return value < Real(1) ? value : std::nextafter(Real(1), Real(0));
}

uint64_t splitMix64(uint64_t value) {
    value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ull;
    value = (value ^ (value >> 27)) * 0x94D049BB133111EBull;
    return value ^ (value >> 31);
}

std::mutex& seedSourceMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}
SeedSource& seedSource() {
    static SeedSource* source = new SeedSource();
    return *source;
}
}  // namespace

std::mt19937& sharedEngine() {
    static std::mt19937* engine = new std::mt19937();
    return *engine;
}

void seed(uint32_t seed) { sharedEngine().seed(seed); }

uint32_t next32() { return uint32_t(sharedEngine()()); }

int32_t uniformInt(int32_t min, int32_t max) {
    auto draw = [] { return uint64_t(next32()); };
    return uniformIntFrom(draw, 0xFFFFFFFFull, min, max);
}

float uniformFloat() { return belowOne(float(next32()) / 4294967296.0f); }

double uniformDouble() {
    // Separate statements fix which draw is the low half; inside one expression the order would be
    // unspecified.
    const double low = next32();
    const double high = next32();
    return belowOne((low + high * kTwoTo32) / (kTwoTo32 * kTwoTo32));
}

float uniformFloat(float min, float max) { return uniformFloat() * (max - min) + min; }
double uniformDouble(double min, double max) { return uniformDouble() * (max - min) + min; }
float random01() { return uniformFloat(); }
float randomMinus1To1() { return uniformFloat(-1.0f, 1.0f); }

void Rand48::seed(uint32_t seedValue) { _state = (uint64_t(seedValue) << 16) | 0x330E; }

uint64_t Rand48::advance() {
    // Overflow of the 64-bit product is harmless, since the mask keeps only the low 48 bits.
    _state = (_state * 0x5DEECE66Dull + 0xB) & kMask48;
    return _state;
}

int32_t Rand48::nextLong() { return int32_t(advance() >> 17); }
int32_t Rand48::nextSignedLong() { return int32_t(uint32_t(advance() >> 16)); }
double Rand48::nextDouble() { return double(advance()) / double(uint64_t(1) << 48); }
double Rand48::nextUnit() { return nextLong() / 2147483648.0; }

Rand48& rand48() {
    static Rand48* stream = new Rand48();
    return *stream;
}

MinStd MinStd::fromSeedSource() { return MinStd(uint32_t(nextSeedFromSource())); }

void MinStd::seed(uint32_t seedValue) {
    _state = seedValue % kModulus;
    // Zero would multiply to zero forever, so it is replaced by 1.
    if (_state == 0) _state = 1;
}

uint32_t MinStd::next() {
    _state = uint32_t(uint64_t(_state) * kMultiplier % kModulus);
    return _state;
}

int32_t MinStd::uniformInt(int32_t min, int32_t max) {
    auto draw = [this] { return uint64_t(next() - 1); };
    return uniformIntFrom(draw, kModulus - 3, min, max);
}

void setSeedSource(SeedSource source) {
    std::lock_guard<std::mutex> lock(seedSourceMutex());
    seedSource() = std::move(source);
}

uint64_t nextSeedFromSource() {
    {
        std::lock_guard<std::mutex> lock(seedSourceMutex());
        // The source runs with the mutex held, which protects its own state but means it must not
        // call setSeedSource() or nextSeedFromSource().
        if (seedSource()) return seedSource()();
    }
    return uint64_t(Clock::getInstance()->nowNanoseconds());
}

void seedAll(uint32_t seedValue) {
    seed(seedValue);
    rand48().seed(seedValue);
    // The counter lives in the closure, so successive seeds differ yet repeat after another
    // seedAll() with the same value. MinStd objects that already exist keep their state.
    setSeedSource([seedValue, count = uint64_t(0)]() mutable {
        return splitMix64(uint64_t(seedValue) + ++count * 0x9E3779B97F4A7C15ull);
    });
}

}  // namespace random
}  // namespace engine
