/*
 * Runs the armory screen: a strip of heroes, the chosen one on a stand, three stat gauges, and a
 * paper with slot tabs and a card browser. Choosing a hero returns to the first tab, choosing a
 * tab rebuilds the card list, and stepping through the list moves an index; all three end in the
 * same redraw of the card area. That redraw sets the equip button, the stat comparison and the
 * dialog a tap opens. Equipping and upgrading start in dialogs whose callbacks change the profile
 * and then refresh the view. The widgets must exist before the first hero is shown.
 */
#include "meta/ArmoryLayer.h"

#include <cstdio>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/CharacterData.h"
#include "characters/CharacterSkeleton.h"
#include "characters/CharacterStand.h"
#include "data/DailyMissionData.h"
#include "data/Inventory.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "menus/MenuScene.h"
#include "menus/MenuTopLayer.h"
#include "meta/ArmoryStat.h"
#include "meta/BottomBar.h"
#include "meta/CardNode.h"
#include "meta/CharacterScroll.h"
#include "meta/CloudSaveMark.h"
#include "meta/MetaDialogs.h"
#include "meta/UpgradeCharacterLayer.h"
#include "meta/UpgradeNotificator.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/HelpBubble.h"
#include "ui/MenuLock.h"
#include "ui/NodePlacement.h"
#include "ui/RisingHalo.h"
#include "ui/ScalableItem.h"
#include "ui/Shake.h"

namespace morvane {

// A position here is also the position in _tabs. The names double as frame names: ".png" is added
// for the active tab's picture and "_desaturated.png" for the others. NONE stands for the hero's
// own card and has to stay first, because instantiateCharacter() raises _tabs[0] and selects NONE
// together.
const std::array<ArmoryLayer::Tab, 7> ArmoryLayer::TABS = {{
    {"armory_character_button", Card::ArmourType::NONE},
    {"armory_weapon_button", Card::ArmourType::WEAPON},
    {"armory_wristband_button", Card::ArmourType::WRISTBAND},
    {"armory_helmet_button", Card::ArmourType::HELMET},
    {"armory_chest_button", Card::ArmourType::CHEST},
    {"armory_boots_button", Card::ArmourType::BOOTS},
    {"armory_magic_button", Card::ArmourType::MAGIC},
}};

namespace {

using Analytics = AnalyticsManager;
const engine::Vec2 kMiddle(0.5f, 0.5f);
const engine::Color3B kEquipStroke{23, 93, 0};
const engine::Color3B kEmptyFill{218, 143, 103};
const engine::Color3B kHaloTint{255, 255, 100};
constexpr float kElasticPeriod = 0.6f;
constexpr float kTabRaisedScale = 1.15f;
// Higher than any resting order of a tab, which is 6 at most with seven tabs, so the raised one
// covers its neighbours.
constexpr int kRaisedTabZ = 8;
// A fraction of the tab's own height: a tab 80 high rises by 8. The same product is subtracted
// when the tab is lowered, so it returns to exactly where it was.
constexpr float kTabLift = 0.1f;
constexpr float kCardScale = 1.05f;
// Stats travel as an index in a fixed order: 0 strength, 1 toughness, 2 dexterity. The value
// arrays, the highlight rows, the help tables and the cast to ArmoryStat::Type all use that index,
// so a new order has to reach each of them.
constexpr int kStatCount = 3;

// Which stats a slot raises: strength, toughness, dexterity.
struct StatHighlight {
    Card::ArmourType slot;
    std::array<bool, kStatCount> stats;
};
// Looked up by the current category. A slot without a row would leave the gauges with the opacity
// of the tab shown before.
const StatHighlight kHighlights[] = {
    {Card::ArmourType::NONE, {true, true, true}},        {Card::ArmourType::WEAPON, {true, false, false}},
    {Card::ArmourType::WRISTBAND, {true, false, false}}, {Card::ArmourType::HELMET, {false, true, false}},
    {Card::ArmourType::CHEST, {false, true, false}},     {Card::ArmourType::BOOTS, {false, false, true}},
    {Card::ArmourType::MAGIC, {false, false, true}},
};

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// The buffer takes 31 characters plus the terminator, and a longer result is cut. Children are
// found again by these names, so the same format and number must be used for naming and for
// lookup.
std::string named(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

int heroStat(const CharacterData* hero, int stat) {
    const int values[kStatCount] = {hero->getStrength(), hero->getToughness(), hero->getDexterity()};
    return values[stat];
}

// Asks for the stat as if the hero wore `armour` in place of its current pieces; nothing is
// equipped by this.
int heroStatWith(const CharacterData* hero, const CharacterData::ArmourList& armour, int stat) {
    const int values[kStatCount] = {hero->getStrength(armour), hero->getToughness(armour), hero->getDexterity(armour)};
    return values[stat];
}

// The card's own stat at its level: an armour row, or the hero's row on the hero's card.
int ownStat(const Card* card, int stat) {
    if (!card) return 0;
    // Levels count from 1 and table rows from 0, so a card at level 3 reads row 2. The card's type
    // decides which table its id belongs to.
    if (card->getType() == Card::Type::CHARACTER) {
        const GameData::Character::Stats row =
            GameData::getInstance()->getCharacter(card->getId()).statsWithLevel(card->getLevel() - 1);
        const int values[kStatCount] = {row.strength, row.toughness, row.dexterity};
        return values[stat];
    }
    const GameData::Armour::Stats row =
        GameData::getInstance()->getArmour(card->getId()).statsWithLevel(card->getLevel() - 1);
    const int values[kStatCount] = {row.strength, row.toughness, row.dexterity};
    return values[stat];
}

// A pulsing additive copy of a frame, centred on `node`.
engine::Sprite* pulsingGlow(const std::string& frame, engine::Node* node, uint8_t high, float half, float wait) {
    engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(frame);
    if (!glow) return nullptr;
    glow->setBlendFunc(engine::BlendFunc::ADDITIVE);
    glow->setOpacity(0);
    node->addChild(glow);
    setRelativePosition(glow, kMiddle);
    // One pulse lasts twice `half` plus `wait`: the tab's glow (0.5 and 0) repeats every second,
    // the equip button's (0.8 and 0.5) every 2.1 seconds. It never ends by itself, so whoever
    // keeps the glow has to stop or remove it.
    glow->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(half, high), engine::FadeTo::create(half, 0), engine::DelayTime::create(wait))));
    return glow;
}

// The node's user object records its current badge, so repeated calls leave one badge and not a
// pile. A node that carries badges therefore cannot use its user object for anything else. If the
// new badge cannot be created, the node ends up with none.
void replaceBadge(engine::Node* node, const UpgradeNotificator::Config& config, const engine::Vec2& where) {
    if (auto* old = dynamic_cast<UpgradeNotificator*>(node->getUserObject())) old->removeFromParent();
    node->setUserObject(nullptr);
    UpgradeNotificator* badge = UpgradeNotificator::create(config);
    if (!badge) return;
    node->addChild(badge);
    // Cancels the parent's own scale so that the badge keeps its normal size: an arrow at 0.8
    // gives its badge 1.25, which multiplies back to 1. A scale of 0 cannot be inverted and falls
    // back to 1.
    badge->setScale(node->getScale() != 0.0f ? 1.0f / node->getScale() : 1.0f);
    setRelativePosition(badge, where);
    node->setUserObject(badge);
}

