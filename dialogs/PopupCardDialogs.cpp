/*
 * Builds the card dialogs of Popup: each one reads config, fills a scroll with blocks, then adds
 * the card picture and any button. They begin with startCardDialog, which makes the header and the
 * description background and hands back the scroll. Each block is given the one before it, so the
 * order and nesting of the calls set the order of the blocks. The scroll's inner size is
 * recalculated once the last block is in, and buttons hang on descriptionBackground, which
 * startCardDialog has to set first.
 */
#include "data/PlayerData.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "meta/CardNode.h"
#include "ui/GameLabel.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

constexpr float kCardTextScale = 0.28f;

}  // namespace

// The header of a card dialog: the card's name, tinted by the request's hero when asked.
Scroll* Popup::startCardDialog(BackgroundType background, HeaderShift shift, float height, bool inspected) {
    // Without a card the title is empty and no event goes out, since sendCardInspectEvent returns
    // on null.
    Card* card = config.card;
    addHeader(card ? card->getName() : "", background, shift, 0.0f, 1.0f, false, true, false);
    if (inspected) sendCardInspectEvent(card);
    // Kept in a member because the dialogs attach their buttons to it after this method has
    // returned.
    descriptionBackground = addDescriptionBackground(1.2f, height);
    return addScroll(descriptionBackground, false);
}

engine::Node* Popup::addCardDescription(Scroll* scroll, engine::Node* previous) {
    return addDescription(config.card ? config.card->getDescription() : "", scroll, previous, kCardTextScale);
}

void Popup::blueprint() {
    // The height is 1.28 when the dialog adds a button with addButton and 1.64 when it adds none;
    // the other card dialogs keep to the same pair.
    Scroll* scroll = startCardDialog(NORMAL, CHARACTER_SHIFT, config.upgradeMode ? 1.28f : 1.64f, true);
    // Only the block is used here; buyCard also keeps the updater that comes with it.
    engine::Node* blueprints = addBlueprints(config.card, scroll, addFirstNode(scroll)).first;
    engine::Node* description = addCardDescription(scroll, addStats(config.card, nullptr, scroll, blueprints));
    addFinder(config.card, scroll, addSeparator(scroll, description));
    // Has to follow the last block, because the size is taken from the children present at this
    // moment.
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
    addCardNode(config.card, Card::NONE, false, true);
    if (config.upgradeMode) mainButton = addButton(UPGRADE_BUTTON, CENTRE, config.canUpgrade, descriptionBackground);
}

void Popup::armour() {
    const bool compact = config.upgradeMode || config.sellMode;
    Scroll* scroll = startCardDialog(NORMAL, CHARACTER_SHIFT, compact ? 1.28f : 1.64f, true);
    engine::Node* stats = addStats(config.card, nullptr, scroll, addFirstNode(scroll));
    // Selling shows just the stats and the description; otherwise the materials go between them
    // and the sell text closes the scroll.
    if (config.sellMode) {
        addCardDescription(scroll, stats);
    } else {
        engine::Node* description = addCardDescription(scroll, addMaterials(config.card, scroll, stats));
        addSellDescription(scroll, addSeparator(scroll, description));
    }
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
    // The next tier's face is previewed only for a last-level piece that can be upgraded.
    const PlayerData::TierChange tier =
        config.card ? PlayerData::getInstance()->willChangeTier(config.card) : PlayerData::TierChange{};
    addCardNode(config.card, tier.changes && config.canUpgrade ? tier.next : Card::NONE, false, true);
    if (config.upgradeMode) {
        mainButton = addButton(UPGRADE_BUTTON, CENTRE, config.canUpgrade, descriptionBackground);
    } else if (config.sellMode) {
        // A piece that some hero wears, or a missing card, leaves the sell button disabled;
        // getCharacterUsingArmour gives 0 when nobody wears it.
        const bool worn = !config.card || PlayerData::getInstance()->getCharacterUsingArmour(config.card) != 0;
        addButton(SELL, CENTRE, !worn, descriptionBackground);
    }
}

