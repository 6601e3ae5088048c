/*
 * Builds a run's world from a stage key, moves it and draws it, usually by way of off-screen
 * textures. Init creates the textures and the layers, and loadParallaxesWithStage fills the
 * scenery and the ground, which needs the action layer to exist. Both fixedUpdate and update turn
 * the run speed into a shift with the same formula, one for the action layer and one for the
 * scenery. On each draw, visit picks the plain, the blurred or the bloom path. The last two share
 * the small textures and their sprites, so each path has to set or restore the program, colour and
 * scale it relies on.
 */
#include "run/GameLayer.h"

#include <cmath>
#include <map>

#include "app/GraphicsManager.h"
#include "app/ScreenMetrics.h"
#include "engine/base/Random.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Director.h"
#include "run/ActionLayer.h"
#include "run/GUILayer.h"
#include "run/GameScene.h"
#include "run/GameState.h"
#include "stages/GroundGenerator.h"
#include "stages/ParallaxLayer.h"
#include "stages/StageLoader.h"
#include "ui/DynamicRefraction.h"

namespace morvane {
namespace {

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// The bloom threshold goes to the shader_light pass, the other two values to the final composite
// in drawBloom.
struct StageSettings {
    float heatActive;
    float bloomThreshold;
    float bloomIntensity;
};

constexpr StageSettings DEFAULT_SETTINGS{0.0f, 0.9f, 1.0f};

// The map is built on the first call, so its keys are not read during static initialisation.
// STAGE_03 is the one row with heat switched on; a stage without a row gets DEFAULT_SETTINGS.
const std::map<std::string, StageSettings>& stageSettings() {
    static const std::map<std::string, StageSettings> table = {
        {StageLoader::STAGE_02, {0.0f, 0.85f, 1.2f}},        {StageLoader::STAGE_03, {1.0f, 0.98f, 1.5f}},
        {StageLoader::STAGE_05, {0.0f, 0.85f, 1.2f}},        {StageLoader::STAGE_01_CLOUDS, {0.0f, 0.9f, 1.2f}},
        {StageLoader::STAGE_02_CLOUDS, {0.0f, 0.9f, 1.2f}},  {StageLoader::STAGE_03_CLOUDS, {0.0f, 0.9f, 1.2f}},
        {StageLoader::STAGE_05_CLOUDS, {0.0f, 0.9f, 1.2f}},  {StageLoader::STAGE_04_CLOUDS, {0.0f, 0.94f, 1.2f}},
        {StageLoader::STAGE_08_CLOUDS, {0.0f, 0.94f, 1.2f}},
    };
    return table;
}

// Raindrops run down the lens on the rainy stages only.
int refractionModeOf(const std::string& stage) {
    const bool rain = stage == StageLoader::STAGE_02 || stage == StageLoader::STAGE_02_CLOUDS;
    return rain ? DynamicRefraction::RAINDROPS : DynamicRefraction::FLAT;
}

// Gives null when no run scene is found, so callers need a fallback: init then works with an empty
// stage key, and isFlyingLevel answers false.
GameState* runState() {
    GameScene* scene = GameScene::searchGameScene();
    return scene ? scene->getGameState() : nullptr;
}

// With the corner as anchor and origin, scaling the sprite keeps it aligned with the target's
// corner. Blending is off so that a pass replaces the target's pixels, and the texture is smoothed
// because it gets drawn both shrunk and enlarged.
void prepareSprite(engine::RenderTexture* texture) {
    engine::Sprite* sprite = texture->getSprite();
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    sprite->setPosition(0.0f, 0.0f);
    sprite->setBlendFunc(engine::BlendFunc::DISABLE);
    texture->getTexture()->setAntiAliasTexParameters();
}

}  // namespace

engine::Rect GameLayer::ActionWindow() {
    const engine::Size w = windowSize();
    return {0, 0, w.width, w.height};
}

engine::Rect GameLayer::SpawnWindow() {
    const engine::Size w = windowSize();
    // The third value is a width, not a right edge. With W = 1000 and a ratio of 32 the window
    // starts at -500 and is 1948 wide, so it ends at 1448, which is 14 ratio units past the
    // visible edge.
    return {-0.5f * w.width, -0.2f * w.height, 1.5f * w.width + 14 * getPTMRatio(), 1.4f * w.height};
}

engine::Rect GameLayer::AliveWindow() {
    const engine::Size w = windowSize();
    // The edges lie at -0.2 W and 1.2 W across, and at -0.5 H and 1.1 H in height. The spawn
    // window reaches further left, so an entity can start outside this one.
    return {-0.2f * w.width, -0.5f * w.height, 1.4f * w.width, 1.6f * w.height};
}

engine::Rect GameLayer::TerrainWindow() {
    const engine::Size w = windowSize();
    // Leaves 0.6 W on either side of the visible area, from -0.6 W to 1.6 W.
    return {-0.6f * w.width, 0, 2.2f * w.width, w.height};
}

GameLayer* GameLayer::create() { return engine::createAutoreleased<GameLayer>(); }

bool GameLayer::init() {
    if (!Layer::init()) return false;
    shockWaveCenter = engine::Vec2(0.0f, 0.0f);
    shockWaveParams = {0.0f, 1.0f, 0.0f, 0.0f};
    bright = 0.0f;
    blurRequests = 0;
    const engine::Size size = windowSize();
    // On LOW the scene texture stays null, and visit then keeps to plain drawing for this layer's
    // whole life, even if the performance level rises later.
    if (GraphicsManager::getInstance()->getPerformance() != GraphicsManager::LOW) {
        sceneTexture =
            engine::RenderTexture::create(int(size.width), int(size.height),
                                          engine::RenderTexture::PixelFormat::RGBA8888, engine::gl::DEPTH24_STENCIL8);
    }
    downscale = DOWNSCALE;
    // These are made on LOW too, because the blurred path needs only them. The casts cut off
    // fractions: a window 1334 wide gives 166, not 166.75.
    smallTextureA = engine::RenderTexture::create(int(size.width * DOWNSCALE), int(size.height * DOWNSCALE));
    smallTextureB = engine::RenderTexture::create(int(size.width * DOWNSCALE), int(size.height * DOWNSCALE));
    for (engine::RenderTexture* texture : {sceneTexture.get(), smallTextureA.get(), smallTextureB.get()}) {
        if (texture) prepareSprite(texture);
    }

    const GameState* state = runState();
    const std::string stage = state ? state->getStage() : std::string();
    if (DynamicRefraction* map =
            DynamicRefraction::create(float(int(size.width * DOWNSCALE)), refractionModeOf(stage))) {
        // The member is a weak reference, so being a child is what keeps the map alive; the same
        // goes for the camera node and the three layers below. If creation fails, the member stays
        // null and its users test for that.
        addChild(map);
        refraction = map;
    }

    // Zooms act on this plain node, and update copies it to the real camera while the dirty flag
    // is set.
    engine::Node* camera = engine::Node::create();
    addChild(camera);
    dummyCamera = camera;
    dummyCameraReady = false;
    dummyCameraDirty = false;

    const StageLoader* stages = StageLoader::getInstance();
    ParallaxLayer* front =
        ParallaxLayer::createWithGround(false, stages->getFrontParallaxIndexRatioMapWithStage(stage));
    ParallaxLayer* back = ParallaxLayer::createWithGround(false, stages->getBackParallaxIndexRatioMapWithStage(stage));
    if (!front || !back) return false;
    front->setRefSize(getRefSize());
    back->setRefSize(getRefSize());
    addChild(front, FRONT, FRONT);
    addChild(back, BACK, BACK);
    frontLayer = front;
    backLayer = back;
    ActionLayer* action = ActionLayer::create();
    if (!action) return false;
    addChild(action, ACTION, ACTION);
    actionLayer = action;

    // Registered only once all three layers exist, so no earlier return leaves a half-built layer
    // among the observers.
    GameScene::addObserver(this, false);
    loadParallaxesWithStage(stage);
    // Comes after the stage load, so the ground has already been generated when the characters get
    // their position.
    action->setCharacterSpawnPosition();
    applyStageSettings(stage);
    heatTime = 0.0f;
    return true;
}

GameLayer::~GameLayer() { GameScene::removeObserver(this); }

void GameLayer::applyStageSettings(const std::string& stage) {
    const auto found = stageSettings().find(stage);
    const StageSettings& settings = found == stageSettings().end() ? DEFAULT_SETTINGS : found->second;
    heatActive = settings.heatActive;
    bloomThreshold = settings.bloomThreshold;
    bloomIntensity = settings.bloomIntensity;
}

bool GameLayer::isFlyingLevel() const {
    const GameState* state = runState();
    return state && state->getLevelInfo().flying;
}

// Replaces scenery and ground only. The post-process settings and the refraction mode stay as init
// chose them.
void GameLayer::loadParallaxesWithStage(const std::string& stage) {
    frontLayer->removeAllChildrenWithCleanup(true);
    backLayer->removeAllChildrenWithCleanup(true);
    const StageLoader* stages = StageLoader::getInstance();
    std::vector<ParallaxInfo> entries = stages->getBackParallaxInfoWithStage(stage);
    for (const ParallaxInfo& entry : stages->getFrontParallaxInfoWithStage(stage)) entries.push_back(entry);
    // The lists are joined because each entry's own layer field decides where it goes, not the
    // list it came from. An entry with any other layer value is skipped.
    for (const ParallaxInfo& entry : entries) {
        if (entry.layer == StageLoader::BACK_PARALLAX) {
            backLayer->addParallaxChild(entry);
        } else if (entry.layer == StageLoader::FRONT_PARALLAX) {
            frontLayer->addParallaxChild(entry);
        }
    }
    // Scrolls the scenery ahead by a random distance so that it does not start at the same place
    // each time. 400 steps of 0.016 s equal 6.4 s at top speed, and 800 steps equal 12.8 s.
    const int steps = PRE_SCROLL_STEPS + engine::random::uniformInt(0, PRE_SCROLL_STEPS);
    const engine::Vec2 step(GameState::MAX_SPEED * getPTMRatio() * PRE_SCROLL_TIME, 0.0f);
    const bool flying = isFlyingLevel();
    for (int i = 0; i < steps; ++i) {
        backLayer->updateWithTraslation(step);
        // The front scenery is scrolled ahead on flying levels only; elsewhere it starts as it was
        // laid out.
        if (flying) frontLayer->updateWithTraslation(step);
    }
    ParallaxLayer* ground = actionLayer->getGroundLayer();
    // The old pieces must go first, or the new ground would be added to them.
    ground->removeAllChildrenWithCleanup(true);
    GroundGenerator::getInstance()->generateGroundOnLayer(ground);
}

// Simulation and frame

void GameLayer::fixedUpdate(float dt) {
    const GameState* state = getGameState();
    const float speed = state ? state->getSpeed() : 0.0f;
    // A speed of 6 with a ratio of 32 and a step of 0.02 s shifts the world by 3.84. Without a
    // state the speed is 0, and the action layer still steps but does not travel.
    actionLayer->updateWithTraslation(engine::Vec2(speed * getPTMRatio() * dt, 0.0f));
    actionLayer->update(dt);
}

void GameLayer::initDummyCamera() {
    if (dummyCameraReady) return;
    GameScene* scene = GameScene::searchGameScene();
    engine::Camera* camera = scene ? scene->getCamera() : nullptr;
    // The ready flag stays false here, so the next update tries again until the scene has a
    // camera. After one successful copy the node is no longer overwritten from the camera.
    if (!camera) return;
    dummyCamera->setPosition3D(camera->getPosition3D());
    dummyCamera->setScaleX(camera->getScaleX());
    dummyCamera->setScaleY(camera->getScaleY());
    dummyCamera->setScaleZ(camera->getScaleZ());
    dummyCameraReady = true;
}

void GameLayer::update(float dt) {
    // Must run before the copy below, or a dirty flag could push the node's initial transform onto
    // the real camera.
    initDummyCamera();
    // Only the time left counts down, and it stops at zero; the other three values stay as
    // setShockWave stored them.
    shockWaveParams[0] = std::max(shockWaveParams[0] - dt, 0.0f);
    if (refraction && GraphicsManager::getInstance()->getPerformance() == GraphicsManager::HIGH) refraction->update(dt);
    GameScene* scene = GameScene::searchGameScene();
    // The flag is not cleared here, so the copy repeats on every frame until
    // setDummyCameraDirty(false).
    if (dummyCameraDirty && scene && scene->getCamera()) {
        engine::Camera* camera = scene->getCamera();
        camera->setPosition3D(dummyCamera->getPosition3D());
        camera->setScaleX(dummyCamera->getScaleX());
        camera->setScaleY(dummyCamera->getScaleY());
        camera->setScaleZ(dummyCamera->getScaleZ());
        if (GUILayer* hud = scene->getGUILayer()) {
            // The reciprocal scale and the camera's offset from its default position keep the HUD
            // steady on screen during a zoom: a scale of 0.8 gives the HUD 1.25. The node's Z
            // scale must not be zero.
            hud->setScale(1.0f / dummyCamera->getScaleZ());
            hud->setPosition(camera->getPosition() - scene->getDefaultCameraPosition());
        }
    }
    // Wraps to stay below 1, one cycle taking about 3.3 s: 0.98 plus 0.1 s times 0.3 gives 1.01,
    // stored as 0.01. It stands before the phase check, so heat keeps moving while the scenery is
    // still.
    heatTime = std::fmod(heatTime + dt * HEAT_SPEED, 1.0f);
    const GameState* state = getGameState();
    if (!state || (state->getPhase() != RUNNING && state->getPhase() != ENDING)) return;
    const engine::Vec2 translation(state->getSpeed() * getPTMRatio() * dt, 0.0f);
    backLayer->updateWithTraslation(translation);
    frontLayer->updateWithTraslation(translation);
}

// A new wave replaces the running one. The divisor d must not be zero: a = 0.6 and d = 0.3 store
// 0.6 and 2, followed by b and c.
void GameLayer::setShockWave(const engine::Vec2& centre, float a, float b, float c, float d) {
    shockWaveCenter = centre;
    shockWaveParams = {a, a / d, b, c};
}

// Drawing

engine::ProgramState* GameLayer::useProgram(engine::RenderTexture* texture, const char* program) {
    // For an unknown program the sprite keeps the one it had, and the caller skips the uniforms
    // but still draws. Each successful call makes a new state, so uniforms have to be set again
    // every time.
    engine::Program* found = engine::ProgramCache::getInstance()->getProgram(program);
    if (!found) return nullptr;
    engine::ProgramState* state = engine::ProgramState::create(found);
    texture->getSprite()->setProgramState(state);
    return state;
}

void GameLayer::pass(engine::Renderer* renderer, engine::RenderTexture* source, engine::RenderTexture* target) const {
    target->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    source->getSprite()->visit(renderer, engine::AffineTransform::identity(), 0);
    target->end();
    // The queued drawing has to run now, before the next pass reads the target or gives the source
    // sprite another program or scale.
    renderer->flush();
}

void GameLayer::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                      uint32_t parentFlags) {
    if (!isVisible()) return;
    // The passes draw this layer again into their textures; that drawing is the plain one.
    if (drawingIntoTexture) return Layer::visit(renderer, parentTransform, parentFlags);
    // Tested before the performance level, so blur works on LOW as well. Requests are counted, and
    // the blur lasts until the last one is removed.
    if (blurRequests > 0) return drawBlurred(renderer, parentTransform, parentFlags);
    if (!sceneTexture || GraphicsManager::getInstance()->getPerformance() == GraphicsManager::LOW)
        return Layer::visit(renderer, parentTransform, parentFlags);
    drawBloom(renderer, parentTransform, parentFlags);
}

