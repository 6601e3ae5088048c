#include "dialogs/ModalLayer.h"

#include <algorithm>
#include <cfloat>

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"
#include "ui/TouchListener.h"

namespace morvane {
namespace {

constexpr const char* kIntroSlideSFX = "sfx_modal_intro.ogg";
constexpr const char* kIntroGrowSFX = "sfx_modal_intro_02.ogg";
constexpr const char* kOutroSlideSFX = "sfx_modal_outro.ogg";

const char* const kCornerFrames[] = {"modal_big_top_left.png", "modal_big_top_right.png", "modal_big_bottom_left.png",
                                     "modal_big_bottom_right.png"};
const engine::Vec2 kCornerFramePosition(0.5f, 0.43f);
constexpr const char* kPopupFrame = "modal_popup.png";
constexpr float kFrameScale = 2.0f;
// How far the exit button overhangs the frame's top-right corner, in units of its own size.
const engine::Vec2 kExitButtonPaddingOnFrame(-0.3f, -0.2f);

engine::RenderTexture* makeBlurTexture(const engine::Size& size, engine::RenderTexture::PixelFormat format,
                                       uint32_t depthStencil) {
    auto* texture =
        engine::RenderTexture::create(static_cast<int>(size.width * ModalLayer::BLUR_SCALE),
                                      static_cast<int>(size.height * ModalLayer::BLUR_SCALE), format, depthStencil);
    if (texture && texture->getSprite()) {
        texture->getSprite()->setAnchorPoint(engine::Vec2::ZERO);
        texture->getSprite()->setPosition(engine::Vec2::ZERO);
    }
    return texture;
}

engine::FiniteTimeAction* elastic(engine::ActionInterval* action, engine::EaseType type) {
    return engine::EaseAction::create(action, type, ModalLayer::ELASTIC_PERIOD);
}

}  // namespace

ModalLayer::~ModalLayer() = default;

bool ModalLayer::initWithType(Type type) {
    if (!engine::Layer::init()) return false;
    const engine::Size size = getContentSize();
    _blurPassTexture =
        makeBlurTexture(size, engine::RenderTexture::PixelFormat::RGBA8888, engine::gl::DEPTH24_STENCIL8);
    _blurOutputTexture = makeBlurTexture(size, engine::RenderTexture::PixelFormat::RGBA8888, 0);
    _blurCount = 0;
    _introDuration = 0.0f;
    _frameType = type;
    _introAnimationEnabled = _dismissAnimationEnabled = true;
    _dismissing = false;
    _introType = SLIDE_FROM_LEFT;
    _dismissType = SLASH_AND_BREAK;

    _touchListener = addTouchListener(this, true);

    _forwardsChildren = false;
    _contentRoot = engine::Layer::create();
    addChild(_contentRoot);
    _contentLayer = engine::Layer::create();
    _contentRoot->addChild(_contentLayer);
    _forwardsChildren = true;
    _delegate = nullptr;
    _parentModal = _childModal = nullptr;
    _backCallback = [this] { dismiss(true); };
    addFrame(type);
    enableModalMenu(false, false, 0.0f);
    return true;
}

void ModalLayer::addFrame(Type type) {
    _frameNode = this;
    if (type == CORNER_FRAME) {
        for (const char* frame : kCornerFrames) {
            engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame);
            if (!piece) continue;
            piece->setScale(kFrameScale);
            addChild(piece);
            setRelativePosition(piece, kCornerFramePosition);
            if (_frameNode == this) _frameNode = piece;
        }
    } else if (type == POPUP_FRAME) {
        if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(kPopupFrame)) {
            frame->setScale(kFrameScale);
            addChild(frame);
            setRelativePosition(frame, engine::Vec2(0.5f, 0.5f));
            _frameNode = frame;
        }
    }
}

// ---- children ----

void ModalLayer::addChild(engine::Node* child) {
    if (_forwardsChildren) return _contentLayer->addChild(child);
    engine::Layer::addChild(child);
}

void ModalLayer::addChild(engine::Node* child, int localZOrder) {
    if (_forwardsChildren) return _contentLayer->addChild(child, localZOrder);
    engine::Layer::addChild(child, localZOrder);
}

void ModalLayer::addChild(engine::Node* child, int localZOrder, int tag) {
    if (_forwardsChildren) return _contentLayer->addChild(child, localZOrder, tag);
    engine::Layer::addChild(child, localZOrder, tag);
}

void ModalLayer::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    if (_forwardsChildren) return _contentLayer->addChild(child, localZOrder, name);
    engine::Layer::addChild(child, localZOrder, name);
}

void ModalLayer::addChildDirectly(engine::Node* child, int localZOrder) {
    const bool forwards = _forwardsChildren;
    _forwardsChildren = false;
    addChild(child, localZOrder);
    _forwardsChildren = forwards;
}

// ---- adding ----

void ModalLayer::addAsModal(engine::Node* parent) {
    if (!parent) return;
    if (_delegate) _delegate->willAddAsModal(this);
    willAddAsModal();
    int z = 0;
    for (engine::Node* child : parent->getChildren()) z = std::max(z, child->getLocalZOrder());
    if (auto* parentModal = dynamic_cast<ModalLayer*>(parent)) {
        parentModal->addChildDirectly(this, z);
        _parentModal = parentModal;
        parentModal->_childModal = this;
    } else {
        parent->addChild(this, z);
    }
    setModalMenuEnabled(false);
    if (_introAnimationEnabled && _introDuration > FLT_EPSILON) {
        playIntro();
    } else {
        finishIntro();
    }
}

