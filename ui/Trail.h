#pragma once
#include <cstdint>
#include <string>

#include "engine/render/MotionStreak.h"

namespace morvane {

// The engine's motion streak with an opacity that opacity actions can read and write (the streak
// itself has none). Drawn as the streak is.
class Trail : public engine::MotionStreak {
public:
    static Trail* create(float fade, float minSegment, float stroke, const engine::Color3B& color,
                         const std::string& textureFile);

    uint8_t getOpacity() const override { return _trailOpacity; }
    void setOpacity(uint8_t opacity) override { _trailOpacity = opacity; }

private:
    uint8_t _trailOpacity = 255;
};

}  // namespace morvane
