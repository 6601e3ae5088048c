/*
 * Loops a card between its own face and the next tier's. The run method puts one repeating
 * sequence on the card, which calls showNextTier and later showCurrent; each starts the flips, the
 * shadow's fade and the badge's change, and the last flip to the next tier calls land. The card,
 * shadow and badge are captured as bare pointers, which relies on the sequence ending with the
 * card and on both nodes staying its children. The popup is held weakly and checked before use.
 */
#include "dialogs/DoubleFacePreview.h"

#include "app/AudioManager.h"
#include "app/Utilities.h"
#include "dialogs/ModalLayer.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "menus/MenuScene.h"
#include "ui/FadeAllTo.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

using FlipConfig = CardNode::FlipConfig;

constexpr float kSpinStep = 0.03f;
constexpr int kSpinFlips = 3;
constexpr float kSpinUpHold = 0.1f;
constexpr float kLandingTurn = 0.12f;
constexpr float kLandingSettleDelay = 0.3f;
constexpr float kLandingSettle = 0.05f;
constexpr float kSweepSeconds = 1.5f;

engine::FiniteTimeAction* call(std::function<void()> function) { return engine::CallFunc::create(std::move(function)); }

}  // namespace

// The count, 1 + kSpinFlips + 1 = 5, has to stay odd to end on the other face, from which the
// single flip of backToCurrent returns.
std::vector<FlipConfig> DoubleFacePreview::towardsNextTier(Card::Rarity rarity) {
    std::vector<FlipConfig> flips;
    FlipConfig spinUp;
    // Settling is off for every flip but the landing, so the card comes to rest only once, at the
    // end.
    spinUp.settle = false;
    spinUp.holdTime = kSpinUpHold;
    spinUp.shrinkTime = spinUp.expandTime = kSpinStep;
    spinUp.adjustWithRarity(rarity);
    flips.push_back(spinUp);
    for (int k = 1; k <= kSpinFlips; ++k) {
        FlipConfig spin;
        spin.useScale = false;
        spin.settle = false;
        // Each spin is slower than the one before: 0.03, 0.06, then 0.09 s per half, leading into
        // the landing's 0.12 s.
        spin.shrinkTime = spin.expandTime = static_cast<float>(k) * kSpinStep;
        flips.push_back(spin);
    }
    FlipConfig landing;
    landing.useScale = false;
    landing.shrinkTime = landing.expandTime = kLandingTurn;
    landing.settleDelay = kLandingSettleDelay;
    landing.settleTime = kLandingSettle;
    landing.adjustWithRarity(rarity);
    flips.push_back(landing);
    return flips;
}

FlipConfig DoubleFacePreview::backToCurrent(Card::Rarity rarity) {
    FlipConfig back;
    back.adjustWithRarity(rarity);
    return back;
}

void DoubleFacePreview::run(Popup* popup, CardNode* card, engine::Node* shadow, engine::Node* badge) {
    if (!popup || !card) return;
    engine::WeakRef<Popup> holder(popup);
    // One cycle lasts 0.75 + 5 + 3 = 8.75 s. The calls take no time of their own, so the 5 s count
    // from the start of the flips and include the turning, not just the time the new face is
    // shown.
    card->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(START_DELAY),
        call([holder, card, shadow, badge] { showNextTier(holder.get(), card, shadow, badge); }),
        engine::DelayTime::create(NEXT_TIER_SECONDS), call([card, shadow, badge] { showCurrent(card, shadow, badge); }),
        engine::DelayTime::create(CURRENT_SECONDS))));
}

