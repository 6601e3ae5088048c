/*
 * Holds a reference to the scene to load next, fails to initialise without one, and releases the
 * three resource contexts in one call.
 */
#include "app/LoadingScene.h"

namespace morvane {

LoadingScene* LoadingScene::create(ResourceScene* scene) { return engine::createAutoreleased<LoadingScene>(scene); }

bool LoadingScene::init(ResourceScene* scene) {
    if (!scene || !engine::Scene::init()) return false;
    _scene = scene;
    return true;
}

void LoadingScene::unloadResources() {
    unloadContexts({ResourcesManager::GAME, ResourcesManager::MENU, ResourcesManager::INIT});
}

}  // namespace morvane