// Clears the record as well as the badge, so a later replaceBadge() does not come across one that
// has already left the tree.
void removeBadge(engine::Node* node) {
    if (!node) return;
    if (auto* old = dynamic_cast<UpgradeNotificator*>(node->getUserObject())) old->removeFromParent();
    node->setUserObject(nullptr);
}

// A free action yields no product line at all instead of a line with amount 0.
Analytics::Products currencySpent(int amount) {
    if (amount <= 0) return {};
    return {Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                                    AnalyticsHelper::getMainCurrencyProductType(), amount)};
}

}  // namespace

ArmoryLayer* ArmoryLayer::create() { return engine::createAutoreleasedWith<ArmoryLayer>(&ArmoryLayer::init); }

ArmoryLayer::~ArmoryLayer() = default;

bool ArmoryLayer::init() {
    if (!initWithType(CORNER_FRAME)) return false;
    NavigationManager::getInstance()->setScreen(SCREEN_NAME);
    enableModalMenu(true, true, 0.0f);
    setIntroDuration(INTRO_SECONDS);
    // The title waits as long as the intro set just above, so it appears once the frame has
    // arrived.
    runAction(engine::Sequence::create(engine::DelayTime::create(INTRO_SECONDS), engine::CallFunc::create([this] {
                                           setTitle(text("ARMORY"), TITLE_RED, true);
                                       })));
    const std::vector<CharacterData*> heroes = PlayerData::getInstance()->getAllCharactersData();
    if (heroes.empty()) return false;
    // The fallback when the chosen hero is not in the list. front() is valid because an empty list
    // has already ended the method.
    CharacterData* hero = heroes.front();
    const Card::Id chosen = NavigationManager::getInstance()->getCharacterBasedOnMode();
    for (CharacterData* candidate : heroes) {
        if (candidate->getId() == chosen) {
            hero = candidate;
            break;
        }
    }
    // Has to precede the two calls below: the strip is created in there, and
    // instantiateCharacter() writes to the gauges, tabs and menus without checking them.
    if (!addWidgets()) return false;
    _heroStrip->selectCharacter(hero->getId(), true, false, false);
    instantiateCharacter(hero, true);
    return true;
}

// Gives up with false at the first required piece that cannot be created and leaves the later
// members unset, so the screen must not be used after that. The label on the equip button is
// optional.
bool ArmoryLayer::addWidgets() {
    _content = engine::Node::create();
    _paper = engine::Sprite::createWithSpriteFrameName(PAPER_FRAME);
    // Passes false for firstTime, so a hero picked in the strip gets the flash and the dropping
    // lock that the opening call leaves out.
    _heroStrip = CharacterScroll::create(CharacterScroll::ARMORY, [this](CharacterData* hero) {
        if (hero) instantiateCharacter(hero, false);
    });
    if (!_content || !_paper || !_heroStrip) return false;
    // The widgets are laid out on the frame as it is drawn (scaled and placed), not on its picture.
    const engine::Rect frame = getFrameNode()->getBoundingBox();
    _content->setContentSize(frame.size);
    _content->setAnchorPoint(engine::Vec2::ZERO);
    _content->setPosition(frame.origin);
    addChild(_content, 1);
    _content->addChild(_heroStrip, 2);
    setRelativePosition(_heroStrip, engine::Vec2(0.23f, 0.15f));
    _content->addChild(_paper);
    _paper->setScale(2.0f);
    setRelativePosition(_paper, engine::Vec2(0.68f, 0.48f));

    engine::Node* previous = nullptr;
    for (int stat = 0; stat < kStatCount; ++stat) {
        ArmoryStat* widget = ArmoryStat::create(static_cast<ArmoryStat::Type>(stat));
        if (!widget) return false;
        _paper->addChild(widget);
        // Only the first gauge has a place of its own; each later one hangs below its predecessor,
        // so moving the first moves the whole column.
        if (previous) {
            setPositionWithMarginForNode(widget, engine::Vec2(0.0f, -0.075f), MarginRelative::BOTTOM, previous);
        } else {
            setRelativePosition(widget, engine::Vec2(0.77f, 0.68f));
        }
        Utilities::becomeInfoButton(widget,
                                    [this, stat](ScalableItem*, engine::Node* node) { showStatBubble(stat, node); });
        _stats[static_cast<size_t>(stat)] = widget;
        previous = widget;
    }

    _equipButton = ScalableItem::create(EQUIP_FRAME, [this](engine::Ref*) { openEquipDialog(); });
    if (!_equipButton) return false;
    _equipButton->setAnimatedOpacity(false);
    GameLabel* label =
        GameLabel::create(text("EQUIP"), GameLabel::Config(engine::Color3B::WHITE, kEquipStroke, false, 1.0f));
    if (label) {
        const engine::Size size = _equipButton->getContentSize();
        _equipButton->addChild(label);
        setRelativePosition(label, kMiddle);
        // Gives the text a box of 75% of the button's width and 80% of its height, so translations
        // of different lengths are scaled to the button: 200 by 60 leaves 150 by 48.
        label->rescaleWithSize(engine::Size(0.75f * size.width, 0.8f * size.height));
    }
    _equipMenu = engine::Menu::create(_equipButton);
    _equipMenu->setPosition(engine::Vec2::ZERO);
    _paper->addChild(_equipMenu);
    // A menu spans the window: the button is placed on the paper.
    setRelativePositionForNode(_equipButton, engine::Vec2(0.77f, 0.14f), _paper);
    return addTabs() && addCardArea();
}

bool ArmoryLayer::addTabs() {
    _tabMenu = engine::Menu::create();
    _tabMenu->setPosition(engine::Vec2::ZERO);
    _paper->addChild(_tabMenu);
    ScalableItem* previous = nullptr;
    for (size_t index = 0; index < TABS.size(); ++index) {
        const Tab& tab = TABS[index];
        // The lambda captures the index and looks the item up when pressed, because the item does
        // not exist yet while its own callback is being made. Pressing the active tab again keeps
        // the card list and the browsing position.
        ScalableItem* item = ScalableItem::create(std::string(tab.name) + ".png", [this, index](engine::Ref*) {
            ScalableItem* pressed = _tabs[index];
            if (changeActiveCategoryItem(pressed)) changeCategoryCard(TABS[index].slot, false);
        });
        if (!item) return false;
        item->setName(tab.name);
        item->setSFX(TAB_SFX);
        item->setAnimatedOpacity(false);
        // Neighbouring tabs overlap slightly, and the earlier one lies on top: with seven tabs the
        // first gets order 6 and the last gets 0.
        _tabMenu->addChild(item, static_cast<int>(TABS.size() - 1 - index));
        if (previous) {
            setPositionWithMarginForNode(item, engine::Vec2(-0.045f, 0.0f), MarginRelative::RIGHT, previous);
        } else {
            const engine::Size size = item->getContentSize();
            const engine::Size paper = _paper->getContentSize();
            // Works out to a quarter of the tab's width from the left edge and 0.7 of its height
            // below the top. A tab 80 wide and 100 high on a paper 500 high lands at (20, 430).
            item->setPosition(engine::Vec2(0.5f * size.width - 0.25f * size.width,
                                           paper.height - 0.5f * size.height - 0.2f * size.height));
        }
        _tabs[index] = item;
        previous = item;
    }
    _weaponTab = getTab(Card::ArmourType::WEAPON);
    _helmetTab = getTab(Card::ArmourType::HELMET);
    // Raises the first tab through the regular switch, which also greys the others. It has to
    // follow the loop, because the switch walks through the whole of _tabs.
    changeActiveCategoryItem(_tabs[0]);
    return true;
}

