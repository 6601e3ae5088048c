/*
 * Holds RGB and RGBA constants as compile-time values in a struct whose members are all static.
 * There is no state and no order of calls: code names a constant and gets its channels, so
 * changing one value recolours every place that names it. Channels run red, green, blue from 0 to
 * 255, and the four-value colours add opacity last.
 */
#pragma once
#include "engine/base/Color.h"

namespace morvane {

// Colours shared across screens besides the named label palette. Each value exists once; the
// screens that use one name it here rather than repeating the numbers.
struct SharedColors {
    // Plain and neutral tones.
    static constexpr engine::Color3B WHITE{255, 255, 255};
    // The number in a grey's name is the value of all three channels, so a changed value needs a
    // changed name.
    static constexpr engine::Color3B GREY_170{170, 170, 170};
    // One step per channel above GREY_100. They are two separate values, and merging them would
    // shift the shade wherever one of them is used.
    static constexpr engine::Color3B GREY_101{101, 101, 101};
    static constexpr engine::Color3B GREY_100{100, 100, 100};
    static constexpr engine::Color3B GREY_62{62, 62, 62};
    static constexpr engine::Color3B GREY_60{60, 60, 60};
    // Channels of 22 keep this a very dark grey, distinct from the 0 of OPAQUE_BLACK.
    static constexpr engine::Color3B NEAR_BLACK{22, 22, 22};
    static constexpr engine::Color3B SLATE{51, 46, 52};
    static constexpr engine::Color3B PARCHMENT{240, 232, 196};

    // Pure primaries.
    static constexpr engine::Color3B RED{255, 0, 0};
    static constexpr engine::Color3B GREEN{0, 255, 0};
    static constexpr engine::Color3B YELLOW{255, 255, 0};

    // Reds and browns.
    static constexpr engine::Color3B BRIGHT_RED{255, 30, 38};
    // RED with green and blue raised from 0 to 100, which lightens it without changing the red
    // channel.
    static constexpr engine::Color3B SALMON{255, 100, 100};
    static constexpr engine::Color3B BLOOD_RED{150, 0, 0};
    static constexpr engine::Color3B MAROON{125, 13, 12};
    static constexpr engine::Color3B DARK_CRIMSON{120, 1, 27};
    static constexpr engine::Color3B WINE{83, 0, 18};
    static constexpr engine::Color3B PLUM{132, 3, 66};
    static constexpr engine::Color3B RUST_RED{127, 33, 25};
    static constexpr engine::Color3B BRICK{118, 36, 25};
    static constexpr engine::Color3B BURNT_ORANGE{132, 28, 0};
    static constexpr engine::Color3B BURNT_BROWN{110, 32, 9};
    // Differs from RUST_BROWN by only 1, 1 and 2 in the three channels, so a mix-up of the two
    // hardly shows on screen.
    static constexpr engine::Color3B DARK_BROWN{109, 41, 20};
    static constexpr engine::Color3B RUST_BROWN{108, 42, 18};
    static constexpr engine::Color3B LEATHER_BROWN{117, 56, 28};
    static constexpr engine::Color3B WOOD_BROWN{107, 65, 41};
    static constexpr engine::Color3B BARK_BROWN{91, 45, 29};
    static constexpr engine::Color3B COFFEE{41, 26, 23};
    static constexpr engine::Color3B TERRACOTTA{175, 101, 79};

    // Golds and yellows.
    static constexpr engine::Color3B GOLD{255, 198, 24};
    static constexpr engine::Color3B AMBER{250, 190, 67};
    static constexpr engine::Color3B SAND_GOLD{230, 185, 84};
    // YELLOW with blue raised from 0 to 100.
    static constexpr engine::Color3B LIGHT_YELLOW{255, 255, 100};
    static constexpr engine::Color3B LEMON{225, 255, 37};
    static constexpr engine::Color3B DARK_MUSTARD{130, 108, 1};
    static constexpr engine::Color3B BRONZE{116, 90, 29};
    static constexpr engine::Color3B OLIVE{86, 96, 28};
    static constexpr engine::Color3B DARK_OLIVE{67, 66, 0};

    // Greens.
    static constexpr engine::Color3B LIME{106, 252, 6};
    static constexpr engine::Color3B GRASS_GREEN{96, 218, 30};
    static constexpr engine::Color3B LIGHT_GREEN{111, 255, 71};
    static constexpr engine::Color3B JADE{0, 186, 94};
    static constexpr engine::Color3B OLIVE_GREEN{75, 110, 18};
    static constexpr engine::Color3B MOSS_GREEN{67, 109, 43};
    static constexpr engine::Color3B FERN_GREEN{55, 98, 27};
    static constexpr engine::Color3B FOREST_GREEN{30, 92, 15};
    static constexpr engine::Color3B DARK_GREEN{8, 90, 6};

    // Blues and purples.
    static constexpr engine::Color3B SKY_BLUE{142, 214, 255};
    static constexpr engine::Color3B OCEAN_BLUE{5, 121, 181};
    static constexpr engine::Color3B NINJA_BLUE{41, 97, 148};
    static constexpr engine::Color3B DEEP_TEAL{1, 98, 133};
    static constexpr engine::Color3B SEA_BLUE{0, 84, 130};
    static constexpr engine::Color3B DEEP_BLUE{12, 61, 101};
    static constexpr engine::Color3B DEEP_PURPLE{67, 0, 105};

    // With opacity.
    static constexpr engine::Color4B OPAQUE_WHITE{255, 255, 255, 255};
    static constexpr engine::Color4B OPAQUE_BLACK{0, 0, 0, 255};
    // Black at 150 of 255, about 59 percent opacity: with ordinary alpha blending some 41 percent
    // of what lies beneath still shows.
    static constexpr engine::Color4B SHADE{0, 0, 0, 150};
    // RED's channels at 100 of 255, about 39 percent opacity.
    static constexpr engine::Color4B TRANSLUCENT_RED{255, 0, 0, 100};
};

}  // namespace morvane
