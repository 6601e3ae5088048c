/*
 * Picks the word a combo count earns, spells it as letter sprites and plays a timed show on them
 * with engine actions. init builds the letters before animate gives each its own sequence; those
 * sequences call land on arrival, and the last one goes on to startOutro. From there leave or
 * leaveInGlow takes the letters out, and the last letter's final step removes the whole banner.
 * The order of _letters sets the delays and decides which letter is last.
 */
#include "run/BigCombo.h"

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"

namespace morvane {

namespace {

using Word = std::vector<LetterBanner::Letter>;

// wordFor returns a reference, so its empty answer has to be an object that outlives the call.
const Word NO_WORD{};
const Word COOL{
    {'C', 1.5f, 8, -0.7f, 0}, {'O', 1, 2, -0.2f, -0.15f}, {'O', 1, 4, 0.2f, 0.05f}, {'L', 1.5f, -6, 0.7f, 0}};
const Word GREAT{{'G', 1.5f, 8, -0.9f, 0},
                 {'R', 1, -2, -0.4f, -0.03f},
                 {'E', 1, 3, 0, 0.07f},
                 {'A', 1, 2, 0.4f, -0.05f},
                 {'T', 1.5f, -5, 0.9f, 0}};
const Word AWESOME{{'A', 1.5f, 8, -1.3f, 0},   {'W', 1, -6, -0.8f, -0.05f}, {'E', 1, 3, -0.4f, -0.01f},
                   {'S', 1, 5, 0, -0.03f},     {'O', 1, 1, 0.4f, 0.01f},    {'M', 1, -3, 0.8f, -0.01f},
                   {'E', 1.5f, 5, 1.3f, 0.03f}};
const Word MASTER{{'M', 1.5f, 6, -1.1f, 0},  {'A', 1, -1, -0.6f, -0.04f}, {'S', 1, 3, -0.2f, -0.04f},
                  {'T', 1, -3, 0.2f, 0.02f}, {'E', 1, 5, 0.6f, 0.01f},    {'R', 1.5f, -4, 1.1f, 0.03f}};
const Word GOD{{'G', 1.5f, 4, -1, 0.03f},
               {'O', 1, 1, -0.5f, 0},
               {'D', 1.5f, -2, 0, 0},
               {'!', 1, 2, 0.5f, 0.03f},
               {'!', 1.5f, 5, 1, -0.02f}};

// The lowest count of each word, longest first.
struct WordRow {
    int fromCount;
    const Word* word;
    void (BigCombo::*builder)();
};
// rowFor takes the first row the count reaches, so fromCount has to fall from row to row. A count
// of 12 misses 13 and stops at 11, MASTER; in rising order every count from 5 up would stop at
// COOL.
const WordRow WORDS[] = {
    {13, &GOD, &BigCombo::god},
    {11, &MASTER, &BigCombo::master},
    {9, &AWESOME, &BigCombo::awesome},
    {7, &GREAT, &BigCombo::great},
    {BigCombo::FIRST_COUNT, &COOL, &BigCombo::cool},
};

const WordRow* rowFor(int count) {
    for (const WordRow& row : WORDS)
        if (count >= row.fromCount) return &row;
    return nullptr;
}

}  // namespace

BigCombo* BigCombo::create(int count) { return engine::createAutoreleased<BigCombo>(count); }

const std::vector<LetterBanner::Letter>& BigCombo::wordFor(int count) {
    const WordRow* row = rowFor(count);
    return row ? *row->word : NO_WORD;
}

bool BigCombo::init(int count) {
    if (!Node::init()) return false;
    // Cleared before the builder runs, because god() sets it and startOutro reads it later.
    _god = false;
    if (const WordRow* row = rowFor(count)) (this->*row->builder)();
    AudioManager::getInstance()->playSFX(INTRO_SOUND);
    animate();
    return true;
}

void BigCombo::cool() { build(COOL); }
void BigCombo::great() { build(GREAT); }
void BigCombo::awesome() { build(AWESOME); }
void BigCombo::master() { build(MASTER); }
void BigCombo::god() {
    build(GOD);
    _god = true;
}

void BigCombo::build(const std::vector<LetterBanner::Letter>& word) { _letters = LetterBanner::spell(this, word); }

// Letter i drops in after i steps, so the last lands at the spread; every flash waits for the last.
void BigCombo::animate() {
    const int count = static_cast<int>(_letters.size());
    // A count below FIRST_COUNT has no row and leaves _letters empty; returning here avoids
    // dividing the spread by zero.
    if (count == 0) return;
    // For the five letters of GOD the step is 0.4 / 5 = 0.08: the drops start at 0, 0.08, 0.16,
    // 0.24 and 0.32, and each lands ARRIVAL later, from 0.3 to 0.62.
    const float step = ARRIVAL_SPREAD / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        engine::Sprite* letter = _letters[i];
        // Read before it is overwritten, since the drop has to end on it: a letter resting at 1.5
        // starts at 15 and shrinks back to 1.5.
        const float scale = letter->getScaleX();
        letter->setScale(ARRIVAL_SCALE * scale);
        const bool last = i == count - 1;
        letter->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(i) * step),
            engine::Spawn::create(engine::FadeTo::create(ARRIVAL, 255), engine::ScaleTo::create(ARRIVAL, scale)),
            engine::CallFunc::create([this, letter, i]() { land(letter, i); }), engine::DelayTime::create(HOLD),
            engine::CallFunc::create([this, last]() {
                // The sequences differ only in their first delay, so the last letter gets here
                // last; with five letters that is at 0.62 + 0.2 = 0.82.
                if (last) startOutro();
            })));
    }
}

