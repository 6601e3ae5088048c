// The inventory tab of the shop: every armour and material card in a two-row grid, the ones the player
// lacks as empty slots; armour shows its details, materials are sold for coins.
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/CharacterData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "meta/CardNode.h"
#include "meta/MetaDialogs.h"
#include "meta/ShopLayer.h"
#include "ui/GameLabel.h"
#include "ui/MenuNoSwallow.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/ScalableItem.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

const engine::Color3B kTitleStroke{110, 32, 9};
// Applied to the card nodes, the cell size measured from the sample card and the empty slot
// sprite, so that all three agree.
constexpr float kGridCardScale = 0.7f;
// Share of a card's height by which the lower row slides up under the upper one.
constexpr float kRowOverlap = 0.06f;

// The card node a grid button holds.
CardNode* cardIn(engine::Node* node) {
    // Depth-first search that returns the first card node at or below the given node, or null when
    // there is none.
    if (!node) return nullptr;
    if (auto* card = dynamic_cast<CardNode*>(node)) return card;
    for (engine::Node* child : node->getChildren()) {
        if (CardNode* card = cardIn(child)) return card;
    }
    return nullptr;
}

}  // namespace

// Hides the two shelves, shows the inventory frame, then builds the title, the two sub-tabs, the
// scroll and the armour grid. The scroll has to exist before the grid, which is added to it; if it
// cannot be made, the tab stops at the title and the sub-tabs.
void ShopLayer::instanceInventory() {
    _tab = INVENTORY;
    NavigationManager::getInstance()->setScreen(SCREEN_INVENTORY);
    _upperShelf->setVisible(false);
    _lowerShelf->setVisible(false);
    _inventoryFrame->setVisible(true);
    addInventoryTitle();
    _inventoryMenu = engine::Menu::create();
    _inventoryMenu->setPosition(engine::Vec2::ZERO);
    _inventoryContent->addChild(_inventoryMenu, 2);
    const struct {
        const char* name;
        float x;
        bool materials;
    } subTabs[] = {{ARMOUR_SUB_TAB, 0.65f, false}, {MATERIALS_SUB_TAB, 0.85f, true}};
    ScalableItem* armour = nullptr;
    for (const auto& sub : subTabs) {
        const bool materials = sub.materials;
        const std::string name = sub.name;
        ScalableItem* item = ScalableItem::create(name + ".png", [this, materials, name](engine::Ref*) {
            // The button is looked up by name when pressed, since it does not exist yet while this
            // callback is being made. Pressing the sub-tab that is already active ends at the next
            // line, so the grid and its scroll position stay as they are.
            auto* pressed = dynamic_cast<ScalableItem*>(_inventoryMenu->getChildByName(name));
            if (!changeActiveInventoryItem(pressed)) return;
            removeInventoryForNewInstance();
            if (materials) {
                instanceMaterialsInventory();
            } else {
                instanceArmourInventory();
            }
        });
        if (!item) continue;
        item->setName(name);
        item->setSFX("sfx_button_selector.ogg");
        _inventoryMenu->addChild(item, 0);
        setRelativePosition(item, engine::Vec2(sub.x, 0.9f));
        if (!materials) armour = item;
    }
    if (!addInventoryScroll()) return;
    // The first grid is built directly rather than through the press callback, so nothing is
    // cleared and no particles play on opening.
    instanceArmourInventory();
    changeActiveInventoryItem(armour);
}

void ShopLayer::addInventoryTitle() {
    GameLabel* title = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("INVENTORY"),
                                         GameLabel::Config(engine::Color3B::WHITE, kTitleStroke, false, 0.5f));
    if (!title) return;
    title->setAdditionalKerningWithFactor(-0.12f);
    _inventoryContent->addChild(title, 1);
    const engine::Size frame = _inventoryContent->getContentSize();
    const engine::Size size = title->getContentSize();
    // Works from the title's own size, so its left edge stays 5% into the frame whatever the
    // length of the translated text: in a frame 1000 wide, a title 200 wide is centred at 150.
    title->setPosition(engine::Vec2(0.05f * frame.width + 0.5f * size.width,
                                    frame.height - 0.07f * frame.height - 0.5f * size.height));
}

