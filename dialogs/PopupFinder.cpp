/*
 * Builds two blocks for a popup's scrolling content: a list of places where a card can be found,
 * and a label counting the shop cards that remain. addFinder creates the shop row, then passes
 * `last` by reference through the chest rows and the level rows, so that each row hangs below the
 * one before. The rows all come from makeRow, in an open or a locked look, and a press sends an
 * analytics event, dismisses the popups and jumps to the place. selectedShopItem remembers the
 * current shop row, which lets createFinderShopItem swap in a new one.
 */
#include <string>
#include <vector>

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "dialogs/FinderJumps.h"
#include "dialogs/Popup.h"
#include "engine/render/Sprite.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"
#include "runscreens/TutorialManager.h"
#include "ui/GameLabel.h"
#include "ui/MenuNoSwallow.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

constexpr int kChestTutorial = 4;
// Share of a row's height by which neighbours overlap; it is passed as a negative margin and also
// enters the block height in addFinder.
constexpr float kRowOverlap = 0.15f;
const char* const kLockedBackground = "modal_popup_finder_background_locked.png";
const char* const kLockedIcon = "modal_popup_finder_icon_locked.png";
// Indexed, like kChestTitles, by the number that addFinderChestRows casts to ShopData::ChestType,
// so both tables must keep that enum's order.
const char* const kChestIcons[] = {"modal_popup_finder_icon_normal_chest.png",
                                   "modal_popup_finder_icon_premium_chest.png",
                                   "modal_popup_finder_icon_legendary_chest.png"};
const char* const kChestTitles[] = {"Chest", "Premium Chest", "Legendary Chest"};
// Indexed by the numeric value of Rank. The clamp in addFinderLevelRows ends at Rank::NONE, so the
// table needs an entry for each value up to that one.
const char* const kRankIcons[] = {"modal_popup_finder_icon_s.png", "modal_popup_finder_icon_a.png",
                                  "modal_popup_finder_icon_b.png", "modal_popup_finder_icon_c.png",
                                  "modal_popup_finder_icon_no_rank.png"};

// The unnamed namespace keeps this type apart from the RowLook of the daily missions. makeRow
// fills nothing in for a locked row: the caller chooses the locked background and icon, while
// `open` governs pressing, stroke colour and arrow.
struct RowLook {
    bool open;
    std::string background;
    std::string icon;
    std::string title;
    float titleScale;
};

void sendJumpEvent(const std::string& interactor) {
    AnalyticsManager::getInstance()->sendEvent("useGUI",
                                               {{"guiInteractor", AnalyticsManager::Value::String(interactor)}});
}

std::string productOf(const Card* card) {
    return AnalyticsHelper::getCardProductType(card) + "_" + AnalyticsHelper::getCardProductName(card, false);
}

// The title fits 0.6 of the row: one word shrinks to fit, several wrap first when far too wide.
void fitTitle(GameLabel* title, float rowWidth) {
    const float most = 0.6f * rowWidth;
    const float wide = title->getContentSize().width;
    // An empty title has width zero and leaves here, before any division by it.
    if (wide <= most || wide <= 0.0f) return;
    if (title->getString().find(' ') == std::string::npos) {
        title->setScale(title->getScale() * most / wide);
        return;
    }
    // For a row 500 wide the title may take 300. At 350 wide the ratio is 0.86, so it is only
    // scaled by 0.8, to 280. At 450 the ratio is 0.67, so it wraps at 300 / 0.8 = 375, and the
    // same scale brings that back to 300.
    if (most / wide < 0.8f) {
        title->setMaxWidth(most / 0.8f);
        title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        title->setLineHeightWithFactor(0.55f);
        setRelativePositionY(title, 0.62f);
    }
    title->setScale(title->getScale() * 0.8f);
}

