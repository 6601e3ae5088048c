#pragma once
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades the out scene to a colour over the first half of the duration, then the in scene from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* inScene, const Color3B& color = Color3B::BLACK);
    bool initWithDuration(float duration, Scene* inScene, const Color3B& color);

    LayerColor* getFadeLayer() const { return _fadeLayer; }

protected:
    void startTransition() override;

private:
    Color3B _color;
    LayerColor* _fadeLayer = nullptr;
};

}  // namespace engine
