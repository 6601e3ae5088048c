/*
 * Runs a modal screen from entry to removal and draws it, blurred when asked. Ordinary children
 * are forwarded to _contentLayer, which sits in _contentRoot, so slides, scales and the blur act
 * on the content alone, while a nested modal and the white flash hang directly on the layer. The
 * path is initWithType, addAsModal, the intro, finishIntro, then dismiss, the wait, the outro and
 * commonDismiss, which ends with the removal. The flag _dismissing lets that second half start
 * once, and cleanup gives back the input block and the blurs if the layer is torn down midway.
 */
#include "dialogs/ModalLayer.h"

#include <algorithm>
#include <cfloat>

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "menus/MenuBottomLayer.h"
#include "ui/GameLabel.h"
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
    // The size is cut to whole pixels: at a scale of 1/8 a width of 1086 gives 135.
    auto* texture =
        engine::RenderTexture::create(static_cast<int>(size.width * ModalLayer::BLUR_SCALE),
                                      static_cast<int>(size.height * ModalLayer::BLUR_SCALE), format, depthStencil);
    if (texture && texture->getSprite()) {
        texture->getSprite()->setAnchorPoint(engine::Vec2::ZERO);
        texture->getSprite()->setPosition(engine::Vec2::ZERO);
    }
    return texture;
}

constexpr const char* kTitleSFX = "sfx_modal_title.ogg";
constexpr const char* kSlashSFX = "sfx_modal_slash.ogg";
constexpr const char* kBreakSFX = "sfx_modal_wood_explode.ogg";
constexpr const char* kSlashFrame = "modal_slash.png";

struct Title {
    const char* banner;
    engine::Color3B stroke;
};

// By title type from 1.
const Title kTitles[] = {
    {"modal_title_background_big_blue.png", {1, 98, 133}},    {"modal_title_background_big_green.png", {86, 96, 28}},
    {"modal_title_background_big_pink.png", {132, 3, 66}},    {"modal_title_background_big_red.png", {120, 1, 27}},
    {"modal_title_background_big_yellow.png", {130, 108, 1}},
};
constexpr float kBannerScale = 1.4f;
constexpr float kTitleRotation = -4.0f;
constexpr float kTitleSeconds = 1.0f;

// How each corner piece flies apart: its new anchor, its shift (in its size), the Bezier's two
// control points and end (relative to the window) and its turn.
struct CornerFlight {
    engine::Vec2 anchor;
    engine::Vec2 shift;
    engine::Vec2 control1, control2, end;
    float rotation;
};
// Rows follow kCornerFrames: top left, top right, bottom left, bottom right. The left pieces end
// at the window's bottom-left corner, the right ones at its bottom-right.
const CornerFlight kFlights[] = {
    {{0.227f, 0.671f}, {-(0.5f - 0.227f), -(0.671f - 0.5f)}, {0.2f, 2.0f}, {-0.2f, 0.2f}, {0.0f, 0.0f}, -360.0f},
    {{0.7f, 0.75f}, {0.2f, 0.25f}, {0.8f, 2.0f}, {1.2f, 0.2f}, {1.0f, 0.0f}, 360.0f},
    {{0.227f, 0.671f}, {-0.19f, -0.24f}, {0.4f, 1.0f}, {0.4f, -0.2f}, {0.0f, 0.0f}, 360.0f},
    {{0.7f, 0.75f}, {0.28f, 0.15f}, {0.6f, 1.0f}, {0.6f, -0.2f}, {1.0f, 0.0f}, -360.0f},
};

engine::FiniteTimeAction* elastic(engine::ActionInterval* action, engine::EaseType type) {
    return engine::EaseAction::create(action, type, ModalLayer::ELASTIC_PERIOD);
}

}  // namespace

ModalLayer::~ModalLayer() = default;

