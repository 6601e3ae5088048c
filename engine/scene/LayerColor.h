#pragma once
#include "engine/scene/Layer.h"

namespace engine {

// A layer filled with one colour; its opacity is the colour's alpha. Draws one ColorRect command.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    // The colour with the displayed opacity.
    Color4B getDisplayedColor4B() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;
};

}  // namespace engine