bool ArmoryLayer::addCardArea() {
    _cardBackground = engine::Sprite::createWithSpriteFrameName(CARD_BACKGROUND_FRAME);
    _cardArea = engine::Node::create();
    if (!_cardBackground || !_cardArea) return false;
    _paper->addChild(_cardBackground);
    _cardBackground->setScale(1.04f);
    setRelativePosition(_cardBackground, engine::Vec2(0.31f, 0.39f));
    // Sharing the background's size makes relative positions inside the area match the drawn
    // picture. showCurrentCard() empties this node at every redraw, so lasting children such as
    // the arrows hang on the background instead.
    _cardArea->setContentSize(_cardBackground->getContentSize());
    _cardBackground->addChild(_cardArea);

    _leftArrow = ScalableItem::create(LEFT_ARROW_FRAME, [this](engine::Ref*) {
        if (_index <= 0 || _cardList.empty()) return;
        --_index;
        showCurrentCard(FROM_LEFT);
    });
    _rightArrow = ScalableItem::create(RIGHT_ARROW_FRAME, [this](engine::Ref*) {
        // At the last of 3 cards _index is 2, and 3 >= 3 stops here. An empty list has _index -1,
        // and 0 >= 0 stops as well.
        if (_index + 1 >= static_cast<int>(_cardList.size())) return;
        ++_index;
        showCurrentCard(FROM_RIGHT);
    });
    if (!_leftArrow || !_rightArrow) return false;
    engine::Menu* arrows = engine::Menu::create(_leftArrow, _rightArrow);
    arrows->setPosition(engine::Vec2::ZERO);
    _cardBackground->addChild(arrows, 2);
    for (ScalableItem* arrow : {_leftArrow, _rightArrow}) {
        arrow->setScale(0.8f);
        // A disabled arrow has no opacity left, so at either end of the list it disappears instead
        // of showing greyed.
        arrow->setMaxDisabledOpacity(0);
        arrow->enableBeatAction({0.95f, 1.05f, 1.0f, 0});
    }
    setRelativePositionForNode(_leftArrow, engine::Vec2(0.15f, 0.5f), _cardBackground);
    setRelativePositionForNode(_rightArrow, engine::Vec2(0.85f, 0.5f), _cardBackground);
    return true;
}

// Gives null for a slot that has no tab. Useful only once addTabs() has filled _tabs.
ScalableItem* ArmoryLayer::getTab(Card::ArmourType slot) const {
    for (size_t index = 0; index < TABS.size(); ++index) {
        if (TABS[index].slot == slot) return _tabs[index];
    }
    return nullptr;
}

// The hero comes first and the tab second: whenever the strip reports a hero,
// instantiateCharacter() goes back to the first tab and would undo a tab chosen earlier.
void ArmoryLayer::goToCharacterAndCategory(Card::Id hero, Card::ArmourType slot) {
    _heroStrip->selectCharacter(hero, false, false, true);
    ScalableItem* tab = getTab(slot);
    if (tab && changeActiveCategoryItem(tab)) changeCategoryCard(slot, false);
}

// Switches the whole screen to `hero`; null keeps the current one. _hero is set at the top because
// the lock, the badges and the card list read the member and are not handed the hero.
void ArmoryLayer::instantiateCharacter(CharacterData* hero, bool firstTime) {
    if (!hero) return;
    _hero = hero;
    const CharacterStand::Animation pose =
        hero->isUnlocked() ? CharacterStand::ANIMATION_WALK : CharacterStand::ANIMATION_MENU_IDLE;
    // One stand is kept and re-used for later heroes. If it could not be created, the next change
    // of hero tries again.
    if (!_stand) {
        _stand = CharacterStand::create(hero->getId(), pose);
        if (_stand) {
            _stand->setActiveBloom(true, firstTime ? 1.0f : 0.0f);
            _content->addChild(_stand, 1);
            setRelativePositionForNode(_stand, engine::Vec2(0.23f, 0.52f), getFrameNode());
        }
    } else {
        _stand->changeCharacter(hero->getId());
        _stand->setAnimation(pose);
    }
    for (int stat = 0; stat < kStatCount; ++stat) {
        _stats[static_cast<size_t>(stat)]->setBaseStat(heroStat(hero, stat), true, true);
    }
    // Blocks the equip menu as a whole for a locked hero, separately from the button's own state,
    // which enableEquipItem() sets for the card on display.
    _equipMenu->setEnabled(hero->isUnlocked());
    lockEquipButton(firstTime);
    addBadges();
    // The answer does not matter here. When the first tab is already up this returns false, yet
    // the cards still belong to the previous hero and the next line has to rebuild them.
    changeActiveCategoryItem(_tabs[0]);
    changeCategoryCard(Card::ArmourType::NONE, firstTime);
}

// _lock is non-null while a lock hangs over the button, and both early returns rest on that: going
// from one unlocked hero to another, or from one locked hero to another, leaves things as they
// are.
void ArmoryLayer::lockEquipButton(bool firstTime) {
    if (_hero->isUnlocked()) {
        if (!_lock) return;
        _lock->runAction(
            engine::Sequence::create(FadeAllTo::create(0.25f, 0.0f, false, 0.0f), engine::RemoveSelf::create()));
        // Forgotten at once although the old lock still fades for 0.25 seconds, so a quick move to
        // another locked hero hangs up a new one instead of relying on one about to vanish.
        _lock = nullptr;
        return;
    }
    if (_lock) return;
    _lock = MenuLock::create(true);
    if (!_lock) return;
    _paper->addChild(_lock, 3);
    _lock->setPosition(_equipButton->getPosition());
    _lock->rescaleChainsWithNode(_equipButton, false, true);
    // On opening, the lock is already in place. Later it falls from double size to its normal size
    // with a bounce, fading in over the same 0.4 seconds.
    if (firstTime) return;
    _lock->setScale(2.0f);
    _lock->setOpacity(0);
    _lock->runAction(engine::Spawn::create(
        engine::EaseAction::create(engine::ScaleTo::create(0.4f, 1.0f), engine::EaseType::BounceOut),
        FadeAllTo::create(0.4f, 255.0f, true, 0.0f)));
}

