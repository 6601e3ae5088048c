#pragma once
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"

namespace testsupport {

// Gives the director a window of that many points (the design resolution follows the frame).
inline void useWindowSize(float width, float height) {
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(width, height);
    engine::Director::getInstance()->setOpenGLView(view);
}

}  // namespace testsupport
