/*
 * Decides which cards a won level hands out. forLevel settles first whether the guaranteed card
 * applies; if not, it filters the reward list and lets a RewardDraw pick indices from it, so
 * weights live for one level's draws only.
 */
#include "runscreens/RewardDraw.h"

namespace morvane {
namespace {

struct Difficulty {
    const char* world;
    int value;
};
const Difficulty kDifficulties[] = {{"medium", 1}, {"hard", 2}, {"extreme", 3}};

}  // namespace

// Equal shares at the start; the test avoids dividing by zero when there are no entries.
RewardDraw::RewardDraw(size_t entries) : weights(entries, entries ? 1.0f / float(entries) : 0.0f) {}

size_t RewardDraw::draw(float r) {
    if (weights.empty()) return 0;
    const size_t index = pick(r);
    // Recorded before reweighting, because the divisor there counts the present draw as well.
    drawn.push_back(index);
    reweight(index);
    return index;
}

size_t RewardDraw::pick(float r) const {
    float sum = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        // With four weights of 0.25, r = 0.6 passes 0.25 and 0.5 and stops at index 2.
        if (r <= sum) return i;
    }
    // Reached when r lies above the total, and only valid with at least one weight, which draw has
    // checked.
    return weights.size() - 1;
}

void RewardDraw::reweight(size_t index) {
    // From four entries of 0.25 the first draw keeps 0.125 and adds 0.125 / 3 to each other entry,
    // giving about 0.292.
    const float half = weights[index] / 2.0f;
    weights[index] = half;
    // Once the draws reach the entry count the divisor is no longer positive: the half is then kept
    // back rather than spread as an infinite weight.
    const long divisor = long(weights.size()) - long(drawn.size());
    if (divisor <= 0) return;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (i != index) weights[i] += half / float(divisor);
    }
}

int RewardDraw::tournamentValue(const std::string& world) {
    for (const Difficulty& difficulty : kDifficulties) {
        if (world == difficulty.world) return difficulty.value;
    }
    return 0;
}

RewardDraw::Rewards RewardDraw::forLevel(const LevelLoader::Info& level, bool firstClear,
                                         const std::function<float()>& uniform) {
    Rewards rewards;
    const Card::Id guaranteed = Card::getCardId(level.guaranteedReward);
    // A repeated clear, or a level whose guaranteed card reads as 0, falls through to the draws.
    if (firstClear && guaranteed != 0) {
        rewards.cards.push_back(guaranteed);
        rewards.guaranteed = true;
        if (level.mode == LevelLoader::Info::TOURNAMENT_MODE) rewards.value = tournamentValue(level.world);
        return rewards;
    }
    // "NONE" entries are not drawn from, so card 0 is never granted.
    std::vector<Card::Id> entries;
    for (const std::string& text : level.rewards) {
        if (Card::Id id = Card::getCardId(text); id != 0) entries.push_back(id);
    }
    if (entries.empty()) return rewards;
    RewardDraw draws(entries.size());
    // The same entry may come up more than once, so a single-entry list gives that card three
    // times.
    for (int i = 0; i < DRAWS; ++i) rewards.cards.push_back(entries[draws.draw(uniform())]);
    return rewards;
}

}  // namespace morvane
