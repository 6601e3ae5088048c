/*
 * Builds a grid of the owned copies of one armour card inside a popup and keeps it in order as
 * copies are sold. addArmours collects the copies, makes a tappable card of each through
 * addArmourCopy, sizes the block and has placeGrid set the positions. A tap opens a second dialog;
 * when a sale there succeeds, removeSoldCopy fades the card and slides the later ones back, then
 * checkGridRows decides whether a row goes or the popup has run out. The popup's cardItems, in
 * grid order, and one shared ArmourGrid carry the state between these steps, and user input stays
 * disabled from the sale until checkGridRows enables it.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/CharacterData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "meta/CardNode.h"
#include "meta/MetaDialogs.h"
#include "ui/GameLabel.h"
#include "ui/MenuNoSwallow.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Vec2;

constexpr float kCardScale = 0.61f;
// A fraction of the cell width, not a length: layout multiplies it by cell.width, and placeGrid
// passes it as a relative margin.
constexpr float kGap = 0.05f;
// Row rounding, block width, slot frame names and the check for an emptied row all rest on this
// number, so they change together.
constexpr int kColumns = 4;
constexpr float kFadeSeconds = 0.5f;
constexpr float kSlideSeconds = 0.5f;
// Slightly longer than kFadeSeconds, so the slot frames of an emptied row have faded and removed
// themselves before the block shrinks.
constexpr float kRowGoneSeconds = 0.55f;

// The name ties a slot frame to its zero-based row. placeGrid sets it and checkGridRows searches
// by it, so both must build it here.
std::string slotName(int row) { return "SLOT_" + std::to_string(row); }

// Every copy of the card: those the unlocked heroes wear, then those the inventory holds.
std::vector<Card*> copiesOf(const Card* card) {
    // Copies match by card id, so the same armour at different levels counts as several entries.
    // The order found here becomes the order on screen. The card must not be null, which
    // addArmours checks first.
    std::vector<Card*> copies;
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        if (!hero || !hero->isUnlocked()) continue;
        for (Card* worn : hero->getArmourList()) {
            if (worn && worn->getId() == card->getId()) copies.push_back(worn);
        }
    }
    for (Card* held : Inventory::getInstance()->getArmourCards(3)) {
        if (held->getId() == card->getId()) copies.push_back(held);
    }
    return copies;
}

}  // namespace

// What the grid needs to lay itself out again after a sale.
struct Popup::ArmourGrid {
    // Weak, because the tap handlers of the cards inside the block hold this struct through a
    // shared pointer. A strong reference back to the block would close a cycle and keep the nodes
    // alive.
    engine::WeakRef<Node> block;
    engine::WeakRef<Node> title;
    engine::WeakRef<Node> separator;
    // Stays null when the node given to addArmours is not a Scroll; checkGridRows then shrinks the
    // block but leaves the scrolling alone.
    engine::WeakRef<Scroll> scroll;
    // Must be set before layout runs, since both the width and the height are multiples of it.
    engine::Size cell;
    int rows = 0;

    // The block's height for `count` rows; the block keeps its top edge and its children their place.
    void layout(int count) {
        // A missing block or title ends the call with nothing changed; a missing separator only
        // counts as zero height.
        Node* holder = block.get();
        Node* heading = title.get();
        Node* line = separator.get();
        if (!holder || !heading) return;
        const float lineHeight = line ? line->getBoundingBox().size.height : 0.0f;
        // Four cells and three gaps make 4 + 3 * 0.05 = 4.15 cell widths. The rows have no gap
        // between them, which matches the zero vertical margin in placeGrid.
        const engine::Size size(kColumns * cell.width + (kColumns - 1) * kGap * cell.width,
                                heading->getContentSize().height + lineHeight + count * cell.height);
        // Negative when rows leave. With cells 100 high, going from 3 rows to 2 gives -100: the
        // block moves up 50, which holds its top edge because its anchor is in the middle, and the
        // children move down 100 to make up for the bottom edge having risen.
        const float grown = size.height - holder->getContentSize().height;
        holder->setContentSize(size);
        holder->setPositionY(holder->getPositionY() - 0.5f * grown);
        for (Node* child : holder->getChildren()) child->setPositionY(child->getPositionY() + grown);
        rows = count;
    }
};

// Returns a block in every case, so the caller can go on placing things below it. Without a scroll
// or a card the block is empty and has no parent. The scroll node only has to be a Node here; its
// being a Scroll matters later, after a sale.
Node* Popup::addArmours(Card* card, Node* scroll, Node* previous) {
    Node* block = Node::create();
    block->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!scroll || !card) return block;
    scroll->addChild(block);
    const std::vector<Card*> copies = copiesOf(card);
    LocalizableManager* texts = LocalizableManager::getInstance();
    GameLabel* title =
        GameLabel::create(texts->getStringForKey(copies.empty() ? "PLAYER_DO_NOT_HAVE_ARMOURS" : "PLAYER_HAVE_ARMOURS"),
                          GameLabel::Config(0.28f));
    if (!title) return block;
    title->setAdditionalKerningWithFactor(-0.12f);
    title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    title->setMaxWidth(0.8f * scroll->getContentSize().width);
    title->setLineHeightWithFactor(0.7f);
    block->addChild(title);
    Node* separator = addSeparator(block, title);
    // With no copy there is no grid: the block is just as high as the message, and cardItems is
    // left as it was.
    if (copies.empty()) {
        block->setContentSize(engine::Size(scroll->getContentSize().width, title->getContentSize().height));
        setPositionWithPadding(title, Vec2::ZERO, true, PaddingRelative::TOP);
        if (previous) setPositionWithMarginForNode(block, Vec2::ZERO, MarginRelative::BOTTOM, previous);
        return block;
    }
    MenuNoSwallow* menu = MenuNoSwallow::create();
    menu->setPosition(Vec2::ZERO);
    block->addChild(menu, 1);
    // Shared by the tap handlers of all copies, so it outlives this call. The cell size is filled
    // in further down, before a tap can read it.
    auto grid = std::make_shared<ArmourGrid>();
    grid->block = block;
    grid->title = title;
    grid->separator = separator;
    grid->scroll = dynamic_cast<Scroll*>(scroll);
    // Positions in this list are cell numbers, so entries from an earlier grid would shift the new
    // one.
    cardItems.clear();
    for (Card* copy : copies) addArmourCopy(copy, menu, grid);
    // Rounds up: 5 copies give (5 + 3) / 4 = 2 rows, and 8 copies give 11 / 4 = 2 as well.
    const int rows = (static_cast<int>(copies.size()) + kColumns - 1) / kColumns;
    std::vector<ScalableItem*> placeholders;
    for (int i = static_cast<int>(copies.size()); i < rows * kColumns; ++i) {
        Card* empty = Card::createDefault(Card::CHARACTER_C1_01);
        CardNode* node = empty ? CardNode::create(empty, CardNode::FULL) : nullptr;
        if (!node) continue;
        menu->addChild(node);
        node->setScale(kCardScale);
        if (ScalableItem* item = Utilities::becomeButton(node, static_cast<engine::Menu*>(menu), nullptr)) {
            cardItems.push_back(item);
            placeholders.push_back(item);
        }
    }
    if (cardItems.empty()) return block;
    // The first item sets the cell size for the whole grid, so this needs at least one entry in
    // the list.
    grid->cell = cardItems.front()->getContentSize();
    grid->layout(rows);
    // The title can only be placed once layout has given the block its final height, as the
    // padding is measured from the block's top. The separator and the grid then hang below it in
    // turn.
    setPositionWithPadding(title, Vec2::ZERO, true, PaddingRelative::TOP);
    if (separator) setPositionWithMarginForNode(separator, Vec2::ZERO, MarginRelative::BOTTOM, title);
    placeGrid(block, separator ? separator : static_cast<Node*>(title));
    for (ScalableItem* placeholder : placeholders) {
        placeholder->removeFromParent();
        cardItems.erase(std::remove(cardItems.begin(), cardItems.end(), placeholder), cardItems.end());
    }
    if (previous) setPositionWithMarginForNode(block, Vec2::ZERO, MarginRelative::BOTTOM, previous);
    return block;
}

// Rows of four below `top`, each item with its slot frame under it.
void Popup::placeGrid(Node* block, Node* top) {
    for (size_t i = 0; i < cardItems.size(); ++i) {
        ScalableItem* item = cardItems[i];
        // The padding call is used for its x and the margin call for its y. The second call sets
        // both, so x is saved and put back.
        if (i == 0) {
            setPositionWithPadding(item, Vec2::ZERO, true, PaddingRelative::LEFT);
            const float x = item->getPositionX();
            setPositionWithMarginForNode(item, Vec2::ZERO, MarginRelative::BOTTOM, top);
            item->setPositionX(x);
        } else if (i % kColumns == 0) {
            // Item 4 goes below item 0, while item 5 goes to the right of item 4. Each position
            // builds on an earlier one, so the loop must run in order.
            setPositionWithMarginForNode(item, Vec2::ZERO, MarginRelative::BOTTOM, cardItems[i - kColumns]);
        } else {
            setPositionWithMarginForNode(item, Vec2(kGap, 0.0f), MarginRelative::RIGHT, cardItems[i - 1]);
        }
        if (engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName("cards_slot.png")) {
            block->addChild(slot);
            slot->setOpacity(200);
            slot->setScale(kCardScale);
            // The frame is a child of the block but the item has a parent of its own, so the
            // position travels through world space to land on the same spot.
            slot->setPosition(block->convertToNodeSpace(item->getParent()->convertToWorldSpace(item->getPosition())));
            // Integer division gives the row: items 4 to 7 get row 1.
            slot->setName(slotName(static_cast<int>(i) / kColumns));
        }
    }
}

// One owned copy: its card with the wearer, a level badge and a tap that offers it for sale.
void Popup::addArmourCopy(Card* copy, Node* menu, std::shared_ptr<ArmourGrid> grid) {
    // Read once while the grid is built. The tap handler keeps this value and passes it to the
    // sale dialog as the character.
    const Card::Id wearer = PlayerData::getInstance()->getCharacterUsingArmour(copy);
    CardNode* node = CardNode::create(copy, CardNode::NO_NAME_PLATE);
    if (!node) return;
    node->assignToCharacter(wearer);
    menu->addChild(node);
    node->setScale(kCardScale);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("modal_popup_quantity_background.png");
    GameLabel* level = nullptr;
    engine::Sprite* star = nullptr;
    if (badge) {
        node->addChild(badge);
        // Dividing by the card's scale cancels it: 0.488 / 0.61 = 0.8 inside the card, which shows
        // as 0.488 outside.
        badge->setScale(0.488f / node->getScale());
        setPositionWithPadding(badge, Vec2(-0.15f, -0.15f), true, PaddingRelative::TOP_LEFT);
        level = GameLabel::create(std::to_string(copy->getLevel()),
                                  GameLabel::Config(engine::Color3B::WHITE, {117, 56, 28}, false, 0.5f));
        if (level) {
            badge->addChild(level);
            setRelativePosition(level, Vec2(0.3f, 0.5f));
        }
        star = engine::Sprite::createWithSpriteFrameName("modal_popup_star.png");
        if (star) {
            badge->addChild(star);
            setRelativePosition(star, Vec2(0.63f, 0.5f));
        }
    }
    engine::WeakRef<Popup> self(this);
    // The counted reference keeps the card alive for as long as the handler exists, even after the
    // sale has taken it out of the player's possessions.
    engine::RefPtr<Card> held(copy);
    // Handed on to removeSoldCopy, which fades these nodes along with the card. Entries may be
    // null when a sprite or label could not be made, and are skipped there.
    std::vector<engine::WeakRef<Node>> marks{badge, level, star};
    ScalableItem* item = Utilities::becomeButton(
        node, static_cast<engine::Menu*>(menu), [self, held, wearer, grid, marks](ScalableItem* pressed, Node*) {
            Popup* popup = self.get();
            if (!popup) return;
            engine::WeakRef<ScalableItem> weakItem(pressed);
            // The second dialog reports back through this callback. A sale that fails returns
            // before done is called, so neither the grid nor that dialog is touched by it.
            Popup::Config config(ARMOUR,
                                 [self, held, grid, marks, weakItem](Popup*, Config::Data, std::function<void()> done) {
                                     Popup* grid0 = self.get();
                                     // The popup is checked before selling: if the grid is gone,
                                     // the condition short-circuits and nothing is sold.
                                     if (!grid0 || !sellArmour(held.get())) return;
                                     grid0->removeSoldCopy(weakItem.get(), marks, grid);
                                     if (done) done();
                                 });
            config.card = held.get();
            config.sellMode = true;
            config.forCharacter = true;
            config.character = wearer;
            config.coinPrice = sellPrice(held.get());
            MetaDialogs::open(config, popup);
        });
    if (item) cardItems.push_back(item);
}

// The sold copy fades out and the later ones slide back by one cell; input waits for the grid.
void Popup::removeSoldCopy(ScalableItem* sold, const std::vector<engine::WeakRef<Node>>& marks,
                           std::shared_ptr<ArmourGrid> grid) {
    auto found = std::find(cardItems.begin(), cardItems.end(), sold);
    // Also covers an item that has been destroyed, whose weak reference gives null, and one that
    // has already left the list. Input is not yet disabled at this point.
    if (!sold || found == cardItems.end()) return;
    // Another tap during the animation would work with a list and positions that no longer agree.
    // Each branch of checkGridRows ends by enabling input again.
    NavigationManager::getInstance()->disableUserInteraction();
    for (const engine::WeakRef<Node>& mark : marks) {
        if (Node* node = mark.get())
            node->runAction(
                engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()));
    }
    const size_t index = static_cast<size_t>(found - cardItems.begin());
    std::vector<Vec2> places;
    // Taken before the erase, so that places[i] is still the cell where the item with new index i
    // belongs.
    for (ScalableItem* item : cardItems) places.push_back(item->getPosition());
    engine::WeakRef<Popup> self(this);
    auto rowCheck = [self, grid] {
        if (Popup* popup = self.get()) popup->checkGridRows(grid);
    };
    engine::RefPtr<ScalableItem> keep(sold);
    cardItems.erase(found);
    // Compared after the erase: selling index 4 of 5 leaves 4 items, so nothing has to slide.
    const bool last = index == cardItems.size();
    sold->runAction(engine::Sequence::create(
        engine::FadeTo::create(kFadeSeconds, 0), engine::CallFunc::create([self, index, places, rowCheck, last] {
            Popup* popup = self.get();
            if (!popup) return;
            std::vector<ScalableItem*>& items = popup->cardItems;
            // Selling index 1 of 5 moves the former items 2, 3 and 4 to cells 1, 2 and 3. The last
            // of them thus climbs from the second row to the end of the first.
            for (size_t i = index; i < items.size(); ++i) {
                // All slides take the same time, so hanging the row check on the final item runs
                // it once, when the movement is over.
                const bool mover = i + 1 == items.size();
                auto* slide = engine::EaseAction::create(engine::MoveTo::create(kSlideSeconds, places[i]),
                                                         engine::EaseType::CubicInOut);
                if (mover) {
                    items[i]->runAction(engine::Sequence::create(slide, engine::CallFunc::create(rowCheck)));
                } else {
                    items[i]->runAction(slide);
                }
            }
            // With no item to slide there is no animation to carry the check, so it runs right
            // away.
            if (last) rowCheck();
        }),
        engine::RemoveSelf::create()));
}

// After a sale: an emptied last row leaves with its slot frames and the grid shrinks; no copy left
// tells the opener.
void Popup::checkGridRows(std::shared_ptr<ArmourGrid> grid) {
    NavigationManager* navigation = NavigationManager::getInstance();
    const int left = static_cast<int>(cardItems.size());
    if (left == 0) {
        navigation->enableUserInteraction();
        // The opener may call the function it gets at a later time; the weak reference turns that
        // call into nothing if the popup has gone.
        engine::WeakRef<Popup> self(this);
        if (config.resultCallback)
            config.resultCallback(this, Config::Data{}, [self] {
                if (Popup* popup = self.get()) popup->dismiss(false);
            });
        return;
    }
    // A remainder means the last row still holds a card. With 5 left, 5 % 4 = 1 and the rows stay;
    // with 4 left the second row has just emptied.
    if (left % kColumns != 0) {
        navigation->enableUserInteraction();
        return;
    }
    Node* block = grid->block.get();
    if (!block) {
        navigation->enableUserInteraction();
        return;
    }
    // Rows count from zero, so the number of full rows is also the index of the emptied one: 8
    // left means rows 0 and 1 stay and row 2 goes.
    const std::string name = slotName(left / kColumns);
    for (Node* child : block->getChildren()) {
        if (child->getName() != name) continue;
        child->setName("");
        child->runAction(
            engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()));
    }
    block->runAction(
        engine::Sequence::create(engine::DelayTime::create(kRowGoneSeconds), engine::CallFunc::create([grid, left] {
                                     NavigationManager::getInstance()->enableUserInteraction();
                                     // The captured count is still right after the delay, because
                                     // input was disabled until this callback. The block must
                                     // shrink before the scroll measures its children below.
                                     grid->layout(left / kColumns);
                                     Scroll* scroll = grid->scroll.get();
                                     if (!scroll) return;
                                     const Vec2 at = scroll->getInnerContainerPosition();
                                     const float before = scroll->getInnerContainerSize().height;
                                     scroll->recalculateInnerSizeBasedOnChildren(false);
                                     const float after = scroll->getInnerContainerSize().height;
                                     // Keeps the top edge of the content where it was. At y = -300
                                     // a height falling from 900 to 800 gives y = -200, and the
                                     // top stays at 600.
                                     scroll->setInnerContainerPosition(Vec2(at.x, at.y + (before - after)));
                                     // Above zero, the content's bottom edge has come up past the
                                     // bottom of the view, so the scroll runs to its end to close
                                     // the gap.
                                     if (scroll->getInnerContainerPosition().y > 0.0f)
                                         scroll->scrollToPercentVertical(100.0f, 2.0f, true);
                                 })));
}

}  // namespace morvane
