#pragma once
#include "app/ResourceScene.h"
#include "engine/base/RefPtr.h"

namespace morvane {

// The scene between two scenes of a loading switch: it shows only the closed doors, and once it
// has entered every context is released before the scene it carries is loaded.
class LoadingScene : public ResourceScene {
public:
    static LoadingScene* create(ResourceScene* scene);
    virtual bool init(ResourceScene* scene);

    ResourceScene* getWrappedScene() const { return _scene.get(); }

    void unloadResources() override;
    void previsit() override {}
    void load() override {}

private:
    engine::RefPtr<ResourceScene> _scene;
};

}  // namespace morvane
