/*
 * Fills the card dialogs: addCardNode puts the card on the frame with its shadow, copies,
 * blueprints bar and badge, while addStats, addEquippable and addChangeArmourCost build blocks for
 * the scroll. A block is given its content size before placeBlock joins it to the previous one.
 * The stats come from the level tables of GameData through characterStats or armourStats, whose
 * lists may hold null entries. A material's count label is stored as the card node's user object,
 * and updateQuantityLabel rewrites it through that.
 */
#include <array>
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "app/Utilities.h"
#include "app/UtilitiesColor.h"
#include "characters/CharacterData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "dialogs/DoubleFacePreview.h"
#include "dialogs/Popup.h"
#include "engine/render/Sprite.h"
#include "meta/ArmoryStat.h"
#include "meta/BlueprintsBar.h"
#include "meta/CardNode.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "ui/GameLabel.h"
#include "ui/HelpBubble.h"
#include "ui/MenuNoSwallow.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

using engine::Node;
using engine::Vec2;
using Values = std::array<int, 3>;

constexpr const char* kShadow = "modal_popup_card_shadow.png";
constexpr const char* kBadge = "modal_popup_quantity_background.png";
constexpr const char* kStar = "modal_popup_star.png";
constexpr const char* kArrow = "modal_popup_stat_arrow.png";
constexpr const char* kEquippableBackground = "modal_popup_finder_background_shop.png";
const engine::Color3B kBadgeStroke{117, 56, 28};
constexpr float kStatScale = 0.9f;
// Negative, so neighbouring stats overlap slightly instead of leaving a gap.
constexpr float kStatMargin = -0.085f;
constexpr float kStatShift = 0.1f;
constexpr float kArrowScale = 0.72f;

// Where the card sits on the frame, alone or stacked.
struct CardPlace {
    float scale;
    float x;
    // Heroes sit higher than other cards, which leaves room for the blueprints bar that
    // addCardNode puts under them.
    float heroY;
    float otherY;
};
constexpr CardPlace kAlone{1.3f, 0.195f, 0.55f, 0.49f};
constexpr CardPlace kStacked{1.1f, 0.16f, 0.58f, 0.55f};

// The two copies behind a stacked card.
struct CopyPlace {
    // Negative and decreasing, so the copies are drawn behind the card and the second one behind
    // the first.
    int z;
    Vec2 position;
    float rotation;
};
const CopyPlace kCopies[] = {{-1, {0.62f, 0.44f}, 6.0f}, {-2, {0.74f, 0.38f}, 12.0f}};

// The help bubble of each stat type, in ArmoryStat::Type order.
using StatBubble = BubbleLayer* (*)(Node*);
// addStats indexes this table with the type of the stat, so a new type needs an entry here at the
// same position.
const StatBubble kStatBubbles[] = {HelpBubble::strength, HelpBubble::toughness, HelpBubble::dexterity};

// Turns a row of any table with these three fields into an array indexed by stat type. The order
// has to match ArmoryStat::Type and kStatBubbles, since addStat casts the index straight to the
// type.
template <typename Row>
Values valuesOf(const Row& row) {
    return {row.strength, row.toughness, row.dexterity};
}

// A stat of the block at the panel's scale; with a compared value it shows that value against `base`.
ArmoryStat* addStat(Node* block, int type, int base, const int* compared) {
    ArmoryStat* stat = ArmoryStat::create(static_cast<ArmoryStat::Type>(type));
    // Callers keep the null in their lists and arrays, so each later use tests for it.
    if (!stat) return nullptr;
    block->addChild(stat);
    stat->setScale(kStatScale);
    stat->setBaseStat(base, false, compared != nullptr);
    if (compared) stat->setCompareStat(*compared, false);
    return stat;
}

// The bounding box includes the node's own scale, unlike its content size; a null node counts as
// an empty size.
engine::Size boxOf(Node* node) { return node ? node->getBoundingBox().size : engine::Size(); }

// Moves by a fraction of the unscaled content width: with 0.1 and a content width of 200 the node
// moves 20, whatever its scale. A negative value moves it left.
void shiftBy(Node* node, float widths) {
    if (node) node->setPositionX(node->getPositionX() + widths * node->getContentSize().width);
}

