#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "data/Card.h"
#include "run/LevelLoader.h"

namespace morvane {

// The cards a won level gives: its guaranteed card on a first clear, otherwise three draws from its
// reward list. Each draw halves the drawn entry's weight and spreads the half it lost over the others,
// divided by (entries - draws so far); the weights are not normalised again.
class RewardDraw {
public:
    static constexpr int DRAWS = 3;

    // What a won level grants; `value` is set on the card when above 0 (a tournament's difficulty).
    struct Rewards {
        std::vector<Card::Id> cards;
        int value = 0;
        bool guaranteed = false;
    };

    explicit RewardDraw(size_t entries);

    // Takes the first entry whose running weight sum reaches `r` (the last one when none does),
    // reweights and answers its index. Nothing to draw from answers 0 and changes nothing.
    size_t draw(float r);
    const std::vector<float>& getWeights() const { return weights; }
    const std::vector<size_t>& getDrawn() const { return drawn; }

    // The rewards of `level`, drawing with `uniform` (values in [0, 1)) when they are not guaranteed.
    static Rewards forLevel(const LevelLoader::Info& level, bool firstClear, const std::function<float()>& uniform);
    // "medium", "hard" and "extreme" give 1 to 3; any other world 0.
    static int tournamentValue(const std::string& world);

private:
    size_t pick(float r) const;
    void reweight(size_t index);

    std::vector<float> weights;
    std::vector<size_t> drawn;
};

}  // namespace morvane
