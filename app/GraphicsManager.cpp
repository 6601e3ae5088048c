/*
 * Fits the game to the window, steps the effects level down when frames run slow, and moves a
 * scene context's resources in and out of the engine caches. Bulk loading walks the catalogue rows
 * of a context and hands each to a single-resource loader; a last step adds what depends on the
 * chosen level or hero. Sheets have to be in the frame cache before frame animations and the
 * refraction texture are looked up there. The caches hold the loaded resources, while the manager
 * itself keeps just the refraction texture, the screen ratio, the effects level and two frame
 * counters.
 */
#include "app/GraphicsManager.h"

#include <cmath>
#include <cstdio>
#include <new>

#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "characters/CharacterSkeleton.h"
#include "characters/SpineCache.h"
#include "data/OptionsData.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/Animation.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "run/LevelLoader.h"
#include "stages/StageLoader.h"
#include "ui/ParticlesCache.h"

namespace morvane {
namespace {

GraphicsManager* s_instance = nullptr;

// The reference screen and the screen the skeletons are drawn for, in pixels.
constexpr float kReferenceWidth = 1024.0f;
constexpr float kReferenceHeight = 768.0f;
constexpr float kHdWidth = 2048.0f;
constexpr float kHdHeight = 1536.0f;
constexpr float kMetresToReferencePoints = 32.0f;

// Both limits leave some slack over the nominal frame time: 0.05 s against about 0.033 s at 30
// frames, and 0.02 s against about 0.017 s at 60.
constexpr double kThresholdAt30Frames = 0.05;
constexpr double kThresholdAt60Frames = 0.02;
// Slow frames beyond the fast ones that lower the level, and fast frames in a row that forgive.
constexpr int kSlowFramesToLower = 59;
constexpr int kFastFramesToForgive = 4;

constexpr const char* kRefractionFrame = "refraction.png";
constexpr const char* kStage04DisplacementSheet = "texture_stage_04_texture_displacement";
constexpr const char* kDummySkeleton = "spine_dummy";

// "texture_stage_01" ... "texture_stage_08" for a stage and its sky variant; empty for a name outside
// the stage catalogue.
std::string stageSheetFor(const std::string& stage) {
    const int number = StageLoader::getStageNumber(stage);
    if (number == 0) return "";
    char sheet[32];
    // The precision pads to two digits, so 4 gives "texture_stage_04". The buffer has room for the
    // 14 letters of the prefix, the longest int and the terminator.
    std::snprintf(sheet, sizeof sheet, "texture_stage_%.2d", number);
    return sheet;
}

// The menu shows every hero class, in this order.
const char* const kMenuHeroSkeletons[] = {CharacterSkeleton::SKELETON_SWORDMAN, CharacterSkeleton::SKELETON_SAIWOMAN,
                                          CharacterSkeleton::SKELETON_BOROLLER, CharacterSkeleton::SKELETON_FISTBOT};

std::string animationFrameName(const std::string& prefix, int number) {
    char digits[16];
    // Numbers below 10 get a leading zero and longer ones keep their digits: 7 gives "_07.png", 12
    // gives "_12.png".
    std::snprintf(digits, sizeof digits, "_%.2d.png", number);
    return prefix + digits;
}

engine::Size windowSizeInPixels() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    // The view's frame size counts only when both sides are positive; without a view, or before it
    // has a size, the director's size stands in.
    if (view && view->getFrameSize().width > 0 && view->getFrameSize().height > 0) return view->getFrameSize();
    return director->getWinSizeInPixels();
}

engine::TextureCache* textures() { return engine::TextureCache::getInstance(); }
engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }

}  // namespace

GraphicsManager* GraphicsManager::getInstance() {
    if (!s_instance) {
        // A failed allocation gives null instead of throwing, and the next call tries again.
        s_instance = new (std::nothrow) GraphicsManager();
        if (s_instance) engine::registerSingleton(s_instance, "GraphicsManager");
    }
    return s_instance;
}

void GraphicsManager::setResourcesQuality() {
    // For a 2048 x 1536 window the scale is 0.5 and the HD ratio 1, which makes 64 points per
    // metre and a reference size of 2048 x 1536. Square roots of areas are compared, not widths,
    // so a window of another shape but equal area gets the same scale.
    const engine::Size pixels = windowSizeInPixels();
    _performance = LOW;
    const float pixelSide = std::sqrt(pixels.width * pixels.height);
    const float scale = std::sqrt(kReferenceWidth * kReferenceHeight) / pixelSide;
    _hdRatio = std::sqrt(kHdWidth * kHdHeight) / pixelSide;
    ResourcesManager::loadSearchPaths(true);
    setPTMRatio(kMetresToReferencePoints / scale);
    engine::Director::getInstance()->setContentScaleFactor(scale);
    setRefSize(engine::Size(kReferenceWidth / scale, kReferenceHeight / scale));
    readSpineInnerScale(true, true);
}

