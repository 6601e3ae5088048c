/*
 * Builds a button as nested nodes: the item, a scaling node for the press animation and a beat
 * node for the idle one, so that the two animations never write to the same node. The init
 * overloads hand over to commonInit, whose routing flags make the same addChild call land first on
 * the item and later in the beat node. Opacity and colour are pushed by hand to the nodes
 * getOpacityColorNodes lists. A change of enabled state or of an opacity switch goes through
 * performAutomaticOpacityChange, which reads the state already stored, so the state must be set
 * first.
 */
#include "ui/ScalableItem.h"

#include <algorithm>

#include "app/AudioManager.h"
#include "app/Utilities.h"
#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

const engine::Vec2 kCentre(0.5f, 0.5f);
// Skeletons stand on their origin.
const engine::Vec2 kBottomCentre(0.5f, 0.0f);

template <typename Init>
ScalableItem* createWith(Init init) {
    return engine::createAutoreleasedWith<ScalableItem>(init);
}

}  // namespace

ScalableItem* ScalableItem::create(const std::string& frameName, Callback callback) {
    return createWith([&](ScalableItem* item) { return item->init(frameName, std::move(callback)); });
}

ScalableItem* ScalableItem::create(const std::string& frameName, const std::string& animationName, Callback callback) {
    return createWith([&](ScalableItem* item) { return item->init(frameName, animationName, std::move(callback)); });
}

ScalableItem* ScalableItem::create(engine::Node* customNode, Callback callback) {
    return createWith([&](ScalableItem* item) { return item->init(customNode, std::move(callback)); });
}

ScalableItem* ScalableItem::getItemFromCustomNode(engine::Node* node) {
    // Content sits below the beat node, the scaling node and the item, so three steps up reach the
    // button. A chain that ends sooner leaves null, and the cast then gives null too.
    for (int level = 0; level < 3 && node; ++level) node = node->getParent();
    return dynamic_cast<ScalableItem*>(node);
}

ScalableItem::~ScalableItem() = default;

bool ScalableItem::init(const std::string& frameName, Callback callback) {
    return commonInit(frameName, "", nullptr, std::move(callback));
}

bool ScalableItem::init(const std::string& frameName, const std::string& animationName, Callback callback) {
    return commonInit(frameName, animationName, nullptr, std::move(callback));
}

bool ScalableItem::init(engine::Node* customNode, Callback callback) {
    // Checked here because commonInit reads a null custom node as a request for a sprite.
    if (!customNode) return false;
    return commonInit("", "", customNode, std::move(callback));
}

bool ScalableItem::commonInit(const std::string& frameName, const std::string& animationName, engine::Node* customNode,
                              Callback callback) {
    if (!engine::MenuItem::initWithCallback(std::move(callback))) return false;
    _animatedOpacity = true;
    _automaticOpacity = true;
    _maxDisabledOpacity = DEFAULT_MAX_DISABLED_OPACITY;
    _oneTimeCallback = nullptr;
    // Both flags are off so that the next addChild puts the scaling node on the item itself.
    _routeToInnerNodes = _routeToBeatNode = false;

    _scalingNode = engine::Node::create();
    addChild(_scalingNode);
    // From here on addChild leads to _beatNode, which must therefore exist before any content is
    // added. The beat node itself is attached through _scalingNode directly, past the routing.
    _routeToInnerNodes = _routeToBeatNode = true;
    _beatNode = engine::Node::create();
    _scalingNode->addChild(_beatNode);

    const bool contentAdded = customNode ? addCustomContent(customNode) : addSpriteContent(frameName, animationName);
    if (!contentAdded) return false;

    // This follows the content because the content decides the item's size, which both inner nodes
    // copy. With that size and a centred anchor, they scale about the button's middle.
    for (engine::Node* inner : {_scalingNode, _beatNode}) {
        inner->setAnchorPoint(kCentre);
        inner->setContentSize(getContentSize());
        setRelativePositionWithSize(inner, kCentre, getContentSize());
    }
    _sfx = DEFAULT_SFX;
    return true;
}