// Runs for every change of hero because each badge is configured with the hero it reports on;
// replaceBadge() takes the previous hero's badges away.
void ArmoryLayer::addBadges() {
    for (size_t index = 0; index < TABS.size(); ++index) {
        UpgradeNotificator::Config config;
        config.hero = _hero;
        config.kind = TABS[index].slot == Card::ArmourType::NONE ? UpgradeNotificator::HERO_UPGRADE
                                                                 : UpgradeNotificator::SLOT_UPGRADE;
        config.slot = TABS[index].slot;
        replaceBadge(_tabs[index], config, engine::Vec2(0.8f, 0.95f));
    }
}

// Returns true only when another tab was raised, and the tab handlers use that to decide whether
// to rebuild the cards. Without the early return, a second press would lift the same tab again and
// record the raised order as its resting one.
bool ArmoryLayer::changeActiveCategoryItem(ScalableItem* tab) {
    if (!tab || tab == _activeTab) return false;
    const float lift = kTabLift * tab->getContentSize().height;
    tab->runAction(engine::EaseAction::create(engine::ScaleTo::create(0.5f, kTabRaisedScale),
                                              engine::EaseType::ElasticOut, kElasticPeriod));
    const int oldZ = tab->getLocalZOrder();
    tab->setLocalZOrder(kRaisedTabZ);
    tab->setPositionY(tab->getPositionY() + lift);
    // The glow is a child of the tab it lights, so it is rebuilt on the new tab and not moved.
    if (_tabGlow) _tabGlow->removeFromParent();
    _tabGlow = pulsingGlow(TAB_GLOW_FRAME, tab, 120, 0.5f, 0.0f);
    for (ScalableItem* item : _tabs) {
        item->changeSprite(item->getName() + (item == tab ? ".png" : "_desaturated.png"));
        item->setOpacity(255);
    }
    // Lowers the previous tab. Its resting order is still in _activeTabZ here, which is why that
    // member takes the new tab's order only after this block.
    if (_activeTab) {
        _activeTab->setLocalZOrder(_activeTabZ);
        _activeTab->runAction(engine::EaseAction::create(engine::ScaleTo::create(0.5f, 1.0f),
                                                         engine::EaseType::ElasticOut, kElasticPeriod));
        _activeTab->setPositionY(_activeTab->getPositionY() - kTabLift * _activeTab->getContentSize().height);
    }
    _activeTabZ = oldZ;
    _activeTab = tab;
    return true;
}

// The order is the browsing order. The hero's own piece comes first and is therefore what a tab
// opens with, followed by pieces worn by other unlocked heroes of the same class, then matching
// inventory cards by rarity and level. The list can be empty; for NONE it holds at most the hero's
// card.
engine::RefVector<Card*> ArmoryLayer::cardsForCategory(const CharacterData* hero, Card::ArmourType slot) {
    engine::RefVector<Card*> cards;
    if (!hero) return cards;
    if (slot == Card::ArmourType::NONE) {
        if (Card* own = hero->getCard()) cards.pushBack(own);
        return cards;
    }
    if (Card* worn = hero->getArmour(slot)) cards.pushBack(worn);
    // A locked hero can look at what it wears but is offered nothing to change into.
    if (!hero->isUnlocked()) return cards;
    for (CharacterData* other : PlayerData::getInstance()->getAllCharactersData()) {
        if (other == hero || !other->isUnlocked() || other->getClass() != hero->getClass()) continue;
        if (Card* worn = other->getArmour(slot)) cards.pushBack(worn);
    }
    for (Card* card : Inventory::getInstance()->getArmourCards(Inventory::BY_RARITY_AND_LEVEL)) {
        if (card->getArmourType() == slot && card->getClass() == hero->getClass()) cards.pushBack(card);
    }
    return cards;
}

// Charges for each piece that has to be taken off: the card itself if another hero wears it, and
// the piece now in the hero's slot. If their upgrade prices are 100 and 40, the result is
// EQUIP_PRICE_FACTOR times 140. An unworn card for an empty slot costs 0, as does a card the hero
// already wears.
int ArmoryLayer::equipPrice(const CharacterData* hero, const Card* card) {
    if (!hero || !card || hero->hasEquipped(card)) return 0;
    GameData* data = GameData::getInstance();
    int price = 0;
    const Card::Id wearer = PlayerData::getInstance()->getCharacterUsingArmour(card);
    if (wearer != Card::NONE && wearer != hero->getId()) {
        price += EQUIP_PRICE_FACTOR * data->getUpgradeCardPrice(card->getId(), card->getLevel());
    }
    if (const Card* worn = hero->getArmour(card->getArmourType())) {
        price += EQUIP_PRICE_FACTOR * data->getUpgradeCardPrice(worn->getId(), worn->getLevel());
    }
    return price;
}

// List, index and category must all be in place before showCurrentCard(), which reads them through
// shownCard(), the arrows and the stat comparison.
void ArmoryLayer::changeCategoryCard(Card::ArmourType slot, bool suppressFlash) {
    _cardList = cardsForCategory(_hero, slot);
    // -1 marks an empty list; shownCard() turns it into null.
    _index = _cardList.empty() ? -1 : 0;
    if (!suppressFlash && _cardBackground) {
        // Lays a copy of the background over itself with additive blending and lets it fade, so
        // the panel lights up for 0.35 seconds when the category changes.
        engine::Sprite* flash = engine::Sprite::createWithSpriteFrame(_cardBackground->getSpriteFrame());
        if (flash) {
            flash->setBlendFunc(engine::BlendFunc::ADDITIVE);
            _cardBackground->addChild(flash);
            setRelativePosition(flash, kMiddle);
            flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.35f, 0), engine::RemoveSelf::create()));
        }
    }
    // Keeps the old category's card from being carried out: showCurrentCard() takes a card along
    // only while _card is set. The node itself is still in the area and goes when the area is
    // emptied.
    _card = nullptr;
    _category = slot;
    showCurrentCard(FROM_RIGHT);
    highlightStats();
}

// Dims the gauges the current slot does not raise and blends those it does. On the boots tab only
// dexterity stays bright.
void ArmoryLayer::highlightStats() {
    for (const StatHighlight& row : kHighlights) {
        if (row.slot != _category) continue;
        for (int stat = 0; stat < kStatCount; ++stat) {
            ArmoryStat* widget = _stats[static_cast<size_t>(stat)];
            const bool lit = row.stats[static_cast<size_t>(stat)];
            widget->setOpacity(lit ? HIGHLIGHTED_OPACITY : DIMMED_OPACITY);
            if (lit) widget->blendStat();
        }
    }
}

