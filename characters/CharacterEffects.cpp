/*
 * Creates the short-lived sprites and sounds that go with a hero's moves, hits and victory. An
 * event name is looked up in fixed tables and leads to a small helper, which picks the hero's
 * front or back effect layer, tints a sprite for a card, sizes and places it from the hero's
 * position, and gives it an action that ends in its removal. Nothing but constant tables is kept
 * between calls, so a caller has no sprite to clean up. A missing layer or sprite frame quietly
 * skips the drawing.
 */
#include "characters/CharacterEffects.h"

#include <cstdint>
#include <functional>
#include <map>

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/UtilitiesColor.h"
#include "characters/Character.h"
#include "characters/CharacterSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/base/SafeFormat.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr float COPY_DELAY = 0.35f;
constexpr uint8_t COPY_OPACITY = 100;

// A puff that plays where the hero stands: its frame, animation, scale (times the power factor),
// layer, fade, and offset as a share of its scaled size.
struct Puff {
    const char* frame;
    const char* animation;
    float scale;
    // True picks the layer from getFrontFXLayer, false the one from getBackFXLayer.
    bool front;
    // Seconds until opacity 0, counted from the start of the animation. An animation that is
    // shorter removes the sprite before it has faded out.
    float fade;
    // The size it multiplies is already scaled, so the offset grows with the hero: a puff drawn
    // three times as large also stands three times as far from the hero's position.
    Vec2 offset;
};

constexpr Puff HOP = {"cfx_jump.png", "animation_characters_jump", 1.0f, true, 0.5f, {0.12f, 0.4f}};
constexpr Puff LAND = {"cfx_land.png", "animation_characters_land", 1.5f, true, 0.5f, {0.12f, 0.4f}};
constexpr Puff DASH = {"cfx_dash.png", "animation_characters_dash", 1.5f, true, 1.0f, {-0.4f, 0.35f}};
// Two rules hold here: the rows share one scale, because step reads it from the first row
// whichever dust is drawn, and there are exactly three rows, because the divisor in randomDust
// counts on it.
constexpr Puff DUSTS[] = {
    {"cfx_dust_01.png", "animation_characters_dust_01", 2.0f, false, 0.25f, {-0.6f, 0.18f}},
    {"cfx_dust_02.png", "animation_characters_dust_02", 2.0f, false, 0.25f, {-0.6f, 0.18f}},
    {"cfx_dust_03.png", "animation_characters_dust_03", 2.0f, false, 0.25f, {-0.6f, 0.18f}},
};

// A motion streak behind or ahead of the hero: angle, opacity and x offset in collision radii.
struct Streak {
    float angle;
    uint8_t opacity;
    // Negative lies to the left of the reference point: with a collision radius of 50,
    // MOTION_SLIDE centres its streak 120 to the left.
    float dx;
};

// The keys are event names and must match exactly. As a function-local static the table is built
// on the first call, so it does not depend on the order in which globals are initialised.
const std::map<std::string, Streak>& streaks() {
    static const std::map<std::string, Streak> table = {
        {"MOTION_RUN", {0.0f, 80, -0.8f}},        {"MOTION_SLIDE", {0.0f, 180, -2.4f}},
        {"MOTION_JUMP", {-70.0f, 100, -0.8f}},    {"MOTION_FALL", {70.0f, 100, 0.8f}},
        {"MOTION_QUICKFALL", {70.0f, 180, 0.8f}},
    };
    return table;
}

// The victory slashes: frame, animation, angle, sprite factors, cut factors.
struct VictorySlash {
    const char* frame;
    const char* animation;
    float angle;
    // Both vectors are shares of the slash frame's unscaled content size, so a bigger power
    // enlarges the sprites without moving them further away.
    Vec2 factors;
    Vec2 cut;
};