void BigCombo::land(engine::Sprite* letter, int index) {
    const float step = ARRIVAL_SPREAD / static_cast<float>(_letters.size());
    const float scale = letter->getScaleX();
    if (engine::Sprite* flash = LetterBanner::flash(this, letter)) {
        // The delay makes up for the letter's own late start. Of five letters, letter 1 lands at
        // 0.38 and waits 0.32, letter 4 lands at 0.62 and waits 0.08, so both flashes start to
        // grow at 0.7.
        flash->runAction(engine::Sequence::create(
            engine::DelayTime::create(ARRIVAL_SPREAD - static_cast<float>(index) * step),
            engine::Spawn::create(engine::ScaleTo::create(FLASH_GROW, FLASH_GROWTH * scale),
                                  engine::Sequence::create(engine::DelayTime::create(FLASH_FADE_DELAY),
                                                           engine::FadeTo::create(FLASH_FADE, 0))),
            engine::RemoveSelf::create()));
    }
    LetterBanner::burst(this, engine::Vec2::ZERO);
}

void BigCombo::startOutro() {
    AudioManager::getInstance()->playSFX(OUTRO_SOUND);
    const size_t count = _letters.size();
    for (size_t i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        if (_god) leaveInGlow(_letters[i], last);
        else leave(_letters[i], last);
    }
}

namespace {

// Waits, then flies outwards to twice its distance from the centre.
engine::FiniteTimeAction* flyApart(engine::Sprite* letter) {
    // MoveBy adds this to the position, so a letter at x = 30 travels 60 and ends at 90, while one
    // at 0 stays where it is.
    const engine::Vec2 outwards(2.0f * letter->getPositionX(), 0);
    return engine::Sequence::create(
        engine::DelayTime::create(BigCombo::OUTRO_DELAY),
        engine::EaseAction::create(engine::MoveBy::create(BigCombo::OUTRO_MOVE, outwards), engine::EaseType::CubicOut));
}

}  // namespace

