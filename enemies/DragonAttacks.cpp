/*
 * Makes the dragon's random choices without keeping state of its own between calls: the caller
 * counts the shots. Shot choices clamp the phase to the three table entries, while the rain
 * computes its drop count from the phase as given.
 */
#include "enemies/DragonAttacks.h"

#include "engine/base/Random.h"

namespace morvane {
namespace {

struct PhaseShots {
    int beforeHighShot;
    // Of a draw 0..range: above 0 gives the three-lane attack; range 0 never does.
    int tripleRange;
};

constexpr PhaseShots PHASE_SHOTS[] = {{5, 0}, {10, 1}, {16, 3}};

const PhaseShots& shotsOf(int phase) {
    const int index = phase < 1 ? 0 : (phase > 3 ? 2 : phase - 1);
    return PHASE_SHOTS[index];
}

}  // namespace

int DragonAttacks::shotsBeforeHighShot(int phase) { return shotsOf(phase).beforeHighShot; }

DragonAttacks::FireType DragonAttacks::chooseFire(int phase, int fireCount) {
    const PhaseShots& shots = shotsOf(phase);
    const int n = fireCount;
    const int limit = shots.beforeHighShot;
    if (n >= limit) return HIGH;
    // From half the limit on, the high shot grows likelier: in phase 1 (limit 5) it has one chance
    // in 4 at count 2, in 3 at count 3 and in 2 at count 4.
    if (n >= limit / 2 && engine::random::uniformInt(n, limit) == limit) return HIGH;
    if (shots.tripleRange == 0) return SINGLE;
    return engine::random::uniformInt(0, shots.tripleRange) > 0 ? TRIPLE : SINGLE;
}

std::vector<int> DragonAttacks::otherLanes(int lane, int numLanes) {
    if (numLanes < 3) return {};
    // An offset of 1 to numLanes - 1 cannot wrap back to `lane`. With lane 1 of 3 and both offsets
    // 2, a and b are both 0, and b then steps past 1 to 2.
    const int a = (lane + engine::random::uniformInt(1, numLanes - 1)) % numLanes;
    int b = (lane + engine::random::uniformInt(1, numLanes - 1)) % numLanes;
    while (b == lane || b == a) b = (b + 1) % numLanes;
    return {a, b};
}

std::vector<int> DragonAttacks::rainColumns(int phase) {
    // This gives 5 or 6 drops in phase 1 and 11 to 14 in phase 3.
    const int count = engine::random::uniformInt(3 * phase + 2, 4 * phase + 2);
    std::vector<int> columns;
    for (int i = 0; i < count; ++i) {
        int column = engine::random::uniformInt(0, COLUMNS - 1);
        if (!columns.empty() && column == columns.back()) column = (column + 1) % COLUMNS;
        columns.push_back(column);
    }
    return columns;
}

}  // namespace morvane
