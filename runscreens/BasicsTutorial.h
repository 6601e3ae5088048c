#pragma once

namespace morvane {

class TutorialManager;

// The basic moves taught inside the tutorial level, step by step: jump, double jump, slide, four
// sushi, three strikes on the training dummies and the big power. Each step waits for the run to show
// the move done; its done flag is stored by the results after the level.
class BasicsTutorial {
public:
    static constexpr int STEPS = 16;
    static constexpr int SUSHI_TO_COLLECT = 4;
    static constexpr int DUMMIES_TO_STRIKE = 3;
    static constexpr float BARREL_EVERY_METERS = 200.0f;

    static void perform(TutorialManager* manager, int step);
};

}  // namespace morvane