bool ScalableItem::addCustomContent(engine::Node* customNode) {
    // The old parent may hold the only reference.
    engine::RefPtr<engine::Node> keep(customNode);
    customNode->removeFromParentAndCleanup(false);
    addChild(customNode);
    const engine::Size size = customNode->getBoundingBox().size;
    setContentSize(size);
    const bool skeleton = dynamic_cast<SpineSkeleton*>(customNode) != nullptr;
    // The size is passed in because the new parent, the beat node, gets its own size only later in
    // commonInit.
    setRelativePositionWithSize(customNode, skeleton ? kBottomCentre : kCentre, size);
    _contentNode = customNode;
    return true;
}

bool ScalableItem::addSpriteContent(const std::string& frameName, const std::string& animationName) {
    _sprite = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!_sprite) return false;
    addChild(_sprite);
    setContentSize(_sprite->getContentSize());
    setRelativePositionWithSize(_sprite, kCentre, _sprite->getContentSize());
    if (!animationName.empty()) {
        // An animation missing from the cache is no failure: the button keeps its still frame.
        if (engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(animationName)) {
            _sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
    }
    _contentNode = _sprite;
    return true;
}

engine::Node* ScalableItem::childTarget() {
    if (!_routeToInnerNodes) return this;
    return _routeToBeatNode ? _beatNode : _scalingNode;
}

void ScalableItem::addChild(engine::Node* child) {
    engine::Node* target = childTarget();
    // The base class is named because a plain addChild call would dispatch back here and recurse
    // without end. The other overloads do the same.
    if (target == this) return engine::MenuItem::addChild(child);
    target->addChild(child);
}

void ScalableItem::addChild(engine::Node* child, int localZOrder) {
    engine::Node* target = childTarget();
    if (target == this) return engine::MenuItem::addChild(child, localZOrder);
    target->addChild(child, localZOrder);
}

void ScalableItem::addChild(engine::Node* child, int localZOrder, int tag) {
    engine::Node* target = childTarget();
    if (target == this) return engine::MenuItem::addChild(child, localZOrder, tag);
    target->addChild(child, localZOrder, tag);
}

void ScalableItem::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    engine::Node* target = childTarget();
    if (target == this) return engine::MenuItem::addChild(child, localZOrder, name);
    target->addChild(child, localZOrder, name);
}

std::vector<engine::Node*> ScalableItem::getOpacityColorNodes() const {
    // Starts with a copy of the item's own children, among them the scaling node, so callers walk
    // a list that later child changes don't disturb. The beat node itself is not in it, only its
    // children.
    std::vector<engine::Node*> nodes = getChildren();
    if (_beatNode) {
        const std::vector<engine::Node*>& inner = _beatNode->getChildren();
        nodes.insert(nodes.end(), inner.begin(), inner.end());
    }
    return nodes;
}

void ScalableItem::setOpacity(uint8_t opacity) {
    // With the maximum at 100, a disabled button asked for 255 takes 100, while one asked for 40
    // takes 40.
    if (_automaticOpacity && !isEnabled()) opacity = std::min(opacity, _maxDisabledOpacity);
    engine::MenuItem::setOpacity(opacity);
    for (engine::Node* node : getOpacityColorNodes()) node->setOpacity(opacity);
}

void ScalableItem::setColor(const engine::Color3B& color) {
    engine::MenuItem::setColor(color);
    for (engine::Node* node : getOpacityColorNodes()) node->setColor(color);
}

void ScalableItem::scaleTo(float scale) {
    if (!_scalingNode) return;
    // Scales of nested nodes multiply, so a press to 0.85 during a beat at 1.1 shows the content
    // at 0.935, and neither animation has to know of the other.
    _scalingNode->runAction(engine::EaseAction::create(engine::ScaleTo::create(PRESS_SECONDS, scale),
                                                       engine::EaseType::ElasticOut, PRESS_ELASTIC_PERIOD));
}

void ScalableItem::selected() {
    engine::MenuItem::selected();
    scaleTo(PRESSED_SCALE);
}

void ScalableItem::unselected() {
    engine::MenuItem::unselected();
    scaleTo(1.0f);
}

