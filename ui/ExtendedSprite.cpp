/*
 * Turns a sprite's list of effect numbers and values into live behaviour. addFXs passes each item
 * to applyFX, which finds a function in kRows by index and calls it with the sprite and the value;
 * several of those functions come back through the sprite's helpers to add centred particles or
 * start looped sounds. renewFXs sends the stored list down the same path with a flag set, so that
 * only rows marked for every call act. Drawing is separate and depends on the blend equation
 * alone.
 */
#include "ui/ExtendedSprite.h"

#include <array>
#include <cmath>

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/RefVector.h"
#include "engine/render/Animate.h"
#include "engine/render/Animation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "ui/AmbientMotion.h"
#include "ui/AmbientShaders.h"
#include "ui/AmbientWeather.h"
#include "ui/DragonBodyParts.h"
#include "ui/LowByte.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/SceneryDecorations.h"
#include "ui/SunFlare.h"
#include "ui/ThunderStrike.h"

namespace morvane {
namespace {

constexpr float kRainSplashInterval = 0.05f;
constexpr float kFrameAnimationDelay = 0.1f;
constexpr int kFrameAnimationFirst = 2;
constexpr int kFrameAnimationLast = 12;
// Below this a sandstorm value counts as 0: the storm only exists at the high effects level.
constexpr float kSandstormZero = 1.1920929e-07f;

engine::Size windowSize() { return engine::Director::getInstance()->getWinSize(); }

// Measures the bounding box, which already includes the current scale, so the correction is a
// factor: a box 400 high in a window 800 high doubles the y scale. The width is measured after the
// height has been corrected, and a zero side is skipped to avoid dividing by it.
void stretchOverWindow(ExtendedSprite& sprite, float) {
    if (sprite.getParent()) setRelativePosition(&sprite, {0.5f, 0.5f});
    const engine::Size window = windowSize();
    const float height = sprite.getBoundingBox().size.height;
    if (height != 0) sprite.setScaleY(sprite.getScaleY() * window.height / height);
    const float width = sprite.getBoundingBox().size.width;
    if (width != 0) sprite.setScaleX(sprite.getScaleX() * window.width / width);
}

void opaqueBlending(ExtendedSprite& sprite, float) { sprite.setBlendFunc(engine::BlendFunc::DISABLE); }

void opacity(ExtendedSprite& sprite, float value) { sprite.setOpacity(lowByte(value)); }

void greyTint(ExtendedSprite& sprite, float value) {
    const uint8_t grey = lowByte(value);
    sprite.setColor(engine::Color3B(grey, grey, grey));
}

void subtractBlend(ExtendedSprite& sprite, float) { sprite.setBlendEquation(ExtendedSprite::SUBTRACT); }

void reverseSubtractBlend(ExtendedSprite& sprite, float) { sprite.setBlendEquation(ExtendedSprite::REVERSE_SUBTRACT); }

void additiveOpacity(ExtendedSprite& sprite, float value) {
    opacity(sprite, value);
    sprite.setBlendFunc(engine::BlendFunc::ADDITIVE);
}

// Centred systems, one after the other.
template <const char*... Names>
void centredParticles(ExtendedSprite& sprite, float) {
    (sprite.addCentredParticles(Names), ...);
}

// Named arrays because a string literal cannot be a template argument of centredParticles.
constexpr char kFog[] = "particles_fog.plist";
constexpr char kRain[] = "particles_rain.plist";
constexpr char kSandstormClouds[] = "particles_sandstorm_clouds.plist";
constexpr char kSandstormSand[] = "particles_sandstorm_sand.plist";
constexpr char kFireSparks[] = "particles_fire_sparks.plist";
constexpr char kFastFireSparks[] = "particles_fast_fire_sparks.plist";
constexpr char kAshes[] = "particles_ashes.plist";
constexpr char kFastAshes[] = "particles_fast_ashes.plist";

void rain(ExtendedSprite& sprite, float) {
    sprite.addCentredParticles(kRain);
    sprite.playLoopedSound("sfx_rain");
}

// Adds a splash system about every 0.05 seconds, shifted from the centre by up to half the
// window's width either way. The raw pointer is usable because the action runs on that same sprite
// and ends with it.
void rainSplashes(ExtendedSprite& sprite, float) {
    ExtendedSprite* target = &sprite;
    auto splash = engine::CallFunc::create([target] {
        if (engine::ParticleSystem* drop = target->addCentredParticles("particles_rain_splash.plist"))
            drop->setPositionX(drop->getPositionX() + engine::random::randomMinus1To1() * windowSize().width * 0.5f);
    });
    sprite.runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(kRainSplashInterval), splash)));
}

