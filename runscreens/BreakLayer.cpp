/*
 * Plays the stage-clear intermission as a chain of stages, each started by the end of the one
 * before. init() builds the scene and starts the intro animation, whose end calls afterIntro().
 * That lets the panel callback fill the two slots and, after the delay it returns, showPrompt()
 * makes the tap gate ready. A tap or the back button then leads to customDismiss(), which strips
 * the scene, plays the exit animation, reports through the done callback and dismisses the layer.
 * Art, mask and panel corners all follow the flips of the hero's BreakArt.
 */
#include "runscreens/BreakLayer.h"

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/LocalizableManager.h"
#include "app/UtilitiesColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "runscreens/RisingRays.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/TouchListener.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr float kDriftSeconds = 20.0f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kIntroFlashSeconds = 0.25f;
constexpr float kExitFlashSeconds = 0.15f;
constexpr const char* kGlowFrame = "flare_04.png";
constexpr const char* kSparkleFrame = "flare_03.png";
constexpr const char* kIntroFrame = "break_intro.png";
constexpr const char* kMaskFrame = "break_mask.png";
constexpr const char* kIntroSFX = "sfx_break_layer_intro.ogg";
constexpr const char* kOutroSFX = "sfx_break_layer_outro.ogg";
const engine::Color3B kMaskColour(68, 167, 255);
// Adds the source multiplied by itself to what is behind it, so bright parts gain far more than
// dark ones: a channel at 0.5 adds 0.25, one at 1.0 adds 1.0.
const engine::BlendFunc kColourAdd{engine::gl::SRC_COLOR, engine::gl::ONE};

// One list serves both the preloading in init() and the unloading in the destructor, so an
// animation added here is covered at both ends.
struct AnimationSpec {
    const char* name;
    const char* framePrefix;
};
const AnimationSpec kAnimations[] = {
    {BreakLayer::INTRO_ANIMATION, "break_intro"},
    {BreakLayer::EXIT_ANIMATION, "break_exit"},
    {BreakLayer::MASK_ANIMATION, "break_mask"},
};

engine::FiniteTimeAction* animate(const char* name) {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(name);
    // A missing animation becomes a zero delay, so the sequence around it still reaches its
    // callback; otherwise the layer would stall before afterIntro() or never dismiss.
    if (!animation) return engine::DelayTime::create(0.0f);
    return engine::Animate::create(animation);
}

// Returns a blank sprite when the name is empty or the frame is missing, so callers can use the
// result without a null test.
engine::Sprite* spriteOrBlank(const char* frame) {
    engine::Sprite* sprite = *frame ? engine::Sprite::createWithSpriteFrameName(frame) : nullptr;
    return sprite ? sprite : engine::Sprite::create();
}

float widthOf(engine::Node* node) { return node->getContentSize().width; }

}  // namespace

BreakLayer* BreakLayer::create(int cardId, PanelCallback panelCallback, std::function<void()> doneCallback) {
    return engine::createAutoreleasedWith<BreakLayer>(
        [&](BreakLayer* layer) { return layer->init(cardId, std::move(panelCallback), std::move(doneCallback)); });
}

BreakLayer::~BreakLayer() {
    GraphicsManager::getInstance()->unloadTexture(BREAK_TEXTURE);
    for (const AnimationSpec& spec : kAnimations) GraphicsManager::getInstance()->unloadAnimation(spec.name);
}

// Reads _cardId, so init() has to store the card before it builds anything.
engine::Sprite* BreakLayer::shifted(const char* frame) {
    engine::Sprite* sprite = spriteOrBlank(frame);
    Utilities::Color::nodeColorShift(sprite, _cardId);
    return sprite;
}

