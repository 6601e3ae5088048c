#pragma once
#include <string>
#include <vector>

#include "app/GameFlow.h"

namespace testsupport {

// Records what the game's flow reports while alive: "scene NAME", "dialog NAME", "closed NAME" and
// the data loads.
class GameFlowRecorder : public morvane::GameFlowObserver {
public:
    GameFlowRecorder() { morvane::GameFlow::addObserver(this); }
    ~GameFlowRecorder() override { morvane::GameFlow::removeObserver(this); }
    GameFlowRecorder(const GameFlowRecorder&) = delete;
    GameFlowRecorder& operator=(const GameFlowRecorder&) = delete;

    void gameFlowDidSwitchScene(const std::string& sceneName) override { events.push_back("scene " + sceneName); }
    void gameFlowDidShowDialog(const std::string& dialogName) override { events.push_back("dialog " + dialogName); }
    void gameFlowDidCloseDialog(const std::string& dialogName) override { events.push_back("closed " + dialogName); }
    void gameFlowDidLoadData(const morvane::GameFlowDataLoad& load) override { loads.push_back(load); }

    std::vector<std::string> events;
    std::vector<morvane::GameFlowDataLoad> loads;
};

}  // namespace testsupport
