/*
 * Builds the shop's chest dialog and its reroll dialog, and reacts when the shelf changes.
 * buyChest clamps the configured kind, then uses it for the table of looks, the gold range, the
 * card count, the odds and the animated picture. chestOdds computes the odds from the cards
 * available at the player's level, and addChestOdds spreads the groups that have a share across
 * the background. rerollCards stacks a description and a small fan of face-down cards in a scroll,
 * which is measured once both are in place.
 */
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "characters/SpineSkeleton.h"
#include "data/Card.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "meta/CardNode.h"
#include "run/GameData.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/RisingHalo.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

constexpr float kFloatEpsilon = 1.1920929e-7f;
const Color3B kChestStroke(41, 26, 23);

// How each chest kind presents itself.
struct ChestLook {
    const char* header;
    float hue;
    const char* skin;
    const char* idle;
    // Switches on the box with the range of gold.
    bool gold;
    // Switches on the pulsing shadow under the chest.
    bool shadow;
};
// Indexed by the clamped chest type, which is also cast to ShopData::ChestType. The rows must
// therefore keep the order of that enum's values.
const ChestLook kChests[] = {
    {"CHEST", 0.3455752f, "RED CHEST", "RED CHEST IDLE 00", false, true},
    {"PREMIUM CHEST", -2.576106f, "GOLD CHEST", "GOLDEN CHEST IDLE 00", true, true},
    {"LEGENDARY CHEST", 1.5707964f, "SUPER", "SUPER CHEST IDLE CUSHION", true, false},
};

// The rarity groups of the odds, in the order they are shown.
struct OddsGroup {
    Card::Rarity rarity;
    const char* icon;
    const char* key;
    Color3B fill;
};
// A position in this table is what ChestOdds stores as its group, and the weights in chestOdds
// have one slot per row. A new row needs a larger array there and further start and step values
// below.
const OddsGroup kGroups[] = {
    {Card::Rarity::RARE, "modal_popup_cards_rare.png", "RARES", {186, 176, 136}},
    {Card::Rarity::EPIC, "modal_popup_cards_epic.png", "EPICS", {113, 180, 213}},
    {Card::Rarity::LEGENDARY, "modal_popup_cards_legendary.png", "LEGENDARIES", {250, 193, 16}},
    {Card::Rarity::MYTHICAL, "modal_popup_cards_mythical.png", "MYTHICALS", {224, 65, 232}},
};
// Where the first odds entry starts for 1 to 4 entries, and the steps to the next ones.
const float kOddsStart[] = {0.49f, 0.38f, 0.24f, 0.12f};
// Fractions of the background's width. Three entries start at 0.24 and stand at 0.24, 0.46 and
// 0.70; four stand at 0.12, 0.34, 0.58 and 0.82.
const float kOddsStep[] = {0.22f, 0.24f, 0.24f};

float modifierOf(const GameData::ShopCardProbability& odds, ShopData::ChestType type) {
    switch (type) {
        case ShopData::ChestType::NORMAL:
            return odds.normalModifier;
        case ShopData::ChestType::PREMIUM:
            return odds.premiumModifier;
        case ShopData::ChestType::LEGENDARY:
            return odds.legendaryModifier;
        // Every type not named above uses the tournament modifier.
        default:
            return odds.tournamentModifier;
    }
}

engine::Sprite* sprite(Node* parent, const std::string& frame) {
    engine::Sprite* made = engine::Sprite::createWithSpriteFrameName(frame);
    // Falls back to an empty sprite, so callers can scale and place the result and hang labels on
    // it without a null test.
    if (!made) made = engine::Sprite::create();
    parent->addChild(made);
    return made;
}

GameLabel* boxLabel(Node* parent, Node* box, const std::string& text, const Color3B& fill, float scale,
                    const Vec2& at) {
    GameLabel* label = GameLabel::create(text, GameLabel::Config(fill, kChestStroke, false, scale));
    if (!label) return nullptr;
    label->setAdditionalKerningWithFactor(-0.24f);
    // Added to the parent and not to the box, so the label does not inherit the box's scale of
    // 1.2. The box just serves as the frame for its position, where a y of 1.05 lies slightly
    // above the top edge.
    parent->addChild(label);
    setRelativePositionForNode(label, at, box);
    return label;
}

