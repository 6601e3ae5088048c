#include "app/GraphicsManager.h"

#include <cmath>
#include <new>

#include "app/ResourcesManager.h"
#include "app/ScreenMetrics.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/ResetRegistry.h"

namespace morvane {
namespace {

GraphicsManager* s_instance = nullptr;

engine::Size windowSizeInPixels() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (view && view->getFrameSize().width > 0 && view->getFrameSize().height > 0) return view->getFrameSize();
    return {engine::GLView::DEFAULT_WIDTH, engine::GLView::DEFAULT_HEIGHT};
}

}  // namespace

GraphicsManager* GraphicsManager::getInstance() {
    if (!s_instance) {
        s_instance = new (std::nothrow) GraphicsManager();
        if (s_instance) engine::registerSingleton(s_instance, "GraphicsManager");
    }
    return s_instance;
}

void GraphicsManager::setResourcesQuality() {
    const engine::Size pixels = windowSizeInPixels();
    _performance = LOW;
    const float area = std::sqrt(pixels.width * pixels.height);
    const float scale = std::sqrt(1024.0f * 768.0f) / area;
    _hdRatio = std::sqrt(2048.0f * 1536.0f) / area;
    ResourcesManager::loadSearchPaths(false);
    setPTMRatio(32.0f / scale);
    engine::Director::getInstance()->setContentScaleFactor(scale);
    setRefSize(engine::Size(1024.0f / scale, 768.0f / scale));
    readSpineInnerScale(true, true);
}

}  // namespace morvane
