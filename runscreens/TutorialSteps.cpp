/*
 * Maps a tutorial id to the code that performs its steps and to the scene its step layer lies on.
 * The manager asks for the scene first and, once its layer is there, calls perform with the step
 * number. The entry found in the table then carries out the step or ends the tutorial.
 */
#include "runscreens/TutorialSteps.h"

#include "menus/MenuScene.h"
#include "runscreens/BasicsTutorial.h"
#include "runscreens/FlightTutorial.h"
#include "runscreens/MenuTutorialSteps.h"
#include "runscreens/TutorialManager.h"
#include "runscreens/TutorialRun.h"

namespace morvane {
namespace {

using Perform = void (*)(TutorialManager* manager, int step);

// The tutorials that only mark themselves done.
void markDone(TutorialManager* manager, int) {
    // The flag comes first, as end may save to the cloud straight away.
    manager->setCurrentTutorialDone();
    manager->end();
}

struct Tutorial {
    int id;
    Perform perform;
};
// An id without an entry here is ended by perform at its first step. The lambdas capture nothing,
// which lets them convert to the plain function pointer.
const Tutorial kTutorials[] = {
    {TutorialManager::BASICS, BasicsTutorial::perform},
    {TutorialManager::FLIGHT, FlightTutorial::perform},
    {TutorialManager::FIRST_PLAY,
     [](TutorialManager* manager, int step) {
         MenuTutorialSteps::perform(*manager, TutorialManager::FIRST_PLAY, step);
     }},
    {TutorialManager::WEAPON_UPGRADE,
     [](TutorialManager* manager, int step) {
         MenuTutorialSteps::perform(*manager, TutorialManager::WEAPON_UPGRADE, step);
     }},
    {TutorialManager::CHESTS,
     [](TutorialManager* manager, int step) { MenuTutorialSteps::perform(*manager, TutorialManager::CHESTS, step); }},
    {TutorialManager::EQUIP_ARMOUR,
     [](TutorialManager* manager, int step) {
         MenuTutorialSteps::perform(*manager, TutorialManager::EQUIP_ARMOUR, step);
     }},
    {TutorialManager::SECONDARY_MODE, markDone},
    {TutorialManager::TOURNAMENTS, markDone},
};

const Tutorial* find(int id) {
    for (const Tutorial& tutorial : kTutorials) {
        if (tutorial.id == id) return &tutorial;
    }
    return nullptr;
}

bool inRun(int id) { return id == TutorialManager::BASICS || id == TutorialManager::FLIGHT; }

}  // namespace

engine::Node* TutorialSteps::hostScene(int id) {
    if (!inRun(id)) return MenuScene::searchMenuScene();
    std::shared_ptr<TutorialRun> run = TutorialManager::getInstance()->getRun();
    // Null when no run is open, which makes nextStep give the tutorial up.
    return run ? run->getScene() : nullptr;
}

void TutorialSteps::perform(TutorialManager* manager, int id, int step) {
    const Tutorial* tutorial = find(id);
    if (!tutorial) {
        manager->end();
        return;
    }
    tutorial->perform(manager, step);
}

}  // namespace morvane
