#include "characters/CharacterData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "meta/CardNode.h"
#include "ui/GameLabel.h"

namespace morvane {

int Popup::numCards(CardNode* cardNode) {
    Card* card = cardNode ? cardNode->getCard() : nullptr;
    if (!card) return 0;
    switch (card->getType()) {
        case Card::Type::CHARACTER:
            return PlayerData::getInstance()->getCharacterUpgradeInfo(card->getId()).available;
        case Card::Type::MATERIAL:
            return Inventory::getInstance()->numCards(card->getId(), 1);
        case Card::Type::ARMOUR: {
            // The copies in the inventory and those worn by unlocked heroes.
            int copies = Inventory::getInstance()->numCards(card->getId(), card->getLevel());
            for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
                copies += hero->isUnlocked() && hero->hasEquippedSameCard(card);
            }
            return copies;
        }
        default:
            return 0;
    }
}

engine::Node* Popup::updateQuantityLabel(CardNode* cardNode, int count) {
    auto* badge = cardNode ? dynamic_cast<GameLabel*>(cardNode->getUserObject()) : nullptr;
    if (badge) badge->setString("x" + std::to_string(count));
    return badge;
}

}  // namespace morvane