// Turns the index into a card with a range check, so an empty list or an index past the end gives
// null and the callers need to test only for that.
Card* ArmoryLayer::shownCard() const {
    if (_index < 0 || _index >= static_cast<int>(_cardList.size())) return nullptr;
    return _cardList.at(static_cast<size_t>(_index));
}

// Rebuilds the card area for the current index. With FROM_LEFT or FROM_RIGHT the previous card is
// carried out and the stand is dressed for the new one; NO_MOVE is the redraw after an upgrade,
// which does neither.
void ArmoryLayer::showCurrentCard(Direction direction) {
    setArrowsEnableState();
    engine::RefPtr<CardNode> leaving;
    if (direction != NO_MOVE && _card && _cardButton) {
        // The reference keeps the node alive while it has no parent, and passing false leaves its
        // actions intact, so slideCards() can put it back into the area.
        leaving = _card;
        _card->removeFromParentAndCleanup(false);
    }
    _cardArea->removeAllChildren();
    // These pointed at children that have just been removed. The helpers below test them for null,
    // so an old address must not survive a redraw in which the new node cannot be created.
    _halo = nullptr;
    _card = nullptr;
    _cardButton = nullptr;
    _emptyLabel = nullptr;
    // The badge spoke for the previous card. addCardButton() sets a new one for armour only, so
    // the hero's own card and an empty slot show none.
    removeBadge(_equipButton);

    // Lays out the empty star places first. Their names let addStars() find place n, and they run
    // from 0.14 of the width in steps of 0.18, which puts the third at 0.50.
    for (int star = 0; star < STARS; ++star) {
        engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(STAR_FRAME_FRAME);
        if (!frame) continue;
        frame->setName(named("STARFRAME_%d", star + 1));
        _cardArea->addChild(frame);
        setRelativePosition(frame, engine::Vec2(0.14f + 0.18f * star, 0.92f));
    }
    _slot = engine::Sprite::createWithSpriteFrameName(SLOT_FRAME);
    if (_slot) {
        _slot->setScale(1.05f);
        _cardArea->addChild(_slot);
        setRelativePosition(_slot, engine::Vec2(0.5f, 0.45f));
    }
    Card* card = shownCard();
    // With nothing to show, the button is switched off, the gauges return to the hero's own values
    // and a message fills the slot. _card stays null, which showStatBubble() reads as a card that
    // adds nothing.
    if (!card) {
        enableEquipItem(false);
        recalculateStats(nullptr);
        _emptyLabel = GameLabel::create(text("ARMORY_NO_INVENTORY"), GameLabel::Config(kEmptyFill, 0.35f));
        if (_emptyLabel && _slot) {
            _emptyLabel->setAdditionalKerningWithFactor(-0.12f);
            _emptyLabel->setLineHeightWithFactor(0.7f);
            _emptyLabel->setMaxWidth(0.9f * _slot->getContentSize().width);
            _slot->addChild(_emptyLabel);
            setRelativePosition(_emptyLabel, engine::Vec2(0.5f, 0.55f));
        }
        return;
    }
    _halo = RisingHalo::create("modal_thick_halo.png", "modal_thin_halo.png", "modal_glow_halo.png");
    if (_halo) {
        _halo->setMinGlowOpacity(0);
        _halo->setGlowOpacity(80);
        _halo->setGlowTime(0.8f);
        _halo->setScale(2.4f);
        _halo->setColor(kHaloTint);
        _halo->setRotateTime(240.0f);
        _halo->setName(HALO_NAME);
        _cardArea->addChild(_halo);
        _halo->setPosition(_slot ? _slot->getPosition() : engine::Vec2::ZERO);
    }
    // The order counts: addCardButton() places the card on the halo created above, and
    // slideCards() moves the button that addCardButton() creates.
    addStars(card);
    addCardButton(card);
    slideCards(leaving.get());
    if (direction != NO_MOVE) reDressStand(card);
    const bool wears = _hero->hasEquipped(card);
    // A comparison makes sense only for armour the hero does not wear. A worn piece or the hero's
    // own card puts the gauges back to the plain values.
    recalculateStats(card->getType() == Card::Type::ARMOUR && !wears ? card : nullptr);
}

void ArmoryLayer::addStars(const Card* card) {
    const bool armour = card->getType() == Card::Type::ARMOUR;
    // The stars pulse when one more upgrade would change the card's tier, not merely add a level.
    const bool pulses = armour && card->canUpgradeLevel() && PlayerData::getInstance()->willChangeTier(card).changes;
    // Bounded by STARS as well as by the level, because there are only STARS places to put a star
    // on.
    for (int n = 1; n <= STARS && n <= card->getLevel(); ++n) {
        engine::Node* frame = _cardArea->getChildByName(named("STARFRAME_%d", n));
        engine::Sprite* star = engine::Sprite::createWithSpriteFrameName(STAR_FRAME);
        if (!frame || !star) continue;
        star->setName(named("STAR_%d", n));
        _cardArea->addChild(star);
        star->setPosition(frame->getPosition());
        if (!pulses) continue;
        engine::Sprite* blend = engine::Sprite::createWithSpriteFrameName(STAR_FRAME);
        if (!blend) continue;
        // Blend names count from 0 while stars and their frames count from 1, and willDismiss()
        // looks the blends up from 0. The index also staggers the start: the first pulse waits 0.4
        // seconds, the third 0.66.
        const int j = n - 1;
        blend->setName(named("STARBLEND_%d", j));
        blend->setBlendFunc(engine::BlendFunc::ADDITIVE);
        _cardArea->addChild(blend);
        blend->setPosition(frame->getPosition());
        blend->runAction(engine::Sequence::create(
            engine::DelayTime::create(0.4f + 0.13f * j),
            engine::Spawn::create(engine::ScaleTo::create(0.4f, 1.1f),
                                  engine::RepeatForever::create(engine::Sequence::create(
                                      engine::FadeTo::create(0.4f, 100), engine::FadeTo::create(0.4f, 255))))));
    }
}

// Sets up what a tap does. The hero's own card leads to the blueprint dialog and can never be
// equipped; armour leads to the armour dialog and lights the equip button when the hero does not
// wear it.
void ArmoryLayer::addCardButton(Card* card) {
    _card = CardNode::create(card, CardNode::FULL);
    if (!_card) return;
    _card->activeSFXPopupTest(nullptr);
    const bool armour = card->getType() == Card::Type::ARMOUR;
    // The wearer may be another hero, since the list also offers pieces worn by heroes of the same
    // class.
    if (armour) _card->assignToCharacter(PlayerData::getInstance()->getCharacterUsingArmour(card));
    _cardArea->addChild(_card, 1);
    _card->setPosition(_halo ? _halo->getPosition() : engine::Vec2::ZERO);
    _card->setScale(kCardScale);
    _card->addLens(0.4f, engine::Vec2::ZERO);
    if (!armour) {
        if (PlayerData::getInstance()->canUpgradeCharacter(_hero->getId())) _card->becomeUpgradeable(true, true);
        enableEquipItem(false);
        _cardButton = Utilities::becomeButton(_card, [this](ScalableItem*, engine::Node*) { openBlueprintDialog(); });
    } else {
        UpgradeNotificator::Config config;
        config.kind = UpgradeNotificator::BETTER_CARD;
        config.hero = _hero;
        config.card = card;
        replaceBadge(_equipButton, config, engine::Vec2(0.95f, 0.8f));
        // Armour is marked only if the selected hero is unlocked too, the same condition
        // openArmourDialog() uses to allow the upgrade.
        if (card->canUpgradeLevel() && _hero->isUnlocked()) _card->becomeUpgradeable(true, true);
        enableEquipItem(!_hero->hasEquipped(card));
        _cardButton = Utilities::becomeButton(_card, [this](ScalableItem*, engine::Node*) { openArmourDialog(); });
    }
    if (_cardButton) _cardButton->enableBeatAction({1.05f, 1.07625f, 1.0f, 0});
}