void placeBeside(Node* node, int side, Node* reference) {
    if (node && reference) setPositionWithMarginForNode(node, Vec2(kStatMargin, 0.0f), side, reference);
}

// The arrow halfway between a stat and what it becomes.
void addArrow(Node* block, Node* from, Node* to) {
    // An arrow needs both ends, so a stat that could not be created simply has none.
    if (!from || !to) return;
    engine::Sprite* arrow = Popup::frameSprite(kArrow);
    block->addChild(arrow);
    arrow->setScale(kArrowScale);
    const engine::Rect a = from->getBoundingBox();
    const engine::Rect b = to->getBoundingBox();
    arrow->setPosition(0.5f * (a.getMidX() + b.getMidX()), 0.5f * (a.getMidY() + b.getMidY()));
}

// One row of three stats under the block's top, or with `next` a column of the current stats and
// one of the next level's, joined by arrows.
std::vector<ArmoryStat*> addHeroStats(Node* block, const Values& current, const Values* next) {
    // The three stats first form one row around the middle one. With next they are then
    // rearranged: the current stats go down the left column, the later ones down the right, and
    // the middle column is left for the arrows.
    std::array<ArmoryStat*, 3> now{};
    for (int type = 0; type < 3; ++type) now[type] = addStat(block, type, current[type], nullptr);
    const engine::Size one = boxOf(now[0]);
    // The size is set before anything is positioned, because the padding of the middle stat is
    // measured against the block. For stats of 100 by 40 the block is 300 by 40, or 300 by 120
    // with next.
    block->setContentSize(engine::Size(3.0f * one.width, (next ? 3.0f : 1.0f) * one.height));
    if (now[1]) setPositionWithPadding(now[1], Vec2::ZERO, true, PaddingRelative::TOP);
    placeBeside(now[0], MarginRelative::LEFT, now[1]);
    placeBeside(now[2], MarginRelative::RIGHT, now[1]);
    std::vector<ArmoryStat*> stats(now.begin(), now.end());
    if (!next) return stats;

    std::array<ArmoryStat*, 3> later{};
    for (int type = 0; type < 3; ++type) later[type] = addStat(block, type, current[type], &(*next)[type]);
    // Copied while the third stat is still at the right end of the row; the loop below moves it to
    // the left column and that place would be lost.
    if (later[0] && now[2]) later[0]->setPosition(now[2]->getPosition());
    for (int type = 1; type < 3; ++type) {
        if (later[type] && later[type - 1]) {
            setPositionWithMarginForNode(later[type], Vec2::ZERO, MarginRelative::BOTTOM, later[type - 1]);
        }
        // Rising order matters: each stat hangs under the one before, which must already be in its
        // final row. The second goes under the first, then the third under the second.
        if (now[type] && now[type - 1]) {
            setPositionWithMarginForNode(now[type], Vec2::ZERO, MarginRelative::BOTTOM, now[type - 1]);
        }
    }
    for (int type = 0; type < 3; ++type) {
        // Both columns move inwards, towards the arrows between them.
        shiftBy(now[type], kStatShift);
        shiftBy(later[type], -kStatShift);
        addArrow(block, now[type], later[type]);
    }
    // Current stats first, then the later ones, six in all, so that addStats makes both columns
    // pressable.
    stats.insert(stats.end(), later.begin(), later.end());
    return stats;
}

std::vector<ArmoryStat*> characterStats(Card* card, Node* block, bool sellMode) {
    const GameData::Character hero = GameData::getInstance()->getCharacter(card->getId());
    const CharacterData* data = PlayerData::getInstance()->getCharacterData(card->getId());
    const bool unlocked = data && data->isUnlocked();
    // Levels count from 1 and table entries from 0. With five entries, a level 3 hero shows entry
    // 2 against entry 3, while a level 5 hero has no further entry and shows entry 4 alone. A
    // locked hero counts as level 0 and shows entry 0 alone.
    const int level = unlocked ? data->getLevel() : 0;
    const Values current = valuesOf(hero.statsWithLevel(unlocked ? level - 1 : 0));
    const bool compare = !sellMode && unlocked && level < static_cast<int>(hero.stats.size());
    const Values next = valuesOf(hero.statsWithLevel(level));
    return addHeroStats(block, current, compare ? &next : nullptr);
}