// A framed box of the chest dialog with its icon half outside on the left.
engine::Sprite* addInfoBox(Node* popup, Node* background, float x, const std::string& icon, float iconScale) {
    engine::Sprite* box = sprite(popup, "modal_popup_chest_info_frame.png");
    box->setScale(1.2f);
    setRelativePositionForNode(box, Vec2(x, 0.8f), background);
    engine::Sprite* mark = sprite(popup, icon);
    mark->setScale(iconScale);
    setPositionWithPaddingForNode(mark, Vec2(-0.5f, 0.0f), true, PaddingRelative::LEFT, box);
    return box;
}

// The card seen from its back, as the deck shows it.
CardNode* deckCard(Card* card, CardNode::ShowInfo info, Popup* popup) {
    CardNode* node = CardNode::create(card, info);
    if (!node) return nullptr;
    CardNode::FlipConfig flip;
    // Turned without animation, so the card shows its back from the start.
    flip.animated = false;
    node->flip(flip);
    node->activeSFXPopupTest(popup);
    if (engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("modal_popup_card_shadow.png")) {
        // A negative order draws the shadow behind the card it belongs to.
        node->addChild(shadow, -1);
        setRelativePosition(shadow, Vec2(0.5f, 0.5f));
        shadow->setScale(2.0f);
    }
    return node;
}

}  // namespace

// A group's percentage is its share of the summed weights, where a card weighs its probability
// times the modifier of the chest type. With 6 for rares, 2 for epics and 2 for cards of a rarity
// outside kGroups, the result is 60 and 20.
std::vector<Popup::ChestOdds> Popup::chestOdds(ShopData::ChestType type) {
    const GameData* data = GameData::getInstance();
    std::array<double, 4> weights{};
    double total = 0.0;
    // The pool depends on the player's global level, so the same chest can show different odds as
    // the player advances.
    for (Card::Id id : data->getShopAvailableCardsForLevel(PlayerData::getInstance()->getGlobalLevel())) {
        const GameData::ShopCardProbability odds = data->getShopCardProbability(id);
        const double weight = static_cast<double>(odds.probability) * modifierOf(odds, type);
        // Added before the rarity is looked at, so cards outside the four groups still count in
        // the total. The percentages shown may then sum to less than 100.
        total += weight;
        for (size_t group = 0; group < weights.size(); ++group) {
            if (Card::rarityWithId(id) == kGroups[group].rarity) weights[group] += weight;
        }
    }
    std::vector<ChestOdds> shown;
    // No weight at all shows no odds rather than dividing by nothing.
    if (total <= 0.0) return shown;
    for (size_t group = 0; group < weights.size(); ++group) {
        const float percent = static_cast<float>(100.0 * weights[group] / total);
        // Groups with no share are dropped. The rest keep their order and their index into
        // kGroups, which addChestOdds needs to find icon, name and colour.
        if (percent > kFloatEpsilon) shown.push_back({static_cast<int>(group), percent});
    }
    return shown;
}

void Popup::buyChest() {
    // An unknown value falls to the nearest chest, for instance -1 to 0 and 5 to 2, so the table
    // access below stays in range.
    const int kind = std::clamp(config.chestType, 0, 2);
    const ChestLook& look = kChests[kind];
    const auto type = static_cast<ShopData::ChestType>(kind);
    LocalizableManager* texts = LocalizableManager::getInstance();
    addHeader(texts->getStringForKey(look.header), PREMIUM, GIVEN_SHIFT, look.hue, 1.0f, false, true, false);
    Node* background = descriptionBackground = addDescriptionBackground(1.2f, 1.28f);
    if (look.gold) {
        const GameData* data = GameData::getInstance();
        // A choice between two is enough, because the look of the normal chest has gold switched
        // off and never gets here.
        const bool premium = type == ShopData::ChestType::PREMIUM;
        const int least = premium ? data->premiumChestMinGold : data->legendaryChestMinGold;
        const int most = premium ? data->premiumChestMaxGold : data->legendaryChestMaxGold;
        Node* box = addInfoBox(this, background, 0.3f, "modal_main_currency_icon.png", 1.4f);
        boxLabel(this, box, texts->getStringForKey("GOLD"), {255, 198, 24}, 0.32f, Vec2(0.3f, 1.05f));
        boxLabel(this, box, std::to_string(least) + "-" + std::to_string(most), {255, 198, 24}, 0.38f,
                 Vec2(0.55f, 0.47f));
    }
    // The normal chest has no gold box, so its card box moves close to the middle at 0.53.
    // Otherwise it stands at 0.75, beside the gold box at 0.3.
    Node* cards = addInfoBox(this, background, kind == 0 ? 0.53f : 0.75f, "modal_popup_cards_common.png", 0.8f);
    boxLabel(this, cards, texts->getStringForKey("CARDS"), {246, 179, 111}, 0.32f, Vec2(0.42f, 1.05f));
    boxLabel(this, cards, "x" + std::to_string(ShopData::getNumCardsWithChestType(type)), {246, 179, 111}, 0.48f,
             Vec2(0.75f, 0.5f));
    addChestOdds(background, type);
    addChestPicture(type);
    mainButton = addButton(BUY, CENTRE, true, background);
}