const std::map<std::string, VictorySlash>& victorySlashes() {
    static const std::map<std::string, VictorySlash> table = {
        {"SLASH_01", {"cfx_slash_02.png", "animation_characters_slash_02", 0.0f, {0.1f, 0.05f}, {0.375f, 0.325f}}},
        {"SLASH_02", {"cfx_slash_03.png", "animation_characters_slash_03", -25.0f, {0.25f, 0.1f}, {0.425f, 0.375f}}},
        {"SLASH_03", {"cfx_slash_01.png", "animation_characters_slash", -25.0f, {0.35f, 0.1f}, {0.75f, 0.3f}}},
    };
    return table;
}

const std::vector<std::string> STEP_SOUNDS = {"sfx_step_01.ogg", "sfx_step_02.ogg"};
const std::vector<std::string> FLESH_SOUNDS = {"sfx_slash_flesh_01.ogg", "sfx_slash_flesh_02.ogg",
                                               "sfx_slash_flesh_03.ogg"};

// The card whose colours the common effects take; it is read anew for each sprite, so it follows
// the current mode.
int chosenCard() { return static_cast<int>(NavigationManager::getInstance()->getCharacterBasedOnMode()); }

float powerFactor(const Character& hero) { return hero.getPower() == Character::BIG ? 3.0f : 1.0f; }

// The result can be null, so callers check it before they build an Animate or ask for a duration.
engine::Animation* animationNamed(const char* name) {
    return engine::AnimationCache::getInstance()->getAnimation(name);
}

// Plays once and goes; fades to 0 over `fade` meanwhile when above 0.
void playAndRemove(engine::Sprite* sprite, const char* animation, float fade, float delay = 0.0f,
                   bool reverse = false) {
    engine::Animation* frames = animationNamed(animation);
    engine::FiniteTimeAction* play = nullptr;
    if (frames) {
        engine::Animate* animate = engine::Animate::create(frames);
        play = reverse ? static_cast<engine::FiniteTimeAction*>(animate->reverse()) : animate;
    } else {
        // An unknown animation becomes an empty wait, so that the sprite is still removed once the
        // delay is over instead of staying on the layer.
        play = engine::DelayTime::create(0.0f);
    }
    engine::FiniteTimeAction* once =
        engine::Sequence::create(engine::DelayTime::create(delay), play, engine::RemoveSelf::create());
    // The fade runs beside the sequence, not inside it: it starts at once, even during a delay,
    // and does not postpone the removal.
    if (fade > 0.0f) once = engine::Spawn::create(once, engine::FadeTo::create(fade, 0));
    sprite->runAction(once);
}

// A fixed sprite keeps its place on the screen; the others scroll with the world.
void addTo(FXLayer* layer, engine::Sprite* sprite, bool fixed) {
    if (fixed) {
        layer->addNonUpdatableChild(sprite);
    } else {
        layer->addChild(sprite);
    }
}

FXLayer* layerOf(const Character& hero, bool front) {
    ActionLayer* layer = hero.getActionLayer();
    if (!layer) return nullptr;
    return front ? layer->getFrontFXLayer() : layer->getBackFXLayer();
}

void addPuff(Character& hero, const Puff& puff, float scale) {
    FXLayer* layer = layerOf(hero, puff.front);
    engine::Sprite* sprite = layer ? CharacterEffects::shiftedSprite(puff.frame, chosenCard()) : nullptr;
    if (!sprite) return;
    // The scale has to be set before the bounding box is read, since the offset is a share of the
    // scaled size.
    sprite->setScale(scale);
    const engine::Size size = sprite->getBoundingBox().size;
    sprite->setPosition(hero.getPosition() + Vec2(puff.offset.x * size.width, puff.offset.y * size.height));
    addTo(layer, sprite, false);
    playAndRemove(sprite, puff.animation, puff.fade);
}

