#pragma once
#include <vector>

#include "data/Card.h"
#include "meta/CardNode.h"

namespace engine {
class Node;
}

namespace morvane {

class Popup;

// The looping preview of an armour card whose upgrade turns it into the next tier: the card spins
// over to the next tier's face and lands with a shake, a sound and a flash, shows it, and turns back
// to its own face, once every cycle, for as long as the card lives. The card's shadow hides while
// the card turns, and its badge shrinks away while the next tier's face shows.
class DoubleFacePreview {
public:
    static constexpr float START_DELAY = 0.75f;
    static constexpr float NEXT_TIER_SECONDS = 5.0f;
    static constexpr float CURRENT_SECONDS = 3.0f;
    static constexpr float BADGE_SECONDS = 0.25f;
    static constexpr float BADGE_GROWTH = 1.5f;
    static constexpr float SHAKE_SECONDS = 0.8f;
    static constexpr int SHAKE_STEPS = 40;
    static constexpr float SHAKE_AMPLITUDE = 0.01f;
    static constexpr float SWEEP_DELAY = 1.0f;
    static constexpr const char* LANDING_SOUND = "sfx_card_double_face.ogg";

    // Starts the cycle on `card`, a card built with the next tier's face as its back and held by
    // `popup`; `shadow` and `badge` (children of the card; either may be null) take part.
    static void run(Popup* popup, CardNode* card, engine::Node* shadow, engine::Node* badge);

    // The five flips to the next tier's face, from one slow spin-up to a slow landing.
    static std::vector<CardNode::FlipConfig> towardsNextTier(Card::Rarity rarity);
    // The flip back to the card's own face.
    static CardNode::FlipConfig backToCurrent(Card::Rarity rarity);

private:
    static void showNextTier(Popup* popup, CardNode* card, engine::Node* shadow, engine::Node* badge);
    static void showCurrent(CardNode* card, engine::Node* shadow, engine::Node* badge);
    // The shake of the popup and the menu, the sound, the flashes of the new face and a light sweep.
    static void land(Popup* popup, CardNode* card);
    // Hidden from the start of the first flip's growth to the end of the last one's settling.
    static void hideShadow(engine::Node* shadow, float fadeOut, float hidden, float fadeIn);
    static void fitBadge(engine::Node* badge, CardNode* card, uint8_t opacity, float growth);
};

}  // namespace morvane
