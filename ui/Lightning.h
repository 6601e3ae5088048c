#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace morvane {

// One lightning bolt: a jagged polyline from the source to the destination made by midpoint
// displacement, widened into a textured strip drawn additively. A strike shows the bolt, holds it,
// fades it, then removes the node or hides it ready for the next strike. The shape depends only on
// the seed: each bolt draws from a 48-bit generator of its own, seeded with the strike's seed, so
// the same seed gives the same bolt and the game's shared streams are left alone.
class Lightning : public engine::Node {
public:
    struct Vertex {
        engine::Vec2 position;
        engine::Vec2 texCoord;
    };

    static Lightning* create(const engine::Vec2& from, const engine::Vec2& to, float duration, float fadeDuration,
                             const std::string& textureFile);
    static Lightning* create(const engine::Vec2& from, const engine::Vec2& to, float duration, float fadeDuration,
                             engine::Texture2D* texture);

    virtual void setStrikeSource(const engine::Vec2& point) { _source = point; }
    virtual void setStrikeSplitDestination(const engine::Vec2& point) { _splitDestination = point; }
    virtual void setStrikeDestination(const engine::Vec2& point) { _destination = point; }
    virtual void setAutoRemoveFromParent(bool remove) { _autoRemove = remove; }
    virtual void setSplit(bool split) { _split = split; }
    virtual void setDisplacement(int displacement) { _displacement = displacement; }
    virtual void setMinDisplacement(int minDisplacement) { _minDisplacement = minDisplacement; }
    virtual void setLightningWidth(float width) { _width = width; }
    virtual void setFadeDuration(float seconds) { _fadeDuration = seconds; }
    virtual void setDuration(float seconds) { _duration = seconds; }
    virtual void updateBlendFunc();
    virtual engine::Texture2D* getTexture() const { return _texture.get(); }
    virtual void setTexture(engine::Texture2D* texture);
    void setBlendFunc(const engine::BlendFunc& blend) override { engine::Node::setBlendFunc(blend); }
    const engine::BlendFunc& getBlendFunc() const override { return engine::Node::getBlendFunc(); }
    virtual bool init(const engine::Vec2& from, const engine::Vec2& to, float duration, float fadeDuration,
                      const std::string& textureFile);
    virtual bool init(const engine::Vec2& from, const engine::Vec2& to, float duration, float fadeDuration,
                      engine::Texture2D* texture);
    using engine::Node::init;

    // A seed from the game's shared 48-bit stream, then a strike.
    void strikeRandom();
    void strikeWithSeed(uint32_t seed);
    // The path the bolt starts with (a branch repeats its parent's path up to the fork).
    void setInitialPoints(const engine::Vec2* points, int count);
    // Grows both arrays to `vertexCount` vertices (and half as many points); false when they were big enough.
    bool ensureCapacity(int vertexCount);

    // Colour and opacity: with opacity modifying colour the displayed colour is the real colour times
    // the opacity; cascading as the engine's nodes do.
    void setColor(const engine::Color3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    // The colour last given to setColor.
    const engine::Color3B& getRealColor() const { return _realColor; }

    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) override;

    uint32_t getSeed() const { return _seed; }
    const engine::Vec2& getStrikeSource() const { return _source; }
    const engine::Vec2& getStrikeDestination() const { return _destination; }
    int getDisplacement() const { return _displacement; }
    int getMinDisplacement() const { return _minDisplacement; }
    float getLightningWidth() const { return _width; }
    bool isAutoRemoveFromParent() const { return _autoRemove; }
    // The polyline of the last strike.
    std::vector<engine::Vec2> getPoints() const;
    int getPointCount() const { return _pointCount; }
    int getVertexCapacity() const { return static_cast<int>(_vertices.size()); }
    // The strip of the last strike: two vertices per point.
    std::vector<Vertex> getVertices() const;
    Lightning* getBranch() const { return _branch.get(); }

private:
    int computeNumberOfLines(const engine::Vec2& from, const engine::Vec2& to, int displacement, int minDisplacement);
    engine::Vec2 addLightning(const engine::Vec2& from, const engine::Vec2& to, int displacement, int minDisplacement);
    engine::Vec2 displaced(engine::Vec2 point, int displacement);
    void strike();
    void runStrikeSequence();
    void buildStrip();
    void strikeBranch(const engine::Vec2& fork);

    engine::Vec2 _source, _destination, _splitDestination;
    bool _autoRemove = false;
    bool _split = false;
    int _displacement = 120;
    int _minDisplacement = 4;
    float _width = 1.0f;
    float _duration = 0.0f;
    float _fadeDuration = 0.0f;
    std::vector<engine::Vec2> _points;
    std::vector<Vertex> _vertices;
    int _pointCount = 0;
    int _initialPointCount = 0;
    uint32_t _seed = 0;
    engine::random::Rand48 _random;
    engine::Color3B _realColor = engine::Color3B::WHITE;
    engine::RefPtr<engine::Texture2D> _texture;
    engine::RefPtr<Lightning> _branch;
};

}  // namespace morvane
