#pragma once
#include "app/SceneManager.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

namespace morvane {

class ResourceScene;

// The door screen of a loading switch, always on top of its scene. Given a loading scene, its doors
// close over the running scene and hand over to the loading scene; given another scene, the doors
// stand closed on the loading scene while the old resources go and the next scene loads; given none,
// they open on the new scene and the layer goes. Nothing beneath it receives touches.
class SceneManager::LoadingLayer : public engine::Layer {
public:
    static constexpr const char* TEXTURE = "texture_loading";
    static constexpr const char* UNLOAD_BEFORE_LOAD_KEY = "UNLOAD_BEFORE_LOAD";
    static constexpr float CLOSE_DURATION = 1.0f;
    static constexpr float OPEN_DURATION = 0.4f;

    static LoadingLayer* createWithNextScene(ResourceScene* next);
    bool initWithNextScene(ResourceScene* next);
    ~LoadingLayer() override;

    ResourceScene* getNextScene() const { return _nextScene.get(); }
    engine::Sprite* getLeftDoor() const { return _leftDoor; }
    engine::Sprite* getRightDoor() const { return _rightDoor; }

private:
    bool addDoors();
    void closeDoors();
    void standClosed();
    void openDoors();
    // The loading scene replaces the running one, with the closed doors on it.
    void showLoadingScene();
    // The next scene loads and replaces the loading scene, with the doors to open on it.
    void showNextScene();

    engine::RefPtr<ResourceScene> _nextScene;
    engine::Sprite* _leftDoor = nullptr;
    engine::Sprite* _rightDoor = nullptr;
};

}  // namespace morvane
