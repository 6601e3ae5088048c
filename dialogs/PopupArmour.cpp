/*
 * Sells armour and material cards for coins and builds the column blocks that go with those sales.
 * Both sale functions follow one course: the checks come first, then the inventory gives the
 * copies up, coins are added and the sale is reported. The material row offers each needed
 * material as a button whose dialog ends in the material sale, after which that button's own badge
 * is redrawn. The blocks share one layout pattern: a node joins the scroll, gets its title and
 * size, and is then set below the previous block, so the caller can chain the returned nodes.
 */
#include <memory>
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/CharacterData.h"
#include "data/DailyMissionData.h"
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
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "ui/GameLabel.h"
#include "ui/MenuNoSwallow.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

// Scale of a needed material's card; its badge undoes this scale to keep its own size.
constexpr float kCardScale = 0.61f;
// Space between neighbouring cards, as a fraction of one card's width.
constexpr float kGap = 0.05f;
// Outline of the have/need count: green when the player has enough, dark red when short.
const Color3B kEnoughStroke(30, 92, 15);
const Color3B kShortStroke(125, 13, 12);

// Adds a localized title to the block and returns it, or null with nothing added when the label
// can't be created. A maxWidth of 0 leaves the text unwrapped; a positive one centres it and wraps
// it at that width with tighter lines.
GameLabel* titleLabel(Node* block, const std::string& key, float maxWidth) {
    GameLabel* title =
        GameLabel::create(LocalizableManager::getInstance()->getStringForKey(key), GameLabel::Config(0.28f));
    if (!title) return nullptr;
    title->setAdditionalKerningWithFactor(-0.12f);
    if (maxWidth > 0.0f) {
        title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        title->setMaxWidth(maxWidth);
        title->setLineHeightWithFactor(0.7f);
    }
    block->addChild(title);
    return title;
}

// Reports a completed sale. The coins are the total for the whole sale, not the price of one copy,
// while amount is the number of copies given up.
void sendSaleEvent(const Card* card, int coins, int amount) {
    using Line = AnalyticsManager::ProductLine;
    auto text = [](const std::string& value) { return AnalyticsManager::Value::String(value); };
    AnalyticsManager::getInstance()->sendTransactionEvent(
        "sell",
        {{"transactionName",
          text(AnalyticsHelper::getCardProductName(card, false) + "_" + AnalyticsHelper::getCardProductType(card))},
         {"transactionType", text("TRADE")}},
        {Line::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                               AnalyticsHelper::getMainCurrencyProductType(), coins)},
        {Line::Item(AnalyticsHelper::getCardProductName(card, false), AnalyticsHelper::getCardProductType(card),
                    amount)});
}

}  // namespace

// The cast drops the fraction, so a shop price of 25 with a factor of 0.5 gives 12. A null card is
// worth 0.
int Popup::sellPrice(const Card* card) {
    if (!card) return 0;
    const GameData* data = GameData::getInstance();
    return static_cast<int>(static_cast<float>(data->getShopCardPrice(card->getId()).softPrice) *
                            data->sellPriceReduction);
}

bool Popup::sellMaterials(Card* material, int amount) {
    if (!material || amount <= 0) return false;
    // Nothing is paid for copies the inventory could not give up.
    if (!Inventory::getInstance()->useMaterialCards(material->getId(), amount)) return false;
    // Truncation happens per copy before multiplying: three copies at 12.5 pay 36, not 37. This
    // keeps the total equal to the single price times the amount.
    const int coins = amount * sellPrice(material);
    DailyMissionData::getInstance()->sendDailyMissionEvent(true, DailyMission::SELL_CARDS, amount);
    PlayerData::getInstance()->addMainCurrency(coins);
    sendSaleEvent(material, coins, amount);
    return true;
}

