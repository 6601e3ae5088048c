/*
 * Builds the sprites and actions of word banners and attaches them to the banner passed in. Words
 * are spelt invisible, a burst layers four effects at one point, and a flash shakes a letter and
 * lays a copy over it. The functions are static and keep nothing between calls, so the banner's
 * children are the only lasting result. A frame that can't be found costs just its own sprite, and
 * the rest of the effect goes on.
 */
#include "run/LetterBanner.h"

#include <cctype>

#include "app/UtilitiesColor.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/Shake.h"

namespace morvane {

namespace {

constexpr float BURST_IN = 0.2f;
constexpr float BURST_OUT = 0.5f;
constexpr float BALLS_AND_SPARKS = 0.35f;
constexpr float SPARK_TRAVEL = 0.45f;  // of the spark's width
constexpr float SHAKE_DURATION = 0.2f;
constexpr float SHAKE_AMPLITUDE = 0.2f;  // of the letter's size
constexpr int SHAKE_STEPS = 20;

// Grows to 2 and fades in over the first part of a burst.
engine::FiniteTimeAction* burstIn() {
    // Makes a new action for each flare. The callers set scale and opacity to 0 first, because
    // both parts run from the sprite's current values to their targets.
    return engine::Spawn::create(engine::ScaleTo::create(BURST_IN, 2.0f), engine::FadeTo::create(BURST_IN, 255));
}

engine::Sprite* addBurstSprite(engine::Node* banner, const char* frame, const engine::Vec2& point, int z) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(point);
    banner->addChild(sprite, z);
    return sprite;
}

}  // namespace

// The result is source + destination * (1 - source): 0.5 drawn over 0.5 gives 0.75, so overlaps
// brighten without passing 1.
const engine::BlendFunc LetterBanner::SCREEN{engine::gl::ONE, engine::gl::ONE_MINUS_SRC_COLOR};

std::string LetterBanner::frameName(char character) {
    if (character == '!') return "gui_combo_exc.png";
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold.
    return std::string("gui_combo_") + static_cast<char>(std::tolower(static_cast<unsigned char>(character))) + ".png";
}

engine::Size LetterBanner::unitOf(const std::vector<Letter>& word) {
    // front() on an empty vector is undefined, so an empty word returns a zero size before the
    // lookup.
    if (word.empty()) return {};
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(word.front().character));
    return frame ? frame->getOriginalSize() : engine::Size();
}

std::vector<engine::Sprite*> LetterBanner::spell(engine::Node* banner, const std::vector<Letter>& word) {
    // The first letter sets the grid for the whole word. When its frame is missing the unit is
    // zero and the remaining letters all land on the banner's origin.
    const engine::Size unit = unitOf(word);
    std::vector<engine::Sprite*> letters;
    for (const Letter& letter : word) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frameName(letter.character));
        // The returned list can be shorter than the word, so an index into it need not match the
        // letter's index in the word.
        if (!sprite) continue;
        sprite->setScale(letter.scale);
        sprite->setRotation(letter.rotation);
        // With a unit 40 wide, x = 1.5 puts the letter at 60, whatever the letter's own scale.
        sprite->setPosition(letter.x * unit.width, letter.y * unit.height);
        // The caller has to fade the letters in; nothing here makes them visible.
        sprite->setOpacity(0);
        banner->addChild(sprite);
        letters.push_back(sprite);
    }
    return letters;
}

void LetterBanner::burst(engine::Node* banner, const engine::Vec2& point) {
    addFlare(banner, point);
    addComboFlare(banner, point);
    addLightBalls(banner, point);
    addSparks(banner, point);
}

