/*
 * Fills the dialog that lists the prizes of the first ten places. rankPrizes lays out header,
 * background and scroll, then addRankPrizesInfo stacks one row per place, hanging each row from
 * the one before it. A row takes its look from styleOf and its cards from the prize that
 * EventsData holds for the place. The scroll is measured last, because its inner size depends on
 * the finished rows.
 */
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "data/Card.h"
#include "data/EventsData.h"
#include "dialogs/Popup.h"
#include "engine/render/Sprite.h"
#include "meta/CardNode.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

constexpr int kPlaces = 10;
constexpr float kCardScale = 0.5f;
constexpr float kReferenceScale = 0.6f;
const Color3B kQuantityStroke(117, 56, 28);

struct RowStyle {
    const char* background;
    const char* badge;
    const char* title;
    Color3B stroke;
};
const RowStyle kWinner{"events_first_background.png", "events_first_position.png", "WINNER", {66, 109, 38}};
const RowStyle kPodium{"events_podium_background.png", "events_podium_position.png", "RUNNER_UP", {127, 33, 25}};
const RowStyle kFighter{"events_rank_background.png", "events_rank_position.png", "FIGHTER", {51, 46, 52}};

// Place 1 gives kWinner, 2 and 3 give kPodium, and 4 onwards kFighter. Places count from 1; a 0
// would land on the podium style.
const RowStyle& styleOf(int place) { return place == 1 ? kWinner : place <= 3 ? kPodium : kFighter; }

// One prize card per positive count, in this order.
struct PrizeCard {
    Card::Id id;
    CardNode::ShowInfo info;
    int count;
};
std::vector<PrizeCard> prizeCards(const EventsData::Prize& prize) {
    const PrizeCard all[] = {{Card::MAIN_CURRENCY, CardNode::FULL, prize.coins},
                             {Card::UNKNOWN_MATERIAL, CardNode::NO_NAME_PLATE_NO_OWNER, prize.materials},
                             {Card::UNKNOWN_BLUEPRINT, CardNode::NO_NAME_PLATE_NO_OWNER, prize.blueprints},
                             {Card::HARD_CURRENCY, CardNode::FULL, prize.gems},
                             {Card::UNKNOWN_ARMOUR, CardNode::NO_NAME_PLATE_NO_OWNER, prize.armour}};
    std::vector<PrizeCard> shown;
    for (const PrizeCard& card : all) {
        // A prize of 50 coins, 2 gems and nothing else yields two cards, coins first. An empty
        // prize yields no cards, and the row then shows just its background, badge and title.
        if (card.count > 0) shown.push_back(card);
    }
    return shown;
}

GameLabel* addLabel(Node* parent, const std::string& text, const Color3B& stroke, float scale) {
    GameLabel* label = GameLabel::create(text, GameLabel::Config(Color3B::WHITE, stroke, false, scale));
    if (!label) return nullptr;
    // Attached before it is placed, since the relative position is taken within the parent. The
    // parent must not be null.
    parent->addChild(label);
    setRelativePosition(label, Vec2(0.5f, 0.5f));
    return label;
}

// "x<count>" on a badge past the card's top-left corner, drawn at 0.4 whatever the card's scale.
void addQuantityBadge(CardNode* card, int count) {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("modal_popup_quantity_background.png");
    if (!badge) return;
    card->addChild(badge);
    // The badge inherits the card's scale, so that scale is divided out: on a card at 0.5 it gets
    // 0.8, and 0.8 * 0.5 = 0.4. The card therefore needs its final, non-zero scale before this
    // runs.
    badge->setScale(0.4f / card->getScale());
    setPositionWithPadding(badge, Vec2(-0.05f, 0.0f), true, PaddingRelative::TOP_LEFT);
    addLabel(badge, "x" + std::to_string(count), kQuantityStroke, 0.7f);
}