bool ShopLayer::addInventoryScroll() {
    _inventoryScroll = Scroll::create(true);
    if (!_inventoryScroll) return false;
    const engine::Size frame = _inventoryContent->getContentSize();
    const engine::Size area(0.85f * frame.width, 0.72f * frame.height);
    _inventoryScroll->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    _inventoryScroll->setBounceEnabled(true);
    _inventoryScroll->setBackGroundColorType(engine::ScrollView::BackGroundColorType::NONE);
    _inventoryScroll->setContentSize(area);
    // The inner size starts equal to the visible area. addGrid takes its row positions from this
    // height and has the inner size recalculated once the cards are in.
    _inventoryScroll->setInnerContainerSize(area);
    _inventoryScroll->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _inventoryContent->addChild(_inventoryScroll, 1);
    setRelativePosition(_inventoryScroll, engine::Vec2(0.5f, 0.465f));
    return true;
}

// Moves the highlight to the given sub-tab without touching the grid, which the caller replaces.
// Returns false, changing nothing, for null or for the sub-tab already active.
bool ShopLayer::changeActiveInventoryItem(ScalableItem* item) {
    if (!item || item == _activeInventoryTab) return false;
    item->runAction(engine::ScaleTo::create(0.5f, 1.1f));
    item->setLocalZOrder(1);
    // A single glow exists at a time: the old one leaves the previous button before the pointer is
    // replaced.
    if (_inventoryGlow) _inventoryGlow->removeFromParent();
    _inventoryGlow = engine::Sprite::createWithSpriteFrameName("shop_button_blend.png");
    if (_inventoryGlow) {
        _inventoryGlow->setScale(0.8f);
        _inventoryGlow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        _inventoryGlow->setOpacity(0);
        item->addChild(_inventoryGlow);
        setRelativePosition(_inventoryGlow, engine::Vec2(0.5f, 0.5f));
        _inventoryGlow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 120), engine::FadeTo::create(0.5f, 0))));
    }
    for (engine::Node* child : _inventoryMenu->getChildren()) {
        auto* button = dynamic_cast<ScalableItem*>(child);
        if (!button) continue;
        // The image name is derived from the node name, so a button must be named after its
        // picture: the inactive armour button loads shop_inventory_armour_button_desaturated.png.
        button->changeSprite(button->getName() + (button == item ? ".png" : "_desaturated.png"));
    }
    // The member still holds the previous sub-tab here, which shrinks back to normal size; it is
    // null the first time.
    if (_activeInventoryTab) {
        _activeInventoryTab->runAction(engine::ScaleTo::create(0.5f, 1.0f));
        _activeInventoryTab->setLocalZOrder(0);
    }
    _activeInventoryTab = item;
    return true;
}

void ShopLayer::removeInventoryForNewInstance() {
    if (_inventoryScroll) _inventoryScroll->clear();
    // The set describes the grid just removed. If ids stayed in it, markEmpty would return early
    // for them and the next grid would show those cards without their slot.
    _emptySlots.clear();
    for (engine::Sprite* shelf : {_upperShelf, _lowerShelf}) {
        engine::ParticleSystem* particles = ParticlesCache::getInstance()->getParticlesWithName("particles_shop.plist");
        if (!particles) continue;
        _inventoryContent->addChild(particles);
        // The shelves are hidden in this tab but still mark where the particles play; their
        // positions are converted from their parent's space to that of the inventory content.
        particles->setPosition(
            _inventoryContent->convertToNodeSpace(shelf->getParent()->convertToWorldSpace(shelf->getPosition())));
    }
}

void ShopLayer::instanceArmourInventory() { addGrid(Card::idsWithType(Card::Type::ARMOUR), false); }