void Popup::changeArmour() {
    Scroll* scroll = startCardDialog(PREMIUM, NO_SHIFT, 1.28f, false);
    engine::Node* stats =
        addStats(config.card, config.secondCard, scroll, addCardDescription(scroll, addFirstNode(scroll)));
    const bool wornElsewhere = config.card && PlayerData::getInstance()->getCharacterUsingArmour(config.card) != 0;
    // The card is passed only when somebody wears it, as changeCostText picks its sentence by
    // which of the two pointers is null.
    addChangeArmourCost(wornElsewhere ? config.card : nullptr, config.secondCard, config.coinPrice, scroll, stats);
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
    // Whether the player can pay is the payment flow's question, after the choice.
    mainButton = addButton(EQUIP, CENTRE, true, descriptionBackground);
    addCardNode(config.card, Card::NONE, false, false);
}

void Popup::genericArmour() {
    Scroll* scroll = startCardDialog(PREMIUM, NO_SHIFT, 1.64f, false);
    engine::Node* description = addCardDescription(scroll, addFirstNode(scroll));
    addArmours(config.card, scroll, addSeparator(scroll, description));
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
    addCardNode(config.card, Card::NONE, false, false);
}

void Popup::material() {
    Scroll* scroll = startCardDialog(NORMAL, NO_SHIFT, 1.28f, true);
    engine::Node* description = addCardDescription(scroll, addFirstNode(scroll));
    addFinder(config.card, scroll, addSeparator(scroll, description));
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
    // The picture comes before the button, which needs it both for the count and as its last
    // argument. With none held, or no picture, the button is disabled.
    CardNode* card = addCardNode(config.card, Card::NONE, false, false);
    mainButton = addButton(SELL_ONE, CENTRE, card && numCards(card) > 0, descriptionBackground, card);
}

void Popup::other() {
    Scroll* scroll = startCardDialog(NORMAL, NO_SHIFT, 1.64f, true);
    addCardDescription(scroll, addFirstNode(scroll));
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
    addCardNode(config.card, Card::NONE, false, false);
}

void Popup::buyCard() {
    Card* card = config.card;
    Scroll* scroll = startCardDialog(NORMAL, config.forCharacter ? CHARACTER_SHIFT : NO_SHIFT, 1.28f, false);
    engine::Node* previous = addFirstNode(scroll);
    // With no card the type is NONE, so both blocks below are skipped and only the description and
    // the shop remain.
    const Card::Type type = card ? card->getType() : Card::Type::NONE;
    if (type == Card::Type::CHARACTER) {
        auto [block, updater] = addBlueprints(card, scroll, previous);
        // Held in a member so that the blueprints block can be refreshed after this method ends.
        blueprintUpdater = updater;
        previous = addStats(card, nullptr, scroll, block);
    } else if (type == Card::Type::ARMOUR) {
        previous = addStats(card, nullptr, scroll, addEquippable(card, scroll, previous));
    }
    engine::Node* description = addCardDescription(scroll, previous);
    auto [label, updater] = addShop(scroll, addSeparator(scroll, description));
    shopQuantityUpdater = updater;
    // Run once at the start so that the shop block shows the offered quantity.
    shopQuantityUpdater(config.quantity);
    addSeparator(scroll, label);
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
    CardNode* picture = addCardNode(card, Card::NONE, true, false);
    // A quantity of 1 gets a single centred button and returns with secondBuyButton untouched; a
    // quantity of 5 gets BUY_ONE on the left and BUY_ALL on the right.
    if (config.quantity <= 1) {
        mainButton = addButton(BUY_ONE, CENTRE, true, descriptionBackground, picture);
        return;
    }
    mainButton = addButton(BUY_ONE, LEFT, true, descriptionBackground, picture);
    secondBuyButton = addButton(BUY_ALL, RIGHT, true, descriptionBackground, picture);
}

}  // namespace morvane