// Moves the new card into place and, when one is handed in, the old card out. Without a button
// there is nothing to measure or move, so the old card is then let go with its last reference.
void ArmoryLayer::slideCards(CardNode* leaving) {
    if (!_cardButton) return;
    const float width = _cardButton->getContentSize().width;
    if (leaving) {
        // Goes back in below the new card, which has order 1. It removes itself once it has faded;
        // a redraw before that takes it away with the other children.
        _cardArea->addChild(leaving, 0);
        leaving->setPosition(_cardButton->getParent()->convertToWorldSpace(_cardButton->getPosition()) -
                             _cardArea->convertToWorldSpace(engine::Vec2::ZERO));
        leaving->runAction(engine::Sequence::create(
            engine::EaseAction::create(engine::Spawn::create(engine::FadeTo::create(SLIDE_SECONDS, 0),
                                                             engine::MoveBy::create(SLIDE_SECONDS, {-width, 0.0f})),
                                       engine::EaseType::CubicOut),
            engine::RemoveSelf::create()));
    }
    // The resting place is noted before the shift. The button starts one width beside it and moves
    // back by the same width, so it ends where addCardButton() put it. The fade takes half as long
    // as the move, so the card is opaque while it still swings.
    const engine::Vec2 target = _cardButton->getPosition();
    _cardButton->setPosition(target + engine::Vec2(width, 0.0f));
    _cardButton->setOpacity(0);
    _cardButton->runAction(
        engine::Spawn::create(engine::FadeTo::create(SLIDE_SECONDS, 255),
                              engine::EaseAction::create(engine::MoveBy::create(2.0f * SLIDE_SECONDS, {-width, 0.0f}),
                                                         engine::EaseType::ElasticOut, kElasticPeriod)));
}

// An arrow works only if a card lies on its side, and its badge compares the cards on that side
// with the hero's slot. At index 2 of 5 the left badge looks at cards 0 and 1 and the right one at
// 3 and 4; the shown card counts for neither.
void ArmoryLayer::setArrowsEnableState() {
    const int size = static_cast<int>(_cardList.size());
    _leftArrow->setEnabled(size > 0 && _index >= 1);
    _rightArrow->setEnabled(size > 0 && _index < size - 1);
    if (size == 0) return;
    const size_t split = static_cast<size_t>(std::max(_index, 0));
    UpgradeNotificator::Config before;
    before.kind = UpgradeNotificator::BETTER_THAN_SLOT;
    before.hero = _hero;
    before.slot = _category;
    UpgradeNotificator::Config after = before;
    for (size_t index = 0; index < _cardList.size(); ++index) {
        if (index < split) before.cards.push_back(_cardList.at(index));
        if (index > split) after.cards.push_back(_cardList.at(index));
    }
    replaceBadge(_leftArrow, before, engine::Vec2(0.3f, 0.75f));
    replaceBadge(_rightArrow, after, engine::Vec2(0.7f, 0.75f));
}

// An unchanged state returns at once, so repeated calls neither restart the beat nor add a second
// glow.
void ArmoryLayer::enableEquipItem(bool enable) {
    if (_equipButton->isEnabled() == enable) return;
    // Ends the beat and any fade still running, which would otherwise go on changing scale and
    // opacity against the new actions.
    _equipButton->stopAllActions();
    _equipButton->setEnabled(enable);
    if (enable) {
        _equipButton->runAction(engine::FadeTo::create(0.2f, 255));
        _equipButton->enableBeatAction({0.95f, 1.01f, 1.0f, 0});
        if (!_equipGlow) _equipGlow = pulsingGlow(EQUIP_FRAME, _equipButton, 180, 0.8f, 0.5f);
        return;
    }
    _equipButton->runAction(
        engine::Spawn::create(engine::FadeTo::create(0.2f, DIMMED_OPACITY), engine::ScaleTo::create(0.2f, 1.0f)));
    if (!_equipGlow) return;
    // The endless pulse has to stop before the fade, or both would set the opacity. Clearing the
    // pointer lets the next enabling create a fresh glow while this one removes itself.
    _equipGlow->stopAllActions();
    _equipGlow->runAction(engine::Sequence::create(engine::FadeTo::create(0.2f, 0), engine::RemoveSelf::create()));
    _equipGlow = nullptr;
}

// With a card, the gauges compare the hero's current stats with those it would have wearing that
// card. Without one, or on the hero's own tab, they show the current stats alone.
void ArmoryLayer::recalculateStats(Card* card) {
    if (card && _category != Card::ArmourType::NONE) {
        CharacterData::ArmourList armour;
        for (Card* worn : _hero->getArmourList()) {
            // The piece in the same slot is left out, or old and new would both count. With weapon
            // A and helmet B worn, looking at weapon C asks for the stats of B and C.
            if (worn->getArmourType() != card->getArmourType()) armour.pushBack(worn);
        }
        armour.pushBack(card);
        for (int stat = 0; stat < kStatCount; ++stat) {
            _stats[static_cast<size_t>(stat)]->setCompareStat(heroStatWith(_hero, armour, stat), true);
        }
        return;
    }
    for (int stat = 0; stat < kStatCount; ++stat) {
        _stats[static_cast<size_t>(stat)]->setBaseStat(heroStat(_hero, stat), true, false);
    }
}

void ArmoryLayer::showStatBubble(int stat, engine::Node* node) {
    using Plain = BubbleLayer* (*)(engine::Node*);
    using Valued = BubbleLayer* (*)(engine::Node*, int);
    // Each HelpBubble name has one version with a value and one without; the pointer type of the
    // table selects which of them is stored.
    static const Plain plain[kStatCount] = {&HelpBubble::strength, &HelpBubble::toughness, &HelpBubble::dexterity};
    static const Valued valued[kStatCount] = {&HelpBubble::strength, &HelpBubble::toughness, &HelpBubble::dexterity};
    // The bubble names a number only if the shown card itself adds to this stat. A 0, also used
    // when no card is shown, opens the general text.
    const int value = _card ? ownStat(_card->getCard(), stat) : 0;
    if (value != 0) {
        valued[stat](node, value);
    } else {
        plain[stat](node);
    }
}