// A row: its background made a button (pressable only when open), icon, title and arrow.
ScalableItem* makeRow(const RowLook& look, std::function<void()> press) {
    engine::Sprite* background = engine::Sprite::createWithSpriteFrameName(look.background);
    // Null means no row at all, so callers must check before adding or placing it; a missing icon,
    // title or arrow only leaves that piece out.
    if (!background) return nullptr;
    background->setScale(1.2f);
    ScalableItem* row = ScalableItem::create(background, [press](engine::Ref*) {
        if (press) press();
    });
    if (!row) return nullptr;
    row->setAutomaticOpacity(false);
    row->setEnabled(look.open);
    if (engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(look.icon)) {
        background->addChild(icon);
        setPositionWithPadding(icon, Vec2(0.2f, 0.0f), true, PaddingRelative::LEFT);
    }
    const Color3B stroke = look.open ? Color3B(83, 0, 18) : Color3B(60, 60, 60);
    if (GameLabel* title =
            GameLabel::create(look.title, GameLabel::Config(Color3B::WHITE, stroke, false, look.titleScale))) {
        background->addChild(title);
        setRelativePosition(title, Vec2(0.5f, 0.5f));
        fitTitle(title, background->getContentSize().width);
    }
    if (look.open) {
        if (engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("modal_popup_finder_arrow.png")) {
            background->addChild(arrow);
            setPositionWithPadding(arrow, Vec2(0.2f, 0.0f), true, PaddingRelative::RIGHT);
        }
    }
    return row;
}

bool chestTutorialDone() { return TutorialManager::getInstance()->isTutorialDone(kChestTutorial); }

bool onTheShelf(Card::Id id) {
    const ShopData* shop = ShopData::getInstance();
    // Looks at the slots as they are now, so the answer can change when the shelf does.
    for (int slot = 0; slot < ShopData::SHELF_SLOTS; ++slot) {
        if (shop->getCardInfo(slot).ident == id) return true;
    }
    return false;
}

// Levels whose rewards name the card; a reward text that is no card of the card's kind names nothing.
std::vector<LevelLoader::Info> rewardingLevels(const Card* card) {
    std::vector<LevelLoader::Info> found;
    const Card::Type type = Card::typeWithId(card->getId());
    for (const LevelLoader::Info& level : LevelLoader::getInstance()->getLevels()) {
        for (const std::string& reward : level.rewards) {
            // The kind is tested first, so getCardId is asked only about texts of the card's own
            // kind.
            if (Card::isTextOfType(reward, type) && Card::getCardId(reward) == card->getId()) {
                found.push_back(level);
                // One match is enough: a level that names the card in two rewards is listed once.
                break;
            }
        }
    }
    return found;
}

std::string levelTitle(const LevelLoader::Info& level) {
    LocalizableManager* texts = LocalizableManager::getInstance();
    if (level.mode == LevelLoader::Info::PRIMARY_MODE)
        return texts->getFormattedStringForKey("WORLD %s %s", {level.world, level.name});
    if (level.mode == LevelLoader::Info::SECONDARY_MODE)
        return texts->getFormattedStringForKey("CHALLENGE %s %s", {level.world, level.name});
    // Any other mode gives an empty title; its row is still made, just without text.
    return "";
}

void placeBelow(Node* row, Node* previous) {
    setPositionWithMarginForNode(row, Vec2(0.0f, -kRowOverlap), MarginRelative::BOTTOM, previous);
}

}  // namespace