bool BreakLayer::init(int cardId, PanelCallback panelCallback, std::function<void()> doneCallback) {
    if (!initWithType(BARE)) return false;
    _cardId = cardId;
    _panelCallback = std::move(panelCallback);
    _doneCallback = std::move(doneCallback);
    _tap = TapGate();
    _isDismissing = false;
    GraphicsManager* graphics = GraphicsManager::getInstance();
    graphics->preloadTexture(BREAK_TEXTURE, false);
    for (const AnimationSpec& spec : kAnimations) {
        graphics->preloadAnimation(spec.name, spec.framePrefix, ANIMATION_FRAMES, ANIMATION_FRAME_SECONDS);
    }
    AudioManager::getInstance()->playSFX(kIntroSFX);
    // Needed before the building steps below, which take the flips, the drift and the art name
    // from it.
    _art = BreakArt::forHero(cardId);

    addGlows();
    _rays = engine::Node::create();
    addChild(_rays);
    setRelativePosition(_rays, Vec2(0.5f, 0.5f));
    _removableNodes.push_back(_rays);
    // Creates _clip, into which addHeroArt() puts the art and its particles, so it has to come
    // first.
    addMaskAndClip();
    _introSprite = shifted(kIntroFrame);
    addChild(_introSprite);
    setRelativePosition(_introSprite, Vec2(0.5f, 0.5f));
    addHeroArt();
    // Stretches the sprite to the layer's width: 1000 over a 250 wide frame gives 4. The lower
    // bound of 1 avoids a division by zero for a blank sprite. The value is kept because
    // customDismiss() returns to it for the exit animation.
    _introScale = getContentSize().width / std::max(1.0f, widthOf(_introSprite));
    applyIntroScale(_introScale);
    if (_heroArt) _heroArt->setScale(getContentSize().width / std::max(1.0f, widthOf(_heroArt)));
    _introSprite->runAction(
        engine::Sequence::create(animate(INTRO_ANIMATION), engine::CallFunc::create([this] { afterIntro(); })));
    // Has to follow the scaling of the art above, since the sparkle is placed from the art's
    // bounding box.
    addSparkle();
    addPanelSlots();

    // Clears whatever listeners the layer already has, so that a touch is not handled twice once
    // the next line adds its own.
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    addTouchListener(this, true);
    return true;
}

void BreakLayer::addGlows() {
    const struct {
        // The negative scale of the lower glow turns it half round, making it the counterpart of
        // the upper one.
        float y;
        float scale;
    } glows[] = {{0.75f, 4.0f}, {0.25f, -4.0f}};
    for (const auto& glow : glows) {
        engine::Sprite* sprite = shifted(kGlowFrame);
        addChild(sprite);
        setRelativePosition(sprite, Vec2(0.5f, glow.y));
        sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        sprite->setScale(glow.scale);
        sprite->setOpacity(150);
    }
}

void BreakLayer::addMaskAndClip() {
    _mask = spriteOrBlank(kMaskFrame);
    addChild(_mask);
    setRelativePosition(_mask, Vec2(0.5f, 0.5f));
    _mask->runAction(animate(MASK_ANIMATION));
    _mask->setColor(kMaskColour);
    Utilities::Color::nodeColorShift(_mask, _cardId);
    _removableNodes.push_back(_mask);

    // A second sprite with the same frame, position and animation as the mask, so the clipped art
    // always ends at the visible mask's edge. It is handed to _clip and not added as a child of
    // the layer.
    _stencil = spriteOrBlank(kMaskFrame);
    _stencil->setPosition(_mask->getPosition());
    _stencil->runAction(animate(MASK_ANIMATION));
    _removableNodes.push_back(_stencil);
    _clip = engine::ClippingNode::create(_stencil);
    // Only stencil pixels with an alpha above one half let the clipped content show.
    _clip->setAlphaThreshold(0.5f);
    addChild(_clip);
    _removableNodes.push_back(_clip);
}

