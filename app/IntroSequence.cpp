/*
 * Plays the intro as a chain of callbacks: start lays out the first picture and queues
 * zoomOntoBoard, and from there a call inside each step's action sequence runs the next, down to
 * showLoading. Nothing else drives the timeline, so a sequence that loses its call stops the intro
 * there and the loading callback does not run. The steps share sprites through members: _board,
 * _shurikenTarget, _nailed and _kanji are each set by one step and used unchecked by later ones,
 * so the steps cannot change places. Decorations such as clouds and lights run beside the chain
 * and do not hold it up.
 */
#include "app/IntroSequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/AudioManager.h"
#include "app/InitScene.h"
#include "app/InitText.h"
#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "ui/NodePlacement.h"
#include "ui/Shake.h"
#include "ui/Spinner.h"

namespace morvane {
namespace {

using engine::FiniteTimeAction;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

constexpr const char* kSweepFrame = "intro_reflex.png";
constexpr float kSweepSeconds = 0.4f;
constexpr float kSweepAlphaThreshold = 0.01f;
// Above the board at 2 and the kanji at 1, so the covering smoke is drawn over both.
constexpr int kSmokeZOrder = 100;
const engine::Color3B kFlashTint(202, 226, 219);

void play(const char* sound) { AudioManager::getInstance()->playSFX(std::string(sound) + ".ogg", false, nullptr); }

FiniteTimeAction* call(std::function<void()> function) { return engine::CallFunc::create(std::move(function)); }

FiniteTimeAction* eased(engine::ActionInterval* action, engine::EaseType type, float parameter = -1.0f) {
    return engine::EaseAction::create(action, type, parameter);
}

FiniteTimeAction* fade(float seconds, uint8_t opacity) { return engine::FadeTo::create(seconds, opacity); }

void makeAdditive(Sprite* sprite) { sprite->setBlendFunc(engine::BlendFunc::ADDITIVE); }

// Fades to 255 and back down for ever, after a first wait.
void pulseForever(Node* glow, float wait) {
    // An endless action has no end for a sequence to wait for, so the sequence only waits and then
    // starts the loop as a separate action of the glow. One pulse takes 1.5 s: 0.3 s up and 1.2 s
    // down.
    glow->runAction(
        engine::Sequence::create(engine::DelayTime::create(wait), call([glow] {
                                     glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
                                         eased(engine::FadeTo::create(0.3f, 255), engine::EaseType::CubicIn),
                                         eased(engine::FadeTo::create(1.2f, 0), engine::EaseType::CubicOut))));
                                 })));
}

}  // namespace

// Keeps a plain pointer to the scene, and the queued callbacks capture this object, so it must
// live for as long as those actions can run. The scene holds it in a unique_ptr.
IntroSequence::IntroSequence(InitScene* scene, std::function<void()> onLoadingShown)
    : _scene(scene), _onLoadingShown(std::move(onLoadingShown)) {}

Sprite* IntroSequence::addSprite(Node* parent, const std::string& frame, int zOrder) {
    // A missing frame is logged by the cache; an empty sprite keeps the timeline going.
    Sprite* sprite = Sprite::createWithSpriteFrameName(frame);
    // Callers use the result without a null check and rely on this fallback. An empty sprite can
    // have no size, which is why addVignettes and coveringSmoke test the size before dividing by
    // it.
    if (!sprite) sprite = Sprite::create();
    parent->addChild(sprite, zOrder);
    return sprite;
}

FiniteTimeAction* IntroSequence::playOnce(const char* animation) {
    if (engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(animation)) {
        if (auto* animate = engine::Animate::create(frames)) return animate;
    }
    // A missing animation takes no time but still gives the sequence an action, so the call placed
    // after it runs and the timeline goes on.
    return engine::DelayTime::create(0.0f);
}

Vec2 IntroSequence::onBoardInScene(const Vec2& relative) const {
    const engine::Size size = _board->getContentSize();
    // Going through world space brings in the board's own position and scale. On a 200 by 100
    // board, (0.5, 1.0) is the board point (100, 100), the middle of its top edge, which is then
    // expressed in the scene's coordinates.
    return _scene->convertToNodeSpace(
        _board->convertToWorldSpace(Vec2(relative.x * size.width, relative.y * size.height)));
}

void IntroSequence::start() {
    addBackground();
    addVignettes();
    addLogos();
    _scene->runAction(
        engine::Sequence::create(engine::DelayTime::create(LOGOS_SECONDS), call([this] { zoomOntoBoard(); })));
}