// ---- effects level ----

double GraphicsManager::getFPSThreshold() const {
    return OptionsData::getFPS30Mode() ? kThresholdAt30Frames : kThresholdAt60Frames;
}

void GraphicsManager::update(float) {
    // LOW is the bottom level, and both setResourcesQuality and resetAutoInfo set it, so the
    // watchdog starts counting once setPerformance has raised the level.
    if (_performance == LOW) return;
    const double frameTime = engine::Director::getInstance()->getDeltaTime();
    // The two counters pull against each other: a slow frame adds to its own count and takes one
    // off the fast count, and the reverse, neither going below zero. The fifth counted fast frame
    // wipes both. Starting from zero at HIGH, 60 slow frames on end give MEDIUM and the 61st gives
    // LOW.
    if (frameTime > getFPSThreshold()) {
        ++_slowFrames;
        if (_fastFrames != 0) --_fastFrames;
    } else {
        ++_fastFrames;
        if (_slowFrames != 0) --_slowFrames;
        if (_fastFrames > kFastFramesToForgive) _slowFrames = _fastFrames = 0;
    }
    // The count stays, so each further slow frame lowers the level again.
    if (_slowFrames > kSlowFramesToLower) _performance = _performance == HIGH ? MEDIUM : LOW;
}

void GraphicsManager::resetAutoInfo() {
    _performance = LOW;
    _slowFrames = 0;
    _fastFrames = 0;
}

// ---- resources of a scene context ----

void GraphicsManager::preloadResources(Context context, bool withShared) {
    // The order matters: animations are put together from frames that the sheets bring into the
    // frame cache, so sheets come first and load synchronously. The additional step comes last
    // because it looks for the refraction frame in the same cache.
    preloadTexturesOfType(Resource::TEXTURE, context, withShared, false);
    preloadAnimations(context, withShared);
    preloadTexturesOfType(Resource::SPINE, context, withShared, false);
    preloadParticles(context, withShared);
    preloadShaders(context, withShared);
    additionalPreloading(context);
}

void GraphicsManager::unloadResources(Context context) {
    // The false leaves the rows of the shared context loaded, since other scenes count on them.
    for (Resource* row : resourcesByTypeAndContext(Resource::TEXTURE, context, false)) unloadTexture(row->name);
    for (Resource* row : resourcesByTypeAndContext(Resource::SPINE, context, false)) {
        // A skeleton with an atlas suffix draws from a texture that belongs to another entry, so
        // dropping it here would take it from its owner.
        if (row->stringValue.empty()) unloadSpine(row->name);
    }
    for (Resource* row : resourcesByTypeAndContext(Resource::ANIMATION, context, false)) unloadAnimation(row->name);
}

void GraphicsManager::preloadTexturesAsync(Context context) {
    // Animations are left out because their frames arrive with the sheets, after this call has
    // returned.
    preloadTexturesOfType(Resource::TEXTURE, context, true, true);
    preloadTexturesOfType(Resource::SPINE, context, true, true);
}

void GraphicsManager::preloadShaders(Context context) { preloadShaders(context, true); }

void GraphicsManager::preloadTexturesOfType(Resource::Type type, Context context, bool withShared, bool async) {
    for (Resource* row : resourcesByTypeAndContext(type, context, withShared)) {
        // Whatever is not TEXTURE is treated as a skeleton, so callers may pass just TEXTURE or
        // SPINE.
        if (type == Resource::TEXTURE) preloadTexture(row->name, async);
        else preloadSpine(row->name, row->stringValue, async);
    }
}

void GraphicsManager::preloadAnimations(Context context, bool withShared) {
    for (Resource* row : resourcesByTypeAndContext(Resource::ANIMATION, context, withShared)) {
        preloadAnimation(row->name, row->stringValue, row->intValue, row->floatValue);
    }
}

void GraphicsManager::preloadParticles(Context context, bool withShared) {
    for (Resource* row : resourcesByTypeAndContext(Resource::PARTICLES, context, withShared)) {
        ParticlesCache::getInstance()->preloadParticlesWithName(row->name);
    }
}

void GraphicsManager::preloadShaders(Context context, bool withShared) {
    for (Resource* row : resourcesByTypeAndContext(Resource::SHADER, context, withShared)) {
        engine::ProgramCache::getInstance()->loadProgram(row->name);
    }
}

