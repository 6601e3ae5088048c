/*
 * Builds a hero's menu stand from sprites and a skeleton, swaps the hero behind smoke and, while
 * bloom is on, draws itself by way of off-screen textures. Creation makes the textures, then the
 * nodes, then starts the animation, because placement and animation rely on what was made before
 * them. A change of hero records the new id at once, and the skeleton follows after the delay that
 * the smoke reports. Each visit chooses the plain or the bloom path, and the tweened intensity is
 * handed to the last bloom pass.
 */
#include "characters/CharacterStand.h"

#include "app/AudioManager.h"
#include "app/GraphicsManager.h"
#include "app/UtilitiesColor.h"
#include "characters/CharacterSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Director.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

constexpr int kBloomTweenTag = 0x5B10;
// Durations up to this value count as none, so the intensity is set directly instead of through a
// tween.
constexpr float kDurationEpsilon = 1.1920929e-7f;

// Where the stand and the hero stand on the halo, as fractions of its size.
const engine::Vec2 kStandOnHalo(0.5f, 0.05f);
const engine::Vec2 kHeroOnHalo(0.5f, 0.16f);
// The shadow's bottom edge below the hero's feet, in shadow heights.
const engine::Vec2 kShadowPadding(0.0f, -0.6f);

engine::RenderTexture* makeTexture(int width, int height, uint32_t depthStencil) {
    engine::RenderTexture* texture =
        engine::RenderTexture::create(width, height, engine::RenderTexture::PixelFormat::RGBA8888, depthStencil);
    if (texture) texture->placeSpriteAtOrigin();
    return texture;
}

// An unknown program name gives null, which the passes hand on to the sprite as its state.
engine::ProgramState* stateOf(const char* programName) {
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram(programName);
    return program ? engine::ProgramState::create(program) : nullptr;
}

// Draws the source texture with `state` into the target, cleared first, and renders the frame.
void drawPass(engine::Renderer* renderer, engine::RenderTexture& source, engine::ProgramState* state,
              engine::RenderTexture& target) {
    // The state stays on the source's sprite after the pass, so each pass sets its own. The flush
    // at the end finishes this pass before a later one gives the same sprite another state or
    // clears the same texture.
    source.getSprite()->setProgramState(state);
    target.beginWithClear(0, 0, 0, 0);
    source.visit(renderer, engine::AffineTransform::identity(), 0);
    target.end();
    renderer->flush();
}

}  // namespace

CharacterStand* CharacterStand::create(Card::Id id, Animation animation) {
    return engine::createAutoreleasedWith<CharacterStand>(
        [&](CharacterStand* stand) { return stand->init(id, animation); });
}

bool CharacterStand::init(Card::Id id, Animation animation) {
    if (!Node::init()) return false;
    _heroId = id;
    _bloomActive = false;
    _bloomIntensity = 0.0f;
    // Textures come before any child, so a window too small for them fails the creation early.
    if (!createTextures()) return false;

    _halo = engine::Sprite::createWithSpriteFrameName(HALO_FRAME);
    _stand = engine::Sprite::createWithSpriteFrameName(STAND_FRAME);
    _shadow = engine::Sprite::createWithSpriteFrameName(SHADOW_FRAME);
    if (!_halo || !_stand || !_shadow) return false;
    addChild(_halo);
    Utilities::Color::nodeColorShift(_halo, _heroId);
    addChild(_stand);
    setRelativePositionForNode(_stand, kStandOnHalo, _halo);
    addChild(_shadow);
    _shadow->setColor(engine::Color3B(22, 22, 22));
    _shadow->setOpacity(100);
    _shadow->setCascadeOpacityEnabled(true);
    _shadow->setScale(1.5f);

    _skeleton = CharacterSkeleton::create(_heroId, true);
    if (!_skeleton) return false;
    _skeleton->setScale(SKELETON_SCALE);
    addChild(_skeleton);
    setRelativePositionForNode(_skeleton, kHeroOnHalo, _halo);
    // The shadow is placed from the skeleton, so this has to follow the skeleton's own scale and
    // position.
    setPositionWithPaddingForNode(_shadow, kShadowPadding, true, PaddingRelative::BOTTOM, _skeleton);
    setAnimation(animation);
    return true;
}