// One of the three dusts, uniformly.
const Puff& randomDust() {
    // The 32-bit range holds 4294967296 values, which three does not divide. Throwing away the
    // highest one leaves 4294967295, or 1431655765 for each dust. Without the redraw that value
    // would give index 3, past the end of the table; the next lower one, 4294967294, gives 2.
    uint32_t draw = engine::random::next32();
    while (draw == 4294967295u) draw = engine::random::next32();
    return DUSTS[draw / 1431655765u];
}

void step(Character& hero) {
    addPuff(hero, randomDust(), DUSTS[0].scale * powerFactor(hero));
    AudioManager::getInstance()->playSFXRandom(STEP_SOUNDS);
}

void hop(Character& hero) {
    addPuff(hero, HOP, HOP.scale * powerFactor(hero));
    AudioManager::getInstance()->playSFX("sfx_jump.ogg");
    AudioManager::getInstance()->playSFXRandom(CharacterEffects::jumpVoices(hero.getGenre()));
}

// Three shrinking puffs follow each other 0.03 s apart. Each is created only when its delay is
// over and reads the hero's position then, so they trail along the path of the jump.
void doubleHop(Character& hero) {
    const float w = powerFactor(hero);
    const float scales[] = {1.0f, 0.75f, 0.5f};
    const float delays[] = {0.0f, 0.03f, 0.06f};
    // The callbacks run later and are held by actions on the hero itself. A strong reference would
    // make the hero keep itself alive through them, so each callback takes a weak one and checks
    // it.
    engine::WeakRef<Character> self(&hero);
    for (int i = 0; i < 3; ++i) {
        const float scale = scales[i] * w;
        hero.runAction(engine::Sequence::create(
            engine::DelayTime::create(delays[i]), engine::CallFunc::create([self, scale] {
                Character* puffing = self.get();
                FXLayer* layer = puffing ? layerOf(*puffing, false) : nullptr;
                engine::Sprite* sprite =
                    layer ? CharacterEffects::shiftedSprite("cfx_double_jump.png", chosenCard()) : nullptr;
                if (!sprite) return;
                sprite->setScale(scale);
                // The unscaled content size is used on purpose of placement: all three puffs get
                // the same offset from the hero although their scales differ.
                const engine::Size size = sprite->getContentSize();
                sprite->setPosition(puffing->getPosition() + Vec2(0.2f * size.width, 0.5f * size.height));
                addTo(layer, sprite, false);
                playAndRemove(sprite, "animation_characters_double_jump", 0.5f);
            })));
    }
    AudioManager::getInstance()->playSFX("sfx_double_jump.ogg");
    AudioManager::getInstance()->playSFXRandom(CharacterEffects::jumpVoices(hero.getGenre()));
}

void land(Character& hero) {
    addPuff(hero, LAND, LAND.scale * powerFactor(hero));
    AudioManager::getInstance()->playSFX("sfx_land.ogg");
}

void dash(Character& hero) { addPuff(hero, DASH, DASH.scale * powerFactor(hero)); }

// Only three classes show a slash here; a hero without a skeleton counts as class NONE and gets
// neither sprite nor voice. The swordman's animation is played backwards, the other two play
// theirs forwards.
void drawWeapon(Character& hero) {
    const CharacterSkeleton* body = hero.getSkeleton();
    const Card::Class kind = body ? body->getCardClass() : Card::Class::NONE;
    const bool swordman = kind == Card::Class::SWORDMAN;
    if (!swordman && kind != Card::Class::SAIWOMAN && kind != Card::Class::TOURNAMENT) return;
    const char* frame = swordman ? "cfx_slash_02.png" : "cfx_slash_04.png";
    const char* animation = swordman ? "animation_characters_slash_02" : "animation_characters_slash_04";
    CharacterEffects::addSlashPair(layerOf(hero, true), frame, animation, chosenCard(), powerFactor(hero), 0.0f,
                                   hero.getRefPoint(), Vec2(swordman ? -0.1f : -0.3f, 0.0f), swordman);
    AudioManager::getInstance()->playSFXRandom(CharacterEffects::slashVoices(hero.getGenre()));
}

