/*
 * Forwards the engine's update, drawing and entry callbacks to the graphics manager, the scene's
 * own previsit() and the scene manager.
 */
#include "app/ResourceScene.h"

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/SceneManager.h"

namespace morvane {

void ResourceScene::update(float dt) { GraphicsManager::getInstance()->update(dt); }

void ResourceScene::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                          uint32_t parentFlags) {
    previsit();
    engine::Scene::visit(renderer, parentTransform, parentFlags);
}

void ResourceScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    SceneManager::sceneDidEnter(this);
}

void ResourceScene::unloadContexts(std::initializer_list<ResourcesManager::Context> contexts) {
    // Passing {GAME, INIT} releases the GAME graphics, the GAME audio, then the INIT graphics and
    // audio; an empty list releases nothing.
    for (ResourcesManager::Context context : contexts) {
        GraphicsManager::getInstance()->unloadResources(context);
        AudioManager::getInstance()->unloadResources(context);
    }
}

}  // namespace morvane