// Scales the description's own particle total and cuts the fraction: 150 at density 0.25 gives 37.
void stars(ExtendedSprite& sprite, float density) {
    if (engine::ParticleSystem* system = sprite.addCentredParticles("particles_stars.plist"))
        system->setTotalParticles(static_cast<int>(system->getTotalParticles() * density));
}

void outOfSunFlare(ExtendedSprite& sprite, float) { sprite.setUserObject(SunFlare::UnaffectsSunFlare::create()); }

void sandstorm(ExtendedSprite& sprite, float value) {
    centredParticles<kSandstormClouds, kSandstormSand>(sprite, value);
    if (std::fabs(value) < kSandstormZero) Utilities::autoremoveByPerformance(&sprite, GraphicsManager::HIGH);
}

void sandWindSound(ExtendedSprite& sprite, float) { sprite.playLoopedSound("sfx_sand_wind"); }

void littleFireflies(ExtendedSprite& sprite, float density) {
    engine::ParticleSystem* system = sprite.addCentredParticles("particles_little_fireflies.plist");
    if (!system) return;
    system->setPositionType(engine::ParticleSystem::PositionType::GROUPED);
    system->setTotalParticles(static_cast<int>(system->getTotalParticles() * density));
    engine::Color4F start = system->getStartColor();
    // The square makes thin swarms fainter as well: density 0.5 leaves half the particles at a
    // quarter of the start alpha.
    start.a *= density * density;
    system->setStartColor(start);
}

// Loops the numbered frames 02 to 12, 1.1 seconds a round when all 11 exist. Missing frames are
// left out and shorten the loop; with none found the sprite keeps its own picture.
void frameAnimation(ExtendedSprite& sprite, float) {
    engine::RefVector<engine::SpriteFrame*> frames;
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    char name[40];
    for (int i = kFrameAnimationFirst; i <= kFrameAnimationLast; ++i) {
        std::snprintf(name, sizeof name, "stage02_layer02_%.2d.png", i);
        if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) frames.pushBack(frame);
    }
    if (frames.empty()) return;
    sprite.runAction(engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::create(frames, kFrameAnimationDelay))));
}

void fireflies(ExtendedSprite& sprite, float depth) {
    AmbientWeather::fireflies(sprite, depth, "particles_fireflies.plist");
}
void firefliesNight(ExtendedSprite& sprite, float depth) {
    AmbientWeather::fireflies(sprite, depth, "particles_fireflies_night.plist");
}
void sakura(ExtendedSprite& sprite, float) { AmbientWeather::sakura(sprite, "particles_sakura.plist"); }
void sakuraNight(ExtendedSprite& sprite, float) { AmbientWeather::sakura(sprite, "particles_sakura_night.plist"); }
void dragonBody(ExtendedSprite& sprite, float part) { DragonBodyParts::add(sprite, part, "RAIJIN"); }
void dragonBodyAlternate(ExtendedSprite& sprite, float part) { DragonBodyParts::add(sprite, part, "SUSANOO"); }
void nothing(ExtendedSprite&, float) {}

struct FXRow {
    int kind;
    void (*apply)(ExtendedSprite&, float);
    bool everyCall;  // also acts when a renewal applies the list again
};

constexpr bool FIRST = false;
constexpr bool EVERY_CALL = true;