void addStreakSprite(FXLayer* layer, const char* frame, float scale, float angle, uint8_t opacity, const Vec2& at) {
    engine::Sprite* sprite = CharacterEffects::shiftedSprite(frame, chosenCard());
    if (!sprite) return;
    sprite->setScale(scale);
    sprite->setRotation(angle);
    sprite->setOpacity(opacity);
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setPosition(at);
    addTo(layer, sprite, false);
    sprite->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::RemoveSelf::create()));
}

// Places the streak at its table offset plus a random spread of up to 0.4 radius sideways and one
// radius up or down. With a radius of 50, MOTION_RUN lands 20 to 60 left of the reference point.
void motion(Character& hero, const std::string& name, const Streak& streak) {
    FXLayer* layer = layerOf(hero, true);
    if (!layer) return;
    const float w = powerFactor(hero);
    const float r = hero.getCollisionRadius();
    // The draws go into variables to fix their order, x before y; as arguments of one call they
    // could be evaluated in either order.
    const float spreadX = engine::random::randomMinus1To1();
    const float spreadY = engine::random::randomMinus1To1();
    addStreakSprite(layer, "cfx_motion.png", w, streak.angle, streak.opacity,
                    hero.getRefPoint() + Vec2(streak.dx * r + 0.4f * r * spreadX, r * spreadY));
    if (name != "MOTION_QUICKFALL") return;
    // A quick fall adds a second, unrotated sprite around the lower edge of the collision circle,
    // between 0.8 and 1.2 radii below the reference point.
    const float dropX = engine::random::randomMinus1To1();
    const float dropY = engine::random::randomMinus1To1();
    addStreakSprite(layer, "cfx_quickfall.png", w, 0.0f, 120,
                    hero.getRefPoint() + Vec2(0.4f * r * dropX, 0.2f * r * dropY - r));
}

void victorySlash(Character& hero, const VictorySlash& slash) {
    FXLayer* layer = layerOf(hero, true);
    const float w = powerFactor(hero);
    CharacterEffects::addSlashPair(layer, slash.frame, slash.animation, chosenCard(), 1.5f * w, slash.angle,
                                   hero.getRefPoint(), slash.factors);
    AudioManager::getInstance()->playSFXRandom(CharacterEffects::slashVoices(hero.getGenre()));
    // This sprite is never added to a layer; it only supplies the frame's content size for placing
    // the cut. For a frame of 200 by 100, SLASH_03 puts the cut 150 to the right and 30 up.
    engine::Sprite* probe = CharacterEffects::shiftedSprite(slash.frame, chosenCard());
    const engine::Size size = probe ? probe->getContentSize() : engine::Size();
    CharacterEffects::addCut(layer, chosenCard(), 3.0f * w,
                             hero.getRefPoint() + Vec2(slash.cut.x * size.width, slash.cut.y * size.height), 0.2f);
    AudioManager::getInstance()->playSFXRandom(FLESH_SOUNDS);
}

}  // namespace

// Looks through the plain handlers first, then the streaks, then the victory slashes. A name added
// to two tables would therefore reach only the earlier one.
void CharacterEffects::addCommonEventFX(Character& hero, const std::string& name) {
    static const std::map<std::string, std::function<void(Character&)>> simple = {
        {"STEP", step}, {"HOP", hop}, {"DOUBLE HOP", doubleHop}, {"LAND", land}, {"DASH", dash}, {"SWISH!", drawWeapon},
    };
    if (auto found = simple.find(name); found != simple.end()) return found->second(hero);
    if (auto found = streaks().find(name); found != streaks().end()) return motion(hero, name, found->second);
    if (auto found = victorySlashes().find(name); found != victorySlashes().end()) victorySlash(hero, found->second);
}