// What an armour card's stats are compared with: the other card, else the next level or the next
// tier's first; a card at its top compares with itself.
Values armourComparison(const Card* card, const Card* compareCard, const Values& own) {
    const GameData* data = GameData::getInstance();
    // The other card is read at its own level, not at the level of the card on show.
    if (compareCard) return valuesOf(data->getArmour(compareCard->getId()).statsWithLevel(compareCard->getLevel() - 1));
    // Tested before the tier change. Returning the card's own values makes armourStats see no
    // difference and draw a single stat.
    if (card->isAtMaxLevel()) return own;
    const PlayerData::TierChange tier = PlayerData::getInstance()->willChangeTier(card);
    // The next tier is a card of its own with its own table, so the comparison starts again at
    // entry 0.
    if (tier.changes) return valuesOf(data->getArmour(tier.next).statsWithLevel(0));
    const GameData::Armour armour = data->getArmour(card->getId());
    if (card->getLevel() > static_cast<int>(armour.stats.size())) return own;
    return valuesOf(armour.statsWithLevel(card->getLevel()));
}

// An armour piece shows its one positive stat (strength when it has none).
std::vector<ArmoryStat*> armourStats(Card* card, Card* compareCard, Node* block, bool upgradeMode) {
    const Values own = valuesOf(GameData::getInstance()->getArmour(card->getId()).statsWithLevel(card->getLevel() - 1));
    const Values compared = armourComparison(card, compareCard, own);
    // The loop stops at the first positive stat or at the last type: {0, 4, 7} gives type 1 and
    // {0, 0, 5} gives type 2. For {0, 0, 0} it ends at type 2, whose value is not positive, and
    // the next test falls back to 0.
    int type = 0;
    while (type < 2 && own[type] < 1) ++type;
    if (own[type] < 1) type = 0;
    ArmoryStat* base = addStat(block, type, own[type], nullptr);
    const engine::Size one = boxOf(base);
    // Three stats wide even for a single one, so that the base, the arrow and the compared stat
    // fit side by side.
    block->setContentSize(engine::Size(3.0f * one.width, one.height));
    if (!base) return {};
    setRelativePosition(base, Vec2(0.5f, 0.5f));
    // The second stat appears only in upgrade mode and only when this one type differs; changes in
    // the other two types are not shown.
    if (!upgradeMode || compared[type] == own[type]) return {base};
    ArmoryStat* other = addStat(block, type, own[type], &compared[type]);
    if (!other) return {base};
    placeBeside(other, MarginRelative::RIGHT, base);
    // The compared stat is placed from the base while that is still centred. The base then moves
    // left by 1 - 0.085 = 0.915 of its width, so the pair spreads to both sides of the centre.
    base->setPositionX(base->getPositionX() - (1.0f + kStatMargin) * one.width);
    shiftBy(base, kStatShift);
    shiftBy(other, -kStatShift);
    addArrow(block, base, other);
    return {base, other};
}

// The first unlocked hero wearing this very card, by name; empty for none.
std::string wearerName(const Card* card) {
    if (!card) return "";
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        if (hero->isUnlocked() && hero->hasEquipped(card)) {
            const std::string key = GameData::getInstance()->getCharacter(hero->getId()).name;
            return LocalizableManager::getInstance()->getStringForKey(key);
        }
    }
    return "";
}

std::string changeCostText(Card* wornElsewhere, Card* currentPiece, int cost) {
    LocalizableManager* texts = LocalizableManager::getInstance();
    // Both names are looked up before the case is chosen; wearerName gives an empty name for a
    // null card, so this holds with either one missing.
    const std::string other = wearerName(wornElsewhere);
    const std::string own = wearerName(currentPiece);
    if (wornElsewhere && currentPiece) {
        // The placeholders are part of the key, and the arguments have to follow their order: the
        // name for the current piece, the name for the wanted one twice, then the cost.
        return texts->getFormattedStringForKey("ARMORY_CHANGE_OTHER %s %s %s %d", {own, other, other, cost});
    }
    if (wornElsewhere)
        return texts->getFormattedStringForKey("ARMORY_CHANGE_OTHER_NO_OWN %s %s %d", {other, other, cost});
    if (currentPiece) return texts->getFormattedStringForKey("ARMORY_EQUIP %s %d", {own, cost});
    // Nobody wears the wanted piece and there is no current one, so the text has neither names nor
    // a cost.
    return texts->getStringForKey("ARMORY_EQUIP_NO_OWN");
}

}  // namespace

