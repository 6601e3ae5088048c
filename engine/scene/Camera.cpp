/*
 * Places the camera over the centre of the director's window, at a distance derived from the
 * window's height.
 */
#include "engine/scene/Camera.h"

#include <cmath>

#include "engine/scene/Director.h"

namespace engine {

Camera* Camera::create() { return createAutoreleased<Camera>(); }

bool Camera::init() {
    resetToDefault();
    return true;
}

float Camera::defaultEyeDistance(const Size& windowSize) {
    // Half the height over tan 30°: a height of 720 gives 360 / 0.577, about 623.5.
    return windowSize.height / 2 / std::tan(30.0f * 3.14159265358979323846f / 180.0f);
}

void Camera::resetToDefault() {
    // Read once; a later change of window size needs another call.
    Size window = Director::getInstance()->getWinSize();
    setPosition3D(Vec3(window.width / 2, window.height / 2, defaultEyeDistance(window)));
    setScale(1.0f);
}

}  // namespace engine