bool CharacterStand::createTextures() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float width = TEXTURE_WIDTH_SHARE * window.width;
    const float height = TEXTURE_HEIGHT_SHARE * window.height;
    // Sizes are cut to whole pixels: a 1000 x 600 window gives a full texture of 700 x 480 and
    // small ones of 87 x 60, from 87.5 x 60. The node tree is drawn into the full texture, so that
    // one gets a depth and stencil buffer; the small ones receive a single sprite per pass and do
    // without.
    _fullTexture = makeTexture(static_cast<int>(width), static_cast<int>(height), engine::gl::DEPTH24_STENCIL8);
    _smallTextureA = makeTexture(static_cast<int>(width * DOWNSCALE), static_cast<int>(height * DOWNSCALE), 0);
    _smallTextureB = makeTexture(static_cast<int>(width * DOWNSCALE), static_cast<int>(height * DOWNSCALE), 0);
    if (_fullTexture && _smallTextureA && _smallTextureB) return true;
    engine::Log::format("CharacterStand: a window of %.0f x %.0f leaves no room for the bloom textures", window.width,
                        window.height);
    return false;
}

// Needs a skeleton. The value is stored before the check, so that swapSkeleton() can start the
// same animation on the next skeleton.
void CharacterStand::setAnimation(Animation animation) {
    _animation = animation;
    if (animation != ANIMATION_MENU_IDLE && animation != ANIMATION_WALK) return;
    const std::string body =
        animation == ANIMATION_WALK ? _skeleton->spineAnimationWalk() : _skeleton->spineAnimationIdleMenu();
    _skeleton->runAnimation(_skeleton->spineTrackBody(), body, true);
    // Only the swordman has a scarf to move.
    const std::string scarf = _skeleton->spineAnimationScarfIdle();
    if (!scarf.empty()) _skeleton->runAnimation(_skeleton->spineTrackScarf(), scarf, true);
}

void CharacterStand::setActiveBloom(bool on, float duration) {
    _bloomActive = on;
    const float target = on ? 1.0f : 0.0f;
    // A tween still running from an earlier call would pull the other way.
    stopActionByTag(kBloomTweenTag);
    if (duration > kDurationEpsilon) {
        // Starts from the present intensity, so a reversal does not jump: switched on again at
        // 0.4, the glow climbs from 0.4 to 1. The values arrive through updateTweenAction() under
        // BLOOM_KEY.
        engine::Action* tween = engine::ActionTween::create(duration, BLOOM_KEY, _bloomIntensity, target);
        tween->setTag(kBloomTweenTag);
        runAction(tween);
    } else {
        _bloomIntensity = target;
    }
}

void CharacterStand::updateTweenAction(float value, const std::string& key) {
    if (key == BLOOM_KEY) _bloomIntensity = value;
}

// Schedules the puffs at 0, 0.04, 0.08 and 0.12 seconds and returns 0.08 plus half the animation's
// length, so the swap falls while smoke still covers the hero: an animation of 0.4 seconds gives
// 0.28. Without the animation no puff appears and the delay is 0.08.
float CharacterStand::smoke() {
    AudioManager::getInstance()->playSFX(SWAP_SOUND);
    const engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(SMOKE_ANIMATION);
    if (!animation) engine::Log::line(std::string("CharacterStand: no frame animation ") + SMOKE_ANIMATION);
    for (int puff = 0; puff < SMOKE_PUFFS; ++puff) {
        runAction(engine::Sequence::create(engine::DelayTime::create(puff * SMOKE_PUFF_INTERVAL),
                                           engine::CallFunc::create([this] { addPuff(); })));
    }
    return 0.08f + (animation ? animation->getDuration() : 0.0f) * 0.5f;
}

void CharacterStand::addPuff() {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(SMOKE_ANIMATION);
    engine::Sprite* puff = animation ? engine::Sprite::createWithSpriteFrameName(SMOKE_FRAME) : nullptr;
    if (!puff) return;  // a puff that could not play would never go
    Utilities::Color::nodeColorShift(puff, _heroId);
    // The z order of 1 puts the puff in front of the other children, which are added without one,
    // including a skeleton swapped in while it plays.
    addChild(puff, 1);
    puff->setScale(engine::random::uniformFloat(3.8f, 4.2f));
    const float x = engine::random::uniformFloat(0.3f, 0.7f);
    const float y = engine::random::uniformFloat(1.9f, 2.1f);
    setRelativePositionForNode(puff, engine::Vec2(x, y), _stand);
    // Each puff removes itself after its last frame, so repeated swaps leave no sprites behind.
    puff->runAction(engine::Sequence::create(engine::Animate::create(animation), engine::RemoveSelf::create()));
}

void CharacterStand::changeCharacter(Card::Id id) {
    // Set before smoke() so that the puffs take the new hero's colours. Until the delay has
    // passed, getHeroId() already names the new hero while the old skeleton is still shown. After
    // two quick calls both swaps run, and each builds the hero recorded last.
    _heroId = id;
    const float delay = smoke();
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { swapSkeleton(); })));
}