void DoubleFacePreview::showNextTier(Popup* popup, CardNode* card, engine::Node* shadow, engine::Node* badge) {
    std::vector<FlipConfig> flips = towardsNextTier(card->getCard()->getRarity());
    engine::WeakRef<Popup> holder(popup);
    // Set before the flips are handed to the card, and on the last one only, so the landing
    // effects play once.
    flips.back().callback = [holder, card] { land(holder.get(), card); };
    // The shadow stays hidden for the sum of all turns, which treats the flips as playing one
    // after another.
    float turning = 0.0f;
    for (const FlipConfig& flip : flips) turning += flip.getTurnDuration();
    hideShadow(shadow, flips.front().growTime, turning, flips.back().settleTime);
    for (const FlipConfig& flip : flips) card->flip(flip);
    fitBadge(badge, card, 0, BADGE_GROWTH);
}

void DoubleFacePreview::showCurrent(CardNode* card, engine::Node* shadow, engine::Node* badge) {
    FlipConfig back = backToCurrent(card->getCard()->getRarity());
    // The badge returns from the flip's callback rather than at once, so it does not reappear
    // while the next tier's face still shows.
    back.callback = [card, badge] { fitBadge(badge, card, 255, 1.0f); };
    hideShadow(shadow, back.growTime, back.getTurnDuration(), back.settleTime);
    card->flip(back);
}

// Without a popup the shakes, flashes and sweep are dropped, but the sound and the card's
// upgradeable state still follow.
void DoubleFacePreview::land(Popup* popup, CardNode* card) {
    if (popup) {
        const engine::Size size = popup->getContentSize();
        // A hundredth of each side: a 600 by 400 popup shakes by 6 and 4.
        const engine::Vec2 amplitude(SHAKE_AMPLITUDE * size.width, SHAKE_AMPLITUDE * size.height);
        popup->runAction(Shake::create(SHAKE_SECONDS, amplitude, SHAKE_STEPS));
        if (MenuScene* menu = MenuScene::searchMenuScene()) {
            menu->runAction(Shake::create(SHAKE_SECONDS, amplitude * ModalLayer::BLUR_SCALE, SHAKE_STEPS));
        }
        for (const float seconds : {0.5f, 2.0f}) {
            engine::Node* flash = card->getBlendableBack(seconds);
            popup->addChild(flash);
            // The card's position is used unconverted, which fits a card placed directly on the
            // popup.
            flash->setPosition(card->getPosition());
        }
    }
    AudioManager::getInstance()->playSFX(LANDING_SOUND);
    engine::WeakRef<Popup> holder(popup);
    // Another second passes before the sweep, so the popup is held weakly again and looked up when
    // the call runs.
    card->runAction(engine::Sequence::create(engine::DelayTime::create(SWEEP_DELAY), call([holder, card] {
                                                 if (Popup* owner = holder.get()) {
                                                     Utilities::singleReflex(
                                                         card->getBaseSprite(), owner, CardNode::REFLEX_FRAME,
                                                         Utilities::ReflexType::DIAGONAL, 255, 0, 0.0f, kSweepSeconds,
                                                         0.0f, card->getScale());
                                                 }
                                                 card->becomeUpgradeable(true, false);
                                             })));
}

void DoubleFacePreview::hideShadow(engine::Node* shadow, float fadeOut, float hidden, float fadeIn) {
    if (!shadow) return;
    shadow->runAction(engine::Sequence::create(engine::FadeTo::create(fadeOut, 0), engine::DelayTime::create(hidden),
                                               engine::FadeTo::create(fadeIn, 255)));
}

void DoubleFacePreview::fitBadge(engine::Node* badge, CardNode* card, uint8_t opacity, float growth) {
    if (!badge) return;
    // The badge inherits the card's scale, so dividing by it makes growth the size seen outside
    // the card: growth 1.5 on a card at 0.5 gives 3. A zero scale skips the division.
    const float scale = card->getScale() != 0.0f ? growth / card->getScale() : growth;
    badge->runAction(engine::Spawn::create(FadeAllTo::create(BADGE_SECONDS, opacity, false, 0.0f),
                                           engine::ScaleTo::create(BADGE_SECONDS, scale)));
}

}  // namespace morvane
