#pragma once
#include <string>

#include "engine/render/Quad.h"
#include "engine/render/Sprite.h"

namespace morvane {

// A sprite whose four corners can be placed anywhere: it draws its free quad, whatever the engine
// computes for its own quad.
class FreeTransformSprite : public engine::Sprite {
public:
    // The corners, in the engine quad's order.
    enum Vertex : int { TOP_LEFT = 0, BOTTOM_LEFT = 1, TOP_RIGHT = 2, BOTTOM_RIGHT = 3 };
    static constexpr const char* FREE_TRANSFORM_KEY = "FREE_TRANSFORM";

    static FreeTransformSprite* createWithSpriteFrameName(const std::string& name);

    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;
    // Starts the free quad as the sprite's own quad and hands it to the drawing every frame.
    bool initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) override;
    using engine::Sprite::initWithTexture;

    // Replaces one corner (position, colour, texture coordinates); other values are ignored.
    void setVertex(const engine::QuadVertex& corner, int vertex);
    const engine::QuadVertex& getVertex(int vertex) const;
    const engine::Quad& getFreeQuad() const { return _freeQuad; }
    // Every free corner takes the displayed colour and opacity (colour times opacity when opacity
    // modifies colour).
    void updateFreeTransformedQuadColor();

private:
    engine::QuadVertex* corner(int vertex);

    engine::Quad _freeQuad;
};

}  // namespace morvane