void CharacterStand::swapSkeleton() {
    // The replacement is made before the old skeleton is touched, so a failure leaves the stand
    // with a working one.
    CharacterSkeleton* fresh = CharacterSkeleton::create(_heroId, true);
    if (!fresh) {
        engine::Log::format("CharacterStand: hero %d has no skeleton; the stand keeps hero %d", _heroId,
                            _skeleton->getCardId());
        return;
    }
    // The position is read first because _skeleton is a plain pointer and removal from the parent
    // may destroy the node.
    const engine::Vec2 position = _skeleton->getPosition();
    _skeleton->removeFromParent();
    _skeleton = fresh;
    _skeleton->setScale(SKELETON_SCALE);
    addChild(_skeleton);
    _skeleton->setPosition(position);
    // Looks redundant, but it hands the stand's opacity to the new child, which would otherwise
    // show at its own while the stand is faded.
    setOpacity(getOpacity());
    setAnimation(_animation);
    Utilities::Color::nodeColorShift(_halo, _heroId);
}

void CharacterStand::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (engine::Node* child : getChildren()) {
        // The shadow is skipped because this loop would overwrite the fainter value that init()
        // gave it.
        if (child != _shadow) child->setOpacity(opacity);
    }
}

void CharacterStand::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                           uint32_t parentFlags) {
    if (!isVisible()) return;
    // The performance level is read on each visit, so a change to it takes effect on the next
    // frame without another call to setActiveBloom().
    if (!_bloomActive || GraphicsManager::getInstance()->getPerformance() == GraphicsManager::LOW) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    visitWithBloom(renderer, parentTransform, parentFlags);
}

// Makes the states once. The flag is set even when a program is missing, so that state stays null
// and is not looked up again on later frames.
const CharacterStand::BloomStates& CharacterStand::bloomStates() {
    if (_bloomStatesMade) return _bloomStates;
    _bloomStatesMade = true;
    _bloomStates.shrink = stateOf(engine::ProgramCache::POSITION_TEXTURE_COLOR_NO_MVP);
    _bloomStates.light = stateOf("shader_light");
    _bloomStates.blurH = stateOf("shader_blur_h");
    _bloomStates.blurV = stateOf("shader_blur_v");
    _bloomStates.compose = stateOf("shader_menu_low");
    if (_bloomStates.light) _bloomStates.light->setUniformFloat("u_threshold", 0.95f);
    // The blur steps are one texel of the texture each pass reads, 1/87 for a width of 87 pixels.
    // The horizontal pass reads B and the vertical one reads A, so a change to the order of passes
    // must change these too.
    if (_bloomStates.blurH)
        _bloomStates.blurH->setUniformFloat("u_widthUnit", 1.0f / _smallTextureB->getTexture()->getPixelsWide());
    if (_bloomStates.blurV)
        _bloomStates.blurV->setUniformFloat("u_heightUnit", 1.0f / _smallTextureA->getTexture()->getPixelsHigh());
    return _bloomStates;
}

void CharacterStand::visitWithBloom(engine::Renderer* renderer, const engine::AffineTransform& parentTransform,
                                    uint32_t parentFlags) {
    const BloomStates& states = bloomStates();
    // The stand and its children, from the parent's origin.
    _fullTexture->beginWithClear(0, 0, 0, 0);
    // Drawn with the identity transform, because the parent's transform is applied when the
    // finished texture is drawn below; using it here as well would apply it twice.
    Node::visit(renderer, engine::AffineTransform::identity(), parentFlags);
    _fullTexture->end();

    engine::Sprite* full = _fullTexture->getSprite();
    // At an eighth of its scale the full sprite fits the small textures.
    full->setScale(DOWNSCALE);
    // The small textures take turns, so no pass reads the one it writes: full to A, A to B, B to
    // A, A to B. The result ends in B, which is the texture the compose state is given.
    drawPass(renderer, *_fullTexture, states.shrink.get(), *_smallTextureA);
    drawPass(renderer, *_smallTextureA, states.light.get(), *_smallTextureB);
    drawPass(renderer, *_smallTextureB, states.blurH.get(), *_smallTextureA);
    drawPass(renderer, *_smallTextureA, states.blurV.get(), *_smallTextureB);

    // The scale must be back at 1 before the final draw, or the stand would appear at an eighth of
    // its size.
    full->setScale(1.0f);
    if (states.compose) {
        states.compose->setUniformFloat("u_bloomIntensity", _bloomIntensity);
        states.compose->setUniformTexture("u_bloomTexture", _smallTextureB->getTexture());
    }
    full->setProgramState(states.compose.get());
    _fullTexture->visit(renderer, parentTransform, parentFlags);
}

}  // namespace morvane