void Popup::addChestOdds(Node* background, ShopData::ChestType type) {
    LocalizableManager* texts = LocalizableManager::getInstance();
    const bool guaranteed = type != ShopData::ChestType::NORMAL;
    if (GameLabel* title = GameLabel::create(
            texts->getStringForKey(guaranteed ? "GUARANTEED_BLUEPRINT" : "PROBABILITY"), GameLabel::Config(0.5f))) {
        title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        title->setLineHeightWithFactor(0.55f);
        title->setAdditionalKerningWithFactor(-0.12f);
        addChild(title);
        setRelativePositionForNode(title, Vec2(0.5f, 0.58f), background);
    }
    const std::vector<ChestOdds> odds = chestOdds(type);
    // The title stays even when there are no odds to list. Leaving here also keeps size() - 1 from
    // wrapping around to a huge index on the next line.
    if (odds.empty()) return;
    // chestOdds returns at most one entry per group, so the size is between 1 and 4 and fits the
    // table.
    float x = kOddsStart[odds.size() - 1];
    for (size_t i = 0; i < odds.size(); ++i) {
        const OddsGroup& group = kGroups[odds[i].group];
        Node* entry = Node::create();
        addChild(entry);
        setRelativePositionForNode(entry, Vec2(x, 0.25f), background);
        engine::Sprite* icon = sprite(entry, group.icon);
        char percent[32];
        // The line break in the format puts the group's name under the number: 7.5 becomes 7.50%
        // with the name on the second line.
        std::snprintf(percent, sizeof percent, "%.2f%%\n", static_cast<double>(odds[i].percent));
        GameLabel* label = GameLabel::create(percent + texts->getStringForKey(group.key),
                                             GameLabel::Config(group.fill, kChestStroke, false, 0.32f));
        if (label) {
            label->setAdditionalKerningWithFactor(-0.12f);
            label->setLineHeightWithFactor(0.55f);
            label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
            icon->addChild(label);
            setRelativePosition(label, Vec2(0.75f, 0.35f));
        }
        // There is one step fewer than there are possible entries, so the last entry must not look
        // one up.
        if (i < odds.size() - 1) x += kOddsStep[i];
    }
}

void Popup::addChestPicture(ShopData::ChestType type) {
    // Clamped again because the type comes in as an enum, which may hold a value beyond the three
    // looks.
    const ChestLook& look = kChests[std::clamp(static_cast<int>(type), 0, 2)];
    if (RisingHalo* halo = RisingHalo::create("modal_thick_halo.png", "modal_thin_halo.png", "")) {
        addChild(halo);
        setRelativePositionForNode(halo, Vec2(0.27f, 0.5f), getFrameNode());
        halo->setScale(ShopData::getScaleWithChestTypeAndScale(type, 4.0f));
        halo->setOpacity(150);
    }
    SpineSkeleton* chest = SpineSkeleton::createWithName("spine_chests");
    if (!chest) return;
    chest->setSkin(look.skin);
    chest->runAnimation(0, look.idle, true);
    // The higher order draws the chest above the halo and the shadow, which are added at the
    // default order.
    addChild(chest, 1);
    setRelativePositionForNode(chest, Vec2(0.185f, 0.38f), getFrameNode());
    chest->setScale(ShopData::getScaleWithChestTypeAndScale(type, 0.75f));
    if (!look.shadow) return;
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("shop_card_shadow.png");
    if (!shadow) return;
    addChild(shadow);
    // Goes through world coordinates, so the shadow finds the chest's spot even if the two ever
    // get different parents.
    const Vec2 origin = chest->getParent()->convertToWorldSpace(chest->getPosition());
    Vec2 at = shadow->getParent()->convertToNodeSpace(origin);
    // Shifted right by 8 percent of the chest's width, for instance 24 units for a chest 300 wide.
    at.x += 0.08f * chest->getBoundingBox().size.width;
    shadow->setPosition(at);
    shadow->setOpacity(150);
    const float sx = 0.9f * ShopData::getScaleWithChestTypeAndScale(type, 2.0f);
    const float sy = 0.9f * ShopData::getScaleWithChestTypeAndScale(type, 4.0f);
    shadow->setScale(sx, sy);
    // ScaleTo takes absolute values, so each step is multiplied by the resting scale. The shadow
    // goes wide and flat, back, narrow and tall, and back again within one second; ending at the
    // resting scale lets the loop repeat without a jump.
    shadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(0.25f, 1.1f * sx, 0.95f * sy), engine::ScaleTo::create(0.25f, sx, sy),
        engine::ScaleTo::create(0.25f, 0.9f * sx, 1.025f * sy), engine::ScaleTo::create(0.25f, sx, sy))));
}