// The cards side by side without gaps, the group centred under the row's background.
void addPrizeCards(Node* row, Node* background, const EventsData::Prize& prize) {
    std::vector<CardNode*> placed;
    for (const PrizeCard& prizeCard : prizeCards(prize)) {
        Card* card = Card::createDefault(prizeCard.id);
        CardNode* node = card ? CardNode::create(card, prizeCard.info) : nullptr;
        // A card that cannot be made leaves no hole, as placed holds just the nodes that exist.
        if (!node) continue;
        card->setValue(prizeCard.count);
        row->addChild(node);
        // Scaled before placing and measuring, because the bounding box used for both includes the
        // scale.
        node->setScale(kCardScale);
        setPositionWithMarginForNode(node, Vec2::ZERO, MarginRelative::BOTTOM, background);
        const float width = node->getBoundingBox().size.width;
        // Each new card pushes the earlier ones left by half its width and moves right by half of
        // theirs. With three cards 100 wide and the centre at 0, the first goes 0, -50, -100, the
        // second 50, 0, and the third lands on 100.
        float before = 0.0f;
        for (CardNode* other : placed) {
            other->setPositionX(other->getPositionX() - 0.5f * width);
            before += other->getBoundingBox().size.width;
        }
        node->setPositionX(node->getPositionX() + 0.5f * before);
        // Coins and gems use FULL and get no badge; their count reaches them through setValue
        // alone.
        if (prizeCard.info == CardNode::NO_NAME_PLATE_NO_OWNER) addQuantityBadge(node, prizeCard.count);
        placed.push_back(node);
    }
}

}  // namespace

void Popup::rankPrizes() {
    addHeader(LocalizableManager::getInstance()->getStringForKey("RANK_PRIZES"), PREMIUM, NO_SHIFT, 0.0f, 1.0f, true,
              true, false);
    addCentredBackground(1.2f, 1.64f);
    Scroll* scroll = addScroll(descriptionBackground, false);
    addRankPrizesInfo(scroll, addFirstNode(scroll));
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
}

void Popup::addRankPrizesInfo(Node* scroll, Node* first) {
    // This card and the winner's sprite below are never added to the scene. They exist to give
    // each row its height.
    Card* referenceCard = Card::createDefault(3);
    CardNode* reference = referenceCard ? CardNode::create(referenceCard, CardNode::FULL) : nullptr;
    engine::Sprite* tallest = engine::Sprite::createWithSpriteFrameName(kWinner.background);
    if (!scroll || !first || !reference || !tallest) return;
    reference->setScale(kReferenceScale);
    // Every row gets the same size whatever its style, which keeps the spacing even. The card
    // counts at 0.6 but is drawn at 0.5, so a card 200 high reserves 120 and fills 100.
    const engine::Size rowSize(0.9f * scroll->getContentSize().width,
                               reference->getBoundingBox().size.height + tallest->getContentSize().height);
    Node* previous = nullptr;
    for (int place = 1; place <= kPlaces; ++place) {
        const RowStyle& style = styleOf(place);
        Node* row = Node::create();
        row->setContentSize(rowSize);
        row->setAnchorPoint(Vec2(0.5f, 0.5f));
        scroll->addChild(row);
        if (previous) {
            setPositionWithMarginForNode(row, Vec2::ZERO, MarginRelative::BOTTOM, previous);
        } else {
            setPositionWithPaddingForNode(row, Vec2(0.0f, 0.08f), true, PaddingRelative::TOP, first);
        }
        // Set before the sprites are checked, so a row without artwork still keeps its space and
        // the next one hangs below it instead of on top.
        previous = row;
        engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(style.background);
        engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(style.badge);
        if (!background || !badge) continue;
        row->addChild(background);
        setPositionWithPadding(background, Vec2::ZERO, true, PaddingRelative::TOP);
        row->addChild(badge);
        setPositionWithPaddingForNode(badge, Vec2(0.1f, 0.0f), true, PaddingRelative::LEFT, background);
        // Replaces the x from the call above and keeps its y. A badge 40 wide ends up 4 units
        // right of the background's left edge.
        badge->setPositionX(background->getBoundingBox().getMinX() + 0.1f * badge->getBoundingBox().size.width);
        addLabel(badge, std::to_string(place), style.stroke, 0.28f);
        addLabel(background, LocalizableManager::getInstance()->getStringForKey(style.title), style.stroke, 0.34f);
        addPrizeCards(row, background, EventsData::getInstance()->getPrizeWithPosition(place));
    }
}

}  // namespace morvane
