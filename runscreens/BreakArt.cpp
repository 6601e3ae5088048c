/*
 * Looks up a hero's row in a fixed table by card id and copies it into a BreakArt. An id without a
 * row is logged and gets the default values.
 */
#include "runscreens/BreakArt.h"

#include <string>

#include "engine/base/Log.h"

namespace morvane {
namespace {

constexpr int kBinaryHero = 7;

// Both flips are 1 or -1, since they multiply scales, and their product picks the panel corners
// through unmirrored().
struct Row {
    int cardId;
    const char* art;
    float flipX;
    float flipY;
    float sparkleX;
    float sparkleY;
    float drift;
    // True in exactly the rows whose flips multiply to -1. Those put the bottom panel on the left,
    // so the prompt takes the free right corner; keep the two in step when adding a row.
    bool promptOnRight;
};
const Row kRows[] = {
    {3, "break_c1_01.png", 1, -1, 0.38f, 0.52f, 0.2f, true},
    {4, "break_c1_02.png", -1, -1, 0.56f, 0.6f, 0.13f, false},
    {6, "break_c2_01.png", -1, -1, 0.5f, 0.53f, 0.13f, false},
    {7, "break_c2_02.png", 1, 1, 0.46f, 0.65f, 0.2f, false},
    {9, "break_c3_01.png", 1, -1, 0.57f, 0.45f, 0.2f, true},
    {10, "break_c3_02.png", -1, -1, 0.51f, 0.55f, 0.13f, false},
    {11, "break_c3_03.png", 1, -1, 0.52f, 0.56f, 0.15f, true},
    {15, "break_t_01.png", 1, 1, 0.39f, 0.65f, 0.2f, false},
    {16, "break_t_02.png", 1, 1, 0.55f, 0.51f, 0.2f, false},
    {17, "break_t_03.png", -1, 1, 0.3f, 0.77f, 0.13f, true},
};

}  // namespace

BreakArt BreakArt::forHero(int cardId) {
    BreakArt art;
    for (const Row& row : kRows) {
        // The first match wins, so a second row with the same id would never be read.
        if (row.cardId != cardId) continue;
        art.art = row.art;
        art.flipX = row.flipX;
        art.flipY = row.flipY;
        art.sparkle = engine::Vec2(row.sparkleX, row.sparkleY);
        art.drift = row.drift;
        art.promptOnRight = row.promptOnRight;
        art.binaryFlames = cardId == kBinaryHero;
        return art;
    }
    engine::Log::line("BreakArt: no break art for card " + std::to_string(cardId));
    return art;
}

}  // namespace morvane
