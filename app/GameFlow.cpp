/*
 * Relays events of the game's flow to a process-wide list of observers. The reporting calls all
 * have the same shape: they pass their arguments on to the matching callback of the listed
 * observers and keep nothing, so an observer added late does not hear earlier events. The list is
 * made by whichever call needs it first.
 */
#include "app/GameFlow.h"

#include "data/ObserverList.h"
#include "engine/base/ResetRegistry.h"

namespace morvane {
namespace {

ObserverList<GameFlowObserver>* s_observers = nullptr;

ObserverList<GameFlowObserver>& observers() {
    if (!s_observers) {
        s_observers = new ObserverList<GameFlowObserver>();
        engine::registerSingleton(s_observers, "GameFlow");
    }
    return *s_observers;
}

}  // namespace

void GameFlow::addObserver(GameFlowObserver* observer) {
    // Null is ignored, and the contains check keeps an observer that adds itself twice from being
    // told twice of one event.
    if (observer && !observers().contains(observer)) observers().add(observer);
}

void GameFlow::removeObserver(GameFlowObserver* observer) { observers().remove(observer); }

void GameFlow::sceneDidSwitch(const std::string& sceneName) {
    // The lambda borrows sceneName by reference, so the name has to outlive the notify call; the
    // other reporting calls do the same.
    observers().notify([&](GameFlowObserver* observer) { observer->gameFlowDidSwitchScene(sceneName); });
}

void GameFlow::dialogDidShow(const std::string& dialogName) {
    observers().notify([&](GameFlowObserver* observer) { observer->gameFlowDidShowDialog(dialogName); });
}

void GameFlow::dialogDidClose(const std::string& dialogName) {
    observers().notify([&](GameFlowObserver* observer) { observer->gameFlowDidCloseDialog(dialogName); });
}

void GameFlow::dataDidLoad(const GameFlowDataLoad& load) {
    observers().notify([&](GameFlowObserver* observer) { observer->gameFlowDidLoadData(load); });
}

void GameFlow::runDidStep(const std::vector<std::string>& words) {
    observers().notify([&](GameFlowObserver* observer) { observer->gameFlowDidStepRun(words); });
}

void GameFlow::runPhaseDidChange(const std::string& phaseName) {
    observers().notify([&](GameFlowObserver* observer) { observer->gameFlowDidChangeRunPhase(phaseName); });
}

void GameFlow::runDidEnd(const GameFlowRunResult& result) {
    observers().notify([&](GameFlowObserver* observer) { observer->gameFlowDidEndRun(result); });
}

void GameFlow::tutorialDidStep(int tutorialId, int step) {
    observers().notify([&](GameFlowObserver* observer) { observer->gameFlowDidStepTutorial(tutorialId, step); });
}

// Asking is enough to create the list, which then answers false with size 0.
bool GameFlow::isObserved() { return observers().size() > 0; }

}  // namespace morvane
