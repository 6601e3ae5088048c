/*
 * Checks how a tournament rival is chosen from a roster and which flag images go with its country.
 * A choice takes the players and a random stream, shuffles them and returns the first bot, or
 * nothing if there is none. The shuffle uses up its stream, so comparing two results needs two
 * generators started from the same seed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/LehmerShuffle.h"
#include "enemies/RivalRoster.h"

namespace morvane {
namespace {

// Each ident equals the player's index, so the ident of a pick tells which entry of the list was
// chosen.
std::vector<EventsData::Player> roster(const std::vector<bool>& bots) {
    std::vector<EventsData::Player> players;
    for (size_t i = 0; i < bots.size(); ++i) {
        EventsData::Player p;
        p.ident = static_cast<int>(i);
        p.is_bot = bots[i];
        p.name = "P" + std::to_string(i);
        players.push_back(p);
    }
    return players;
}

// The shuffle is a permutation fixed by the seed: the same seed the same order, another seed
// another one; the first bot of it is the rival, and a roster of humans has none.
TEST(RivalRosterTest, TheSeedFixesTheRival) {
    std::vector<int> a{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> b = a;
    engine::random::MinStd first(12345);
    engine::random::MinStd second(12345);
    lehmerShuffle(a, first);
    lehmerShuffle(b, second);
    EXPECT_EQ(a, b);
    // Sorting a copy back to 0..9 shows that the shuffle neither lost nor repeated a value, and
    // leaves the order in a for the comparison below.
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    std::vector<int> c{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    engine::random::MinStd other(54321);
    lehmerShuffle(c, other);
    EXPECT_NE(a, c);

    // The bots are 1, 3 and 4, and the list starts with a human, so taking the first player would
    // fail.
    const std::vector<EventsData::Player> players = roster({false, true, false, true, true, false});
    std::vector<int> picked;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        engine::random::MinStd stream(seed);
        const auto rival = RivalRoster::pickRival(players, stream);
        // The result is optional, and reading it while empty would be invalid, so the test stops
        // here if nothing was picked.
        ASSERT_TRUE(rival.has_value());
        EXPECT_TRUE(rival->is_bot);
        engine::random::MinStd again(seed);
        EXPECT_EQ(RivalRoster::pickRival(players, again)->ident, rival->ident);
        picked.push_back(rival->ident);
    }
    // If the first pick occurred as often as there are picks, all eight seeds would have chosen
    // the same bot. One different pick is enough.
    EXPECT_NE(std::count(picked.begin(), picked.end(), picked.front()), static_cast<long>(picked.size()))
        << "different seeds reach different bots";
    engine::random::MinStd stream(7);
    EXPECT_FALSE(RivalRoster::pickRival(roster({false, false, false}), stream).has_value());
    EXPECT_FALSE(RivalRoster::pickRival({}, stream).has_value());

    // Without a stream, pickRival takes its seed from this source, so its choice must match that
    // of a generator started with 99.
    engine::random::setSeedSource([] { return uint64_t{99}; });
    const auto fromSource = RivalRoster::pickRival(players);
    engine::random::MinStd ninetyNine(99);
    EXPECT_EQ(fromSource->ident, RivalRoster::pickRival(players, ninetyNine)->ident);
    // The source is global, so it is put back before other tests draw from it.
    engine::random::setSeedSource(nullptr);
}

// The flag's mask, border and threshold by country.
TEST(RivalRosterTest, FlagsByCountry) {
    struct Case {
        const char* code;
        bool exists;
        const char *frame, *mask, *border;
        RivalRoster::FlagKind kind;
        float threshold;
    };
    // Whether a flag image exists is passed in, so no sheet has to be loaded. A missing one falls
    // back to the unknown flag with the normal mask, while CH, VA and NP take the square mask; NP
    // alone is BARE, with a threshold of 1.
    const Case cases[] = {
        {"ES.png", true, "ES.png", "flags_mask.png", "flags_frame.png", RivalRoster::NORMAL, 0.95f},
        {"XX.png", false, "flags_unknown.png", "flags_mask.png", "flags_frame.png", RivalRoster::NORMAL, 0.95f},
        {"CH.png", true, "CH.png", "flags_mask_square.png", "flags_frame_square.png", RivalRoster::SQUARE, 0.95f},
        {"VA.png", true, "VA.png", "flags_mask_square.png", "flags_frame_square.png", RivalRoster::SQUARE, 0.95f},
        {"NP.png", true, "NP.png", "flags_mask_square.png", "", RivalRoster::BARE, 1.0f},
    };
    for (const Case& c : cases) {
        // The checks below do not name the country themselves; this adds its code to any failure.
        SCOPED_TRACE(c.code);
        const RivalRoster::Flag flag = RivalRoster::flagFor(c.code, c.exists);
        EXPECT_EQ(flag.frame, c.frame);
        EXPECT_EQ(flag.mask, c.mask);
        EXPECT_EQ(flag.border, c.border);
        EXPECT_EQ(flag.kind, c.kind);
        EXPECT_FLOAT_EQ(flag.alphaThreshold, c.threshold);
    }
}

}  // namespace
}  // namespace morvane