// Tiles measured once, then laid out with one extra column and row, overlapping slightly.
void IntroSequence::addBackground() {
    Sprite* measure = Sprite::createWithSpriteFrameName("intro_background.png");
    if (!measure) return;
    Utilities::scaleToIntSize(measure, 1.0f);
    const engine::Size tile = measure->getBoundingBox().size;
    if (tile.width <= 0 || tile.height <= 0) return;
    const engine::Size scene = _scene->getContentSize();
    // For a scene 480 wide and tiles 100 wide this gives ceil(4.8) + 1 = 6 columns. Tiles are
    // placed by their anchor from 0 on, so with centred anchors five columns would end at 450 and
    // the sixth reaches 550.
    const int columns = static_cast<int>(std::ceil(scene.width / tile.width) + 1);
    const int rows = static_cast<int>(std::ceil(scene.height / tile.height) + 1);
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            Sprite* piece = addSprite(_scene, "intro_background.png");
            Utilities::scaleToIntSize(piece, 1.01f);
            piece->setPosition(static_cast<float>(i) * tile.width, static_cast<float>(j) * tile.height);
        }
    }
}

void IntroSequence::addVignettes() {
    const engine::Size scene = _scene->getContentSize();
    for (float side : {1.0f, -1.0f}) {
        Sprite* vignette = addSprite(_scene, "logos_darkness.png");
        const float height = vignette->getContentSize().height;
        vignette->setScale(side, height > 0 ? scene.height / height : 1.0f);
        const float width = vignette->getBoundingBox().size.width;
        // The bounding box width stays positive for the mirrored sprite, and mirroring puts the
        // anchor at this same share of the width from the right edge. With a width of 200, an
        // anchor of 0.5 and a scene 800 wide, the two stand at x 100 and 700.
        const float anchorX = vignette->getAnchorPoint().x;
        // The left one's left edge on the scene's left edge; the mirrored one's right edge on the right.
        const float x = side > 0 ? width * anchorX : scene.width - width * anchorX;
        vignette->setPosition(x, scene.height * 0.5f);
    }
}

void IntroSequence::addLogos() {
    const auto addLogo = [this](const char* frame, float y, float sweepDelay) {
        Sprite* logo = addSprite(_scene, frame);
        logo->setScale(1.2f);
        setRelativePosition(logo, Vec2(0.5f, y));
        Utilities::singleReflex(logo, _scene, kSweepFrame, Utilities::ReflexType::DIAGONAL, 255, 0, sweepDelay,
                                kSweepSeconds, kSweepAlphaThreshold, 1.0f);
        return logo;
    };
    _quillet = addLogo("logos_quillet.png", 0.72f, 0.3f);
    _morvane = addLogo("logos_morvane.png", 0.28f, 0.6f);
}

void IntroSequence::zoomOntoBoard() {
    for (Sprite* logo : {_quillet, _morvane})
        logo->runAction(engine::Sequence::create(fade(0.2f, 0), engine::RemoveSelf::create()));
    // The logos remove themselves after their 0.2 s fade, so the pointers are dropped now, before
    // they could refer to sprites that are gone.
    _quillet = _morvane = nullptr;
    _board = addSprite(_scene, "logos_wood.png", 2);
    setRelativePosition(_board, Vec2(0.5f, 0.4f));
    _board->setOpacity(0);
    const engine::Size scene = _scene->getContentSize();
    // Aims at a point 0.4 of the board's height above its position, near the top edge where the
    // shuriken will hit. In a scene 800 high with a board 300 high that is 320 + 120 = 440.
    _scene->setZoom(BOARD_ZOOM, Vec2(scene.width * 0.5f, scene.height * 0.4f + _board->getContentSize().height * 0.4f),
                    ZOOM_SECONDS);
    play("sfx_intro_zoom");
    _board->runAction(engine::Sequence::create(fade(0.2f, 255), call([this] { throwShuriken(); })));
}

void IntroSequence::throwShuriken() {
    Sprite* shuriken = addSprite(_board, "logos_shuriken.png");
    shuriken->setScale(1.1f);
    // Worked out after the sprite has joined the board, since the position is relative to the
    // parent. It is kept in a member because nailShuriken puts the stuck shuriken on the same spot
    // after this sprite has gone.
    _shurikenTarget = getAbsolutePositionFromRelativePosition(shuriken, Vec2(0.5f, 1.05f));
    setRelativePosition(shuriken, Vec2(-1.0f, 4.5f));
    // The call stands before the removal, so the nailed sprite is in place before the flying one
    // disappears.
    shuriken->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(0.5f, _shurikenTarget), engine::RotateBy::create(0.5f, 1080.0f)),
        call([this] { nailShuriken(); }), engine::RemoveSelf::create()));
}