bool Popup::sellArmour(Card* copy) {
    if (!copy) return false;
    Inventory* inventory = Inventory::getInstance();
    bool owned = false;
    // Compared by pointer, not by id: another copy of the same armour does not count as this one.
    for (Card* held : inventory->getArmourCards(3)) owned = owned || held == copy;
    // A worn piece or one the inventory does not hold is not sold.
    if (!owned || PlayerData::getInstance()->getCharacterUsingArmour(copy) != 0) return false;
    // The price is taken while the copy is still in the inventory. The card is read once more for
    // the sale event after its removal, so it has to stay alive until the end of this function.
    const int coins = sellPrice(copy);
    DailyMissionData::getInstance()->sendDailyMissionEvent(true, DailyMission::SELL_CARDS, 1);
    inventory->removeCard(copy);
    PlayerData::getInstance()->addMainCurrency(coins);
    sendSaleEvent(copy, coins, 1);
    return true;
}

Node* Popup::addSellDescription(Node* scroll, Node* previous) {
    // Callers get a node back even without a scroll or label; it is then empty and has not been
    // placed below the previous block.
    Node* block = Node::create();
    block->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!scroll) return block;
    scroll->addChild(block);
    GameLabel* label = titleLabel(block, "SELL_DESCRIPTION", 0.8f * scroll->getContentSize().width);
    if (!label) return block;
    // The label sits at the top, so the extra 0.35 of its height becomes free space under the
    // text.
    block->setContentSize(engine::Size(scroll->getContentSize().width, 1.35f * label->getContentSize().height));
    setPositionWithPadding(label, Vec2::ZERO, true, PaddingRelative::TOP);
    if (previous) setPositionWithMarginForNode(block, Vec2::ZERO, MarginRelative::BOTTOM, previous);
    return block;
}

Node* Popup::addMaterials(Card* card, Node* scroll, Node* previous) {
    Node* block = Node::create();
    block->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (!scroll || !card) return block;
    scroll->addChild(block);
    const GameData::Armour armour = GameData::getInstance()->getArmour(card->getId());
    const int level = card->getLevel();
    const int rows = static_cast<int>(armour.stats.size());
    // Stays empty for a level outside 1 to the number of stat rows, which leaves the block with
    // its title alone.
    GameData::Armour::Materials needs;
    if (level >= 1 && level <= rows && !armour.materials.empty()) {
        // Level 1 reads row 0. When there are fewer material rows than levels the last row is
        // reused: with 5 stat rows and 4 material rows, level 5 would ask for index 4 and gets 3.
        needs = armour.materials[std::min<size_t>(static_cast<size_t>(std::min(level - 1, rows - 1)),
                                                  armour.materials.size() - 1)];
    }
    GameLabel* title = titleLabel(block, card->isAtMaxLevel() ? "COMPONENTS_MAX" : "COMPONENTS", 0.0f);
    MenuNoSwallow* menu = MenuNoSwallow::create();
    menu->setPosition(Vec2::ZERO);
    block->addChild(menu);
    if (!title) return block;
    std::vector<Node*> items;
    // Ids and amounts are parallel lists, so the shorter one ends the walk. A material whose card
    // can't be built is skipped and takes no room in the row.
    for (size_t i = 0; i < needs.ids.size() && i < needs.amounts.size(); ++i) {
        if (Node* item = addMaterialItem(needs.ids[i], needs.amounts[i], menu)) items.push_back(item);
    }
    if (items.empty()) {
        block->setContentSize(title->getContentSize());
        setPositionWithPadding(title, Vec2::ZERO, true, PaddingRelative::TOP);
    } else {
        const engine::Size cell = items.front()->getContentSize();
        const float n = static_cast<float>(items.size());
        // The width is n cards plus the n - 1 gaps between them: three cards 100 wide need 300 + 2
        // * 5 = 310.
        block->setContentSize(
            engine::Size(n * cell.width + (n - 1) * kGap * cell.width, title->getContentSize().height + cell.height));
        setPositionWithPadding(title, Vec2::ZERO, true, PaddingRelative::TOP);
        setPositionWithPadding(items.front(), Vec2::ZERO, true, PaddingRelative::LEFT);
        for (size_t i = 1; i < items.size(); ++i) {
            setPositionWithMarginForNode(items[i], Vec2(kGap, 0.0f), MarginRelative::RIGHT, items[i - 1]);
        }
        // The row was laid out from left to right first. Placing an item under the title may also
        // move it sideways, so its x is saved and put back, and only the height changes.
        for (Node* item : items) {
            const float x = item->getPositionX();
            setPositionWithMarginForNode(item, Vec2::ZERO, MarginRelative::BOTTOM, title);
            item->setPositionX(x);
        }
    }
    if (previous) setPositionWithMarginForNode(block, Vec2::ZERO, MarginRelative::BOTTOM, previous);
    return block;
}

