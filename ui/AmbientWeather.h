#pragma once

namespace morvane {

class ExtendedSprite;

// Weather particles centred on a scenery sprite that lean, speed up and stream with the run's speed.
// Their per-frame schedules are installed only while a run is open; without one (menu scenery) the
// systems keep the motion of their descriptions.
class AmbientWeather {
public:
    static constexpr const char* FIREFLIES_SCHEDULE = "FIREFLIES_SCHEDULE";
    static constexpr const char* SAKURA_SCHEDULE = "SAKURA_SCHEDULE";
    static constexpr const char* WIND_SCHEDULE = "WIND_SCHEDULE";

    // Fireflies thinned by the depth factor: count divided by it, sizes and alphas multiplied by it.
    static void fireflies(ExtendedSprite& sprite, float depth, const char* description);
    static void sakura(ExtendedSprite& sprite, const char* description);
    // "particles_dust.plist", its start alpha multiplied by depth cubed.
    static void dust(ExtendedSprite& sprite, float depth);
    // "particles_wind.plist" at `strength`.
    static void wind(ExtendedSprite& sprite, float strength);
};

}  // namespace morvane
