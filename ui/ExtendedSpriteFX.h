#pragma once

namespace morvane {
namespace exsp {

// The ambient effect kinds, with what the value of each means. The numbers are the kinds' own and
// never change; a kind outside them is kept on the sprite but does nothing.
enum Kind : int {
    STRETCH_OVER_WINDOW = 0,        // value ignored
    OPAQUE_BLENDING = 1,            // blending off; value ignored
    OPACITY = 2,                    // opacity 0-255
    GREY_TINT = 3,                  // grey level 0-255
    SUBTRACT_BLEND = 4,             // value ignored
    REVERSE_SUBTRACT_BLEND = 5,     // value ignored
    ADDITIVE_OPACITY = 6,           // opacity 0-255, then additive blending
    REFRACTION_SHADER = 7,          // intensity
    SWAY = 8,                       // amplitude
    FIREFLIES = 9,                  // depth factor
    FIREFLIES_NIGHT = 10,           // depth factor
    FOG = 11,                       // value ignored
    SAKURA = 12,                    // value ignored
    SAKURA_NIGHT = 13,              // value ignored
    RANDOM_OVERLAYS = 14,           // how many overlay frames may follow the sprite's own
    RAIN = 15,                      // value ignored
    RAIN_SPLASHES = 16,             // value ignored
    THUNDER = 17,                   // interval base and strike level
    STARS = 18,                     // density
    NOTHING = 19,                   // value ignored
    OUT_OF_SUN_FLARE = 20,          // marker; value ignored
    SANDSTORM = 21,                 // 0: only at the high effects level
    SAND_WIND_SOUND = 22,           // value ignored
    DUST = 23,                      // depth factor
    FIRE_SPARKS = 24,               // value ignored
    ASHES = 25,                     // value ignored
    FLICKERING_GLOW = 26,           // brightness factor
    SAND_DISPLACEMENT_SHADER = 27,  // flow factor
    ROW_OF_EIGHT = 28,              // value ignored
    EXTENSION_PIECES = 29,          // largest number of pieces
    LITTLE_FIREFLIES = 30,          // density
    WIND = 31,                      // strength
    DECORATED_ROW_OF_THREE = 32,    // value ignored
    ROW_OF_FIVE = 33,               // value ignored
    DRAGON_BODY = 34,               // body part 0-10
    DRAGON_BODY_ALTERNATE = 35,     // body part 0-10
    FRAME_ANIMATION = 36,           // value ignored
    KIND_COUNT = 37
};

// One ambient effect of a scenery sprite: what `kind` does decides what `value` means. `kind` stays
// a plain number so that an unknown one survives.
struct FX {
    int kind = 0;
    float value = 0.0f;

    bool operator==(const FX& other) const { return kind == other.kind && value == other.value; }
    bool operator!=(const FX& other) const { return !(*this == other); }
};

}  // namespace exsp
}  // namespace morvane
