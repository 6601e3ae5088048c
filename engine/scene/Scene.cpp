/*
 * Keeps a default camera in step with the scene: `init` sizes the scene to the window and creates
 * the camera, and enter, exit and cleanup are passed on by hand.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    _defaultCamera = Camera::create();
    return _defaultCamera != nullptr;
}

Scene::~Scene() = default;

void Scene::onEnter() {
    Node::onEnter();
    if (_defaultCamera) _defaultCamera->onEnter();
}

// Mirrors `onEnter` in reverse: the camera leaves before the node does.
void Scene::onExit() {
    if (_defaultCamera) _defaultCamera->onExit();
    Node::onExit();
}

void Scene::cleanup() {
    if (_defaultCamera) _defaultCamera->cleanup();
    Node::cleanup();
}

}  // namespace engine
