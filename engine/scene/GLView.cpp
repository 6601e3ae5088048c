/*
 * Holds the window's sizes and turns away those that are not positive: init reports failure, while
 * the setters ignore them and keep the earlier size.
 */
#include "engine/scene/GLView.h"

namespace engine {

GLView* GLView::create(const std::string& viewName) {
    return createAutoreleased<GLView>(viewName, Size(DEFAULT_WIDTH, DEFAULT_HEIGHT));
}

GLView* GLView::createWithRect(const std::string& viewName, const Rect& rect) {
    // Only the size of the rectangle is used; its origin is dropped.
    return createAutoreleased<GLView>(viewName, rect.size);
}

bool GLView::init(const std::string& viewName, const Size& frameSize) {
    _viewName = viewName;
    _frameSize = frameSize;
    return frameSize.width > 0 && frameSize.height > 0;
}

void GLView::setFrameSize(float width, float height) {
    if (width > 0 && height > 0) _frameSize = Size(width, height);
}

void GLView::setDesignResolutionSize(float width, float height) {
    if (width <= 0 || height <= 0) return;
    _designSize = Size(width, height);
    _designSizeSet = true;
}

// Without a design size, a frame resized to 1920 x 1080 changes this result too.
Size GLView::getDesignResolutionSize() const { return _designSizeSet ? _designSize : _frameSize; }

}  // namespace engine