void GameLayer::drawBlurred(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                            uint32_t parentFlags) {
    // The layer itself is shrunk and moved to the origin so that it renders straight into the
    // small texture. Its real transform is saved here and put back at the end.
    const engine::Vec2 scale(getScaleX(), getScaleY());
    const engine::Vec2 position = getPosition();
    const engine::Vec2 anchor = getAnchorPoint();
    setScale(downscale);
    setPosition(0.0f, 0.0f);
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    smallTextureA->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    // The call below goes directly to the base drawing; the flag also keeps a nested visit of this
    // layer from opening the textures again.
    drawingIntoTexture = true;
    Layer::visit(renderer, engine::AffineTransform::identity(), parentFlags);
    drawingIntoTexture = false;
    smallTextureA->end();
    renderer->flush();
    // The horizontal blur happens on the way from A to B, the vertical one when B is drawn to the
    // screen. The unit is one over the texture's size, so a width of 160 gives 0.00625.
    if (engine::ProgramState* state = useProgram(smallTextureA.get(), "shader_low_blur_h"))
        state->setUniformFloat("u_widthUnit", 1.0f / smallTextureA->getTexture()->getContentSize().width);
    pass(renderer, smallTextureA.get(), smallTextureB.get());
    engine::Sprite* blurred = smallTextureB->getSprite();
    if (engine::ProgramState* state = useProgram(smallTextureB.get(), "shader_low_blur_v"))
        state->setUniformFloat("u_heightUnit", 1.0f / smallTextureB->getTexture()->getContentSize().height);
    const engine::Size window = windowSize();
    const engine::Size small = smallTextureB->getTexture()->getContentSize();
    // Darkens the picture to 100/255, about 39 percent. The colour stays on the sprite, which is
    // why drawBloom sets it back to white.
    blurred->setColor(engine::Color3B(100, 100, 100));
    // Uses the real sizes rather than a fixed 8, since the texture's size was cut to whole pixels:
    // 1334 / 166 is about 8.04, which still fills the window.
    blurred->setScale(window.width / small.width, window.height / small.height);
    blurred->visit(renderer, parentTransform, parentFlags);
    renderer->flush();
    // Later passes draw this sprite at its own size, so the enlargement must not remain.
    blurred->setScale(1.0f);
    setScale(scale.x, scale.y);
    setPosition(position);
    setAnchorPoint(anchor);
}