void BreakLayer::addHeroArt() {
    const float width = getContentSize().width;
    if (engine::ParticleSystem* streaks =
            ParticlesCache::getInstance()->getParticlesWithName("particles_break.plist")) {
        _clip->addChild(streaks);
        setRelativePositionForNode(streaks, Vec2(_art.flipX > 0 ? 1.0f : 0.0f, 0.5f), this);
        streaks->setScaleX(_art.flipX);
        Utilities::Color::nodeColorShift(streaks, _cardId);
    }
    // Without art _heroArt stays unset, which init() and addSparkle() both test for; the streaks
    // above are shown regardless.
    if (!*_art.art) return;
    _heroArt = shifted(_art.art);
    _clip->addChild(_heroArt);
    setRelativePositionForNode(_heroArt, Vec2(0.5f, 0.5f), this);
    // The flip gives the direction: on a layer 1000 wide, a drift of 0.2 with flipX 1 moves the
    // art 200 to the right, and 0.13 with flipX -1 moves it 130 to the left.
    _heroArt->runAction(engine::MoveBy::create(kDriftSeconds, Vec2(_art.flipX * width * _art.drift, 0)));
    engine::Sprite* glow = shifted(_art.art);
    // As a child of the art, the pulsing copy follows its drift and scale.
    _heroArt->addChild(glow);
    setRelativePosition(glow, Vec2(0.5f, 0.5f));
    glow->setBlendFunc(kColourAdd);
    glow->setOpacity(150);
    glow->setScaleX(1.05f);
    glow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::FadeTo::create(0.3f, 50), engine::FadeTo::create(0.3f, 150))));
    const char* flamesName = _art.binaryFlames ? "particles_break_binary.plist" : "particles_break_flames.plist";
    if (engine::ParticleSystem* flames = ParticlesCache::getInstance()->getParticlesWithName(flamesName)) {
        _clip->addChild(flames);
        setRelativePositionForNode(flames, Vec2(0.5f, 0.0f), _heroArt);
        // The binary flames keep their own colours.
        if (!_art.binaryFlames) Utilities::Color::nodeColorShift(flames, _cardId);
    }
}

// Intro sprite, mask and stencil must keep one scale and mirroring, or the art would be cut along
// a different edge from the one drawn. All three have to exist, so this cannot be called once
// customDismiss() has removed the mask.
void BreakLayer::applyIntroScale(float scale) {
    _introSprite->setScale(scale * _art.flipX, scale * _art.flipY);
    _mask->setScale(scale * _art.flipX, scale * _art.flipY);
    _stencil->setScale(_mask->getScaleX(), _mask->getScaleY());
}

void BreakLayer::addSparkle() {
    if (!_heroArt) return;
    engine::Sprite* sparkle = shifted(kSparkleFrame);
    addChild(sparkle);
    sparkle->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // The box is in the coordinates of _clip, while the sparkle is a child of the layer. The two
    // agree as long as _clip stays unmoved and unscaled.
    const engine::Rect art = _heroArt->getBoundingBox();
    sparkle->setPosition(art.origin + Vec2(_art.sparkle.x * art.size.width, _art.sparkle.y * art.size.height));
    sparkle->setScale(0);
    // Randomises the twinkle: with draws between 0 and 1 it lasts 0.7 to 1 s and spins by 250 to
    // 300 degrees.
    const float d = 0.7f + 0.3f * engine::random::uniformFloat();
    const float spin = 250.0f + 50.0f * engine::random::uniformFloat();
    sparkle->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f),
        engine::EaseAction::create(engine::Spawn::create(engine::Sequence::create(engine::ScaleTo::create(d / 2, 2.0f),
                                                                                  engine::ScaleTo::create(d / 2, 0.0f),
                                                                                  engine::RemoveSelf::create()),
                                                         engine::RotateBy::create(d, _art.flipX * spin)),
                                   engine::EaseType::CubicInOut)));
    // The same distance and duration as the art's own drift, so the sparkle stays on its point of
    // the art through the initial delay and the twinkle.
    sparkle->runAction(
        engine::MoveBy::create(kDriftSeconds, Vec2(_art.flipX * getContentSize().width * _art.drift, 0)));
}

// Puts the two slots in diagonally opposite corners, the top one on the left when unmirrored. On a
// 1000 by 600 layer each measures 500 by 210.
void BreakLayer::addPanelSlots() {
    const engine::Size size = getContentSize();
    const bool unmirrored = _art.unmirrored();
    topPanelNode = engine::Node::create();
    bottomPanelNode = engine::Node::create();
    for (engine::Node* slot : {topPanelNode, bottomPanelNode}) {
        slot->setContentSize(engine::Size(0.5f * size.width, 0.35f * size.height));
        slot->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(slot);
    }
    setPositionWithPadding(topPanelNode, Vec2(0, 0), true,
                           unmirrored ? PaddingRelative::TOP_LEFT : PaddingRelative::TOP_RIGHT);
    setPositionWithPadding(bottomPanelNode, Vec2(0, 0), true,
                           unmirrored ? PaddingRelative::BOTTOM_RIGHT : PaddingRelative::BOTTOM_LEFT);
}

