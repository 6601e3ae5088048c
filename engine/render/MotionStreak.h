#pragma once
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A fading trail behind a moving node: each frame, once the node has moved at least the minimum
// segment from the last point, its position (in the parent's space) becomes a new point; points older
// than the fade time drop off. Drawn as a strip `stroke` wide (see LineStrip). The streak has no
// opacity of its own (reads 0, ignores writes); subclasses may keep one.
class MotionStreak : public Node {
public:
    struct Point {
        Vec2 position;
        float age = 0;
    };

    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color,
                                const std::string& textureFile);
    static MotionStreak* create(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);
    bool initWithFade(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture);

    void setStroke(float stroke) { _stroke = stroke; }
    float getStroke() const { return _stroke; }
    float getFade() const { return _fade; }
    float getMinSegment() const { return _minSegment; }
    void setFastMode(bool fast) { _fastMode = fast; }
    bool isFastMode() const { return _fastMode; }
    void tintWithColor(const Color3B& color) { setColor(color); }
    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    // Forgets every point.
    void reset() { _points.clear(); }
    const std::vector<Point>& getPoints() const { return _points; }
    // The strip's vertices in the parent's space.
    std::vector<Vec2> stripVertices() const;

    void setOpacity(uint8_t) override {}
    uint8_t getOpacity() const override { return 0; }

    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    float _fade = 0;
    float _minSegment = 0;
    float _stroke = 0;
    bool _fastMode = false;
    size_t _maxPoints = 0;
    RefPtr<Texture2D> _texture;
    std::vector<Point> _points;
};

}  // namespace engine
