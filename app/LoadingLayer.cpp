/*
 * Carries a scene switch through a chain of layers, each of which plays one phase and creates the
 * next. initWithNextScene picks the phase from the scene it gets: closeDoors ends in
 * showLoadingScene, standClosed leads to showNextScene, and openDoors ends with the layer removing
 * itself. The show methods replace the scene and then put a new layer on it, so the doors seem to
 * stay while scenes change beneath them.
 */
#include "app/LoadingLayer.h"

#include <climits>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/LoadingScene.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "ui/NodePlacement.h"
#include "ui/SwallowTouchesLayer.h"

namespace morvane {
namespace {

constexpr const char* kLeftDoorFrame = "loading_left.png";
constexpr const char* kRightDoorFrame = "loading_right.png";
constexpr const char* kCloseSound = "sfx_door_close.ogg";
constexpr const char* kOpenSound = "sfx_door_open.ogg";
// Each door covers 25/48 of the width, so the closed doors overlap at the middle.
constexpr float kDoorWidthFactor = 2.0833335f;
// The anchors lie 4% in from the meeting edges. On a layer 960 wide a door is 500 wide; closed,
// the left one spans 0 to 500 and the right one 460 to 960. Open, 20 of each still show at the
// sides.
const engine::Vec2 kLeftDoorAnchor(0.96f, 0.5f);
const engine::Vec2 kRightDoorAnchor(0.04f, 0.5f);
const engine::Vec2 kLeftOpen(0.0f, 0.5f);
const engine::Vec2 kRightOpen(1.0f, 0.5f);
const engine::Vec2 kClosed(0.5f, 0.5f);

engine::Sprite* makeDoor(engine::Node* layer, const char* frame, const engine::Vec2& anchor) {
    engine::Sprite* door = engine::Sprite::createWithSpriteFrameName(frame);
    if (!door) return nullptr;
    door->setAnchorPoint(anchor);
    const float width = door->getContentSize().width;
    // The scale works out to 25/48 of the layer's width over the image's: 960 and 250 give 2. It
    // applies to both axes, so the height follows. An image without width keeps its scale, which
    // avoids dividing by zero.
    if (width > 0) door->setScale(layer->getContentSize().width * 0.5f / (width * 2.0f) * kDoorWidthFactor);
    layer->addChild(door);
    return door;
}

}  // namespace

SceneManager::LoadingLayer* SceneManager::LoadingLayer::createWithNextScene(ResourceScene* next) {
    return engine::createAutoreleasedWith<LoadingLayer>(&LoadingLayer::initWithNextScene, next);
}

bool SceneManager::LoadingLayer::initWithNextScene(ResourceScene* next) {
    if (!engine::Layer::init()) return false;
    GraphicsManager::getInstance()->preloadTexture(TEXTURE, false);
    if (auto* swallow = SwallowTouchesLayer::create()) addChild(swallow);
    if (!addDoors()) return false;
    _nextScene = next;
    // Null is tested first because a dynamic_cast of null also yields null and would end in
    // standClosed.
    if (!next) openDoors();
    else if (dynamic_cast<LoadingScene*>(next)) closeDoors();
    else standClosed();
    return true;
}

SceneManager::LoadingLayer::~LoadingLayer() {
    _nextScene.reset();
    GraphicsManager::getInstance()->unloadTexture(TEXTURE);
}

bool SceneManager::LoadingLayer::addDoors() {
    _rightDoor = makeDoor(this, kRightDoorFrame, kRightDoorAnchor);
    _leftDoor = makeDoor(this, kLeftDoorFrame, kLeftDoorAnchor);
    return _rightDoor && _leftDoor;
}

void SceneManager::LoadingLayer::closeDoors() {
    setRelativePosition(_leftDoor, kLeftOpen);
    setRelativePosition(_rightDoor, kRightOpen);
    AudioManager::getInstance()->playSFX(kCloseSound);
    auto* close = engine::EaseAction::create(
        engine::MoveTo::create(CLOSE_DURATION, getAbsolutePositionFromRelativePosition(_leftDoor, kClosed)),
        engine::EaseType::BounceOut);
    // Only the left door carries the callback, so the hand-over happens once. The right door needs
    // its own copy of the action, and can share the target since both anchors meet at the centre.
    _leftDoor->runAction(engine::Sequence::create(close, engine::CallFunc::create([this] { showLoadingScene(); })));
    _rightDoor->runAction(close->clone());
}

void SceneManager::LoadingLayer::standClosed() {
    setRelativePosition(_leftDoor, kClosed);
    setRelativePosition(_rightDoor, kClosed);
    // Deferred, because this runs inside init, before the layer has been added to the loading
    // scene; a direct call would replace that scene too early.
    scheduleOnce([this](float) { showNextScene(); }, 0.0f, UNLOAD_BEFORE_LOAD_KEY);
}

void SceneManager::LoadingLayer::openDoors() {
    setRelativePosition(_leftDoor, kClosed);
    setRelativePosition(_rightDoor, kClosed);
    AudioManager::getInstance()->playSFX(kOpenSound);
    // Both moves take OPEN_DURATION, so one callback on the left door can remove the whole layer.
    _leftDoor->runAction(engine::Sequence::create(
        engine::MoveTo::create(OPEN_DURATION, getAbsolutePositionFromRelativePosition(_leftDoor, kLeftOpen)),
        engine::CallFunc::create([this] { removeFromParentAndCleanup(true); })));
    _rightDoor->runAction(
        engine::MoveTo::create(OPEN_DURATION, getAbsolutePositionFromRelativePosition(_rightDoor, kRightOpen)));
}

void SceneManager::LoadingLayer::showLoadingScene() {
    // This reference keeps the scene alive even if replacing the running scene destroys this layer
    // and its `_nextScene`.
    engine::RefPtr<ResourceScene> next = _nextScene;
    next->load();
    engine::Director::getInstance()->replaceScene(next.get());
    // The cast holds because closeDoors, which leads here, is chosen only after the dynamic_cast
    // to LoadingScene succeeded.
    auto* loading = static_cast<LoadingScene*>(next.get());
    if (auto* layer = createWithNextScene(loading->getWrappedScene())) next->addChild(layer, INT_MAX);
}

void SceneManager::LoadingLayer::showNextScene() {
    engine::RefPtr<ResourceScene> next = _nextScene;
    next->load();
    engine::Director::getInstance()->replaceScene(next.get());
    // Null makes the new layer open its doors and ends the chain.
    if (auto* layer = createWithNextScene(nullptr)) next->addChild(layer, INT_MAX);
}

}  // namespace morvane
