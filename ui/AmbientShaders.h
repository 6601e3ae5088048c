#pragma once

namespace morvane {

class ExtendedSprite;

// The ambient effects that draw a scenery sprite through a shader of its own.
class AmbientShaders {
public:
    static constexpr const char* REFRACTION = "shader_refraction";
    static constexpr const char* SAND_DISPLACEMENT = "shader_sand_displacement";
    static constexpr const char* SPEED_SCHEDULE = "SPEED_SCHEDULE";

    // "shader_refraction" bending the sprite by the refraction texture, at `intensity`.
    static void refraction(ExtendedSprite& sprite, float intensity);
    // "shader_sand_displacement" with its texture offset flowing with the run's speed times `flow`.
    static void sandDisplacement(ExtendedSprite& sprite, float flow);
};

}  // namespace morvane