Node* Popup::addFinder(Card* card, Node* scroll, Node* previous) {
    Node* block = Node::create();
    block->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The block is returned even without a scroll or card, but then it is empty and has no parent.
    if (!scroll || !card) return block;
    scroll->addChild(block);
    LocalizableManager* texts = LocalizableManager::getInstance();
    GameLabel* title = GameLabel::create(texts->getStringForKey("FINDER"), GameLabel::Config(0.28f));
    if (!title) return block;
    title->setAdditionalKerningWithFactor(-0.12f);
    block->addChild(title);
    const std::vector<LevelLoader::Info> levels = rewardingLevels(card);
    MenuNoSwallow* menu = MenuNoSwallow::create();
    menu->setPosition(Vec2::ZERO);
    block->addChild(menu);
    // The shop row comes first because its height stands for the height of every row in the size
    // computed below; without it that height counts as zero.
    ScalableItem* shopRow = createFinderShopItem(card, menu);
    const float rowHeight = shopRow ? shopRow->getContentSize().height : 0.0f;
    const float m = static_cast<float>(levels.size());
    // Room for one shop row, three chest rows and m level rows, which overlap m + 3 times. With m
    // = 2, rows 100 high and a title 40 high, that is 40 + 600 - 75 = 565. Chest rows that are
    // left out do not reduce it.
    block->setContentSize(
        engine::Size(scroll->getContentSize().width,
                     title->getContentSize().height + (m + 4) * rowHeight - kRowOverlap * rowHeight * (m + 3)));
    // The title is placed against the block's top edge, so the block must have its size by now;
    // the rows then follow from the title.
    setPositionWithPadding(title, Vec2::ZERO, true, PaddingRelative::TOP);
    Node* last = title;
    if (shopRow) {
        setPositionWithMarginForNode(shopRow, Vec2(0.0f, -kRowOverlap), MarginRelative::BOTTOM, title);
        last = shopRow;
    }
    // Chest rows go before level rows; both calls move `last` on, so swapping them would swap the
    // order on screen.
    addFinderChestRows(card, menu, last);
    addFinderLevelRows(card, levels, menu, last);
    if (previous) setPositionWithMarginForNode(block, Vec2::ZERO, MarginRelative::BOTTOM, previous);
    return block;
}

void Popup::addFinderChestRows(Card* card, Node* menu, Node*& last) {
    const std::vector<Card::Id> offered =
        GameData::getInstance()->getShopAvailableCardsForLevel(PlayerData::getInstance()->getGlobalLevel());
    const bool offeredNow = std::find(offered.begin(), offered.end(), card->getId()) != offered.end();
    LocalizableManager* texts = LocalizableManager::getInstance();
    engine::WeakRef<Popup> self(this);
    const std::string interactor = "material_" + productOf(card);
    for (int kind = 0; kind < 3; ++kind) {
        // A chest kind that cannot hold the card gets no row, whereas one that can, but is not
        // open to the player yet, gets a locked row.
        if (!ShopData::isCardAvailableForChest(card->getId(), static_cast<ShopData::ChestType>(kind))) continue;
        const bool open = chestTutorialDone() && offeredNow;
        ScalableItem* row =
            makeRow({open, open ? "modal_popup_finder_background_stage.png" : kLockedBackground,
                     open ? kChestIcons[kind] : kLockedIcon, texts->getStringForKey(kChestTitles[kind]), 0.4f},
                    [self, interactor, kind] {
                        sendJumpEvent(interactor);
                        if (Popup* popup = self.get()) popup->dismissAllPopups();
                        FinderJumps::chests(kind);
                    });
        if (!row) continue;
        menu->addChild(row);
        placeBelow(row, last);
        last = row;
    }
}

void Popup::addFinderLevelRows(Card* card, const std::vector<LevelLoader::Info>& levels, Node* menu, Node*& last) {
    engine::WeakRef<Popup> self(this);
    for (const LevelLoader::Info& level : levels) {
        const LevelData progress = WorldState::getInstance()->getLevelData(level.mode, level.world, level.name);
        const bool open = progress.state != LevelState::LOCKED;
        // Keeps the index inside kRankIcons: a value above Rank::NONE uses the entry for NONE, a
        // negative one uses entry 0.
        const int rank = std::clamp(static_cast<int>(progress.rank), 0, static_cast<int>(Rank::NONE));
        const std::string interactor =
            "atajo_" + productOf(card) + "_" + AnalyticsHelper::getMissionLabel(level.mode, level.world, level.name);
        // Copied because `level` refers to an element of a vector that addFinder owns and destroys
        // on return, while the press happens later.
        const LevelLoader::Info::Mode mode = level.mode;
        const std::string world = level.world;
        const std::string name = level.name;
        ScalableItem* row = makeRow({open, open ? "modal_popup_finder_background_stage.png" : kLockedBackground,
                                     open ? kRankIcons[rank] : kLockedIcon, levelTitle(level), 0.5f},
                                    [self, interactor, mode, world, name] {
                                        sendJumpEvent(interactor);
                                        if (Popup* popup = self.get()) popup->dismissAllPopups();
                                        // The level is set before the jump to the map, so it is
                                        // already chosen when levelMap runs.
                                        NavigationManager::getInstance()->setLevel(mode, world, name);
                                        FinderJumps::levelMap();
                                    });
        if (!row) continue;
        menu->addChild(row);
        placeBelow(row, last);
        last = row;
    }
}

