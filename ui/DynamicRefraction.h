#pragma once
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace morvane {

// The refraction map the run's post-processing shader samples to bend the picture: a small square
// render texture. With raindrops, short-lived drop normals land on it as on the screen's glass;
// flat, it holds the base colour, the undisturbed state. The node itself stays invisible.
class DynamicRefraction : public engine::Node {
public:
    enum Mode : int { FLAT = 0, RAINDROPS = 1 };
    // What the map holds wherever no drop is drawn.
    static const engine::Color4F BASECOLOR;
    static constexpr int DROP_COUNT = 20;
    static constexpr const char* DROP_FRAME = "misc_normal_raindrop.png";

    // Null for a size that is not positive.
    static DynamicRefraction* create(float size, int mode);
    bool init(float size, int mode);
    using engine::Node::init;
    // Drops still in flight stop, so their sequence (held, paused, by the action manager) lets go of them.
    ~DynamicRefraction() override;

    // The drops are made only at initialisation: switching to raindrops later shows none.
    void setMode(int mode) { _mode = mode; }
    int getMode() const { return _mode; }
    // Redraws the map: flat clears it; raindrops launches at most one drop and draws the live ones;
    // any other mode leaves it as it is.
    void update(float dt) override;
    void clear();
    engine::Texture2D* getTexture() const;

    int getTextureSize() const { return _textureSize; }
    float getSizeRatio() const { return _sizeRatio; }
    float getAspect() const { return _aspect; }
    size_t getIdleDropCount() const { return _pool.size(); }
    engine::RenderTexture* getRenderTexture() const { return _map.get(); }

private:
    void launchDrop();
    void drawDrops();

    int _mode = FLAT;
    int _textureSize = 0;
    float _sizeRatio = 1.0f;
    float _aspect = 1.0f;
    engine::RefPtr<engine::RenderTexture> _map;
    engine::RefVector<engine::Sprite*> _pool;
};

}  // namespace morvane