void CharacterEffects::addBirdLandingDash(Character& hero) {
    FXLayer* layer = layerOf(hero, true);
    // The bird effects take their colours from the hero's own identity, not from the card chosen
    // for the mode.
    engine::Sprite* sprite = layer ? shiftedSprite(DASH.frame, static_cast<int>(hero.getIdent())) : nullptr;
    if (!sprite) return;
    // The negative x scale mirrors the dash dust, which is then placed to the right of the hero
    // instead of to the left as for the normal dash.
    sprite->setScaleX(-3.0f);
    sprite->setScaleY(3.0f);
    const engine::Size size = sprite->getBoundingBox().size;
    sprite->setPosition(hero.getPosition() + Vec2(0.4f * size.width, 0.2f * size.height));
    addTo(layer, sprite, true);
    playAndRemove(sprite, DASH.animation, 1.0f);
}

void CharacterEffects::addBirdLandingStep(Character& hero) {
    const Puff& dust = randomDust();
    FXLayer* layer = layerOf(hero, false);
    engine::Sprite* sprite = layer ? shiftedSprite(dust.frame, static_cast<int>(hero.getIdent())) : nullptr;
    if (!sprite) return;
    // The sign both mirrors the dust and, through the offset below, moves it to the side the bird
    // is facing away from.
    const float scaleX = hero.getBirdFaceDirection() < 0.0f ? -1.5f : 1.5f;
    sprite->setScaleX(scaleX);
    sprite->setScaleY(1.5f);
    const engine::Size size = sprite->getBoundingBox().size;
    // The width already includes the scale and is multiplied by it once more, so the shift is 0.45
    // of the drawn width: to the left for a scale of 1.5, to the right for -1.5.
    sprite->setPosition(Vec2(hero.getShadowPositionX(), hero.getPositionY()) +
                        Vec2(scaleX * size.width * -0.3f, 0.18f * size.height));
    addTo(layer, sprite, true);
    playAndRemove(sprite, dust.animation, dust.fade);
    AudioManager::getInstance()->playSFXRandom(STEP_SOUNDS);
}

engine::Sprite* CharacterEffects::shiftedSprite(const char* frame, int cardId) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite) Utilities::Color::nodeColorShift(sprite, cardId);
    return sprite;
}

float CharacterEffects::animationDuration(const char* animation) {
    const engine::Animation* frames = animationNamed(animation);
    return frames ? frames->getDuration() : 0.0f;
}

void CharacterEffects::addSlashPair(FXLayer* layer, const char* frame, const char* animation, int cardId, float scale,
                                    float angle, const Vec2& at, const Vec2& factors, bool reverse) {
    if (!layer) return;
    // An unknown animation has length 0, so the copy then starts without delay.
    const float delay = COPY_DELAY * animationDuration(animation);
    // The plain sprite is added first and the glowing copy second. Each pass needs a sprite of its
    // own, because opacity, blending and the running action belong to the sprite. The copy is on
    // the layer from the start and shows its still frame until its delay ends.
    for (bool copy : {false, true}) {
        engine::Sprite* sprite = shiftedSprite(frame, cardId);
        if (!sprite) return;
        sprite->setScale(scale);
        sprite->setRotation(angle);
        const engine::Size size = sprite->getContentSize();
        sprite->setPosition(at + Vec2(factors.x * size.width, factors.y * size.height));
        if (copy) {
            sprite->setOpacity(COPY_OPACITY);
            sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        }
        addTo(layer, sprite, true);
        playAndRemove(sprite, animation, 0.0f, copy ? delay : 0.0f, reverse);
    }
}

void CharacterEffects::addCut(FXLayer* layer, int cardId, float scale, const Vec2& at, float seconds) {
    engine::Sprite* cut = layer ? shiftedSprite("cfx_slash_cut.png", cardId) : nullptr;
    if (!cut) return;
    cut->setRotation(static_cast<float>(engine::random::rand48().nextUnit() * 360.0));
    cut->setScale(scale);
    cut->setPosition(at);
    addTo(layer, cut, true);
    // The target scale is absolute, not a factor. A cut that starts at 3 keeps its width and only
    // loses its height; one that starts at 9, as in the victory of a big hero, also narrows to a
    // third.
    cut->runAction(
        engine::Sequence::create(engine::ScaleTo::create(seconds, 3.0f, 0.0f), engine::RemoveSelf::create()));
}

