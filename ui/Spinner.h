#pragma once
#include "engine/scene/Node.h"

namespace morvane {

// Busy indicator: five leaves appear one after the other around the centre, turn together and fly
// out; a new cycle starts every 2 s.
class Spinner : public engine::Node {
public:
    static constexpr const char* LEAF_FRAME = "logos_spinner_leaf.png";
    static constexpr int LEAF_COUNT = 5;
    static constexpr float LEAF_STEP = 0.25f;     // between two leaves appearing, and each leaf's fade-in
    static constexpr float LEAF_HOLD = 0.1f;      // after the last leaf, before the turn
    static constexpr float TURN_DURATION = 0.5f;  // turn and fly-out
    static constexpr float TURN_ANGLE = 90.0f;
    static constexpr float CYCLE_PERIOD = 2.0f;
    static constexpr float LEAF_START_SCALE = 2.0f;

    static Spinner* create();
    bool init() override;

    // Stops the actions of the spinner and of every descendant; the leaves stay as they are.
    void stop();

private:
    void spawnCycle();
    void addLeaf(int index);
};

}  // namespace morvane