void Popup::rerollCards() {
    addHeader(LocalizableManager::getInstance()->getStringForKey("REROLL CARDS"), NORMAL, GIVEN_SHIFT, 3.1415927f, 1.0f,
              true, true, false);
    Node* background = addCentredBackground(1.2f, 1.28f);
    Scroll* scroll = addScroll(background, false);
    // The description hangs from the scroll's first node and the deck from the description, so
    // they have to be created in this order.
    Node* description = addDescription(LocalizableManager::getInstance()->getStringForKey("REROLL CARDS DESCRIPTION"),
                                       scroll, addFirstNode(scroll), 0.36f);
    addDeck(scroll, description);
    if (scroll) scroll->recalculateInnerSizeBasedOnChildren(true);
    addButton(REROLL, LEFT, true, background);
    addButton(REROLL_VIDEO, RIGHT, true, background);
}

Node* Popup::addDeck(Node* scroll, Node* previous) {
    Node* holder = Node::create();
    holder->setAnchorPoint(Vec2(0.5f, 0.5f));
    if (scroll) scroll->addChild(holder);
    Card* card = Card::createDefault(Card::CHARACTER_C1_01);
    CardNode* front = card ? deckCard(card, CardNode::FULL, this) : nullptr;
    // The holder is returned even without a card, but then it has no size or place of its own.
    if (!front) return holder;
    holder->addChild(front);
    front->setScale(0.5f);
    // Both copies are children of the front card, so they share its scale of 0.5 and their
    // positions are fractions of it. The deeper one lies further right, lower and more tilted,
    // which gives the look of a fan.
    const struct {
        int z;
        Vec2 at;
        float rotation;
    } behind[] = {{-1, Vec2(0.62f, 0.44f), 6.0f}, {-2, Vec2(0.74f, 0.38f), 12.0f}};
    for (const auto& place : behind) {
        CardNode* copy = deckCard(card, CardNode::NO_NAME_PLATE_NO_OWNER, this);
        if (!copy) continue;
        if (Card::typeWithId(card->getId()) == Card::Type::ARMOUR && config.forCharacter) {
            copy->assignToCharacter(config.character);
        }
        front->addChild(copy, place.z);
        setRelativePosition(copy, place.at);
        copy->setRotation(place.rotation);
    }
    // Taken after the scaling: a card 200 wide counts as 100 here and makes the holder 120, which
    // leaves room for the copies that stick out.
    const engine::Size box = front->getBoundingBox().size;
    // The size must be known before the next two placements, as the front card is aligned to the
    // holder's bottom and the holder is hung below the description by its own height.
    holder->setContentSize(engine::Size(1.2f * box.width, 1.2f * box.height));
    setPositionWithPadding(front, Vec2::ZERO, true, PaddingRelative::BOTTOM);
    if (previous) setPositionWithMarginForNode(holder, Vec2::ZERO, MarginRelative::BOTTOM, previous);
    return holder;
}

// A reroll makes the shelf of a buy-card or reroll dialog stale: it closes without an answer.
void Popup::shopDataDidRerollCards(ShopData*) {
    if (config.type == BUY_CARD || config.type == REROLL_CARDS) {
        dismiss(false);
        return;
    }
    // Blueprint and material dialogs stay open. Their shop item is created anew for the same card,
    // under the parent of the item selected so far; with no item selected there is nothing to
    // renew.
    if ((config.type == BLUEPRINT || config.type == MATERIAL) && selectedShopItem) {
        createFinderShopItem(config.card, selectedShopItem->getParent());
    }
}

}  // namespace morvane