// Starts fully white and fades out, so a change made in the same frame is covered at first.
void BreakLayer::flash(float seconds) {
    engine::LayerColor* white = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    if (!white) return;
    addChild(white);
    white->runAction(engine::Sequence::create(engine::FadeTo::create(seconds, 0), engine::RemoveSelf::create()));
}

void BreakLayer::afterIntro() {
    // The width is read again from the sprite as the intro animation left it. _introScale keeps
    // the earlier value.
    applyIntroScale(getContentSize().width / std::max(1.0f, widthOf(_introSprite)));
    flash(kIntroFlashSeconds);
    RisingRays::fill(_rays, getContentSize(),
                     [this](engine::Node* ray) { Utilities::Color::nodeColorShift(ray, _cardId); });
    // The callback may fill the slots now, and its result is the number of seconds to hold back
    // the prompt. No callback or a negative result means no wait.
    const float delay = _panelCallback ? _panelCallback(this, _art.unmirrored()) : 0.0f;
    runAction(engine::Sequence::create(engine::DelayTime::create(std::max(0.0f, delay)),
                                       engine::CallFunc::create([this] { showPrompt(); })));
}

void BreakLayer::showPrompt() {
    // The delayed call from afterIntro() runs on the layer itself and is not stopped by
    // customDismiss(), so it can still arrive during the exit.
    if (_isDismissing) return;
    // Comes before the label is made, so the screen can still be left by a tap when no label can
    // be created.
    _tap.setReady();
    GameLabel* prompt = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("TAP_TO_CONTINUE"),
                                          GameLabel::Config(engine::Color3B::WHITE, 0.45f));
    if (!prompt) return;
    addChild(prompt);
    prompt->setOpacity(0);
    prompt->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(kBlinkSeconds, 255), engine::FadeTo::create(kBlinkSeconds, 0))));
    prompt->setAdditionalKerningWithFactor(-0.12f);
    setPositionWithPadding(prompt, Vec2(0.05f, 0), true,
                           _art.promptOnRight ? PaddingRelative::BOTTOM_RIGHT : PaddingRelative::BOTTOM_LEFT);
    prompt->setGlow(true);
    _prompt = prompt;
    _removableNodes.push_back(prompt);
}

void BreakLayer::customDismiss() {
    // A second call during the exit would play the sound again and restart the exit animation.
    if (_isDismissing) return;
    _isDismissing = true;
    AudioManager::getInstance()->playSFX(kOutroSFX);
    flash(kExitFlashSeconds);
    // The slots are emptied but not removed, so the two public pointers stay usable during the
    // exit animation.
    topPanelNode->removeAllChildrenWithCleanup(true);
    bottomPanelNode->removeAllChildrenWithCleanup(true);
    for (engine::Node* node : _removableNodes) {
        // The stencil has no parent to be removed from; it belongs to _clip, which is next in the
        // list.
        if (node != _stencil) node->removeFromParentAndCleanup(true);
    }
    _removableNodes.clear();
    _prompt = nullptr;
    // Scales the intro sprite directly instead of through applyIntroScale(), which would also
    // touch the mask and stencil just removed.
    _introSprite->setScale(_introScale * _art.flipX, _introScale * _art.flipY);
    // Also cancels an intro still in progress; its callback would otherwise run afterIntro() and
    // fill the removed rays.
    _introSprite->stopAllActions();
    _introSprite->runAction(engine::Sequence::create(
        animate(EXIT_ANIMATION), engine::CallFunc::create([this] {
            // The owner is told while the layer is still up; only then are its listeners taken
            // away and the layer dismissed.
            if (_doneCallback) _doneCallback();
            engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
            dismiss(false);
        })));
}

// Returns true even when the gate refuses, so pressing back before the prompt has no effect here.
bool BreakLayer::didTapAndroidBackButton() {
    if (_tap.back()) customDismiss();
    return true;
}

// Claims each touch, even before the prompt, so that its end or cancellation also reaches the
// gate.
bool BreakLayer::touchBegan(engine::Touch*, engine::Event*) {
    _tap.began();
    return true;
}

void BreakLayer::touchEnded(engine::Touch*, engine::Event*) {
    if (_tap.ended()) customDismiss();
}

void BreakLayer::touchCancelled(engine::Touch*, engine::Event*) { _tap.cancelled(); }

}  // namespace morvane