void BigCombo::leave(engine::Sprite* letter, bool last) {
    // Fade and flight end together: 0.2 + 0.2 + 0.3 here and 0.2 + 0.5 in flyApart both make 0.7.
    engine::FiniteTimeAction* fade = engine::Sequence::create(engine::DelayTime::create(OUTRO_DELAY + OUTRO_FADE_DELAY),
                                                              engine::FadeTo::create(OUTRO_FADE, 0));
    if (!last) {
        letter->runAction(engine::Spawn::create(flyApart(letter), fade));
        return;
    }
    // All letters take equally long to leave, so one of them is enough to remove the banner once
    // the fades are done.
    letter->runAction(engine::Sequence::create(engine::Spawn::create(flyApart(letter), fade),
                                               engine::CallFunc::create([this]() { removeFromParent(); })));
}

namespace {

// These times have to agree with the letters' exit, where flight (0.7) and GLOW_END (0.25) make
// 0.95. The bright grows for 0.95 and fades over 0.3 + 0.65, the balls last 0.7 + 0.25; anything
// longer would be cut off when the banner goes.
constexpr float BRIGHT_GROW = 0.95f;
constexpr float BRIGHT_FADE_DELAY = 0.3f;
constexpr float BRIGHT_FADE = 0.65f;
constexpr float GLOW_BALLS_DELAY = 0.7f;
constexpr float GLOW_BALLS_FADE = 0.25f;
constexpr float GLOW_END = 0.25f;

void addBright(engine::Node* banner) {
    engine::Sprite* bright = engine::Sprite::createWithSpriteFrameName(BigCombo::BRIGHT_FRAME);
    if (!bright) return;
    banner->addChild(bright, -1);
    bright->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(BRIGHT_GROW, 3.0f),
                              engine::Sequence::create(engine::DelayTime::create(BRIGHT_FADE_DELAY),
                                                       engine::FadeTo::create(BRIGHT_FADE, 0))),
        engine::RemoveSelf::create()));
}

// Light balls inside the letter, kept at the banner's scale whatever the letter's.
void addGlowBalls(engine::Sprite* letter) {
    engine::Sprite* balls = engine::Sprite::createWithSpriteFrameName(LetterBanner::LIGHT_BALLS_FRAME);
    if (!balls) return;
    const float scale = letter->getScaleX();
    balls->setBlendFunc(engine::BlendFunc::ADDITIVE);
    // Dividing cancels the scale the balls take on from their letter: inside one at 1.5 they get
    // 0.333 and show at 0.5.
    balls->setScale(0.5f / scale);
    const engine::Size size = letter->getContentSize();
    balls->setPosition(size.width / 2, size.height / 2);
    letter->addChild(balls, -1);
    balls->runAction(
        engine::Sequence::create(engine::DelayTime::create(GLOW_BALLS_DELAY),
                                 engine::Spawn::create(engine::FadeTo::create(GLOW_BALLS_FADE, 0),
                                                       engine::ScaleTo::create(GLOW_BALLS_FADE, 1.5f / scale)),
                                 engine::RemoveSelf::create()));
}

}  // namespace

void BigCombo::leaveInGlow(engine::Sprite* letter, bool last) {
    if (last) addBright(this);
    addGlowBalls(letter);
    const float scale = letter->getScaleX();
    engine::FiniteTimeAction* glowOut =
        engine::Spawn::create(engine::ScaleTo::create(GLOW_END, 4.0f * scale), engine::FadeTo::create(GLOW_END, 0));
    engine::FiniteTimeAction* turnAdditive = engine::CallFunc::create([letter, last]() {
        letter->setBlendFunc(engine::BlendFunc::ADDITIVE);
        if (last) AudioManager::getInstance()->playSFX(EXTRA_SOUND);
    });
    // The last letter takes the banner with it, the others only themselves.
    engine::FiniteTimeAction* end =
        last ? static_cast<engine::FiniteTimeAction*>(engine::CallFunc::create([this]() { removeFromParent(); }))
             : engine::RemoveSelf::create();
    letter->runAction(engine::Sequence::create(flyApart(letter), turnAdditive, glowOut, end));
}

}  // namespace morvane
