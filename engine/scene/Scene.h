#pragma once
#include "engine/scene/Camera.h"
#include "engine/scene/Node.h"

namespace engine {

// The root of a tree the director runs. Window-sized; positioned by its lower-left corner.
// Its default camera is not a child: it enters, exits and is cleaned up with the scene.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    ~Scene() override;

    Camera* getDefaultCamera() const { return _defaultCamera.get(); }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

private:
    RefPtr<Camera> _defaultCamera;
};

}  // namespace engine
