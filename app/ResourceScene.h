#pragma once
#include <initializer_list>

#include "app/ResourcesManager.h"
#include "engine/scene/Scene.h"

namespace morvane {

// The base of every scene of the game. A scene loads what it needs before it is shown (the scene
// manager calls `load`), does its own work before each drawing (`previsit`), and once it has
// finished entering releases what belongs to the other scenes (`unloadResources`). Scenes are
// switched only through the scene manager.
class ResourceScene : public engine::Scene {
public:
    // Unloads the resource contexts this scene does not use.
    virtual void unloadResources() = 0;
    // Runs each time the scene is drawn, before its children.
    virtual void previsit() = 0;
    // Loads what the scene needs; called by the scene manager before the scene is shown.
    virtual void load() = 0;

    // The frame-time watchdog of the graphics manager, for scenes that schedule their update.
    void update(float dt) override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;
    // After the engine's own handling: the switch is over, the stack holds this scene only, and the
    // other scenes' resources go.
    void onEnterTransitionDidFinish() override;

protected:
    // The graphics and then the audio resources of each context, in the order given.
    static void unloadContexts(std::initializer_list<ResourcesManager::Context> contexts);
};

}  // namespace morvane