void ShopLayer::instanceMaterialsInventory() { addGrid(Card::idsWithType(Card::Type::MATERIAL), true); }

// A material counts by its stock. Armour is searched first in the bag, then among what each
// unlocked hero wears; armour on a locked hero does not count.
bool ShopLayer::ownsCard(Card::Id id) {
    if (Card::typeWithId(id) == Card::Type::MATERIAL) return Inventory::getInstance()->numCards(id, 1) > 0;
    for (Card* card : Inventory::getInstance()->getArmourCards(Inventory::UNSORTED)) {
        if (card->getId() == id) return true;
    }
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        if (!hero->isUnlocked()) continue;
        for (Card* worn : hero->getArmourList()) {
            if (worn->getId() == id) return true;
        }
    }
    return false;
}

// Lays the ids out column by column in two rows and turns each card into a button. The node names
// set here, "container", "menu" and the card's dictionary id, are the path getInventoryCard
// follows, so they must change together.
void ShopLayer::addGrid(const std::vector<Card::Id>& ids, bool materials) {
    if (!_inventoryScroll) return;
    // This card is never shown; it only gives the cell size, the same for every card of the grid.
    engine::RefPtr<Card> sample(Card::createDefault(Card::CHARACTER_C1_01));
    CardNode* sampleNode = sample ? CardNode::create(sample.get(), CardNode::FULL) : nullptr;
    if (!sampleNode) return;
    const engine::Size card(kGridCardScale * sampleNode->getContentSize().width,
                            kGridCardScale * sampleNode->getContentSize().height);
    engine::Node* container = engine::Node::create();
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const float height = _inventoryScroll->getInnerContainerSize().height;
    // Two cards share a column, so six ids need a width of three cards.
    container->setContentSize(engine::Size(static_cast<float>(ids.size()) * 0.5f * card.width, height));
    MenuNoSwallow* menu = MenuNoSwallow::create();
    menu->setName("menu");
    menu->setPosition(engine::Vec2::ZERO);
    container->addChild(menu);
    for (size_t index = 0; index < ids.size(); ++index) {
        const Card::Id id = ids[index];
        engine::RefPtr<Card> shown(Card::createDefault(id));
        CardNode* node = shown ? CardNode::create(shown.get(), CardNode::FULL) : nullptr;
        if (!node) continue;
        node->setScale(kGridCardScale);
        container->addChild(node);
        // Even indexes fill the upper row and odd ones the lower: index 5 is column 2, lower row,
        // centred 2.5 card widths from the left. As the place comes from the index, an id whose
        // card cannot be made leaves a gap and does not shift the rest.
        const float column = static_cast<float>(index / 2);
        const bool lower = index % 2 == 1;
        // The lower centre ends up 1.44 card heights below the top and the upper one 0.5, so the
        // rows are 0.94 of a card apart.
        const float y = lower ? height - 1.5f * card.height + kRowOverlap * card.height : height - 0.5f * card.height;
        node->setPosition(engine::Vec2((column + 0.5f) * card.width, y));
        ScalableItem* button = Utilities::becomeButton(
            node, menu, [this, id, materials](ScalableItem*, engine::Node*) { openInventoryCard(id, materials); });
        if (!button) continue;
        button->setName(Card::getDictionaryId(id));
        if (!ownsCard(id)) markEmpty(id, button, node);
    }
    container->setName("container");
    _inventoryScroll->addChild(container);
    // With a centred anchor, half its own size puts the container's lower left corner at the
    // origin of the scroll.
    container->setPosition(engine::Vec2(0.5f * container->getContentSize().width, 0.5f * height));
    _inventoryScroll->recalculateInnerSizeBasedOnChildren(true);
}