// rowOf looks rows up by position and does not read their kind field, so the order must match the
// enum exactly. A new kind needs its row at the same place, since a row left out at the end would
// hold a null function.
const std::array<FXRow, exsp::KIND_COUNT> kRows = {{
    {exsp::STRETCH_OVER_WINDOW, stretchOverWindow, FIRST},
    {exsp::OPAQUE_BLENDING, opaqueBlending, FIRST},
    {exsp::OPACITY, opacity, FIRST},
    {exsp::GREY_TINT, greyTint, FIRST},
    {exsp::SUBTRACT_BLEND, subtractBlend, FIRST},
    {exsp::REVERSE_SUBTRACT_BLEND, reverseSubtractBlend, FIRST},
    {exsp::ADDITIVE_OPACITY, additiveOpacity, FIRST},
    {exsp::REFRACTION_SHADER, AmbientShaders::refraction, FIRST},
    {exsp::SWAY, AmbientMotion::sway, FIRST},
    {exsp::FIREFLIES, fireflies, FIRST},
    {exsp::FIREFLIES_NIGHT, firefliesNight, FIRST},
    {exsp::FOG, centredParticles<kFog>, FIRST},
    {exsp::SAKURA, sakura, FIRST},
    {exsp::SAKURA_NIGHT, sakuraNight, FIRST},
    {exsp::RANDOM_OVERLAYS, SceneryDecorations::randomOverlays, EVERY_CALL},
    {exsp::RAIN, rain, FIRST},
    {exsp::RAIN_SPLASHES, rainSplashes, FIRST},
    {exsp::THUNDER, ThunderStrike::start, FIRST},
    {exsp::STARS, stars, FIRST},
    {exsp::NOTHING, nothing, FIRST},
    {exsp::OUT_OF_SUN_FLARE, outOfSunFlare, EVERY_CALL},
    {exsp::SANDSTORM, sandstorm, FIRST},
    {exsp::SAND_WIND_SOUND, sandWindSound, FIRST},
    {exsp::DUST, AmbientWeather::dust, FIRST},
    {exsp::FIRE_SPARKS, centredParticles<kFireSparks, kFastFireSparks>, FIRST},
    {exsp::ASHES, centredParticles<kAshes, kFastAshes>, FIRST},
    {exsp::FLICKERING_GLOW, AmbientMotion::glow, FIRST},
    {exsp::SAND_DISPLACEMENT_SHADER, AmbientShaders::sandDisplacement, FIRST},
    {exsp::ROW_OF_EIGHT, SceneryDecorations::rowOfEight, EVERY_CALL},
    {exsp::EXTENSION_PIECES, SceneryDecorations::extensionPieces, EVERY_CALL},
    {exsp::LITTLE_FIREFLIES, littleFireflies, FIRST},
    {exsp::WIND, AmbientWeather::wind, FIRST},
    {exsp::DECORATED_ROW_OF_THREE, SceneryDecorations::decoratedRowOfThree, EVERY_CALL},
    {exsp::ROW_OF_FIVE, SceneryDecorations::rowOfFive, EVERY_CALL},
    {exsp::DRAGON_BODY, dragonBody, FIRST},
    {exsp::DRAGON_BODY_ALTERNATE, dragonBodyAlternate, FIRST},
    {exsp::FRAME_ANIMATION, frameAnimation, FIRST},
}};

// Null for a kind outside 0 to 36; checking the signed number before the cast keeps a negative one
// from becoming a huge index.
const FXRow* rowOf(int fxKind) {
    if (fxKind < 0 || fxKind >= exsp::KIND_COUNT) return nullptr;
    return &kRows[static_cast<size_t>(fxKind)];
}

}  // namespace

ExtendedSprite* ExtendedSprite::createWithSpriteFrameName(const std::string& name) {
    return engine::createAutoreleasedWith<ExtendedSprite>(
        [&](ExtendedSprite* sprite) { return sprite->initWithSpriteFrameName(name); });
}

// Only the blend state and the renewal flag are reset here; stored effects, the renewal count and
// looped sounds stay as they were.
bool ExtendedSprite::initWithTexture(engine::Texture2D* texture, const engine::Rect& rect, bool rotated) {
    if (!engine::Sprite::initWithTexture(texture, rect, rotated)) return false;
    _blendEquation = ADD;
    _renewing = false;
    return true;
}