// Stays (spent) until its banner goes.
void LetterBanner::addFlare(engine::Node* banner, const engine::Vec2& point) {
    engine::Sprite* flare = addBurstSprite(banner, FLARE_FRAME, point, -1);
    if (!flare) return;
    flare->setScale(0);
    flare->setOpacity(0);
    flare->setBlendFunc(SCREEN);
    Utilities::Color::nodeColorShift(flare, FLARE_HUE, FLARE_SATURATION);
    // Reaches scale 2 after 0.2 s, then in 0.5 s stretches to 7 wide while its height shrinks to 0
    // and it fades out. The ease makes the stretch start slowly, and the fade beside it is not
    // eased.
    flare->runAction(engine::Sequence::create(
        burstIn(), engine::Spawn::create(engine::EaseAction::create(engine::ScaleTo::create(BURST_OUT, 7.0f, 0.0f),
                                                                    engine::EaseType::CubicIn),
                                         engine::FadeTo::create(BURST_OUT, 0))));
}

void LetterBanner::addComboFlare(engine::Node* banner, const engine::Vec2& point) {
    engine::Sprite* flare = addBurstSprite(banner, COMBO_FLARE_FRAME, point, -1);
    if (!flare) return;
    flare->setScale(0);
    flare->setOpacity(0);
    // Grows from 2 to 4 as it fades and is removed from the banner after 0.7 s in all.
    flare->runAction(engine::Sequence::create(
        burstIn(),
        engine::Spawn::create(engine::ScaleTo::create(BURST_OUT, 4.0f), engine::FadeTo::create(BURST_OUT, 0)),
        engine::RemoveSelf::create()));
}

void LetterBanner::addLightBalls(engine::Node* banner, const engine::Vec2& point) {
    engine::Sprite* balls = addBurstSprite(banner, LIGHT_BALLS_FRAME, point, 0);
    if (!balls) return;
    balls->setBlendFunc(engine::BlendFunc::ADDITIVE);
    balls->setScale(0.5f);
    // Has no fade-in: the balls start at half size with their opacity untouched and are gone after
    // 0.35 s.
    balls->runAction(engine::Sequence::create(engine::Spawn::create(engine::FadeTo::create(BALLS_AND_SPARKS, 0),
                                                                    engine::ScaleTo::create(BALLS_AND_SPARKS, 1.0f)),
                                              engine::RemoveSelf::create()));
}

// One spark flies left, one right.
void LetterBanner::addSparks(engine::Node* banner, const engine::Vec2& point) {
    for (float direction : {-1.0f, 1.0f}) {
        engine::Sprite* spark = addBurstSprite(banner, SPARKS_FRAME, point, -1);
        if (!spark) continue;
        spark->setBlendFunc(engine::BlendFunc::ADDITIVE);
        // The travel follows the art's width: a spark 100 wide moves 45 to its side.
        const engine::Vec2 travel(direction * SPARK_TRAVEL * spark->getContentSize().width, 0);
        spark->runAction(
            engine::Sequence::create(engine::Spawn::create(engine::FadeTo::create(BALLS_AND_SPARKS, 0),
                                                           engine::MoveBy::create(BALLS_AND_SPARKS, travel)),
                                     engine::RemoveSelf::create()));
    }
}

engine::Sprite* LetterBanner::flash(engine::Node* banner, engine::Sprite* letter) {
    // The bounding box includes the letter's scale and rotation, so the shake grows with what is
    // seen: a box of 50 by 80 gives an amplitude of 10 by 16.
    const engine::Size size = letter->getBoundingBox().size;
    letter->runAction(Shake::create(
        SHAKE_DURATION, engine::Vec2(SHAKE_AMPLITUDE * size.width, SHAKE_AMPLITUDE * size.height), SHAKE_STEPS));
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrameName(letter->getSpriteFrameName());
    // The shake has already been started, so the letter still shakes when null is returned.
    if (!copy) return nullptr;
    copy->setPosition(letter->getPosition());
    copy->setScale(letter->getScaleX(), letter->getScaleY());
    copy->setRotation(letter->getRotation());
    // Without the program the copy is still added and returned, drawn in its normal look.
    if (engine::Program* program = engine::ProgramCache::getInstance()->getProgram(FLASH_PROGRAM)) {
        copy->setProgram(program);
        copy->getProgramState()->setUniformVec4(FLASH_COLOR_UNIFORM, engine::Vec4(1, 1, 1, 1));
    }
    banner->addChild(copy);
    return copy;
}

}  // namespace morvane