void GraphicsManager::additionalPreloading(Context context) {
    // The refraction texture is fetched once. If the fetch fails, the level or menu resources
    // below still load, and the next preload outside INIT tries again.
    if (!_refractionTexture) {
        if (context == INIT) return;
        keepRefractionTexture();
    }
    if (context == GAME) {
        preloadLevelResources();
    } else if (context == MENU) {
        for (const char* skeleton : kMenuHeroSkeletons) preloadSpine(skeleton, "", false);
    }
}

void GraphicsManager::keepRefractionTexture() {
    // Without the frame (its sheet not loaded yet) the texture is taken at a later preload.
    engine::SpriteFrame* frame = frames()->getSpriteFrameByName(kRefractionFrame);
    if (!frame || !frame->getTexture()) return;
    engine::Texture2D* texture = frame->getTexture();
    // The wrap mode is set on the whole texture, so it applies to everything drawn from it. The
    // member then holds a reference, which keeps the texture alive after its sheet leaves the
    // cache.
    texture->setTexParameters({engine::gl::LINEAR, engine::gl::LINEAR, engine::gl::REPEAT, engine::gl::REPEAT});
    _refractionTexture = texture;
}

void GraphicsManager::preloadLevelResources() {
    const NavigationManager* navigation = NavigationManager::getInstance();
    // The navigation state must already name the level about to be played, since the stage sheet,
    // the dummy and the hero all follow from it.
    const LevelLoader::Info level =
        LevelLoader::getInstance()->getLevelInfoWithLevel(navigation->mode, navigation->worldId, navigation->levelId);
    const std::string sheet = stageSheetFor(level.stage);
    if (!sheet.empty()) {
        preloadTexture(sheet, false);
    } else {
        // An unknown stage is logged and skipped, and the hero skeleton is still loaded.
        engine::Log::line("GraphicsManager: no stage sheet for the stage \"" + level.stage + "\" of level " +
                          LevelLoader::levelKey(navigation->mode, navigation->worldId, navigation->levelId));
    }
    if (level.stage == StageLoader::STAGE_04) preloadTexture(kStage04DisplacementSheet, false);
    preloadHeroSkeleton();
    if (level.mode == LevelLoader::Info::TUTORIAL_MODE) preloadSpine(kDummySkeleton, "", false);
}

void GraphicsManager::preloadHeroSkeleton() {
    // By the hero's class; a card that is no hero has no skeleton.
    const std::string skeleton =
        CharacterSkeleton::skeletonNameOf(NavigationManager::getInstance()->getCharacterBasedOnMode());
    if (!skeleton.empty()) preloadSpine(skeleton, "", false);
}

// ---- single resources ----

void GraphicsManager::preloadTexture(const std::string& name, bool async) {
    const std::string plist = name + ".plist";
    const std::string png = name + ".png";
    if (!async) {
        frames()->addSpriteFramesWithFile(plist);
        textures()->addImage(png);
        return;
    }
    // The frames need the finished texture, so they are registered in the callback. The plist name
    // is captured by value because this function has returned by then.
    textures()->addImageAsync(png, [plist](engine::Texture2D* texture) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
    });
}

void GraphicsManager::unloadTexture(const std::string& name) {
    // Frames go before the texture they point into.
    frames()->removeSpriteFramesFromFile(name + ".plist");
    textures()->removeTextureForKey(name + ".png");
}

void GraphicsManager::preloadSpine(const std::string& name, const std::string& atlasSuffix, bool async) {
    // The data is registered in both modes, even for async; just the texture load can be put off.
    SpineCache::getInstance()->addSkeletonData(name, atlasSuffix);
    if (!atlasSuffix.empty()) return;  // the texture is the atlas owner's
    if (async) textures()->addImageAsync(name + ".png", nullptr);
    else textures()->addImage(name + ".png");
}

void GraphicsManager::unloadSpine(const std::string& name) { textures()->removeTextureForKey(name + ".png"); }

void GraphicsManager::preloadAnimation(const std::string& name, const std::string& framePrefix, int frameCount,
                                       float delay) {
    engine::RefVector<engine::SpriteFrame*> animationFrames;
    // Frame numbers start at 1. With a count of 3 and "_02.png" missing, the animation has two
    // frames and lasts two delays instead of three.
    for (int i = 1; i <= frameCount; ++i) {
        if (engine::SpriteFrame* frame = frames()->getSpriteFrameByName(animationFrameName(framePrefix, i))) {
            animationFrames.pushBack(frame);
        }
    }
    // When no animation can be made, nothing is stored under the name.
    if (engine::Animation* animation = engine::Animation::create(animationFrames, delay, 1)) {
        engine::AnimationCache::getInstance()->addAnimation(animation, name);
    }
}

void GraphicsManager::unloadAnimation(const std::string& name) {
    engine::AnimationCache::getInstance()->removeAnimation(name);
}

}  // namespace morvane
