#pragma once
#include <functional>

#include "run/GameState.h"

namespace morvane {

// What the ambient effects read of the run in play, asked anew each time: whether a run scene is
// open (`GameScene::searchGameScene`), and its run state's speed. The run state registers its
// speed reader while it runs; with no run scene open (menu scenery), or none registered yet, the
// speed reads 0.
class RunSpeed {
public:
    // The run's full speed.
    static constexpr float MAX_SPEED = GameState::MAX_SPEED;

    using Reader = std::function<float()>;
    // An empty reader withdraws it.
    static void setReader(Reader reader);
    static bool isRunOpen();
    static float current();
};

}  // namespace morvane