void GameLayer::drawBloom(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                          uint32_t parentFlags) {
    sceneTexture->beginWithClear(0.0f, 0.0f, 0.0f, 1.0f);
    drawingIntoTexture = true;
    // Recorded with an identity parent transform, because the parent's transform is applied when
    // the finished picture is drawn at the end.
    Layer::visit(renderer, engine::AffineTransform::identity(), parentFlags);
    drawingIntoTexture = false;
    sceneTexture->end();
    renderer->flush();
    engine::Sprite* scene = sceneTexture->getSprite();
    scene->setScale(downscale);
    // The sprite still carries the composite program of the previous frame, which must not be used
    // for the plain shrinking copy into A.
    useProgram(sceneTexture.get(), engine::ProgramCache::POSITION_TEXTURE_COLOR_NO_MVP);
    pass(renderer, sceneTexture.get(), smallTextureA.get());
    // From here the two small textures take turns: the threshold pass goes from A to B, the
    // horizontal blur from B to A and the vertical blur from A to B. The finished bloom therefore
    // ends up in B.
    if (engine::ProgramState* state = useProgram(smallTextureA.get(), "shader_light"))
        state->setUniformFloat("u_threshold", bloomThreshold);
    pass(renderer, smallTextureA.get(), smallTextureB.get());
    if (engine::ProgramState* state = useProgram(smallTextureB.get(), "shader_blur_h"))
        state->setUniformFloat("u_widthUnit", 1.0f / smallTextureB->getTexture()->getContentSize().width);
    smallTextureB->getSprite()->setColor(engine::Color3B::WHITE);
    pass(renderer, smallTextureB.get(), smallTextureA.get());
    if (engine::ProgramState* state = useProgram(smallTextureA.get(), "shader_blur_v"))
        state->setUniformFloat("u_heightUnit", 1.0f / smallTextureA->getTexture()->getContentSize().height);
    pass(renderer, smallTextureA.get(), smallTextureB.get());
    // Back to full size for the composite; the shrunken copy has already been flushed.
    scene->setScale(1.0f);
    const bool high = GraphicsManager::getInstance()->getPerformance() == GraphicsManager::HIGH;
    // Both overlay programs receive the same uniforms, and the refraction and heat textures are
    // bound only when they exist.
    if (engine::ProgramState* state = useProgram(sceneTexture.get(), high ? "shader_overlay" : "shader_overlay_low")) {
        state->setUniformTexture("u_bloomTexture", smallTextureB->getTexture());
        state->setUniformFloat("u_bloomIntensity", bloomIntensity);
        if (refraction) state->setUniformTexture("u_refractionTexture", refraction->getTexture());
        if (engine::Texture2D* heat = GraphicsManager::getInstance()->getRefractionTexture())
            state->setUniformTexture("u_heatTexture", heat);
        state->setUniformVec2("u_shockWaveCenter", shockWaveCenter);
        state->setUniformVec4("u_shockWaveParams", engine::Vec4(shockWaveParams[0], shockWaveParams[1],
                                                                shockWaveParams[2], shockWaveParams[3]));
        state->setUniformFloat("u_heatActive", heatActive);
        state->setUniformFloat("u_heatTime", heatTime);
        const engine::Size size = sceneTexture->getTexture()->getContentSize();
        state->setUniformVec2("u_texSize", engine::Vec2(size.width, size.height));
        state->setUniformFloat("u_brightActive", bright);
    }
    scene->visit(renderer, parentTransform, parentFlags);
    renderer->flush();
}

}  // namespace morvane