// Builds the structure in an order that matters: addFrame needs the content layer and the
// forwarding set up before it. The intro duration starts at 0, so unless it is set later
// addAsModal shows the modal without an intro.
bool ModalLayer::initWithType(Type type) {
    if (!engine::Layer::init()) return false;
    const engine::Size size = getContentSize();
    // Only the first target gets a depth-stencil buffer: the whole content tree is drawn into it,
    // while the second receives a single sprite.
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

    // Off while the two containers are attached; otherwise addChild would hand _contentRoot to a
    // _contentLayer that does not exist yet.
    _forwardsChildren = false;
    _contentRoot = engine::Layer::create();
    addChild(_contentRoot);
    _contentLayer = engine::Layer::create();
    _contentRoot->addChild(_contentLayer);
    _forwardsChildren = true;
    _titleLabel = nullptr;
    _titleBanner = nullptr;
    _delegate = nullptr;
    _parentModal = _childModal = nullptr;
    // The exit button and the Android back key both run this callback, so replacing it changes
    // both.
    _backCallback = [this] { dismiss(true); };
    addFrame(type);
    enableModalMenu(false, false, 0.0f);
    return true;
}

void ModalLayer::addFrame(Type type) {
    // The layer itself stands in for the frame when the type has none or its sprites cannot be
    // created, so the title and the exit button still have a node to be placed on.
    _frameNode = this;
    _frameCorners.clear();
    if (type == CORNER_FRAME) {
        for (const char* frame : kCornerFrames) {
            engine::Sprite* piece = engine::Sprite::createWithSpriteFrameName(frame);
            if (!piece) continue;
            piece->setScale(kFrameScale);
            addChild(piece);
            setRelativePosition(piece, kCornerFramePosition);
            _frameCorners.push_back(piece);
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
    // While forwarding is on, the child joins the content and so slides, scales and blurs with it;
    // the overloads below follow the same rule.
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
    // Off just for this call. The earlier value is put back rather than true, so a call made while
    // forwarding is off leaves it off.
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
    // Takes the highest order among the siblings, at least 0: siblings at -1, 0 and 3 give 3.
    // Among equal orders the later child is drawn on top, so the modal covers them.
    for (engine::Node* child : parent->getChildren()) z = std::max(z, child->getLocalZOrder());
    if (auto* parentModal = dynamic_cast<ModalLayer*>(parent)) {
        // Added directly, not to the parent's content, so that a blur of the parent does not reach
        // it. The links are set both ways because visit needs the child, and the child must clear
        // the parent's pointer when it goes.
        parentModal->addChildDirectly(this, z);
        _parentModal = parentModal;
        parentModal->_childModal = this;
    } else {
        parent->addChild(this, z);
    }
    // The menu stays off until finishIntro, so its items do not react while they are still moving.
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
    // Read before the shift, because this is where the slide ends. In a window 1080 wide a slide
    // from the left starts at home.x - 1080.
    const engine::Vec2 home = _contentLayer->getPosition();
    const float width = engine::Director::getInstance()->getWinSize().width;
    _contentLayer->setPositionX(home.x + (_introType == SLIDE_FROM_LEFT ? -width : width));
    _contentLayer->runAction(engine::Sequence::create(
        elastic(engine::MoveTo::create(_introDuration, home), engine::EaseType::ElasticOut), done));
}

void ModalLayer::finishIntro() {
    // A dismissal that started during the intro has the last word.
    if (_dismissing) return;
    setModalMenuEnabled(true);
    if (_delegate) _delegate->didAddAsModal(this);
    didAddAsModal();
}

// ---- dismissing ----

void ModalLayer::dismiss(bool flag) {
    if (_dismissing) return;
    // Held over the whole wait and outro, until commonDismiss or cleanup releases it.
    _inputBlock.hold();
    // Set before the hooks run, so a dismiss called from one of them returns at the guard above.
    _dismissing = true;
    if (_delegate) _delegate->willDismiss(this);
    // willDismiss gives the seconds to wait before the outro, which is also the time the menu
    // below takes to fade. Without animation the hook is not called at all.
    const float delay = _dismissAnimationEnabled ? willDismiss() : 0.0f;
    setModalMenuEnabled(false);
    if (_dismissType == SLASH_AND_BREAK) {
        enableModalMenu(false, false, delay);
        setTitle("", NO_TITLE, true);
    }
    if (!_dismissAnimationEnabled) {
        commonDismiss(flag);
        return;
    }
    auto* next = engine::CallFunc::create([this, flag] {
        // A bare modal has no frame to carry off, so it goes as soon as the wait is over, whatever
        // its dismiss type.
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
        // SLASH_AND_BREAK lands here; it keeps its own time and calls commonDismiss itself.
        default:
            runSlashAndBreak(flag);
            break;
    }
}

// Two slashes across the frame, then its corner pieces fly apart behind a white flash.
void ModalLayer::runSlashAndBreak(bool flag) {
    if (engine::Sprite* first = engine::Sprite::createWithSpriteFrameName(kSlashFrame)) {
        first->setScale(12.0f);
        addChild(first);
        setRelativePositionForNode(first, engine::Vec2(0.5f, 0.5f), _frameNode);
        first->setRotation(58.0f);
        AudioManager::getInstance()->playSFX(kSlashSFX);
        first->runAction(
            engine::Sequence::create(engine::ScaleTo::create(0.15f, 6.0f, 0.0f), engine::RemoveSelf::create()));
    }
    // The break is started by an action of the slash sprite, not of this layer, so the callback
    // checks that the modal still exists.
    engine::WeakRef<ModalLayer> self(this);
    auto* startBreak = engine::CallFunc::create([self] {
        if (ModalLayer* modal = self.get()) modal->breakFrame();
    });
    if (engine::Sprite* second = engine::Sprite::createWithSpriteFrameName(kSlashFrame)) {
        second->setScale(12.0f);
        addChild(second);
        setRelativePositionForNode(second, engine::Vec2(0.5f, 0.45f), _frameNode);
        second->setRotation(170.0f);
        second->setVisible(false);
        // Hidden for 0.1 s, squashed for 0.15 s, then 0.1 s of pause: the break starts at 0.35 s,
        // the same time the timer below allows for the slashes.
        second->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.1f), engine::Show::create(), engine::ScaleTo::create(0.15f, 6.0f, 0.0f),
            engine::DelayTime::create(0.1f), startBreak, engine::RemoveSelf::create()));
    } else {
        // Without the second slash nothing would start the break, so it starts at once; the timer
        // below still runs its full length.
        breakFrame();
    }
    // 0.35 s of slashes, then the break's 0.7 s.
    runAction(engine::Sequence::create(engine::DelayTime::create(0.35f + BREAK_SECONDS),
                                       engine::CallFunc::create([this, flag] { commonDismiss(flag); })));
}

