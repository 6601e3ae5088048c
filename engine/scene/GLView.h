#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// Stand-in for the window: a name, a frame size in pixels set by the host, and the design
// resolution in points that the director reports as the window size.
class GLView : public Ref {
public:
    static constexpr float DEFAULT_WIDTH = 1280;
    static constexpr float DEFAULT_HEIGHT = 720;

    static GLView* create(const std::string& viewName);
    static GLView* createWithRect(const std::string& viewName, const Rect& rect);
    bool init(const std::string& viewName, const Size& frameSize);

    const std::string& getViewName() const { return _viewName; }
    void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    // Until set, the design resolution follows the frame size.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const;
    bool isOpenGLReady() const { return true; }
    void end() { _ended = true; }
    bool hasEnded() const { return _ended; }

private:
    std::string _viewName;
    Size _frameSize;
    Size _designSize;
    bool _designSizeSet = false;
    bool _ended = false;
};

}  // namespace engine