// Sprite drawing is queued rather than done at once, so the equation has to change through queued
// commands as well. Both carry the sprite's global z order and are added around its quad, which
// keeps the three in sequence. Addition needs no extra commands, since postDraw always returns the
// renderer to it. The commands hold a raw pointer, so the sprite must outlive their execution.
void ExtendedSprite::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t flags) {
    if (_blendEquation == ADD) {
        engine::Sprite::draw(renderer, transform, flags);
        return;
    }
    renderer->addCommand(
        engine::RenderCommand::customFor(this, getGlobalZOrder(), transform,
                                         [this, renderer, transform, flags] { preDraw(renderer, transform, flags); }));
    engine::Sprite::draw(renderer, transform, flags);
    renderer->addCommand(
        engine::RenderCommand::customFor(this, getGlobalZOrder(), transform,
                                         [this, renderer, transform, flags] { postDraw(renderer, transform, flags); }));
}

// Reads the equation when the command runs, not when it was queued, so a change made in between
// already counts.
void ExtendedSprite::preDraw(engine::Renderer* renderer, const engine::AffineTransform&, uint32_t) {
    switch (_blendEquation) {
        case SUBTRACT:
            renderer->setBlendEquation(engine::gl::FUNC_SUBTRACT);
            break;
        case REVERSE_SUBTRACT:
            renderer->setBlendEquation(engine::gl::FUNC_REVERSE_SUBTRACT);
            break;
        default:
            renderer->setBlendEquation(engine::gl::FUNC_ADD);
    }
}

// Without this, whatever is drawn after the sprite would go on subtracting.
void ExtendedSprite::postDraw(engine::Renderer* renderer, const engine::AffineTransform&, uint32_t) {
    renderer->setBlendEquation(engine::gl::FUNC_ADD);
}

bool ExtendedSprite::actsOnRenewal(int fxKind) {
    const FXRow* row = rowOf(fxKind);
    return row && row->everyCall;
}

// Order matters where effects set the same thing: ADDITIVE_OPACITY followed by OPAQUE_BLENDING
// ends with blending off, the reverse with additive blending.
void ExtendedSprite::addFXs(const std::vector<exsp::FX>& list) {
    for (const exsp::FX& fx : list) {
        if (!_renewing) _fxs.push_back(fx);
        applyFX(fx);
    }
}

void ExtendedSprite::renewFXs() {
    // Set before the list runs, because the flag both keeps addFXs from storing the items again
    // and holds back the first-time rows. For a stored SWAY and ROW_OF_FIVE, a renewal calls only
    // rowOfFive and the list stays at two items.
    _renewing = true;
    ++_renewals;
    // A copy, so the loop stays valid whatever the effect functions do to _fxs.
    const std::vector<exsp::FX> stored = _fxs;
    addFXs(stored);
    _renewing = false;
}

void ExtendedSprite::applyFX(const exsp::FX& fx) {
    const FXRow* row = rowOf(fx.kind);
    if (!row || (_renewing && !row->everyCall)) return;
    row->apply(*this, fx.value);
}

void ExtendedSprite::addCentred(engine::Node* node) {
    if (!node) return;
    addChild(node);
    setRelativePosition(node, {0.5f, 0.5f});
}

// A null system passes through addCentred without effect and comes back to the caller, which must
// test it before changing it.
engine::ParticleSystem* ExtendedSprite::addCentredParticles(const std::string& name) {
    engine::ParticleSystem* system = ParticlesCache::getInstance()->getParticlesWithName(name);
    addCentred(system);
    return system;
}

void ExtendedSprite::playLoopedSound(const std::string& name) {
    const int id = AudioManager::getInstance()->playSFX(name + ".ogg", true);
    if (id < 0) return;
    _loopedSounds.push_back(id);
    // Setting this again for a second sound changes nothing, as the callback stops the whole list
    // rather than one id.
    setOnExitTransitionDidStartCallback([this] { stopLoopedSounds(); });
}

void ExtendedSprite::stopLoopedSounds() {
    std::vector<int> playing;
    // Emptying the member first means a repeated exit finds nothing and no id is stopped twice.
    playing.swap(_loopedSounds);
    for (int id : playing) AudioManager::getInstance()->stopLoopedSFX(id);
}

}  // namespace morvane