void ModalLayer::breakFrame() {
    const engine::Size window = getContentSize();
    auto* flash = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
    // Added directly with order 0, so visit draws it after the content: it covers the frame pieces
    // at first and uncovers them as it fades.
    addChildDirectly(flash, 0);
    flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.4f, 0), engine::RemoveSelf::create()));
    AudioManager::getInstance()->playSFX(kBreakSFX);
    const float topLeftHeight = _frameCorners.empty() ? 0.0f : _frameCorners[0]->getContentSize().height;
    // Only a corner frame has pieces; with the other types the flash and the sound are all there
    // is.
    for (size_t i = 0; i < _frameCorners.size() && i < std::size(kFlights); ++i) {
        engine::Sprite* piece = _frameCorners[i];
        const CornerFlight& flight = kFlights[i];
        const engine::Size size = piece->getContentSize();
        // The second piece's vertical shift is measured with the first piece's height, the others'
        // with their own.
        const float height = i == 1 ? topLeftHeight : size.height;
        piece->setAnchorPoint(flight.anchor);
        piece->setPosition(piece->getPosition() + engine::Vec2(flight.shift.x * size.width, flight.shift.y * height));
        auto absolute = [window](const engine::Vec2& relative) {
            return engine::Vec2(relative.x * window.width, relative.y * window.height);
        };
        const engine::BezierConfig path{absolute(flight.control1), absolute(flight.control2), absolute(flight.end)};
        piece->runAction(engine::Spawn::create(engine::BezierTo::create(BREAK_SECONDS, path),
                                               engine::RotateBy::create(BREAK_SECONDS, flight.rotation),
                                               engine::FadeTo::create(BREAK_SECONDS, 0)));
    }
}

