#pragma once
#include <initializer_list>

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Scene.h"
#include "tests/support/TestEnvironment.h"

namespace testsupport {

// Gives the director a window of that many points (the design resolution follows the frame).
inline void useWindowSize(float width, float height) {
    engine::GLView* view = engine::GLView::create("test");
    view->setFrameSize(width, height);
    engine::Director::getInstance()->setOpenGLView(view);
}

// A window of that size, the frames of the sheets (".plist" names) and a fresh running scene.
inline engine::Scene* runUiScene(std::initializer_list<const char*> sheets, float width = 1024, float height = 768) {
    useWindowSize(width, height);
    for (const char* sheet : sheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    return runEmptyScene();
}

}  // namespace testsupport
