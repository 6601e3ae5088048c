/*
 * Builds a short banner on the display out of sprites that start invisible and run their own timed
 * sequences. No piece is kept in a field: every sprite's sequence ends by removing it, so a call
 * can be started and forgotten. The burst is made first because the veil takes its size from the
 * burst's box, and a sprite that cannot be created is skipped while the rest still play. The
 * letters last 1 s in all, the light balls and sparks 1.15 s.
 */
#include "run/GreatLabel.h"

#include <cmath>
#include <string>

#include "app/AudioManager.h"
#include "app/UtilitiesColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/NodePlacement.h"
#include "ui/Shake.h"

namespace morvane {

namespace {

using engine::Vec2;

constexpr float FADE_IN = 0.15f;
// Shared by the burst, veil, light balls and letters, and also the gap between the sounds, so
// changing it moves all of them together.
constexpr float HOLD = 0.4f;
constexpr float GLOW_HUE = 3.14159265f;

// A letter's path in fractions of the display; an exit equal to the target only fades.
struct LetterPath {
    const char* frame;
    Vec2 start;
    Vec2 target;
    Vec2 exit;
    // Unlike the other points, a fraction of the letter's own box, since the flare becomes the
    // letter's child.
    Vec2 flare;
};

const LetterPath GO[] = {
    {"gui_greatlabel_o.png", {0.5f, 0.4f}, {0.5f, 0.58f}, {0.5f, 0.58f}, {0.25f, 0.23f}},
    {"gui_greatlabel_g.png", {0.46f, 0.7f}, {0.3f, 0.62f}, {0.1f, 0.62f}, {0.27f, 0.78f}},
    {"gui_greatlabel_exc.png", {0.54f, 0.7f}, {0.7f, 0.62f}, {0.9f, 0.62f}, {0.59f, 0.83f}},
};
// The W must stay first: addLetters measures entry 0 to shift the whole word.
const LetterPath WIN[] = {
    {"gui_greatlabel_w.png", {0.08f, 0.8f}, {0.24f, 0.58f}, {0.04f, 0.58f}, {0.25f, 0.77f}},
    {"gui_greatlabel_i.png", {0.45f, 0.7f}, {0.42f, 0.62f}, {0.35f, 0.62f}, {0.54f, 0.21f}},
    {"gui_greatlabel_n.png", {0.55f, 0.4f}, {0.58f, 0.58f}, {0.65f, 0.58f}, {0.45f, 0.79f}},
    {"gui_greatlabel_exc.png", {0.85f, 0.7f}, {0.76f, 0.62f}, {0.96f, 0.62f}, {0.55f, 0.41f}},
};

engine::Sprite* addAt(engine::Node* hud, const char* frame, const Vec2& relative) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    // Attached before it is placed, because the placing call gets only the sprite and has to find
    // the parent through it.
    hud->addChild(sprite);
    setRelativePosition(sprite, relative);
    sprite->setOpacity(0);
    return sprite;
}

engine::ActionInterval* cubicOut(engine::ActionInterval* inner) {
    return engine::EaseAction::create(inner, engine::EaseType::CubicOut);
}

}  // namespace

void GreatLabel::play(engine::Node* hud, bool win) {
    if (!hud) return;
    engine::Node* burst = addBurst(hud);
    addVeil(hud, burst);
    addLightBalls(hud);
    addSparks(hud);
    addLetters(hud, win);
    playSounds(hud, win);
}

engine::Node* GreatLabel::addBurst(engine::Node* hud) {
    engine::Sprite* burst = addAt(hud, BRIGHT_FRAME, Vec2(0.5f, 0.4f));
    if (!burst) return nullptr;
    burst->setScale(3.0f);
    const Vec2 target = getAbsolutePositionFromRelativePosition(burst, Vec2(0.5f, 0.6f));
    // The parallel steps last as long as their longest part: opaque after 0.15 s, in place after
    // 0.3 s, held until 0.7 s, then widened to scale 6 while its height shrinks to 0, and gone at
    // 1 s.
    burst->runAction(engine::Sequence::create(
        engine::Spawn::create(
            engine::FadeTo::create(FADE_IN, 255),
            engine::EaseAction::create(engine::MoveTo::create(0.3f, target), engine::EaseType::ElasticOut, 0.3f)),
        engine::DelayTime::create(HOLD),
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 6.0f, 0.0f), engine::FadeTo::create(0.3f, 0)),
        engine::RemoveSelf::create()));
    addGlow(burst);
    return burst;
}

