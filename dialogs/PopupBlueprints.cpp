/*
 * Adds a panel to a scroll that tells how many blueprints a hero still lacks, and returns it with
 * a function that refreshes the text. The refresh reads the player data anew, resets the label and
 * then fits it to the panel, so it can run any number of times. It holds the nodes weakly and does
 * nothing once they are gone.
 */
#include <string>

#include "app/LocalizableManager.h"
#include "characters/CharacterData.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/render/Sprite.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::Vec2;

// What the hero still needs: the top, ready to unlock or upgrade, or how many blueprints are missing.
std::string blueprintText(Card::Id id) {
    LocalizableManager* texts = LocalizableManager::getInstance();
    PlayerData* profile = PlayerData::getInstance();
    // Read afresh on each call, so the text follows purchases made while the dialog is open.
    const PlayerData::CharacterUpgradeInfo info = profile->getCharacterUpgradeInfo(id);
    const CharacterData* hero = profile->getCharacterData(id);
    // A hero with no data counts as locked and gets the unlock texts.
    const bool unlocked = hero && hero->isUnlocked();
    // Comes before the subtraction, so a hero at the top level never gets a count.
    if (info.isMaxLevel) return texts->getStringForKey("BLUEPRINTS_POPUP_MAX");
    // With 10 required and 7 available, 3 are missing and the number goes into the text. With 12
    // available the result is -2, which the next test treats as ready.
    const int missing = info.nextRequirement - info.available;
    if (missing < 1) {
        return texts->getStringForKey(unlocked ? "BLUEPRINTS_POPUP_UPGRADE_ALREADY"
                                               : "BLUEPRINTS_POPUP_UNLOCK_ALREADY");
    }
    return texts->getFormattedStringForKey(unlocked ? "BLUEPRINTS_POPUP_UPGRADE %d" : "BLUEPRINTS_POPUP_UNLOCK %d",
                                           {missing});
}

// Too wide: one word shrinks, several wrap and rise; too tall: the lines close up and shrink.
void fitBlueprintText(GameLabel* label, engine::Node* block) {
    // Expects a label at scale 1, unwrapped and centred, as the update function leaves it; the
    // shifts below are relative to that position.
    const float width = 0.95f * block->getContentSize().width;
    const float height = block->getContentSize().height;
    if (label->getContentSize().width > width) {
        if (label->getString().find(' ') == std::string::npos) {
            // A panel 200 wide allows 190, so a word 250 wide is scaled to 0.76.
            label->setScale(width / label->getContentSize().width);
        } else {
            const float before = label->getContentSize().height;
            label->setMaxWidth(width);
            label->setLineHeightWithFactor(0.7f);
            label->setPositionY(label->getPositionY() + 0.5f * (label->getContentSize().height - before));
        }
    }
    // Uses the bounding box, so a scale set above for a long word counts too.
    if (label->getBoundingBox().size.height > 0.9f * height) {
        label->setLineHeightWithFactor(0.55f);
        // Aims at 0.9 * 0.8 = 72% of the panel's height, measured after the line height has
        // changed. For a panel 100 high and text 80 high the scale is 0.9.
        label->setScale(0.9f * 0.8f * height / label->getContentSize().height);
        label->setPositionY(label->getPositionY() - 0.15f * label->getBoundingBox().size.height);
    }
}

}  // namespace

std::pair<engine::Node*, std::function<void(int)>> Popup::addBlueprints(Card* card, engine::Node* scroll,
                                                                        engine::Node* previous) {
    engine::Node* block = engine::Node::create();
    block->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The updater returned here does nothing but is callable, so the caller needs no check before
    // using it.
    if (!card || !scroll) return {block, [](int) {}};
    scroll->addChild(block);
    if (engine::Sprite* background =
            engine::Sprite::createWithSpriteFrameName("modal_popup_finder_background_shop.png")) {
        block->addChild(background);
        const float wide = background->getContentSize().width;
        // The sprite is scaled to 95% of the scroll's shown width; the test avoids dividing by a
        // zero width.
        if (wide > 0.0f) background->setScale(0.95f * scroll->getBoundingBox().size.width / wide);
        // The block takes the scaled size, since the text is fitted against the panel as it
        // appears.
        block->setContentSize(background->getBoundingBox().size);
        setRelativePosition(background, Vec2(0.5f, 0.5f));
    }
    // This text is only a start value: update(0) replaces it before the function returns.
    GameLabel* label = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("BLUEPRINTS_POPUP_MAX"),
                                         GameLabel::Config(0.324f));
    if (label) block->addChild(label);
    const Card::Id id = card->getId();
    engine::WeakRef<GameLabel> weak(label);
    engine::WeakRef<engine::Node> weakBlock(block);
    // The number passed in is ignored; the parameter is there to fit the function's type. The id
    // is captured instead of the card, so the card need not outlive this call.
    std::function<void(int)> update = [weak, weakBlock, id](int) {
        GameLabel* shown = weak.get();
        engine::Node* holder = weakBlock.get();
        if (!shown || !holder) return;
        shown->setString(blueprintText(id));
        shown->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        shown->setVerticalAlignment(engine::TextVAlignment::CENTER);
        shown->setAdditionalKerningWithFactor(-0.12f);
        // The previous fit may have left a width limit, tight lines, a smaller scale and a shifted
        // position. These are reset before measuring, or a shorter text would inherit them.
        shown->setMaxWidth(0.0f);
        shown->setLineHeightWithFactor(1.0f);
        shown->setScale(1.0f);
        setRelativePosition(shown, Vec2(0.5f, 0.5f));
        fitBlueprintText(shown, holder);
    };
    update(0);
    if (previous) setPositionWithMarginForNode(block, Vec2::ZERO, MarginRelative::BOTTOM, previous);
    return {block, update};
}

}  // namespace morvane