// ---- the card picture ----

CardNode* Popup::addCardNode(Card* card, Card::Id nextTierId, bool stacked, bool showLevel) {
    // A next tier makes a card with two faces, the second built from a default card of that tier;
    // NONE makes a plain one.
    CardNode* cardNode = nextTierId == Card::NONE ? CardNode::create(card, CardNode::NO_NAME_PLATE)
                                                  : CardNode::createDoubleFrontal(card, Card::createDefault(nextTierId),
                                                                                  CardNode::NO_NAME_PLATE);
    if (!cardNode) return nullptr;
    cardNode->activeSFXPopupTest(this);
    addChild(cardNode);
    const CardPlace& place = stacked ? kStacked : kAlone;
    // Scale and position are settled first, as the blueprints bar is placed against the card and
    // the badge undoes its scale.
    cardNode->setScale(place.scale);
    if (getFrameNode()) {
        const bool hero = card->getType() == Card::Type::CHARACTER;
        setRelativePositionForNode(cardNode, Vec2(place.x, hero ? place.heroY : place.otherY), getFrameNode());
    }
    if (card->getType() == Card::Type::CHARACTER) addBlueprintsBar(cardNode, stacked);
    if (card->getType() == Card::Type::ARMOUR && config.forCharacter) cardNode->assignToCharacter(config.character);
    addCardShadow(cardNode);
    if (stacked) addCardCopies(cardNode);
    Node* badge = addCardBadge(cardNode, showLevel);
    // The preview needs the shadow, found by the name that addCardShadow gave it, and the badge,
    // so it starts after both have been made. The badge may be null.
    if (nextTierId != Card::NONE) {
        DoubleFacePreview::run(this, cardNode, cardNode->getChildByName(kShadow), badge);
    }
    // The badge of a material starts at x0 and gets its real count here. For cards without a count
    // label the call changes nothing.
    updateQuantityLabel(cardNode, numCards(cardNode));
    return cardNode;
}

void Popup::addCardShadow(CardNode* cardNode) {
    engine::Sprite* shadow = frameSprite(kShadow);
    // Drawn behind the card's face, and named so that addCardNode can find it again for the
    // preview.
    cardNode->addChild(shadow, -1, kShadow);
    setRelativePosition(shadow, Vec2(0.5f, 0.5f));
    shadow->setScale(2.0f);
}

void Popup::addCardCopies(CardNode* cardNode) {
    for (const CopyPlace& place : kCopies) {
        CardNode* copy = CardNode::create(cardNode->getCard(), CardNode::NO_NAME_PLATE_NO_OWNER);
        if (!copy) continue;
        copy->activeSFXPopupTest(this);
        // Children of the card itself, so they take on its scale and follow it when it moves.
        cardNode->addChild(copy, place.z);
        setRelativePosition(copy, place.position);
        copy->setRotation(place.rotation);
        if (copy->getCard()->getType() == Card::Type::ARMOUR && config.forCharacter) {
            copy->assignToCharacter(config.character);
        }
        // Each copy carries its own shadow, so the stack reads as separate cards.
        addCardShadow(copy);
    }
}

void Popup::addBlueprintsBar(CardNode* cardNode, bool stacked) {
    // The id is copied into the press handler below, which runs long after this method has
    // returned.
    const Card::Id id = cardNode->getCard()->getId();
    BlueprintsBar* bar = BlueprintsBar::create(id, false);
    if (!bar) return;
    addChild(bar);
    // Under a stacked card the bar sits lower and further right, on the side where the copies
    // stick out.
    setPositionWithMarginForNode(bar, Vec2(0.0f, stacked ? 0.12f : 0.0f), MarginRelative::BOTTOM, cardNode);
    if (stacked) bar->setPositionX(bar->getPositionX() + 0.12f * cardNode->getContentSize().width);
    Utilities::becomeInfoButton(bar,
                                [id](ScalableItem*, Node* pressed) { HelpBubble::characterBlueprints(pressed, id); });
}

