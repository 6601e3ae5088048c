/*
 * Spells the banner from a table of letters and drives it by actions run on the letters
 * themselves. init plays the sound, then lets the letters slide in and flash one after another;
 * the last letter's sequence hands the whole set to startOutro. There the letters fade and grow
 * together, and the last one's sequence removes the banner from its parent.
 */
#include "run/Critical.h"

#include <vector>

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "run/LetterBanner.h"

namespace morvane {

namespace {

const std::vector<LetterBanner::Letter> CRITICAL{
    {'C', 1.5f, 5, -1.5f, 0},  {'R', 1, -1, -1, -0.04f},   {'I', 1, 3, -0.6f, -0.01f}, {'T', 1, -2, -0.2f, 0.04f},
    {'I', 1, -1, 0.2f, 0.02f}, {'C', 1, 3, 0.6f, -0.053f}, {'A', 1, -2, 1, -0.03f},    {'L', 1.5f, -5, 1.5f, -0.01f},
};

}  // namespace

bool Critical::init() {
    if (!Node::init()) return false;
    AudioManager::getInstance()->playSFX(SOUND);
    const std::vector<engine::Sprite*> letters = LetterBanner::spell(this, CRITICAL);
    if (letters.empty()) return true;
    // Every letter slides right by the first letter's unscaled width, where its burst lands too.
    const engine::Vec2 slide(LetterBanner::unitOf(CRITICAL).width, 0);
    // Starts lie 0.2 / 8 = 0.025 s apart, so the eighth letter waits 0.175 s and lands at 0.275 s.
    const float step = ARRIVAL_SPREAD / static_cast<float>(CRITICAL.size());
    for (size_t i = 0; i < letters.size(); ++i) {
        engine::Sprite* letter = letters[i];
        const float wait = static_cast<float>(i) * step;
        const bool last = i + 1 == letters.size();
        letter->runAction(engine::Sequence::create(
            engine::DelayTime::create(wait),
            engine::Spawn::create(engine::FadeTo::create(ARRIVAL, 255), engine::MoveBy::create(ARRIVAL, slide)),
            engine::CallFunc::create([this, letter, wait, slide]() {
                // Waiting out the rest of the spread makes the flashes fade together: a letter
                // that waited 0.05 s lands at 0.15 s, and its flash holds 0.15 s more, until 0.3
                // s.
                if (engine::Sprite* flash = LetterBanner::flash(this, letter))
                    flash->runAction(engine::Sequence::create(engine::DelayTime::create(ARRIVAL_SPREAD - wait),
                                                              engine::FadeTo::create(FLASH_FADE, 0),
                                                              engine::RemoveSelf::create()));
                LetterBanner::burst(this, slide);
            }),
            engine::DelayTime::create(HOLD), engine::CallFunc::create([this, letters, last]() {
                if (last) startOutro(letters);
            })));
    }
    return true;
}

void Critical::startOutro(const std::vector<engine::Sprite*>& letters) {
    for (size_t i = 0; i < letters.size(); ++i) {
        engine::Sprite* letter = letters[i];
        const bool last = i + 1 == letters.size();
        // Growing to twice its own scale keeps letters of different sizes in proportion. The spawn
        // lasts as long as its longer part, the 0.5 s fade, so the letter is full grown 0.1 s
        // before it vanishes.
        engine::FiniteTimeAction* fadeAndGrow = engine::Spawn::create(
            engine::FadeTo::create(OUTRO_FADE, 0), engine::ScaleTo::create(OUTRO_GROW, 2.0f * letter->getScaleX()));
        engine::FiniteTimeAction* end =
            last ? static_cast<engine::FiniteTimeAction*>(engine::CallFunc::create([this]() { removeFromParent(); }))
                 : engine::RemoveSelf::create();
        letter->runAction(engine::Sequence::create(
            engine::DelayTime::create(OUTRO_DELAY),
            engine::CallFunc::create([letter]() { letter->setBlendFunc(engine::BlendFunc::ADDITIVE); }), fadeAndGrow,
            end));
    }
}

}  // namespace morvane