// Black, stretched over the burst's box.
void GreatLabel::addVeil(engine::Node* hud, engine::Node* burst) {
    engine::Sprite* veil = addAt(hud, VEIL_FRAME, Vec2(0.5f, 0.6f));
    if (!veil) return;
    veil->setColor(engine::Color3B::BLACK);
    veil->runAction(engine::Sequence::create(engine::FadeTo::create(FADE_IN, 150), engine::DelayTime::create(HOLD),
                                             engine::FadeTo::create(0.3f, 0), engine::RemoveSelf::create()));
    const engine::Size& size = veil->getContentSize();
    // Guards the division below. Without a burst the veil keeps its natural size, but its fade and
    // removal are already running.
    if (!burst || size.width <= 0 || size.height <= 0) return;
    // Read once, while the burst is still at scale 3; the veil doesn't follow its later
    // stretching. A box 900 wide over a frame 300 wide gives a horizontal scale of 3.
    const engine::Size box = burst->getBoundingBox().size;
    veil->setScale(box.width / size.width, box.height / size.height);
}

void GreatLabel::addLightBalls(engine::Node* hud) {
    for (float side : {1.0f, -1.0f}) {
        engine::Sprite* balls = addAt(hud, LIGHT_BALLS_FRAME, Vec2(0.5f, 0.5f));
        if (!balls) continue;
        balls->setBlendFunc(engine::BlendFunc::ADDITIVE);
        // A negative scale on both axes turns the second copy by half a circle, and the same sign
        // sends it drifting the opposite way.
        balls->setScale(3.0f * side);
        const engine::Size box = balls->getBoundingBox().size;
        // Both branches take 1.15 s (0.15 + 0.4 + 0.6 for the fades), so the drift ends just as
        // the sprite vanishes. Keep them equal when changing a time.
        balls->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::Sequence::create(engine::FadeTo::create(FADE_IN, 255), engine::DelayTime::create(HOLD),
                                         engine::FadeTo::create(0.6f, 0)),
                cubicOut(engine::MoveBy::create(1.15f, Vec2(-0.1f * side * box.width, 0.1f * side * box.height)))),
            engine::RemoveSelf::create()));
    }
}

void GreatLabel::addSparks(engine::Node* hud) {
    for (float side : {1.0f, -1.0f}) {
        engine::Sprite* sparks = addAt(hud, SPARKS_FRAME, Vec2(0.5f, 0.5f));
        if (!sparks) continue;
        sparks->setBlendFunc(engine::BlendFunc::ADDITIVE);
        // Mirrored left to right only, so the two copies fly apart sideways: with a box 500 wide,
        // one moves 100 to the right and the other 100 to the left.
        sparks->setScale(3.0f * side, 3.0f);
        const float width = sparks->getBoundingBox().size.width;
        // The 0.3 s delay stands in both branches so that fade and movement begin together, as the
        // letters arrive; each branch adds up to 1.15 s.
        sparks->runAction(engine::Sequence::create(
            engine::Spawn::create(
                engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeTo::create(FADE_IN, 255),
                                         engine::DelayTime::create(0.1f), engine::FadeTo::create(0.6f, 0)),
                engine::Sequence::create(engine::DelayTime::create(0.3f),
                                         cubicOut(engine::MoveBy::create(0.85f, Vec2(0.2f * side * width, 0))))),
            engine::RemoveSelf::create()));
    }
}

