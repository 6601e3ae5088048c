/*
 * Checks how a cleared level's reward cards are chosen: a guaranteed card on a first clear,
 * otherwise three weighted draws in which a drawn entry becomes less likely. Random numbers come
 * in as a function, so each test feeds in fixed values and can name the exact card. The first
 * tests look at the weights of a bare RewardDraw, the later ones at RewardDraw::forLevel, which
 * builds on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

#include "runscreens/RewardDraw.h"
#include "tests/support/TestEnvironment.h"

namespace morvane {
namespace {

// Answers the given values in turn.
std::function<float()> values(std::deque<float> next) {
    // The lambda owns its queue and is mutable, so every call uses up one value. A test has to
    // supply as many values as there are draws; an empty list states that no random number is
    // asked for.
    return [next]() mutable {
        float value = next.front();
        next.pop_front();
        return value;
    };
}

LevelLoader::Info level(LevelLoader::Info::Mode mode, const std::string& world, const std::string& guaranteed) {
    LevelLoader::Info info;
    info.mode = mode;
    info.world = world;
    info.rewards = {"CHARACTER_C1_02", "CHARACTER_C2_01", "CHARACTER_C3_01"};
    info.guaranteedReward = guaranteed;
    return info;
}

TEST(RewardDrawTest, EachDrawHalvesItsEntryAndSpreadsTheHalfOverTheOthers) {
    struct Case {
        float first, second;
        std::vector<float> weights;
    };
    // Three entries start at 1/3. Drawing entry 0 leaves it 1/6 and shares the other 1/6 over two,
    // giving each 1/3 + 1/12 = 5/12. With 0.5 the second draw passes 1/6 and stops at 1/6 + 5/12 =
    // 7/12, entry 1, which keeps 5/24; the divisor is now 1, so each other entry gains the full
    // 5/24. The weights then add up to 29/24, so their sum doesn't stay at 1.
    const Case cases[] = {
        // The second draw takes an entry the first did not: divided by 3 - 2.
        {0.1f, 0.5f, {9.0f / 24, 5.0f / 24, 15.0f / 24}},
        // The second draw takes the first entry again.
        {0.1f, 0.1f, {1.0f / 12, 0.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        RewardDraw draw(3);
        EXPECT_EQ(draw.draw(c.first), 0u);
        EXPECT_FLOAT_EQ(draw.getWeights()[0], 1.0f / 6);
        EXPECT_FLOAT_EQ(draw.getWeights()[1], 5.0f / 12);
        draw.draw(c.second);
        for (size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(draw.getWeights()[i], c.weights[i]) << c.second << " " << i;
    }
}

TEST(RewardDrawTest, TheThirdDrawStaysFiniteAndADrawPastTheSumTakesTheLastEntry) {
    RewardDraw draw(3);
    draw.draw(0.1f);
    draw.draw(0.5f);
    // The running sums are 9/24, 14/24 and 29/24, or about 0.375, 0.583 and 1.208, so 0.99 falls
    // to the third entry.
    EXPECT_EQ(draw.draw(0.99f), 2u) << "9/24, 5/24 and 15/24: 0.99 is reached at the last entry";
    EXPECT_EQ(draw.getDrawn(), (std::vector<size_t>{0, 1, 2}));
    for (float weight : draw.getWeights()) EXPECT_TRUE(std::isfinite(weight));

    // The divisor is the number of entries less the number of draws so far, so with two entries it
    // already reaches 0 at the second draw.
    RewardDraw two(2);
    two.draw(0.9f);
    two.draw(0.9f);
    for (float weight : two.getWeights()) EXPECT_TRUE(std::isfinite(weight)) << "no division by zero";

    RewardDraw single(1);
    EXPECT_EQ(single.draw(0.999f), 0u);
    EXPECT_EQ(single.draw(2.0f), 0u) << "past the sum: the last entry";
}

TEST(RewardDrawTest, AFirstClearGivesTheGuaranteedCardAndAReplayDrawsThree) {
    const LevelLoader::Info story = level(LevelLoader::Info::PRIMARY_MODE, "1", "CHARACTER_T_01");
    // The empty value list shows that the guaranteed card is given without any draw.
    RewardDraw::Rewards first = RewardDraw::forLevel(story, true, values({}));
    EXPECT_TRUE(first.guaranteed);
    EXPECT_EQ(first.cards, std::vector<Card::Id>{15});
    EXPECT_EQ(first.value, 0);

    // The same values as in the weight tests pick entries 0, 1 and 2, here cards 4, 6 and 9.
    RewardDraw::Rewards replay = RewardDraw::forLevel(story, false, values({0.1f, 0.5f, 0.99f}));
    EXPECT_FALSE(replay.guaranteed);
    EXPECT_EQ(replay.cards, (std::vector<Card::Id>{4, 6, 9}));

    RewardDraw::Rewards none =
        RewardDraw::forLevel(level(LevelLoader::Info::PRIMARY_MODE, "1", "NONE"), true, values({0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(none.cards.size(), 3u) << "no guaranteed card: three draws even on a first clear";
}

TEST(RewardDrawTest, ATournamentsGuaranteedCardTakesItsDifficultyAsValue) {
    // The level's world name holds the difficulty in a tournament; a name that isn't one of the
    // three gives 0.
    const std::pair<const char*, int> cases[] = {{"medium", 1}, {"hard", 2}, {"extreme", 3}, {"1", 0}};
    for (const auto& [world, value] : cases) {
        RewardDraw::Rewards rewards =
            RewardDraw::forLevel(level(LevelLoader::Info::TOURNAMENT_MODE, world, "CHARACTER_T_01"), true, values({}));
        ASSERT_EQ(rewards.cards.size(), 1u) << world;
        EXPECT_EQ(rewards.value, value) << world;
    }
}

TEST(RewardDrawTest, NoneEntriesAreNeverDrawn) {
    LevelLoader::Info info = level(LevelLoader::Info::PRIMARY_MODE, "1", "NONE");
    info.rewards = {"NONE", "CHARACTER_C2_01", "NONE"};
    RewardDraw::Rewards rewards = RewardDraw::forLevel(info, false, values({0.0f, 0.5f, 0.99f}));
    // With one real entry left, low, middle and high values all have to land on card 6.
    EXPECT_EQ(rewards.cards, std::vector<Card::Id>(3, 6));

    info.rewards = {"NONE", "NONE", "NONE"};
    // Nothing is left to draw from, so the result is empty and no random value is used.
    EXPECT_TRUE(RewardDraw::forLevel(info, false, values({})).cards.empty());
}

}  // namespace
}  // namespace morvane
