#include "app/SceneManager.h"

#include <climits>

#include "app/GameFlow.h"
#include "app/LoadingLayer.h"
#include "app/LoadingScene.h"
#include "app/ResourceScene.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

namespace morvane {

bool SceneManager::isTransitioningBetweenScenes = false;

namespace {

void switchWithFade(engine::Director* director, ResourceScene* scene) {
    scene->load();
    director->pushScene(engine::TransitionFade::create(SceneManager::FADE_DURATION, scene));
    SceneManager::purgeScenesStack(director);
}

// The doors close over the running scene; the loading scene between them carries the target.
void switchBehindDoors(engine::Director* director, ResourceScene* scene) {
    engine::Scene* running = director->getRunningScene();
    ResourceScene* next = scene;
    if (!dynamic_cast<LoadingScene*>(running)) next = LoadingScene::create(scene);
    if (auto* layer = SceneManager::LoadingLayer::createWithNextScene(next)) running->addChild(layer, INT_MAX);
}

void switchAtOnce(engine::Director* director, ResourceScene* scene) {
    director->pushScene(scene);
    SceneManager::purgeScenesStack(director);
    scene->load();
}

}  // namespace

void SceneManager::loadNextScene(ResourceScene* scene, Transition transition) {
    if (!scene) return;
    isTransitioningBetweenScenes = true;
    engine::Director* director = engine::Director::getInstance();
    if (!director->getRunningScene()) {
        scene->load();
        director->runWithScene(scene);
        return;
    }
    switch (transition) {
        case FADE:
            return switchWithFade(director, scene);
        case LOADING:
            return switchBehindDoors(director, scene);
        case IMMEDIATE:
            return switchAtOnce(director, scene);
    }
}

// The loading scene between two scenes is the middle of a switch: the back key stays blocked until
// the target has entered, so it never walks a scene that is being replaced.
void SceneManager::sceneDidEnter(ResourceScene* scene) {
    const bool endsTheSwitch = !dynamic_cast<LoadingScene*>(scene);
    if (endsTheSwitch) isTransitioningBetweenScenes = false;
    purgeScenesStack(engine::Director::getInstance());
    scene->unloadResources();
    if (endsTheSwitch) GameFlow::sceneDidSwitch(scene->getClassName());
}

void SceneManager::purgeScenesStack(engine::Director* director) {
    engine::RefVector<engine::Scene*>& stack = director->getScenesStack();
    while (stack.size() >= 2) {
        engine::RefPtr<engine::Scene> bottom = stack.at(0);
        bottom->cleanup();
        stack.erase(0);
    }
}

}  // namespace morvane