void ModalLayer::releaseBlurs() {
    // The lists are emptied before any removeBlur runs, so a call that comes back here finds
    // nothing and each blur is lifted once. The copy keeps the modals alive meanwhile.
    const engine::RefVector<ModalLayer*> blurred = _blurredModals;
    _blurredModals.clear();
    for (ModalLayer* modal : blurred) modal->removeBlur();
    const std::vector<engine::WeakRef<MenuBottomLayer>> backdrops = std::move(_blurredBackdrops);
    _blurredBackdrops.clear();
    for (const auto& backdrop : backdrops) {
        if (backdrop.get()) backdrop->removeBlur();
    }
}

void ModalLayer::commonDismiss(bool flag) {
    // The removal at the end, or a hook before it, may drop the last outside reference; this one
    // keeps the object alive until the method returns.
    engine::RefPtr<ModalLayer> keep(this);
    // The blurs and the input block go first, so the hooks below already run without them.
    releaseBlurs();
    _inputBlock.release();
    didDismiss(flag);
    if (_parentModal) {
        // Unlinked before the delegate is told, so a new modal that it adds to the same parent
        // keeps its own link.
        _parentModal->_childModal = nullptr;
        _parentModal = nullptr;
    }
    if (_delegate) _delegate->didDismiss(this, flag);
    removeFromParentAndCleanup(true);
}

void ModalLayer::cleanup() {
    // The waits and outros stop here, so the common dismissal would never lift the block or the blurs.
    _inputBlock.release();
    releaseBlurs();
    // The parent may already point at a newer modal, and that link must stay.
    if (_parentModal && _parentModal->_childModal == this) _parentModal->_childModal = nullptr;
    _parentModal = nullptr;
    engine::Layer::cleanup();
}

void ModalLayer::addModalBlurable(ModalLayer* other) {
    if (!other) return;
    // Each call adds one blur and one list entry, so a modal passed twice is also relieved twice.
    other->addBlur();
    _blurredModals.pushBack(other);
}

void ModalLayer::setMenuBottomLayerBlurred(MenuBottomLayer* backdrop) {
    if (!backdrop) return;
    backdrop->addBlur();
    _blurredBackdrops.emplace_back(backdrop);
}

// ---- menu and back key ----

engine::Menu* ModalLayer::getModalLayerMenu() const {
    return _contentLayer ? dynamic_cast<engine::Menu*>(_contentLayer->getChildByTag(MODAL_MENU_TAG)) : nullptr;
}

void ModalLayer::setModalMenuEnabled(bool enabled) {
    if (engine::Menu* menu = getModalLayerMenu()) menu->setEnabled(enabled);
}

