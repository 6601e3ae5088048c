/*
 * Builds a bubble and a dark backdrop, the backdrop's kind and the bubble's place depending on
 * whether a node is given. A touch that ends and the back key both lead to customDismiss, which
 * lets one call through and hands over to dismiss. willDismiss then starts the two fades and
 * didDismiss runs the callback.
 */
#include "ui/BubbleLayer.h"

#include "engine/actions/ActionInterval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/LayerColor.h"
#include "ui/FadeAllTo.h"
#include "ui/FullscreenMask.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/SpeechBubble.h"

namespace morvane {
namespace {

const engine::Color3B kTextStroke(101, 101, 101);
const engine::Vec2 kCentre(0.5f, 0.5f);

}  // namespace

BubbleLayer* BubbleLayer::create(engine::Node* node, const std::string& text, bool swallowTouches, float holeScale,
                                 float labelScale, float widthFactor, std::function<void()> callback) {
    return engine::createAutoreleasedWith<BubbleLayer>([&](BubbleLayer* layer) {
        return layer->init(node, text, swallowTouches, holeScale, labelScale, widthFactor, std::move(callback));
    });
}

bool BubbleLayer::init(engine::Node* node, const std::string& text, bool swallowTouches, float holeScale,
                       float labelScale, float widthFactor, std::function<void()> callback) {
    if (!initWithType(BARE)) return false;
    enableModalMenu(false, false, 0.0f);
    setIntroDuration(0.0f);
    _customDismissing = false;
    _callback = std::move(callback);
    getTouchListener()->setSwallowTouches(swallowTouches);

    GameLabel* label =
        GameLabel::create(text, GameLabel::Config(engine::Color3B::WHITE, kTextStroke, false, labelScale));
    SpeechBubble::Config config(widthFactor * getContentSize().width);
    // Without a node there is nothing to point at, so the tail is hidden and the body need not
    // keep clear of it.
    if (!node) {
        config.tail.shown = false;
        config.keepBodyOffTail = false;
    }
    _bubble = SpeechBubble::create(label, config);
    if (!_bubble) return false;
    addChild(_bubble);
    if (node) {
        setRelativePositionForNode(_bubble, kCentre, node);
    } else {
        setRelativePositionWithSize(_bubble, kCentre, getContentSize());
    }

    _background = makeBackground(node, holeScale);
    if (!_background) return false;
    // Replaces the full alpha that makeBackground gives the black layer: 150 of 255 is about 59 %
    // dark.
    _background->setOpacity(BACKGROUND_OPACITY);
    // The negative order keeps the backdrop behind the bubble although it is added later.
    addChild(_background, BACKGROUND_Z_ORDER);
    return true;
}

engine::Node* BubbleLayer::makeBackground(engine::Node* node, float holeScale) const {
    if (node) return FullscreenMask::create({node}, MASK_TEXTURE_SCALE, false, holeScale);
    return engine::LayerColor::create(engine::Color4B(0, 0, 0, 255));
}

bool BubbleLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }

void BubbleLayer::touchEnded(engine::Touch*, engine::Event*) { customDismiss(); }

void BubbleLayer::customDismiss() {
    // The back key calls this without a touch, so removing the listeners is not enough to stop a
    // second dismissal; the flag is.
    if (_customDismissing) return;
    _customDismissing = true;
    eventDispatcher()->removeEventListenersForTarget(this);
    dismiss(false);
}

float BubbleLayer::willDismiss() {
    _background->runAction(engine::FadeTo::create(FADE_SECONDS, 0));
    _bubble->runAction(FadeAllTo::create(FADE_SECONDS, 0.0f, false, 0.0f));
    // The same length as both fades; a shorter one would not cover them.
    return FADE_SECONDS;
}

void BubbleLayer::didDismiss(bool) {
    // Calling an empty std::function throws, hence the check.
    if (_callback) _callback();
}

bool BubbleLayer::didTapAndroidBackButton() {
    customDismiss();
    return true;
}

}  // namespace morvane
