#pragma once
#include <string>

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
};

}  // namespace morvane