// ---- equipping ----

void ArmoryLayer::openEquipDialog() {
    Card* card = shownCard();
    if (!card || !_hero || _hero->hasEquipped(card) || card->getType() != Card::Type::ARMOUR) return;
    // Worked out once, when the dialog opens, so the price displayed and the price handed to the
    // payment are the same number.
    const int price = equipPrice(_hero, card);
    // The dialog outlives this call and the card list may be rebuilt under it, so the callbacks
    // hold their own reference to the card.
    engine::RefPtr<Card> kept(card);
    Popup::Config config(
        Popup::CHANGE_ARMOUR, [this, kept, price](Popup* popup, Popup::Config::Data, std::function<void()> done) {
            // equip() is reached only through the payment's callback, which also supplies the
            // amount to take.
            Popup::initIngamePaymentProcess(price, ShopData::COINS, false, nullptr, popup,
                                            [this, kept, done](int amount) { equip(kept.get(), amount, done); });
        });
    config.card = card;
    config.secondCard = _hero->getArmour(card->getArmourType());
    config.coinPrice = price;
    MetaDialogs::open(config, this);
}

void ArmoryLayer::equip(Card* card, int amount, const std::function<void()>& done) {
    PlayerData* profile = PlayerData::getInstance();
    // A free change takes no currency and is reported below as "OTHER" where a paid one is a
    // "LOSS".
    if (amount > 0) profile->useMainCurrency(amount);
    profile->changeArmour(_hero->getId(), card);
    // The browser may be showing another card by now, and only a node that displays this card gets
    // the new wearer's mark.
    if (_card && _card->getCard() == card) _card->assignToCharacter(_hero->getId(), CardNode::FULL);
    Analytics::getInstance()->sendTransactionEvent(
        "heroEquip",
        {{"transactionName", Analytics::Value::String(AnalyticsHelper::getEquipableProductName(card))},
         {"transactionType", Analytics::Value::String(amount > 0 ? "LOSS" : "OTHER")}},
        {}, currencySpent(amount));
    // The piece is worn from here on, so the button goes off and the comparison gives way to the
    // hero's new stats.
    enableEquipItem(false);
    recalculateStats(nullptr);
    if (done) done();
}

// ---- upgrading a card ----

void ArmoryLayer::openArmourDialog() {
    Card* card = shownCard();
    if (!card) return;
    const int price = GameData::getInstance()->getUpgradeCardPrice(card->getId(), card->getLevel());
    engine::RefPtr<Card> kept(card);
    Popup::Config config(
        Popup::ARMOUR, [this, kept, price](Popup* popup, Popup::Config::Data, std::function<void()> done) {
            Popup::initIngamePaymentProcess(price, ShopData::COINS, false, nullptr, popup,
                                            [this, kept, done](int amount) { upgradeCard(kept.get(), amount, done); });
        });
    config.card = card;
    config.sellMode = false;
    config.upgradeMode = true;
    // The dialog opens for any armour card on display, but it offers the upgrade only if the card
    // has a level to gain and the selected hero is unlocked.
    config.canUpgrade = card->canUpgradeLevel() && _hero->isUnlocked();
    config.forCharacter = true;
    config.character = PlayerData::getInstance()->getCharacterUsingArmour(card);
    config.coinPrice = price;
    MetaDialogs::open(config, this);
}

void ArmoryLayer::upgradeCard(Card* card, int amount, const std::function<void()>& done) {
    // Name, level and id are read before the upgrade because it changes the card object in place;
    // afterwards the old values could no longer be reported or compared.
    const std::string oldName = AnalyticsHelper::getEquipableProductName(card);
    PlayerData* profile = PlayerData::getInstance();
    const int levelBefore = card->getLevel();
    const Card::Id idBefore = card->getId();
    const PlayerData::TierChange change = profile->upgradeCardLevel(card);
    if (!change.changes && card->getLevel() == levelBefore && card->getId() == idBefore) {
        // Refused by the profile: nothing was upgraded, so nothing is charged or reported.
        if (done) done();
        return;
    }
    profile->useMainCurrency(amount);
    DailyMissionData::getInstance()->sendDailyMissionEvent(true, DailyMission::UPGRADE, 1);
    // The redraw comes before the effects below, since it empties the card area and would wipe out
    // anything they had added there.
    showCurrentCard(NO_MOVE);
    const std::string type = AnalyticsHelper::getCardProductType(card);
    Analytics::Products received;
    Analytics::Products spent;
    // A tier change is reported as an exchange: the new item is received, the old item and the
    // coins are spent, and the type is "BUY". A plain level for 100 coins reports only the 100
    // coins, as "PAY".
    if (change.changes) {
        received.push_back(Analytics::ProductLine::Item(AnalyticsHelper::getEquipableProductName(card), type, 1));
        spent.push_back(Analytics::ProductLine::Item(oldName, type, 1));
    }
    for (const Analytics::ProductLine& line : currencySpent(amount)) spent.push_back(line);
    Analytics::getInstance()->sendTransactionEvent(
        "itemUpgrade",
        {{"transactionName", Analytics::Value::String(oldName)},
         {"transactionType", Analytics::Value::String(change.changes ? "BUY" : "PAY")}},
        received, spent);
    if (change.changes) {
        playTierChange(card);
    } else {
        starFall(card->getLevel(), false);
    }
    if (done) done();
    CloudSaveMark::show(this);
}

// Finds a star node by the name given when the area was built. Null when that star is not there,
// for example one above the card's level.
engine::Node* ArmoryLayer::starNode(const char* format, int number) const {
    return _cardArea ? _cardArea->getChildByName(named(format, number)) : nullptr;
}

// Changes the figure's clothes behind a puff of smoke: smoke() returns the delay after which the
// swap is made.
void ArmoryLayer::reDressStand(Card* preview) {
    if (!_stand) return;
    const float swap = _stand->smoke();
    // Drops a change that is still waiting, so quick browsing ends with the last card and earlier
    // previews do not appear in between.
    _stand->stopActionByTag(STAND_ACTION_TAG);
    engine::RefPtr<Card> kept(preview);
    engine::Action* dress =
        engine::Sequence::create(engine::DelayTime::create(swap), engine::CallFunc::create([this, kept] {
                                     CharacterSkeleton* skeleton = _stand->getSkeleton();
                                     if (!skeleton) return;
                                     // The hero's own equipment goes on first and the previewed
                                     // piece over it, so the piece from an earlier preview does
                                     // not stay on. For the hero's own card the equipment alone is
                                     // shown.
                                     skeleton->setEquipment();
                                     if (kept && kept->getType() == Card::Type::ARMOUR) skeleton->setArmour(kept.get());
                                 }));
    dress->setTag(STAND_ACTION_TAG);
    _stand->runAction(dress);
}

void ArmoryLayer::didAddAsModal() {
    if (_stand) _stand->setActiveBloom(true, 1.0f);
}