// A material's quantity (the node's user object) or a hero or armour card's level, over the card's
// top left corner; null when the card shows neither.
Node* Popup::addCardBadge(CardNode* cardNode, bool showLevel) {
    const Card* card = cardNode->getCard();
    const bool material = card->getType() == Card::Type::MATERIAL;
    const bool leveled = card->getType() == Card::Type::CHARACTER || card->getType() == Card::Type::ARMOUR;
    // A material has its badge whatever showLevel says; a hero or armour card only when the level
    // is asked for.
    if (!material && !(leveled && showLevel)) return nullptr;
    engine::Sprite* badge = frameSprite(kBadge);
    cardNode->addChild(badge);
    // Cancels the card's scale, so the badge is equally large on a lone and a stacked card: at 1.3
    // it gets about 0.77. A scale of 0 is kept out of the division.
    badge->setScale(cardNode->getScale() != 0.0f ? 1.0f / cardNode->getScale() : 1.0f);
    setPositionWithPadding(badge, Vec2(-0.1f, -0.25f), true, PaddingRelative::TOP_LEFT);
    const GameLabel::Config look(engine::Color3B::WHITE, kBadgeStroke, false, 0.5f);
    GameLabel* label = GameLabel::create(material ? "x0" : std::to_string(card->getLevel()), look);
    if (label) {
        badge->addChild(label);
        // A quantity is centred, while a level moves left to leave room for the star at 0.63.
        setRelativePosition(label, Vec2(material ? 0.5f : 0.3f, 0.5f));
    }
    if (material) {
        // This is how updateQuantityLabel finds the label later. Levels are not stored, so a count
        // never overwrites them.
        cardNode->setUserObject(label);
        return badge;
    }
    engine::Sprite* star = frameSprite(kStar);
    badge->addChild(star);
    setRelativePosition(star, Vec2(0.63f, 0.5f));
    return badge;
}

int Popup::numCards(CardNode* cardNode) {
    Card* card = cardNode ? cardNode->getCard() : nullptr;
    if (!card) return 0;
    switch (card->getType()) {
        case Card::Type::CHARACTER:
            // For a hero the count is the available amount from the upgrade info, not a number of
            // hero cards.
            return PlayerData::getInstance()->getCharacterUpgradeInfo(card->getId()).available;
        case Card::Type::MATERIAL:
            return Inventory::getInstance()->numCards(card->getId(), 1);
        case Card::Type::ARMOUR: {
            // The copies in the inventory and those worn by unlocked heroes.
            int copies = Inventory::getInstance()->numCards(card->getId(), card->getLevel());
            for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
                // The condition adds 1 or 0 per hero: two copies in the inventory and one worn by
                // an unlocked hero make 3.
                copies += hero->isUnlocked() && hero->hasEquippedSameCard(card);
            }
            return copies;
        }
        default:
            return 0;
    }
}

engine::Node* Popup::updateQuantityLabel(CardNode* cardNode, int count) {
    // A null card node, a missing user object or one that is not a label all end as null, which is
    // also what the caller gets back.
    auto* badge = cardNode ? dynamic_cast<GameLabel*>(cardNode->getUserObject()) : nullptr;
    if (badge) badge->setString("x" + std::to_string(count));
    return badge;
}

// ---- the blocks ----

Node* Popup::addStats(Card* card, Card* compareCard, Node* scroll, Node* previous) {
    // A block is returned even without a card or for a type without stats, so that the next block
    // still has something to follow.
    Node* block = Node::create();
    std::vector<ArmoryStat*> stats;
    if (card && card->getType() == Card::Type::CHARACTER) stats = characterStats(card, block, config.sellMode);
    if (card && card->getType() == Card::Type::ARMOUR) {
        stats = armourStats(card, compareCard, block, config.upgradeMode);
    }
    // Comes after the stats are built, since they are what gives the block its size.
    placeBlock(block, scroll, previous);
    engine::Menu* menu = MenuNoSwallow::create();
    block->addChild(menu);
    for (ArmoryStat* stat : stats) {
        if (!stat) continue;
        // Copied by value into the handler, as the loop variable is gone by the time the stat is
        // pressed.
        const StatBubble bubble = kStatBubbles[stat->getType()];
        Utilities::becomeInfoButton(stat, menu, [bubble](ScalableItem*, Node* pressed) { bubble(pressed); });
    }
    return block;
}