void IntroSequence::nailShuriken() {
    play("sfx_intro_nail_shuriken");
    const float boardHeight = _board->getContentSize().height;
    _board->runAction(Shake::create(0.2f, Vec2(0.02f * boardHeight, 0.02f * boardHeight), 10));
    _nailed = addSprite(_board, "logos_shuriken_nailed.png");
    _nailed->setPosition(_shurikenTarget);
    _nailed->setScale(1.1f);
    Sprite* flash = addSprite(_board, "logos_shuriken_bright.png");
    setRelativePositionForNode(flash, Vec2(0.2f, 0.8f), _nailed);
    flash->setOpacity(0);
    // The spawn lasts as long as its longest part, so the smoke starts 0.5 s after the hit
    // although the fade is over after 0.05 s.
    flash->runAction(engine::Sequence::create(
        engine::Spawn::create(fade(0.05f, 255), engine::ScaleTo::create(0.5f, 50.0f),
                              engine::RotateBy::create(0.5f, 840.0f), engine::TintTo::create(0.5f, kFlashTint)),
        call([this] { burstSmoke(); }), engine::RemoveSelf::create()));
}

void IntroSequence::coveringSmoke(const char* animation, std::function<void()> next) {
    Sprite* smoke = addSprite(_scene, "intro_smoke.png", kSmokeZOrder);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size size = smoke->getContentSize();
    // The larger ratio makes the smoke cover the window in both directions: a 480 by 480 sprite in
    // a 960 by 640 window has ratios 2 and 1.33, and 2 gives 960 by 960.
    if (size.width > 0 && size.height > 0)
        smoke->setScale(std::max(window.width / size.width, window.height / size.height));
    setRelativePosition(smoke, Vec2(0.5f, 0.5f));
    smoke->runAction(
        engine::Sequence::create(playOnce(animation), call(std::move(next)), engine::RemoveSelf::create()));
}

void IntroSequence::burstSmoke() {
    // The smoke is centred in the scene and scaled to the window size without regard to the
    // camera, so the default zoom has to be back, at once, before it is added.
    _scene->setDefaultZoom(0.0f);
    play("sfx_intro_big_smoke");
    coveringSmoke("animation_intro_smoke", [this] { showTitle(); });
}

void IntroSequence::showTitle() {
    Sprite* title = addSprite(_board, "logos_latin.png");
    setRelativePosition(title, Vec2(0.5f, 0.5f));
    title->setOpacity(0);
    title->runAction(fade(0.7f, 255));
    for (int i = 0; i < 2; ++i) {
        Sprite* glow = addSprite(title, "logos_latin.png");
        setRelativePosition(glow, Vec2(0.5f, 0.5f));
        makeAdditive(glow);
        glow->setOpacity(0);
        pulseForever(glow, 0.2f);
    }
    play("sfx_intro_smoke");
    addClouds(Vec2(0.07f, 0.17f), "logos_left_cloud_front.png", "logos_left_cloud_behind.png", 90.0f);
    addClouds(Vec2(0.88f, 0.83f), "logos_right_cloud_front.png", "logos_right_cloud_behind.png", 270.0f);
    addKanji();
}

void IntroSequence::addClouds(const Vec2& where, const char* front, const char* behind, float smokeRotation) {
    // Both clouds become visible first and start to float only when their 0.5 s fade has ended.
    // The one at -1 lies below the front one at 0.
    for (Sprite* cloud : {addSprite(_board, front), addSprite(_board, behind, -1)}) {
        setRelativePosition(cloud, where);
        cloud->setOpacity(0);
        cloud->runAction(engine::Sequence::create(fade(0.5f, 255),
                                                  call([cloud] { Utilities::floatingAction(cloud, -5.0f, 2.0f); })));
    }
    Sprite* smoke = addSprite(_board, "intro_cloud_smoke.png");
    setRelativePosition(smoke, where);
    smoke->setRotation(smokeRotation);
    smoke->setScale(3.0f);
    smoke->runAction(engine::Sequence::create(playOnce("animation_intro_cloud_smoke"), engine::RemoveSelf::create()));
}

// Slams in from nothing, just below the board's top edge.
void IntroSequence::addKanji() {
    // Order 1 is below the board's 2, so the board covers the part of the kanji that overlaps it.
    _kanji = addSprite(_scene, "logos_kanji.png", 1);
    const Vec2 top = onBoardInScene(Vec2(0.5f, 1.0f));
    // Must be measured before the scale is set to 0, which would empty the bounding box. The raise
    // puts the kanji's bottom edge on the board's top, and the next line lowers it by 0.3 of the
    // board's height: with a top at 500, a kanji 100 high anchored at its middle and a board 200
    // high, y is 500 + 50 - 60 = 490 and the bottom edge is at 440.
    const float raise = _kanji->getBoundingBox().size.height * _kanji->getAnchorPoint().y;
    _kanji->setPosition(top.x, top.y + raise - 0.3f * _board->getBoundingBox().size.height);
    _kanji->setScale(0.0f);
    _kanji->runAction(engine::Sequence::create(
        eased(engine::ScaleTo::create(1.0f, 1.0f), engine::EaseType::ExponentialIn), call([this] { impact(); })));
}