// Acts only on a change: enabling with a menu present, or disabling without one, does nothing. On
// disabling, the items fade out and the menu leaves after fadeTime; until then it can still be
// found by its tag.
void ModalLayer::enableModalMenu(bool enable, bool withExitButton, float fadeTime) {
    engine::Menu* menu = getModalLayerMenu();
    if (enable && !menu) {
        menu = engine::Menu::create();
        _contentLayer->addChild(menu, MODAL_MENU_Z_ORDER, MODAL_MENU_TAG);
        if (!withExitButton) return;
        ScalableItem* exit = ScalableItem::create(EXIT_BUTTON_FRAME, [this](engine::Ref*) {
            // Read at the tap, so a callback set after the button was made counts.
            if (_backCallback) _backCallback();
        });
        if (exit) {
            exit->setSFX(EXIT_BUTTON_SFX);
            menu->addChild(exit, 0, EXIT_BUTTON_TAG);
            // On a bare modal the button sits flush in the layer's own corner; on a frame a button
            // 100 wide overhangs by 30.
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
    // The callback is skipped when there is no menu or the menu is switched off, as during the
    // intro. The key is reported as handled either way, so it does not pass through the modal.
    if (menu && menu->isEnabled() && _backCallback) _backCallback();
    return true;
}

bool ModalLayer::touchBegan(engine::Touch*, engine::Event*) { return true; }

// ---- title ----

void ModalLayer::setTitle(const std::string& text, TitleType type, bool animated) {
    // Types count from 1, so type 1 gives index 0. A type of 0 gives -1 and, like one past the
    // table's end, removes the title instead of setting it.
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= static_cast<int>(std::size(kTitles))) {
        for (engine::Node* node : {static_cast<engine::Node*>(_titleLabel), static_cast<engine::Node*>(_titleBanner)}) {
            if (!node) continue;
            if (animated) {
                node->runAction(
                    engine::Sequence::create(engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()));
            } else {
                node->removeFromParentAndCleanup(true);
            }
        }
        // Dropped at once, though fading nodes remove themselves later, so a title set during the
        // fade gets new nodes.
        _titleLabel = nullptr;
        _titleBanner = nullptr;
        return;
    }
    // The banner comes first because the label is placed on it and sized by it. Nodes already
    // there are kept, and the label just gets the new text.
    if (!_titleBanner) addTitleBanner(type, animated);
    if (!_titleLabel) addTitleLabel(text, type, animated);
    if (_titleLabel) _titleLabel->setString(text);
}

void ModalLayer::addTitleBanner(TitleType type, bool animated) {
    _titleBanner = engine::Sprite::createWithSpriteFrameName(kTitles[type - 1].banner);
    if (!_titleBanner) return;
    addChild(_titleBanner, 1);
    setRelativePositionForNode(_titleBanner, engine::Vec2(0.12f, 0.94f), _frameNode);
    _titleBanner->setRotation(kTitleRotation);
    _titleBanner->setScale(kBannerScale);
    if (!animated) return;
    _titleBanner->setOpacity(0);
    // Starts invisible at 3 * 1.4 = 4.2 and bounces down to 1.4 as it fades in.
    _titleBanner->setScale(3.0f * kBannerScale);
    AudioManager::getInstance()->playSFX(kTitleSFX);
    _titleBanner->runAction(engine::Spawn::create(
        engine::EaseAction::create(engine::ScaleTo::create(kTitleSeconds, kBannerScale), engine::EaseType::BounceOut),
        engine::FadeTo::create(kTitleSeconds, 255)));
}

// The label fits 1.2 times the banner's width (one word shrinks, words wrap) and 70 % of its height.
void ModalLayer::addTitleLabel(const std::string& text, TitleType type, bool animated) {
    if (!_titleBanner) return;
    GameLabel::Config config(engine::Color3B::WHITE, kTitles[type - 1].stroke, false, 0.55f);
    _titleLabel = GameLabel::create(text, config);
    if (!_titleLabel) return;
    addChild(_titleLabel, 2);
    setRelativePositionForNode(_titleLabel, engine::Vec2(0.5f, 0.5f), _titleBanner);
    _titleLabel->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    _titleLabel->setVerticalAlignment(engine::TextVAlignment::CENTER);
    _titleLabel->setRotation(kTitleRotation);
    const engine::Size banner = _titleBanner->getContentSize();
    const float room = 1.2f * banner.width;
    const float wide = _titleLabel->getContentSize().width;
    if (wide > room && wide > 0) {
        if (text.find(' ') == std::string::npos) {
            // With a banner 300 wide the room is 360; a single word 480 wide gets the scale 360 /
            // 480 = 0.75.
            _titleLabel->setScale(room / wide);
        } else {
            // Several words are scaled to 0.85 for width, no further. Where that is not enough
            // they first wrap at room / 0.85, so that the scaled lines fit: 360 / 0.85 is about
            // 423, and 423 * 0.85 is about 360 again.
            if (room / wide < 0.85f) {
                const float before = _titleLabel->getContentSize().height;
                _titleLabel->setMaxWidth(room / 0.85f);
                _titleLabel->setLineHeightWithFactor(0.7f);
                _titleLabel->setPositionY(_titleLabel->getPositionY() +
                                          0.2125f * (_titleLabel->getContentSize().height - before));
            }
            _titleLabel->setScale(0.85f);
        }
    }
    // The bounding box takes in the scale set above, which the content size does not. A label 140
    // high on a banner 100 high has its scale halved, so its height drops to 70 and it moves down
    // by 0.25 * 70 = 17.5.
    const float high = _titleLabel->getBoundingBox().size.height;
    if (high > 0.7f * banner.height && high > 0) {
        _titleLabel->setScale(_titleLabel->getScale() * 0.7f * banner.height / high);
        _titleLabel->setPositionY(_titleLabel->getPositionY() +
                                  0.25f * (_titleLabel->getBoundingBox().size.height - high));
    }
    if (!animated) return;
    // Saved before the start value of 3 overwrites it, as this is the scale the animation must end
    // at.
    const float scale = _titleLabel->getScale();
    _titleLabel->setOpacity(0);
    _titleLabel->setScale(3.0f);
    _titleLabel->runAction(engine::Spawn::create(
        engine::EaseAction::create(engine::ScaleTo::create(kTitleSeconds, scale), engine::EaseType::BounceOut),
        engine::FadeTo::create(kTitleSeconds, 255)));
}

// ---- children ----

void ModalLayer::removeAllChildrenExceptModals() {
    engine::RefPtr<ModalLayer> keep(this);
    engine::Menu* menu = getModalLayerMenu();
    // A copy, since removing children changes the list being walked; it also holds each child
    // until the loop is done.
    const engine::RefVector<engine::Node*> direct = [this] {
        engine::RefVector<engine::Node*> held;
        for (engine::Node* child : getChildren()) held.pushBack(child);
        return held;
    }();
    for (engine::Node* child : direct) {
        if (child == _contentRoot) continue;
        if (child == _childModal) {
            // Unlinked both ways before the removal, so neither modal keeps a pointer to the
            // other.
            _childModal->_parentModal = nullptr;
            _childModal = nullptr;
        }
        child->removeFromParentAndCleanup(true);
    }
    const engine::RefVector<engine::Node*> content = [this] {
        engine::RefVector<engine::Node*> held;
        for (engine::Node* child : _contentLayer->getChildren()) held.pushBack(child);
        return held;
    }();
    for (engine::Node* child : content) {
        if (child != menu) child->removeFromParentAndCleanup(true);
    }
    // These nodes have been removed, so the next setTitle builds new ones and breakFrame finds no
    // pieces.
    _titleLabel = nullptr;
    _titleBanner = nullptr;
    _frameCorners.clear();
}

// ---- drawing ----

void ModalLayer::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags) {
    if (!isVisible()) return;
    if (!_contentRoot) return engine::Layer::visit(renderer, parentTransform, flags);
    // The child modal is held and hidden while this layer draws itself, so neither the normal
    // visit nor the blur includes it; it is drawn last, sharp and on top.
    engine::RefPtr<ModalLayer> child(_childModal);
    if (child) child->setVisible(false);
    const engine::AffineTransform model = parentTransform * getNodeToParentTransform();
    // Sorted here because the loop below draws in list order before the layer's own visit runs.
    sortAllChildren();
    const int contentZ = _contentRoot->getLocalZOrder();
    // Children below the content first; the others wait until the content is drawn.
    std::vector<std::pair<engine::RefPtr<engine::Node>, bool>> others;
    for (engine::Node* node : getChildren()) {
        if (node == _contentRoot || node == child.get()) continue;
        others.emplace_back(node, node->isVisible());
        if (node->getLocalZOrder() < contentZ && node->isVisible()) node->visit(renderer, model, flags);
        // With all the others hidden, the drawing below shows the content root alone.
        node->setVisible(false);
    }
    if (_blurCount < 1) {
        engine::Layer::visit(renderer, parentTransform, flags);
    } else {
        drawBlurred(renderer, parentTransform, flags);
    }
    // Everything gets its visibility back before drawing goes on, since a hidden node would draw
    // nothing. Nodes with the content's own order count as above it.
    for (auto& [node, shown] : others) node->setVisible(shown);
    for (auto& [node, shown] : others) {
        if (shown && node->getLocalZOrder() >= contentZ) node->visit(renderer, model, flags);
    }
    if (child) {
        child->setVisible(true);
        child->visit(renderer, model, flags);
    }
}