void ModalLayer::playIntro() {
    auto* done = engine::CallFunc::create([this] { finishIntro(); });
    if (_introType == GROW) {
        AudioManager::getInstance()->playSFX(kIntroGrowSFX);
        _contentLayer->setScale(0.0f);
        _contentLayer->runAction(engine::Sequence::create(
            elastic(engine::ScaleTo::create(_introDuration, 1.0f), engine::EaseType::ElasticOut), done));
        return;
    }
    AudioManager::getInstance()->playSFX(kIntroSlideSFX);
    const engine::Vec2 home = _contentLayer->getPosition();
    const float width = engine::Director::getInstance()->getWinSize().width;
    _contentLayer->setPositionX(home.x + (_introType == SLIDE_FROM_LEFT ? -width : width));
    _contentLayer->runAction(engine::Sequence::create(
        elastic(engine::MoveTo::create(_introDuration, home), engine::EaseType::ElasticOut), done));
}

void ModalLayer::finishIntro() {
    setModalMenuEnabled(true);
    if (_delegate) _delegate->didAddAsModal(this);
    didAddAsModal();
}

// ---- dismissing ----

void ModalLayer::dismiss(bool flag) {
    if (_dismissing) return;
    _inputBlock.hold();
    _dismissing = true;
    if (_delegate) _delegate->willDismiss(this);
    const float delay = _dismissAnimationEnabled ? willDismiss() : 0.0f;
    setModalMenuEnabled(false);
    if (_dismissType == SLASH_AND_BREAK) enableModalMenu(false, false, delay);
    if (!_dismissAnimationEnabled) {
        commonDismiss(flag);
        return;
    }
    auto* next = engine::CallFunc::create([this, flag] {
        if (_frameType == BARE) {
            commonDismiss(flag);
        } else {
            runOutro(flag);
        }
    });
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), next));
}

void ModalLayer::runOutro(bool flag) {
    auto* done = engine::CallFunc::create([this, flag] { commonDismiss(flag); });
    const float width = engine::Director::getInstance()->getWinSize().width;
    switch (_dismissType) {
        case SLIDE_TO_LEFT:
        case SLIDE_TO_RIGHT: {
            AudioManager::getInstance()->playSFX(kOutroSlideSFX);
            const engine::Vec2 by(_dismissType == SLIDE_TO_LEFT ? -width : width, 0.0f);
            _contentLayer->runAction(engine::Sequence::create(
                elastic(engine::MoveBy::create(SLIDE_OUT_SECONDS, by), engine::EaseType::ElasticIn), done));
            break;
        }
        case SHRINK:
            _contentLayer->runAction(engine::Sequence::create(
                elastic(engine::ScaleTo::create(SHRINK_SECONDS, 0.0f), engine::EaseType::ElasticIn), done));
            break;
        default:
            // The corner frame's slash-and-break outro is not drawn yet: the modal goes at once.
            commonDismiss(flag);
            break;
    }
}

void ModalLayer::commonDismiss(bool flag) {
    engine::RefPtr<ModalLayer> keep(this);
    for (ModalLayer* blurred : _blurredModals) blurred->removeBlur();
    _blurredModals.clear();
    _inputBlock.release();
    didDismiss(flag);
    if (_parentModal) {
        _parentModal->_childModal = nullptr;
        _parentModal = nullptr;
    }
    if (_delegate) _delegate->didDismiss(this, flag);
    removeFromParentAndCleanup(true);
}

void ModalLayer::cleanup() {
    // The waits and outros stop here, so the common dismissal would never lift the block.
    _inputBlock.release();
    engine::Layer::cleanup();
}

void ModalLayer::addModalBlurable(ModalLayer* other) {
    if (!other) return;
    other->addBlur();
    _blurredModals.pushBack(other);
}

// ---- menu and back key ----

engine::Menu* ModalLayer::getModalLayerMenu() const {
    return _contentLayer ? dynamic_cast<engine::Menu*>(_contentLayer->getChildByTag(MODAL_MENU_TAG)) : nullptr;
}

void ModalLayer::setModalMenuEnabled(bool enabled) {
    if (engine::Menu* menu = getModalLayerMenu()) menu->setEnabled(enabled);
}

void ModalLayer::enableModalMenu(bool enable, bool withExitButton, float fadeTime) {
    engine::Menu* menu = getModalLayerMenu();
    if (enable && !menu) {
        menu = engine::Menu::create();
        _contentLayer->addChild(menu, MODAL_MENU_Z_ORDER, MODAL_MENU_TAG);
        if (!withExitButton) return;
        ScalableItem* exit = ScalableItem::create(EXIT_BUTTON_FRAME, [this](engine::Ref*) {
            if (_backCallback) _backCallback();
        });
        if (exit) {
            exit->setSFX(EXIT_BUTTON_SFX);
            menu->addChild(exit, 0, EXIT_BUTTON_TAG);
            const engine::Vec2 padding = _frameType == BARE ? engine::Vec2::ZERO : kExitButtonPaddingOnFrame;
            setPositionWithPaddingForNode(exit, padding, true, PaddingRelative::TOP_RIGHT, _frameNode);
        }
        for (engine::Node* item : menu->getChildren()) {
            item->setOpacity(0);
            item->runAction(engine::FadeTo::create(fadeTime, 255));
        }
    } else if (!enable && menu) {
        for (engine::Node* item : menu->getChildren()) item->runAction(engine::FadeTo::create(fadeTime, 0));
        menu->runAction(engine::Sequence::create(engine::DelayTime::create(fadeTime), engine::RemoveSelf::create()));
    }
}

bool ModalLayer::didTapAndroidBackButton() {
    engine::Menu* menu = getModalLayerMenu();
    if (menu && menu->isEnabled() && _backCallback) _backCallback();
    return true;
}

bool ModalLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }

}  // namespace morvane
