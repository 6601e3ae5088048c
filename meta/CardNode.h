#pragma once
#include "data/Card.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace morvane {

// The visual playing card that shows one Card. Lists treat it as one unit: scroll views show or hide
// the card as a whole and never look inside it. Its faces, flips and effects are built on top of
// this node.
class CardNode : public engine::Node {
public:
    // How much the front shows: everything; no name plate; neither name plate nor owner badge.
    enum ShowInfo : int { FULL = 0, NO_NAME_PLATE = 1, NO_NAME_PLATE_NO_OWNER = 2 };

    // Null without a card.
    static CardNode* create(Card* card, ShowInfo info);
    virtual bool init(Card* card, ShowInfo info);

    // The shown card, kept alive while shown.
    Card* getCard() const { return _card.get(); }
    ShowInfo getShowInfo() const { return _showInfo; }
    // The hero that owns an armour card; 0 for none.
    Card::Id getOwnerId() const { return _ownerId; }

private:
    engine::RefPtr<Card> _card;
    ShowInfo _showInfo = FULL;
    Card::Id _ownerId = 0;
};

}  // namespace morvane