// The content at an eighth of its size, blurred across and then down, darkened and drawn back at
// full size.
void ModalLayer::drawBlurred(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                             uint32_t flags) {
    engine::Sprite* pass = _blurPassTexture ? _blurPassTexture->getSprite() : nullptr;
    engine::Sprite* output = _blurOutputTexture ? _blurOutputTexture->getSprite() : nullptr;
    // Without both targets the layer is drawn sharp rather than not at all.
    if (!pass || !output) return engine::Layer::visit(renderer, parentTransform, flags);
    const engine::AffineTransform model = parentTransform * getNodeToParentTransform();
    const float scale = _contentRoot->getScale();
    const engine::Vec2 position = _contentRoot->getPosition();
    const engine::Vec2 anchor = _contentRoot->getAnchorPoint();
    // Shrunk and placed at the origin, the content fills the small texture. The old values are put
    // back at the end, because this is the live content and not a copy.
    _contentRoot->setScale(BLUR_SCALE);
    _contentRoot->setPosition(engine::Vec2::ZERO);
    _contentRoot->setAnchorPoint(engine::Vec2::ZERO);

    // Drawing still queued must reach the current target before the switch to the texture.
    renderer->flush();
    _blurPassTexture->beginWithClear(0, 0, 0, 0);
    _contentRoot->visit(renderer, engine::AffineTransform::identity(), 0);
    _blurPassTexture->end();
    renderer->flush();

    engine::ProgramCache* programs = engine::ProgramCache::getInstance();
    if (engine::Program* across = programs->getProgram(BLUR_H_PROGRAM)) {
        engine::ProgramState* state = engine::ProgramState::create(across);
        const float width = pass->getContentSize().width;
        // The size of one pixel as a fraction of the width: 135 pixels give 1 / 135, and a width
        // of 0 is kept from dividing.
        state->setUniformFloat("u_widthUnit", width > 0 ? 1.0f / width : 0.0f);
        pass->setProgramState(state);
    }
    _blurOutputTexture->beginWithClear(0, 0, 0, 0);
    pass->visit(renderer, engine::AffineTransform::identity(), 0);
    _blurOutputTexture->end();
    renderer->flush();

    if (engine::Program* down = programs->getProgram(BLUR_V_PROGRAM)) {
        engine::ProgramState* state = engine::ProgramState::create(down);
        const float height = output->getContentSize().height;
        state->setUniformFloat("u_heightUnit", height > 0 ? 1.0f / height : 0.0f);
        output->setProgramState(state);
    }
    output->setColor(engine::Color3B(100, 100, 100));
    const engine::Size size = getContentSize();
    const engine::Size small = output->getContentSize();
    // Worked out from the texture's real size, which was cut to whole pixels, and not from
    // BLUR_SCALE: 1086 / 135 is about 8.04, where 8 would leave a gap at the edge.
    output->setScale(small.width > 0 ? size.width / small.width : 1.0f,
                     small.height > 0 ? size.height / small.height : 1.0f);
    output->visit(renderer, model, flags);
    renderer->flush();
    output->setScale(1.0f);

    _contentRoot->setScale(scale);
    _contentRoot->setPosition(position);
    _contentRoot->setAnchorPoint(anchor);
}

}  // namespace morvane