void ShopLayer::markEmpty(Card::Id id, ScalableItem* button, CardNode* card) {
    // The button is tested first, so an id that is not on display never enters the set. The insert
    // then fails for an id already marked, which keeps a second slot from being stacked on the
    // same card.
    if (!button || !_emptySlots.insert(id).second) return;
    // sellMaterials passes no card node, so it is searched for under the button.
    if (!card) card = cardIn(button);
    if (card) card->enableFX(false);
    engine::Sprite* slot = engine::Sprite::createWithSpriteFrameName("cards_slot.png");
    if (!slot) return;
    slot->setOpacity(200);
    slot->setScale(kGridCardScale);
    button->addChild(slot, 10);
    setRelativePosition(slot, engine::Vec2(0.5f, 0.5f));
}

// Finds cards of the grid on display only: with the armour grid showing, a material id gives null.
ScalableItem* ShopLayer::getInventoryCard(Card::Id id) const {
    if (!_inventoryScroll) return nullptr;
    engine::Node* container = nullptr;
    for (engine::Node* item : _inventoryScroll->getItems()) {
        if (item->getName() == "container") container = item;
    }
    engine::Node* menu = container ? container->getChildByName("menu") : nullptr;
    return menu ? dynamic_cast<ScalableItem*>(menu->getChildByName(Card::getDictionaryId(id))) : nullptr;
}

// False both for a card the player owns and for one that is not in the grid on display.
bool ShopLayer::isEmptySlot(Card::Id id) const { return getInventoryCard(id) && _emptySlots.count(id) > 0; }

void ShopLayer::goToInventory(Card::Id id) {
    if (changeActiveLayerItem(getTabButton(INVENTORY_TAB))) switchTo(INVENTORY);
    // Scrolls only if the card is in the grid now showing; otherwise the scroll stays where it is.
    if (ScalableItem* button = getInventoryCard(id)) _inventoryScroll->scrollToNode(button);
}

int ShopLayer::salePrice(Card::Id id) {
    engine::RefPtr<Card> card(Card::createDefault(id));
    return Popup::sellPrice(card.get());
}

// Sells through sellMaterialCards, then reads the stock again: when the last one is gone, the card
// in the open grid becomes an empty slot at once, without rebuilding the grid.
bool ShopLayer::sellMaterials(Card::Id id, int count) {
    if (!sellMaterialCards(id, count)) return false;
    if (Inventory::getInstance()->numCards(id, 1) == 0) markEmpty(id, getInventoryCard(id), nullptr);
    return true;
}

bool ShopLayer::sellMaterialCards(Card::Id id, int count) {
    Inventory* inventory = Inventory::getInstance();
    engine::RefPtr<Card> card(Card::createDefault(id));
    // The count is checked before Popup::sellMaterials is reached, so a bad one changes nothing:
    // with 3 in stock, 0 and 4 are refused and 3 is accepted.
    if (count < 1 || count > inventory->numCards(id, 1) || !Popup::sellMaterials(card.get(), count)) {
        engine::Log::format("ShopLayer: refused to sell %d of a material the player has %d of", count,
                            inventory->numCards(id, 1));
        return false;
    }
    return true;
}

// Armour opens a dialog whose answer changes nothing; a material opens the same kind of dialog in
// sell mode, with the price of a single piece.
void ShopLayer::openInventoryCard(Card::Id id, bool material) {
    engine::RefPtr<Card> card(Card::createDefault(id));
    if (!card) return;
    if (!material) {
        Popup::Config config(Popup::GENERIC_ARMOUR, [](Popup*, Popup::Config::Data, std::function<void()> done) {
            if (done) done();
        });
        config.card = card.get();
        MetaDialogs::open(config, this);
        return;
    }
    Popup::Config config(Popup::MATERIAL, [this, id](Popup*, Popup::Config::Data data, std::function<void()> done) {
        // The amount chosen in the dialog is checked against the stock at the moment of the
        // answer, not when the dialog opened. The dialog's done runs whether or not the sale went
        // through.
        sellMaterials(id, data.amount);
        if (done) done();
    });
    config.card = card.get();
    config.sellMode = true;
    config.coinPrice = salePrice(id);
    MetaDialogs::open(config, this);
}

}  // namespace morvane
