#pragma once
#include <functional>

namespace morvane {

// What the ambient effects read of the run in play: whether a run scene is open, and its speed. The
// run scene registers a reader of its run state's speed while it is open and withdraws it when it
// closes; with none registered there is no run (menu scenery) and the speed reads 0.
class RunSpeed {
public:
    // The run's full speed.
    static constexpr float MAX_SPEED = 300.0f;

    using Reader = std::function<float()>;
    // An empty reader: no run is open.
    static void setReader(Reader reader);
    static bool isRunOpen();
    // Read anew on every call; 0 with no run open.
    static float current();
};

}  // namespace morvane