void IntroSequence::impact() {
    play("sfx_intro_hit");
    Utilities::periodicReflex(_kanji, _scene, kSweepFrame, Utilities::ReflexType::DIAGONAL, 255, 1, 1.5f, 2.5f,
                              kSweepSeconds, kSweepAlphaThreshold, 1.0f);
    addSparkle();
    // Comes before the board's scale action below, so the light source is taken from the board at
    // its resting size and not in the middle of the bounce.
    addLights();
    addFlare();
    const float height = _scene->getContentSize().height;
    _scene->runAction(Shake::create(0.2f, Vec2(0.02f * height, 0.02f * height), 10));
    _board->runAction(
        engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.15f),
                                 eased(engine::ScaleTo::create(0.5f, 1.0f), engine::EaseType::BounceOut)));
    coveringSmoke("animation_intro_kanji_smoke", [this] { showLoading(); });
}

void IntroSequence::addSparkle() {
    Sprite* sparkle = addSprite(_board, "logos_shuriken_bright.png");
    setRelativePositionForNode(sparkle, Vec2(0.26f, 0.84f), _nailed);
    sparkle->setOpacity(0);
    sparkle->setScale(0.0f);
    // A cycle lasts 1.5 s and ends as it began, at scale 0 and opacity 0, so the repeat has no
    // visible jump.
    sparkle->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(1.0f),
                                 engine::Spawn::create(fade(0.15f, 255), engine::ScaleTo::create(0.15f, 1.0f),
                                                       engine::RotateBy::create(0.15f, 154.0f)),
                                 engine::Spawn::create(fade(0.35f, 0), engine::ScaleTo::create(0.35f, 0.0f),
                                                       engine::RotateBy::create(0.35f, 154.0f)))));
}

void IntroSequence::addLights() {
    const Vec2 source = onBoardInScene(Vec2(0.5f, 1.0f));
    Sprite* backLight = addSprite(_scene, "logos_backlight.png");
    makeAdditive(backLight);
    backLight->setPosition(source);
    backLight->setScale(10.0f);
    backLight->setOpacity(0);
    backLight->runAction(engine::Spawn::create(engine::ScaleTo::create(0.25f, 3.0f), fade(0.25f, 255)));

    Sprite* rays = addSprite(_scene, "logos_thick_light.png");
    rays->setPosition(source);
    rays->setScale(3.0f);
    rays->setOpacity(0);
    rays->runAction(fade(0.25f, 255));
    rays->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 4.0f)));
    // The spawner runs first and then waits, so the first thin ray shows at once.
    rays->runAction(engine::RepeatForever::create(engine::Sequence::create(
        call([this, source] {
            Sprite* ray = addSprite(_scene, "logos_thin_light.png");
            makeAdditive(ray);
            ray->setPosition(source);
            ray->setScale(4.0f);
            ray->setRotation(engine::random::random01() * 360.0f);
            ray->setOpacity(0);
            // A ray lives 1.3 s and a new one comes every 0.5 s, so once the spawner is under way
            // two or three show at a time. The removal keeps them from piling up in the scene.
            ray->runAction(engine::Sequence::create(fade(0.5f, 255), fade(0.8f, 0), engine::RemoveSelf::create()));
        }),
        engine::DelayTime::create(0.5f))));
}

void IntroSequence::addFlare() {
    Sprite* flare = addSprite(_board, "logos_flare.png");
    flare->setScale(3.0f, 20.0f);
    flare->setOpacity(0);
    makeAdditive(flare);
    setRelativePositionForNode(flare, Vec2(0.2f, 0.8f), _nailed);
    // After half a second a tall streak, 3 by 20 in scale, shrinks to 3 by 3 while it appears,
    // then stretches sideways to 20 by 3 while it fades. It is removed 1.4 s after the impact.
    flare->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.5f),
                                 engine::Spawn::create(fade(0.6f, 255), engine::ScaleTo::create(0.6f, 3.0f, 3.0f)),
                                 engine::Spawn::create(fade(0.3f, 0), engine::ScaleTo::create(0.3f, 20.0f, 3.0f)),
                                 engine::RemoveSelf::create()));
}

void IntroSequence::showLoading() {
    if (Spinner* spinner = Spinner::create()) {
        _scene->addChild(spinner);
        setPositionWithPadding(spinner, Vec2(0.0f, 0.0f), true, PaddingRelative::BOTTOM_RIGHT);
    }
    if (InitText* hints = InitText::create()) {
        _scene->addChild(hints);
        setRelativePosition(hints, Vec2(0.5f, 0.1f));
    }
    // Runs even when the spinner or the hints could not be created, so the loading does not depend
    // on them. The check is needed because calling an empty std::function throws.
    if (_onLoadingShown) _onLoadingShown();
}

}  // namespace morvane
