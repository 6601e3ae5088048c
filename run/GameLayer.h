#pragma once
#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Layer.h"
#include "run/GameStateObserver.h"

namespace morvane {

class ActionLayer;
class DynamicRefraction;
class ParallaxLayer;

// The world of a run: the back scenery, the action layer with every entity and the ground, and the
// front scenery. It scrolls the scenery once per frame at the run speed while the ground and the
// entities move in the simulation steps, carries the camera the run scene zooms, and draws the world
// plainly, through its bloom passes, or blurred and darkened under modal screens. It measures
// everything against four windows, computed from the window size W x H on every call.
class GameLayer : public engine::Layer, public GameStateObserver {
public:
    enum Child : int { BACK = 0, ACTION = 1, FRONT = 2 };
    static constexpr float DOWNSCALE = 0.125f;
    // Pre-scroll steps: this many plus a uniform draw up to the same again.
    static constexpr int PRE_SCROLL_STEPS = 400;
    static constexpr float PRE_SCROLL_TIME = 0.016f;
    static constexpr float HEAT_SPEED = 0.3f;

    // (0, 0, W, H): what the player sees.
    static engine::Rect ActionWindow();
    // (-0.5 W, -0.2 H, 1.5 W + 14 m, 1.4 H): where entities are spawned.
    static engine::Rect SpawnWindow();
    // (-0.2 W, -0.5 H, 1.4 W, 1.6 H): an entity that leaves it after having been inside is erased.
    static engine::Rect AliveWindow();
    // (-0.6 W, 0, 2.2 W, H): where scenery and ground pieces are laid and recycled.
    static engine::Rect TerrainWindow();

    static GameLayer* create();
    bool init() override;
    ~GameLayer() override;

    // Simulation and frame
    // One simulation step: the action layer moves the world and steps.
    void fixedUpdate(float dt);
    // Once per frame after the steps: camera, shock wave, heat, scenery.
    void update(float dt) override;
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
               uint32_t parentFlags) override;
    void loadParallaxesWithStage(const std::string& stage);

    // Effects
    // Centre in fractions of the layer's size; (time left a, a / d, b, c) go to the composite pass.
    void setShockWave(const engine::Vec2& centre, float a, float b, float c, float d);
    void addBlur() { ++blurRequests; }
    void removeBlur() { --blurRequests; }
    void setBright(float value) { bright = value; }

    // Camera
    void setDummyCameraDirty(bool dirty) { dummyCameraDirty = dirty; }
    void initDummyCamera();
    engine::Node* getDummyCamera() const { return dummyCamera.get(); }

    ActionLayer* getActionLayer() const { return actionLayer.get(); }
    ParallaxLayer* getBackLayer() const { return backLayer.get(); }
    ParallaxLayer* getFrontLayer() const { return frontLayer.get(); }
    int getBlurRequests() const { return blurRequests; }
    float getBright() const { return bright; }
    float getHeatActive() const { return heatActive; }
    float getHeatTime() const { return heatTime; }
    float getBloomIntensity() const { return bloomIntensity; }
    float getBloomThreshold() const { return bloomThreshold; }
    const engine::Vec2& getShockWaveCenter() const { return shockWaveCenter; }
    const std::array<float, 4>& getShockWaveParams() const { return shockWaveParams; }
    engine::RenderTexture* getSceneTexture() const { return sceneTexture.get(); }
    engine::RenderTexture* getSmallTextureA() const { return smallTextureA.get(); }
    engine::RenderTexture* getSmallTextureB() const { return smallTextureB.get(); }
    DynamicRefraction* getRefraction() const { return refraction.get(); }

private:
    // The post-process settings of a stage key.
    void applyStageSettings(const std::string& stage);
    void drawBlurred(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t parentFlags);
    void drawBloom(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t parentFlags);
    // Draws `source`'s sprite with the program into `target`, cleared to opaque black.
    void pass(engine::Renderer* renderer, engine::RenderTexture* source, engine::RenderTexture* target) const;
    // Gives the sprite of `texture` the program, with its state; null when the program is unknown.
    static engine::ProgramState* useProgram(engine::RenderTexture* texture, const char* program);
    bool isFlyingLevel() const;

    engine::WeakRef<ParallaxLayer> backLayer;
    engine::WeakRef<ParallaxLayer> frontLayer;
    engine::WeakRef<ActionLayer> actionLayer;
    int blurRequests = 0;
    engine::RefPtr<engine::RenderTexture> sceneTexture;
    engine::RefPtr<engine::RenderTexture> smallTextureA;
    engine::RefPtr<engine::RenderTexture> smallTextureB;
    engine::WeakRef<DynamicRefraction> refraction;
    float downscale = DOWNSCALE;
    float bright = 0.0f;
    float heatActive = 0.0f;
    float heatTime = 0.0f;
    float bloomIntensity = 1.0f;
    float bloomThreshold = 0.9f;
    engine::WeakRef<engine::Node> dummyCamera;
    bool dummyCameraDirty = false;
    engine::Vec2 shockWaveCenter;
    std::array<float, 4> shockWaveParams{0.0f, 1.0f, 0.0f, 0.0f};
    bool dummyCameraReady = false;
    bool drawingIntoTexture = false;
};

}  // namespace morvane
