#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace morvane {

// How the start-up data came in: read by the first scene's worker, then built into the catalogues
// and holders on the main thread.
struct GameFlowDataLoad {
    // Top-level entries of the data file; 0 when it was missing or broken.
    size_t entries = 0;
    // Real time the worker spent reading the file.
    double readMilliseconds = 0.0;
    // Real time the main thread spent building the catalogues and holders.
    double buildMilliseconds = 0.0;
    // Virtual time and frames from the first scene's load to the holders being built.
    double virtualSeconds = 0.0;
    uint64_t frames = 0;
    // Why the worker gave no data; "" when it read the file.
    std::string failure;
};

// How a run ended, as the run scene credited it.
struct GameFlowRunResult {
    bool completed = false;
    // The level was won for the first time.
    bool firstClear = false;
    // What the profile was given: experience, coins and gems (multipliers applied).
    int xp = 0;
    int coins = 0;
    int gems = 0;
    // Deaths of the run so far, this one counted.
    int deaths = 0;
    // The level's key ("1 - 1 - 2" for mode 1, world "1", level "2").
    std::string level;
};

// Told of what a player would see change: each scene switch once the new scene has entered (the
// loading screen between two scenes is part of the switch, not a scene of its own), each dialog
// shown and closed, the start-up data load, each simulation step of a run and each tutorial step. Every call comes on
// the main thread. The host prints them; tests record them.
class GameFlowObserver {
public:
    virtual ~GameFlowObserver() = default;

    // `sceneName` is the scene's class name ("InitScene", "MenuScene", "GameScene").
    virtual void gameFlowDidSwitchScene(const std::string& sceneName) { (void)sceneName; }
    // `dialogName` names the dialog kind ("cloudConflict").
    virtual void gameFlowDidShowDialog(const std::string& dialogName) { (void)dialogName; }
    virtual void gameFlowDidCloseDialog(const std::string& dialogName) { (void)dialogName; }
    virtual void gameFlowDidLoadData(const GameFlowDataLoad& load) { (void)load; }
    // After each simulation step of a run: the step's number (from 1 in each run), then name and
    // value pairs of the run state and every entity, as the run's trace writes them.
    virtual void gameFlowDidStepRun(const std::vector<std::string>& words) { (void)words; }
    // Each change of a run's phase, by its name ("intro", "running", "ending", ...).
    virtual void gameFlowDidChangeRunPhase(const std::string& phaseName) { (void)phaseName; }
    // The end of a run's mission, won or lost, before its results are shown.
    virtual void gameFlowDidEndRun(const GameFlowRunResult& result) { (void)result; }
    // Each step a guided tutorial shows (from 0), and its end: `step` is ENDED when it ran to its
    // last step, GIVEN_UP when its scene went first.
    static constexpr int TUTORIAL_ENDED = -1;
    static constexpr int TUTORIAL_GIVEN_UP = -2;
    virtual void gameFlowDidStepTutorial(int tutorialId, int step) {
        (void)tutorialId;
        (void)step;
    }
};

}  // namespace morvane
