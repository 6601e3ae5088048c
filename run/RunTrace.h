#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace morvane {

class ActionEntity;
class GameScene;

// The words of a run's trace line for one simulation step, for whatever writes the trace (the test
// harness, the host's session trace): the step's number, then name and value pairs: phase, speed,
// distance, points, coins, gems, combo, life; "hero" with its type, state code (-1 until the hero
// has entered its first state) and position, or "-"; "entities" with their count, then per entity its type,
// position, hit points and flags. Entities come in the entity layer's order; numbers are written in
// fixed decimals without the locale, so two runs that agree bit for bit write the same words.
class RunTrace {
public:
    static constexpr int DECIMALS = 3;

    static std::vector<std::string> stepWords(const GameScene& scene, uint64_t step);

    // Seven letters, '-' for a flag that is off: e entered the alive window, a alive-window check
    // on, c collisions on, i invulnerable, o out of HP, s scrolls with the world, x erased.
    static std::string entityFlags(const ActionEntity& entity);
    // `value` with DECIMALS digits after the point.
    static std::string fixed(double value);
    // "before-start", "intro", "running", "ending", "finished", "paused", "reviving"; "phase N" for another.
    static std::string phaseName(int phase);
};

}  // namespace morvane
