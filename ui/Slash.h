#pragma once
#include <deque>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace morvane {

// A finger-drawn slash: a textured ribbon through the recent touch points, thick in the middle and
// pointed at both ends. It becomes finished at its 15th point or 0.2 s after it was made, then
// loses points every frame and removes itself when fewer than three are left.
class Slash : public engine::Node {
public:
    // Consecutive points are at most this far apart (points).
    static constexpr float POINT_SPACING = 10.0f;
    // The fewest points a slash can hold: it draws from three.
    static constexpr int MIN_CAPACITY = 3;

    // `stroke` in metres; null when the capacity is below MIN_CAPACITY or the node cannot start.
    static Slash* create(const std::string& textureFile, float stroke, int capacity);

    virtual void setIsAutoCleanupMultEnabled(bool enabled) { _autoCleanupMult = enabled; }
    // Called once when the slash has shrunk away, just before it removes itself.
    virtual void autoCleanupPerformed() {}
    virtual bool init(const std::string& textureFile, float stroke, int capacity);
    using engine::Node::init;
    virtual engine::Texture2D* getTexture() const { return _texture.get(); }
    virtual void setTexture(engine::Texture2D* texture) { _texture = texture; }
    // A touch point in the parent's space.
    virtual void push(const engine::Vec2& point);

    using engine::Node::setPosition;
    void setPosition(const engine::Vec2& position) override { engine::Node::setPosition(position); }
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;
    void update(float dt) override;

    // In points.
    float getStroke() const { return _stroke; }
    // In metres.
    void setStroke(float metres);
    int getCapacity() const { return _capacity; }
    bool isFinished() const { return _finished; }
    // Newest first.
    const std::deque<engine::Vec2>& getPoints() const { return _points; }
    // The strip of the current points: 2n - 2 positions and texture coordinates.
    std::vector<engine::Vec2> getVertices() const;
    std::vector<engine::Vec2> getTexCoords() const;

private:
    void rebuildVertices();
    void pop(int count);

    engine::RefPtr<engine::Texture2D> _texture;
    float _stroke = 0.0f;
    int _capacity = 0;
    std::deque<engine::Vec2> _points;
    std::vector<engine::Vec2> _vertices;
    std::vector<engine::Vec2> _texCoords;
    int _colorLocation = -1;
    bool _finished = false;
    bool _autoCleanupMult = false;
    float _elapsed = 0.0f;
};

}  // namespace morvane
