#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A scene's view: a 3D position (x, y at the centre of the window, z the eye distance) and a scale
// on three axes, where the z scale is the zoom. It runs actions like any node (MoveTo with a Vec3,
// ScaleTo on three axes). The headless renderer records it; it does not change space conversions.
class Camera : public Node {
public:
    static Camera* create();
    bool init() override;

    // The eye distance at which the window fills a 60° vertical field of view.
    static float defaultEyeDistance(const Size& windowSize);
    // Back to the centre of the window at the default distance, scale 1.
    void resetToDefault();
};

}  // namespace engine