void GreatLabel::addLetters(engine::Node* hud, bool win) {
    const LetterPath* begin = win ? std::begin(WIN) : std::begin(GO);
    const LetterPath* end = win ? std::end(WIN) : std::end(GO);
    // WIN! sits a quarter of its W to the right.
    float shift = 0;
    // Stays 0 when the frame isn't in the cache. A W 200 wide moves targets and exits by 50, but
    // not the starting points.
    if (win)
        if (engine::SpriteFrame* w = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(WIN[0].frame))
            shift = 0.25f * w->getOriginalSize().width;
    for (const LetterPath* path = begin; path != end; ++path) {
        engine::Sprite* letter = addAt(hud, path->frame, path->start);
        if (!letter) continue;
        const Vec2 target = getAbsolutePositionFromRelativePosition(letter, path->target) + Vec2(shift, 0);
        const Vec2 exit = getAbsolutePositionFromRelativePosition(letter, path->exit) + Vec2(shift, 0);
        const engine::Size size = letter->getContentSize();
        engine::FiniteTimeAction* leave =
            path->exit == path->target
                ? static_cast<engine::FiniteTimeAction*>(engine::FadeTo::create(0.3f, 0))
                : engine::Spawn::create(engine::FadeTo::create(0.3f, 0), cubicOut(engine::MoveTo::create(0.3f, exit)));
        // Flies in for 0.3 s, shakes for 0.4 s by an amount set from 5% of its size, then leaves
        // in 0.3 s. The delay beside the shake has the same length.
        letter->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::FadeTo::create(0.3f, 255), cubicOut(engine::MoveTo::create(0.3f, target))),
            engine::Spawn::create(engine::DelayTime::create(HOLD),
                                  Shake::create(HOLD, Vec2(0.05f * size.width, 0.05f * size.height), 20)),
            leave, engine::RemoveSelf::create()));
        // Glow and flare are children of the letter and finish after 0.6 s and 0.7 s, before the
        // letter removes itself at 1 s.
        addGlow(letter);
        addFlare(letter, path->flare);
    }
}

void GreatLabel::addGlow(engine::Node* node) {
    // The burst and the letters arrive as plain nodes; the cast gives access to the frame name, so
    // the glow is a second copy of the same picture. Null also stops here.
    auto* sprite = dynamic_cast<engine::Sprite*>(node);
    if (!sprite) return;
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(sprite->getSpriteFrameName());
    if (!glow) return;
    node->addChild(glow);
    setRelativePosition(glow, Vec2(0.5f, 0.5f));
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    Utilities::Color::nodeColorShift(glow, GLOW_HUE, 1.0f);
    glow->setOpacity(0);
    glow->runAction(engine::Sequence::create(engine::FadeTo::create(0.3f, 255), engine::DelayTime::create(0.1f),
                                             engine::FadeTo::create(0.2f, 0), engine::RemoveSelf::create()));
}

void GreatLabel::addFlare(engine::Node* letter, const Vec2& at) {
    engine::Sprite* flare = engine::Sprite::createWithSpriteFrameName(FLARE_FRAME);
    if (!flare) return;
    letter->addChild(flare);
    setRelativePosition(flare, at);
    flare->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flare->setOpacity(0);
    // Waits out the letter's 0.3 s flight, is brightest at 0.45 s and gone at 0.7 s.
    flare->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f), engine::FadeTo::create(FADE_IN, 255),
                                              engine::FadeTo::create(0.25f, 0), engine::RemoveSelf::create()));
}

void GreatLabel::playSounds(engine::Node* hud, bool win) {
    AudioManager* audio = AudioManager::getInstance();
    audio->playSFX(INTRO_SOUND);
    const std::string middle = win ? WIN_SOUND : GO_SOUND;
    // Runs on the display itself, so it must not end in a self-removal like the others. The sounds
    // start at 0, 0.4 and 0.8 s; the name is captured by value because this function has returned
    // by then.
    hud->runAction(engine::Sequence::create(
        engine::DelayTime::create(HOLD),
        engine::CallFunc::create([middle]() { AudioManager::getInstance()->playSFX(middle); }),
        engine::DelayTime::create(HOLD),
        engine::CallFunc::create([]() { AudioManager::getInstance()->playSFX(OUTRO_SOUND); })));
}

}  // namespace morvane