// The base call comes first because the count it updates is read right after. Bloom is on only at
// a count of 0, so with two blurs open, closing one leaves it off.
void ArmoryLayer::addBlur() {
    ModalLayer::addBlur();
    if (_stand) _stand->setActiveBloom(getBlurCount() == 0, 0.0f);
}

void ArmoryLayer::removeBlur() {
    ModalLayer::removeBlur();
    if (_stand) _stand->setActiveBloom(getBlurCount() == 0, 0.0f);
}

// ---- the hero ----

void ArmoryLayer::openBlueprintDialog() {
    if (!_hero) return;
    Card* card = _hero->getCard();
    Popup::Config config(Popup::BLUEPRINT, [this](Popup*, Popup::Config::Data, std::function<void()> done) {
        if (_card) _card->becomeUpgradeable(false, false);
        // Opened before done() runs. When no celebration could be opened, the upgrade follows
        // done() directly; otherwise the celebration's callback performs it, so the step is taken
        // once.
        const bool celebrating = openHeroLevelUp();
        if (done) done();
        // A step the profile would refuse is not celebrated; the upgrade reports the refusal.
        if (!celebrating) upgradeHero();
    });
    config.card = card;
    config.upgradeMode = true;
    config.canUpgrade = PlayerData::getInstance()->canUpgradeCharacter(_hero->getId());
    config.forCharacter = true;
    config.character = _hero->getId();
    config.coinPrice = GameData::getInstance()->getUpgradeCardPrice(_hero->getId(), _hero->getLevel());
    MetaDialogs::open(config, this);
}

// Returns true once the celebration is on screen and has taken over the upgrade. False means the
// caller still has to upgrade, either because the profile would refuse or because the screen or
// its parent is not available.
bool ArmoryLayer::openHeroLevelUp() {
    if (!_hero || !PlayerData::getInstance()->canUpgradeCharacter(_hero->getId())) return false;
    // The celebration hangs on another parent and can outlive this layer, so its callback must not
    // hold a plain `this`. The id is copied for the same reason.
    engine::WeakRef<ArmoryLayer> self(this);
    const Card::Id id = _hero->getId();
    UpgradeCharacterLayer* screen = UpgradeCharacterLayer::create(id, [self, id] {
        if (BottomBar* bar = BottomBar::getInstance()) bar->setVisible(true);
        if (ArmoryLayer* armory = self.get()) return armory->upgradeHero();
        // The confirmed step is kept even when the armory has gone meanwhile.
        PlayerData::getInstance()->upgradeCharacterLevel(id);
    });
    engine::Node* parent = MetaDialogs::modalParent();
    if (!screen || !parent) return false;
    // Hidden only after the screen and its parent are known to exist, since the bar is shown again
    // in the callback and an earlier return would leave it hidden.
    if (BottomBar* bar = BottomBar::getInstance()) bar->setVisible(false);
    screen->addModalBlurable(this);
    MetaDialogs::blurMenuUnder(screen, false);
    screen->addAsModal(parent);
    return true;
}

void ArmoryLayer::upgradeHero() {
    // Released below if the profile refuses. After a successful upgrade the method returns with it
    // still held, and cleanup() lets go of it at the latest.
    _heroUpgradeBlock.hold();
    PlayerData* profile = PlayerData::getInstance();
    // Level, lock state and blueprint cost are taken beforehand, since all three describe the step
    // about to be made and would read differently after it.
    const int levelBefore = _hero->getLevel();
    const bool wasUnlocked = _hero->isUnlocked();
    const int consumed = GameData::getInstance()->getBlueprintRequirement(_hero->getId(), levelBefore);
    profile->upgradeCharacterLevel(_hero->getId());
    if (_hero->getLevel() == levelBefore) {
        // The profile refused (too few blueprints or the last level): nothing to report or celebrate.
        _heroUpgradeBlock.release();
        showCurrentCard(NO_MOVE);
        return;
    }
    Analytics::getInstance()->sendTransactionEvent(
        wasUnlocked ? "heroUpgrade" : "heroUnlock",
        {{"transactionName",
          Analytics::Value::String(AnalyticsHelper::getCharacterProductName(_hero->getId(), wasUnlocked))},
         {"transactionType", Analytics::Value::String("LOSS")}},
        {},
        {Analytics::ProductLine::Item(AnalyticsHelper::getCharacterProductName(_hero->getId(), false), "TOKEN",
                                      consumed)});
    // On the hero's tab the list still holds the card fetched when the tab opened, so it is
    // fetched again before the redraw. On the other tabs the first entry is armour and must stay.
    if (!_cardList.empty() && _category == Card::ArmourType::NONE) {
        _cardList.erase(0);
        _cardList.insert(0, _hero->getCard());
    }
    showCurrentCard(NO_MOVE);
    if (MenuScene* menu = MenuScene::searchMenuScene()) menu->changeCharacter(_hero->getId());
    const int level = _hero->getLevel();
    // Reaching level 1 is the unlocking step: the lock opens first and the star falls once it is
    // done. Any later level has no lock to open and goes straight to the star.
    if (level == 1 && _lock) {
        MenuLock* lock = _lock;
        // Cleared before the lock opens, so a change of hero during the animation does not find it
        // and start a second way out.
        _lock = nullptr;
        lock->open([this] { starFall(1, true); });
        _equipMenu->setEnabled(true);
        _heroStrip->unlock();
        if (_stand) _stand->setAnimation(CharacterStand::ANIMATION_WALK);
    } else {
        starFall(level, true);
    }
    CloudSaveMark::show(this);
}

// ---- leaving ----

float ArmoryLayer::willDismiss() {
    // Only this kind of exit fades the contents here; any other adds no waiting time.
    if (getDismissType() != SLASH_AND_BREAK) return 0.0f;
    // The endless pulses keep setting opacity, so the glows and the star blends further down are
    // stopped for the fade-out to take effect.
    if (_tabGlow) _tabGlow->stopAllActions();
    if (_equipGlow) _equipGlow->stopAllActions();
    _heroStrip->stopBlending();
    if (engine::Menu* menu = getModalLayerMenu()) menu->runAction(FadeAllTo::create(OUTRO_SECONDS, 0.0f, false, 0.0f));
    _content->runAction(FadeAllTo::create(OUTRO_SECONDS, 0.0f, false, 0.0f));
    for (int j = 0; j < STARS; ++j) {
        if (engine::Node* blend = _cardArea->getChildByName(named("STARBLEND_%d", j))) blend->stopAllActions();
    }
    // Taps are shut off while the screen fades, so no tab or dialog can be opened on the way out.
    _tabMenu->setEnabled(false);
    _equipMenu->setEnabled(false);
    if (ModalLayer* child = getChildModal()) child->dismiss(false);
    return OUTRO_SECONDS;
}

// Covers a screen that goes away in the middle of a hero upgrade: the block that upgradeHero()
// took does not outlast the layer.
void ArmoryLayer::cleanup() {
    _heroUpgradeBlock.release();
    ModalLayer::cleanup();
}

}  // namespace morvane
