#pragma once

namespace morvane {

class TutorialManager;

// Bird flight taught inside story level 2-3: holding to fly forward past a line, lifting to fly back
// past another, one lane up, one lane down, and three kills by the automatic shurikens. The heads-up
// display stays hidden until the last step, which marks the tutorial done.
class FlightTutorial {
public:
    static constexpr int STEPS = 11;
    static constexpr int KILLS_TO_MAKE = 3;
    static constexpr float LINE_INSET_METERS = 5.0f;
    static constexpr const char* CROSSHAIR_FRAME = "tutorial_crosshair.png";

    static void perform(TutorialManager* manager, int step);
};

}  // namespace morvane
