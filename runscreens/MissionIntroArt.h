#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "run/GameMission.h"

namespace morvane {

// The artwork of the mission card by the objective's kind (and, for the samurai hunt, the stage):
// where each piece sits on the frame, how it slides in and drifts, and when it leaves.
class MissionIntroArt {
public:
    struct Piece {
        const char* frame;
        // Fractions of the frame sprite; the aspect shift is added to x.
        engine::Vec2 at;
        float introDuration;
        // The drift over the 5 s after the slide, in steps of 0.005 window widths (negative: left).
        float driftSteps;
        float outroDelay;
    };

    // In the order they are added; none for an objective without art.
    static std::vector<Piece> pieces(GameMission::Type type, const std::string& skinningStage);
    // 2.5 x (height / width)^12: how much further right the art sits on squarer screens.
    static float aspectShift(const engine::Size& window);
};

}  // namespace morvane