// The overlay must not be null: unlike the layers in the other methods, it is used without a
// check.
void CharacterEffects::addHitFlashes(engine::Node* overlay, const Vec2& at) {
    if (engine::LayerColor* red = engine::LayerColor::create(engine::Color4B(255, 0, 0, 100))) {
        overlay->addChild(red);
        red->runAction(engine::Sequence::create(engine::FadeTo::create(0.15f, 0), engine::RemoveSelf::create()));
    }
    for (float scale : {2.0f, 4.0f, 6.0f}) {
        engine::Sprite* circle = engine::Sprite::createWithSpriteFrameName("circle.png");
        // All three circles use the same frame, so if it is missing once, the remaining passes are
        // pointless.
        if (!circle) break;
        circle->setColor(engine::Color3B(255, 100, 100));
        circle->setBlendFunc(engine::BlendFunc::ADDITIVE);
        circle->setScale(scale);
        circle->setPosition(at);
        overlay->addChild(circle);
        circle->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeOut::create(0.04f), engine::ScaleTo::create(0.04f, 1.2f * scale)),
            engine::RemoveSelf::create()));
    }
    engine::Sprite* burst = engine::Sprite::createWithSpriteFrameName("hit.png");
    engine::Animation* frames = animationNamed("animation_hit");
    // Checked together before anything is added, so a missing animation cannot leave a still burst
    // on the overlay.
    if (!burst || !frames) return;
    burst->setBlendFunc(engine::BlendFunc::ADDITIVE);
    burst->setScale(3.0f);
    burst->setPosition(at);
    overlay->addChild(burst);
    // Speed wraps the whole sequence, so the removal comes early as well: an animation of 0.5 s is
    // played and gone after 0.05 s.
    burst->runAction(engine::Speed::create(
        engine::Sequence::create(engine::Animate::create(frames), engine::RemoveSelf::create()), 10.0f));
}

float CharacterEffects::addPowerDust(FXLayer* layer, int cardId, const Vec2& heroPosition) {
    const char* animation = "animation_characters_appear_dust";
    engine::Sprite* dust = layer ? shiftedSprite("cfx_appear_dust.png", cardId) : nullptr;
    const float duration = animationDuration(animation);
    // The length is returned even when nothing can be drawn, so a caller that times its next step
    // by it keeps the same rhythm.
    if (!dust) return duration;
    dust->setScale(6.0f);
    const engine::Size size = dust->getBoundingBox().size;
    dust->setPosition(heroPosition + Vec2(0.25f * size.width, 0.35f * size.height));
    addTo(layer, dust, false);
    playAndRemove(dust, animation, 0.0f);
    return duration;
}

std::string CharacterEffects::withGenre(const char* format, const std::string& genre) {
    return engine::SafeFormat::format(format, {genre}, format);
}

// The list is built anew on each call, because the file names depend on the genre of the hero that
// is speaking.
std::vector<std::string> CharacterEffects::slashVoices(const std::string& genre) {
    std::vector<std::string> names;
    for (const char* format : {"sfx_voice_%s_slash_01.ogg", "sfx_voice_%s_slash_02.ogg", "sfx_voice_%s_slash_03.ogg",
                               "sfx_voice_%s_slash_04.ogg", "sfx_voice_%s_slash_05.ogg"})
        names.push_back(withGenre(format, genre));
    return names;
}

std::vector<std::string> CharacterEffects::jumpVoices(const std::string& genre) {
    return {withGenre("sfx_voice_%s_jump_01.ogg", genre), withGenre("sfx_voice_%s_jump_02.ogg", genre)};
}

}  // namespace morvane