ScalableItem* Popup::createFinderShopItem(Card* card, Node* parent) {
    if (!card || !parent) return nullptr;
    const bool open = chestTutorialDone() && onTheShelf(card->getId());
    // The handler keeps the id and not the card pointer, so it does not depend on the card still
    // existing at the press.
    const Card::Id id = card->getId();
    const std::string interactor = "atajo_" + productOf(card) + "_mercado";
    engine::WeakRef<Popup> self(this);
    ScalableItem* row = makeRow({open, open ? "modal_popup_finder_background_shop.png" : kLockedBackground,
                                 open ? "modal_popup_finder_icon_shop.png" : "modal_popup_finder_icon_shop_locked.png",
                                 LocalizableManager::getInstance()->getStringForKey("FINDER_SHOP"), 0.5f},
                                [self, interactor, id] {
                                    sendJumpEvent(interactor);
                                    if (Popup* popup = self.get()) popup->dismissAllPopups();
                                    FinderJumps::shop(id);
                                });
    if (!row) return nullptr;
    // A row rebuilt after a reroll takes the old one's place.
    if (selectedShopItem && selectedShopItem->getParent()) {
        engine::Node* holder = selectedShopItem->getParent();
        row->setPosition(selectedShopItem->getPosition());
        holder->addChild(row);
        selectedShopItem->removeFromParent();
    } else {
        parent->addChild(row);
    }
    // Must follow each successful build, or the next one would look for its place at a row that
    // has been removed.
    selectedShopItem = row;
    return row;
}

// Returns the label with a function that updates its count. Without a scroll or label that
// function does nothing, and the label itself may be null.
std::pair<GameLabel*, std::function<void(int)>> Popup::addShop(Node* scroll, Node* previous) {
    Node* block = Node::create();
    block->setAnchorPoint(Vec2(0.5f, 0.5f));
    auto remaining = [](int left) {
        return LocalizableManager::getInstance()->getFormattedStringForKey("SHOP CARDS REMAINING %d", {left});
    };
    GameLabel* label = GameLabel::create(remaining(0), GameLabel::Config(0.28f));
    if (!scroll || !label) return {label, [](int) {}};
    scroll->addChild(block);
    label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    label->setVerticalAlignment(engine::TextVAlignment::CENTER);
    label->setMaxWidth(0.9f * scroll->getContentSize().width);
    label->setLineHeightWithFactor(0.7f);
    label->setAdditionalKerningWithFactor(-0.12f);
    // Read after the width and line height are set, so that it includes the wrapping. It is taken
    // once, for a count of 0; later updates change the text but not the block's size.
    block->setContentSize(label->getContentSize());
    block->addChild(label);
    setRelativePosition(label, Vec2(0.5f, 0.5f));
    if (previous) setPositionWithMarginForNode(block, Vec2::ZERO, MarginRelative::BOTTOM, previous);
    // The caller may keep the update function longer than the label lives; the weak reference
    // turns such a late call into a no-op.
    engine::WeakRef<GameLabel> weak(label);
    return {label, [weak, remaining](int left) {
                if (GameLabel* shown = weak.get()) shown->setString(remaining(left));
            }};
}

}  // namespace morvane