// One needed material: its card with a have/need badge and a lens, opening its own dialog to sell.
Node* Popup::addMaterialItem(Card::Id id, int needed, Node* menu) {
    Card* material = Card::createDefault(id);
    CardNode* node = material ? CardNode::create(material, CardNode::NO_NAME_PLATE_NO_OWNER) : nullptr;
    if (!node) return nullptr;
    menu->addChild(node);
    node->setScale(kCardScale);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("armory_materials_ok.png");
    GameLabel* count = GameLabel::create("0/0", GameLabel::Config(Color3B::WHITE, kEnoughStroke, false, 0.23f));
    if (badge) {
        node->addChild(badge);
        setRelativePosition(badge, Vec2(0.85f, 0.85f));
        // Cancels the card's scale (1 / 0.61 is about 1.64), so the badge and its count show at
        // their own size.
        badge->setScale(1.0f / node->getScale());
        if (count) {
            badge->addChild(count);
            setRelativePosition(count, Vec2(0.5f, 0.5f));
        }
    }
    if (engine::Sprite* lens = engine::Sprite::createWithSpriteFrameName("modal_lens.png")) {
        node->addChild(lens);
        lens->setScale(0.6f);
        setPositionWithPadding(lens, Vec2(-0.25f, -0.15f), false, PaddingRelative::BOTTOM_RIGHT);
    }
    // The refresh function is kept by the button and by the open sell dialog, so it may run after
    // these nodes are gone. Weak references let it skip them then, and keep the callback from
    // holding its own nodes alive.
    engine::WeakRef<CardNode> weakNode(node);
    engine::WeakRef<engine::Sprite> weakBadge(badge);
    engine::WeakRef<GameLabel> weakCount(count);
    // Redraws the item from the current inventory. With 3 copies of 5 needed it shows "3/5" with
    // the red outline, the fail badge and a dimmed card. It is shared so that the first drawing
    // and every later sale run the same code.
    auto refresh = std::make_shared<std::function<void()>>([weakNode, weakBadge, weakCount, id, needed] {
        const Inventory* inventory = Inventory::getInstance();
        const bool enough = inventory->existMaterialCards(id, needed);
        if (CardNode* shown = weakNode.get()) shown->setOpacity(enough ? 255 : 100);
        if (engine::Sprite* mark = weakBadge.get()) {
            mark->setSpriteFrame(enough ? "armory_materials_ok.png" : "armory_materials_fail.png");
        }
        if (GameLabel* label = weakCount.get()) {
            label->setString(std::to_string(inventory->numCards(id, 1)) + "/" + std::to_string(needed));
            label->setStrokeColor(enough ? kEnoughStroke : kShortStroke);
        }
    });
    (*refresh)();
    engine::WeakRef<Popup> self(this);
    // Keeps the material card alive for as long as the button or a sell dialog opened from it may
    // use it.
    engine::RefPtr<Card> held(material);
    ScalableItem* button =
        Utilities::becomeButton(node, static_cast<engine::Menu*>(menu), [self, held, refresh](ScalableItem*, Node*) {
            Popup* popup = self.get();
            if (!popup) return;
            Popup::Config config(MATERIAL, [held, refresh](Popup*, Config::Data data, std::function<void()> done) {
                // A refused sale leaves before done, so the dialog is not finished and the count
                // stays as it was. After a successful one the badge is updated first, then the
                // dialog finishes.
                if (!sellMaterials(held.get(), data.amount)) return;
                (*refresh)();
                if (done) done();
            });
            config.card = held.get();
            config.coinPrice = sellPrice(held.get());
            MetaDialogs::open(config, popup);
        });
    // The card's opacity tells whether there are enough copies (255 or 100) and is set by the
    // refresh function.
    if (button) button->setAutomaticOpacity(false);
    return button ? static_cast<Node*>(button) : node;
}

}  // namespace morvane