Node* Popup::addEquippable(Card* card, Node* scroll, Node* previous) {
    Node* block = Node::create();
    engine::Sprite* background = frameSprite(kEquippableBackground);
    block->addChild(background);
    const float width = background->getContentSize().width;
    // Fits the background to 95% of the scroll's width: a 400 wide sprite in a 600 wide scroll is
    // scaled by 570 / 400 = 1.425. Without a scroll, or with an empty sprite, the scale stays as
    // it was.
    if (scroll && width > 0) background->setScale(0.95f * boxOf(scroll).width / width);
    const engine::Size room = boxOf(background);
    // The extra fifth of the height stays free above the background, which sits at the block's
    // bottom.
    block->setContentSize(engine::Size(room.width, 1.2f * room.height));
    setPositionWithPadding(background, Vec2::ZERO, true, PaddingRelative::BOTTOM);
    placeBlock(block, scroll, previous);
    if (GameLabel* label = GameLabel::create(LocalizableManager::getInstance()->getStringForKey("USABLE_BY"),
                                             GameLabel::Config(0.36f))) {
        block->addChild(label);
        setPositionWithPaddingForNode(label, Vec2(0.05f, 0.0f), false, PaddingRelative::LEFT, background);
    }
    Node* previousFrame = nullptr;
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        // Heroes of the card's class are listed whether unlocked or not; without a card the row
        // stays empty.
        if (!card || hero->getClass() != card->getClass()) continue;
        engine::Sprite* frame = frameSprite(CardNode::ICON_FRAME);
        block->addChild(frame);
        frame->setScale(0.675f);
        engine::Sprite* icon = frameSprite(CardNode::characterIconFrame(hero->getId()));
        frame->addChild(icon);
        setRelativePosition(icon, Vec2(0.5f, 0.5f));
        Utilities::Color::nodeColorShift(icon, hero->getId());
        if (previousFrame) {
            // Icons run from right to left: the first match takes the right end and each later one
            // goes to the left of the frame before it.
            setPositionWithMarginForNode(frame, Vec2(-0.1f, 0.0f), MarginRelative::LEFT, previousFrame);
        } else {
            setPositionWithPaddingForNode(frame, Vec2(-0.05f, 0.0f), true, PaddingRelative::RIGHT, background);
            frame->setPositionY(frame->getPositionY() + 0.1f * boxOf(frame).height);
        }
        previousFrame = frame;
    }
    return block;
}

Node* Popup::addChangeArmourCost(Card* wornElsewhere, Card* currentPiece, int cost, Node* scroll, Node* previous) {
    Node* block = Node::create();
    const float width = scroll ? scroll->getContentSize().width : 0.0f;
    if (GameLabel* label =
            GameLabel::create(changeCostText(wornElsewhere, currentPiece, cost), GameLabel::Config(0.28f))) {
        block->addChild(label);
        label->setAdditionalKerningWithFactor(-0.12f);
        // Set before the height is read below, because wrapping to this width decides how many
        // lines the text takes.
        label->setMaxWidth(0.8f * width);
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setLineHeightWithFactor(0.7f);
        // The label sits at the top, so the extra 35% of its height is free space underneath.
        block->setContentSize(engine::Size(width, 1.35f * label->getContentSize().height));
        setPositionWithPadding(label, Vec2::ZERO, true, PaddingRelative::TOP);
    }
    placeBlock(block, scroll, previous);
    return block;
}

void Popup::sendCardInspectEvent(const Card* card) {
    // startCardDialog passes its card on unchecked, so this is where a dialog without one is
    // caught.
    if (!card) return;
    const std::string interactor = "inspeccionar_" + AnalyticsHelper::getCardProductType(card) + "_" +
                                   AnalyticsHelper::getCardProductName(card, false);
    AnalyticsManager::getInstance()->sendEvent("useGUI",
                                               {{"guiInteractor", AnalyticsManager::Value::String(interactor)}});
}

}  // namespace morvane
