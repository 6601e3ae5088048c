#pragma once
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Layer;
}

namespace morvane {

class GameLabel;
class SpeechBubble;
class TutorialManager;
class TutorialRun;

// What the in-run tutorial steps share: the step's bubble at the top of the step layer, counters
// whose text is a format with one number, the per-frame watch of a condition and the first delay.
class TutorialStepKit {
public:
    // The watch of a step: runs every frame while the run is there.
    using Watch = std::function<void(TutorialManager* manager, TutorialRun& run)>;

    // The localised text of `key` in a step bubble at the top centre of the step layer.
    static SpeechBubble* addBubble(engine::Layer* stepLayer, const std::string& key);
    // A bubble whose text is `key` (a format with one %d) filled with `count`.
    static GameLabel* addCounterBubble(engine::Layer* stepLayer, const std::string& key, int count);
    static void setCount(GameLabel* counter, const std::string& key, int count);
    // A per-frame schedule under `key` on the step layer.
    static void watch(TutorialManager* manager, const std::string& key, Watch watch);
    // Input stays blocked for a second, then the step ends.
    static void holdInputForASecond(TutorialManager* manager);
    static void ftue(const std::string& step);
    // The x of a point `meters` to the right of `x`, in points.
    static float metersFrom(float x, float meters);
};

}  // namespace morvane
