#pragma once
#include <string>
#include <vector>

#include "app/GameFlowObserver.h"

namespace morvane {

// The observers of the game's flow and the calls that tell them. Observers are not owned; each
// removes itself before it goes. Main thread only.
class GameFlow {
public:
    static void addObserver(GameFlowObserver* observer);
    static void removeObserver(GameFlowObserver* observer);

    static void sceneDidSwitch(const std::string& sceneName);
    static void dialogDidShow(const std::string& dialogName);
    static void dialogDidClose(const std::string& dialogName);
    static void dataDidLoad(const GameFlowDataLoad& load);
    static void runDidStep(const std::vector<std::string>& words);
    static void runPhaseDidChange(const std::string& phaseName);
    static void runDidEnd(const GameFlowRunResult& result);
    static void tutorialDidStep(int tutorialId, int step);
    // Whether anyone listens, so that what only observers read is made only for them.
    static bool isObserved();
};

}  // namespace morvane