void ScalableItem::activate() {
    // A disabled button neither answers nor clicks.
    if (!isEnabled()) return;
    // The callback may remove the button from its menu.
    engine::RefPtr<ScalableItem> keep(this);
    // The button's callback comes first, then the one-time hook, then the sound. A hook registered
    // by the callback thus already runs in this activation, and a sound name set by either is the
    // one played.
    engine::MenuItem::activate();
    if (_oneTimeCallback) {
        // Taken first, so that a hook set from inside the call stays for the next activation.
        std::function<void()> once = std::move(_oneTimeCallback);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly.
        _oneTimeCallback = nullptr;
        once();
    }
    if (!_sfx.empty()) AudioManager::getInstance()->playSFX(_sfx);
}

void ScalableItem::setEnabled(bool enabled) {
    if (enabled == isEnabled()) return;
    // The base class must store the new state first, as the opacity change below reads
    // isEnabled().
    engine::MenuItem::setEnabled(enabled);
    performAutomaticOpacityChange();
}

void ScalableItem::setAnimatedOpacity(bool animated) {
    if (animated == _animatedOpacity) return;
    _animatedOpacity = animated;
    // Applies the current target again in the new manner: switching animation off in the middle of
    // a fade stops the fade and sets the final opacity at once.
    performAutomaticOpacityChange();
}

void ScalableItem::setAutomaticOpacity(bool automatic) {
    if (automatic == _automaticOpacity) return;
    _automaticOpacity = automatic;
    // Has an effect only when switched on. When switched off, the call returns at its first check
    // and the nodes keep their opacity, dimmed or not.
    performAutomaticOpacityChange();
}

void ScalableItem::performAutomaticOpacityChange() {
    if (!_automaticOpacity) return;
    const uint8_t target = isEnabled() ? 255 : _maxDisabledOpacity;
    for (engine::Node* node : getOpacityColorNodes()) {
        // An earlier fade has to go first, or two actions would write the same node's opacity on
        // each frame.
        node->stopActionByTag(OPACITY_ACTION_TAG);
        if (_animatedOpacity) {
            engine::Action* fade = engine::FadeTo::create(OPACITY_FADE_SECONDS, target);
            fade->setTag(OPACITY_ACTION_TAG);
            node->runAction(fade);
        } else {
            node->setOpacity(target);
        }
    }
}

void ScalableItem::changeSprite(const std::string& frameName) {
    // Only the sprite's frame is replaced; the item and its inner nodes keep the size taken at
    // creation.
    if (_sprite) _sprite->setSpriteFrame(frameName);
}

void ScalableItem::enableBeatAction(const BeatConfig& config) {
    // A running sway counts as an action too, so after enableMoveAction the pulse starts only once
    // disableAction has been called.
    if (!_beatNode || _beatNode->getNumberOfRunningActions() > 0) return;
    Utilities::beatAction(_beatNode, config.lowScale, config.highScale, config.speed, config.phaseStep);
}

void ScalableItem::enableMoveAction(const MoveConfig& config) {
    if (!_beatNode) return;
    const engine::Vec2 home = _beatNode->getPosition();
    const engine::Size& size = _beatNode->getContentSize();
    // For a beat node of 200 by 100, an offset of (0.1, 0) sways 20 units to the right. Both ends
    // are absolute positions, so repeating adds no drift. One round trip takes 1.6 s at speed 1
    // and 0.8 s at speed 2.
    const engine::Vec2 away = home + engine::Vec2(size.width * config.offset.x, size.height * config.offset.y);
    auto* sway = engine::Sequence::create(
        engine::EaseAction::create(engine::MoveTo::create(MOVE_HALF_PERIOD, away), engine::EaseType::SineIn),
        engine::EaseAction::create(engine::MoveTo::create(MOVE_HALF_PERIOD, home), engine::EaseType::SineOut));
    _beatNode->runAction(engine::Speed::create(engine::RepeatForever::create(sway), config.speed));
}

void ScalableItem::disableAction() {
    if (!_beatNode) return;
    _beatNode->stopAllActions();
    _beatNode->setScale(1.0f);
    // A sway can be stopped anywhere on its way, so the place is worked out again from the scaling
    // node's size.
    setRelativePositionWithSize(_beatNode, kCentre, _scalingNode->getContentSize());
}

}  // namespace morvane
