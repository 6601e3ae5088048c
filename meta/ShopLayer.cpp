/*
 * Runs the shop screen: a shopkeeper, three tabs, two shelves of goods and an inventory frame.
 * init() builds the parts that stay, and the tabs fill shared containers laid over the shelves;
 * switchTo() empties them through removeForNewInstance() before the next tab is built. Buying and
 * rerolling go through a popup from MetaDialogs, whose callbacks charge the player and update
 * PlayerData and ShopData. The layer observes ShopData, and shopDataDidRerollCards() rebuilds the
 * card shelf after a reroll. The raw pointers to shelf contents hold only until the next clearing.
 */
#include "meta/ShopLayer.h"

#include <cstdio>

#include "app/AudioManager.h"
#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Palette.h"
#include "app/Utilities.h"
#include "app/UtilitiesTime.h"
#include "characters/SpineSkeleton.h"
#include "data/DailyMissionData.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Menu.h"
#include "meta/CardNode.h"
#include "meta/CloudSaveMark.h"
#include "meta/MetaDialogs.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/ParticlesCache.h"
#include "ui/PriceLabel.h"
#include "ui/ScalableItem.h"

namespace morvane {
namespace {

using Analytics = AnalyticsManager;
const engine::Vec2 kMiddle(0.5f, 0.5f);
const engine::Color3B kSoldStroke{150, 0, 0};
const engine::Color3B kRerollColor{225, 255, 37};
constexpr float kElasticPeriod = 0.6f;
constexpr float kOfferScale = 0.84f;
constexpr float kSoldAngle = -10.0f;
const float kColumns[] = {0.16f, 0.5f, 0.84f};

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// A plain node over a shelf sprite: the same size, place and scale, so shares of the shelf read alike.
engine::Node* overShelf(engine::Node* parent, engine::Sprite* shelf) {
    engine::Node* container = engine::Node::create();
    // The geometry is copied once and does not follow the shelf later, so the shelf needs its
    // final scale and place before this is called.
    container->setContentSize(shelf->getContentSize());
    container->setAnchorPoint(shelf->getAnchorPoint());
    container->setPosition(shelf->getPosition());
    container->setScale(shelf->getScale());
    parent->addChild(container);
    return container;
}

Analytics::Products currencyLine(ShopData::Currency currency, int amount) {
    // A purchase that took no currency gets an empty list instead of a line with amount 0, so a
    // free buy shows up in the event without a payment.
    if (amount <= 0) return {};
    if (currency == ShopData::GEMS) {
        return {Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getHardCurrencyProductName(),
                                                        AnalyticsHelper::getHardCurrencyProductType(), amount)};
    }
    return {Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                                    AnalyticsHelper::getMainCurrencyProductType(), amount)};
}

}  // namespace

ShopLayer* ShopLayer::create() { return engine::createAutoreleasedWith<ShopLayer>(&ShopLayer::init); }

ShopLayer::~ShopLayer() {
    // init() can fail before it registers the observer; the flag limits removal to a layer that
    // was really added.
    if (_observing) ShopData::getInstance()->removeObserver(this);
}

bool ShopLayer::init() {
    if (!initWithType(CORNER_FRAME)) return false;
    enableModalMenu(true, true, 0.0f);
    setIntroDuration(INTRO_SECONDS);
    runAction(engine::Sequence::create(engine::DelayTime::create(INTRO_SECONDS),
                                       engine::CallFunc::create([this] { setTitle(text("SHOP"), BLUE, true); })));
    _masterState = NO_STATE;
    _busy = false;
    _keeper = SpineSkeleton::createWithName(SHOP_SKELETON);
    if (_keeper) {
        _keeper->setScale(0.88f);
        addChild(_keeper);
        setRelativePositionForNode(_keeper, engine::Vec2(0.18f, 0.05f), getFrameNode());
        _keeper->runAnimation(0, "BACK SHOP IDLE 01", true);
        _keeper->runAnimation(1, "CANOPY IDLE", true);
        _keeper->runAnimation(2, "TABLE IDLE 01", true);
        masterSticks();
        enableGlassesReflex(true);
    }
    if (!addTabs() || !addShelves()) return false;
    // The first shelf is filled directly rather than through switchTo(), so opening the shop
    // neither plays the change sound nor stomps. changeActiveLayerItem() then marks the tab and
    // builds no goods.
    instanceCards();
    changeActiveLayerItem(getTabButton(CARDS_TAB));
    scheduleUpdate();
    ShopData::getInstance()->addObserver(this);
    _observing = true;
    return true;
}

bool ShopLayer::addTabs() {
    const struct {
        const char* name;
        Tab tab;
        float x;
    } tabs[] = {{CARDS_TAB, CARDS, 0.055f}, {CHESTS_TAB, CHESTS, 0.14f}, {INVENTORY_TAB, INVENTORY, 0.225f}};
    _tabMenu = engine::Menu::create();
    _tabMenu->setPosition(engine::Vec2::ZERO);
    addChild(_tabMenu, 2);
    int z = 2;
    for (const auto& tab : tabs) {
        const Tab which = tab.tab;
        const std::string name = tab.name;
        ScalableItem* item = ScalableItem::create(name + ".png", [this, which, name](engine::Ref*) {
            // A tap on the tab already open returns false here and leaves its shelves as they are.
            // Both captured values are copies because the callback outlives the loop.
            if (changeActiveLayerItem(getTabButton(name))) switchTo(which);
        });
        if (!item) return false;
        item->setName(name);
        item->setSFX("sfx_button_selector.ogg");
        _tabMenu->addChild(item, z--);
        setRelativePositionForNode(item, engine::Vec2(tab.x, 0.11f), getFrameNode());
    }
    return true;
}

bool ShopLayer::addShelves() {
    _lowerShelf = engine::Sprite::createWithSpriteFrameName("shop_shelf.png");
    _upperShelf = engine::Sprite::createWithSpriteFrameName("shop_shelf.png");
    _inventoryFrame = engine::Sprite::createWithSpriteFrameName("shop_inventory_frame.png");
    if (!_lowerShelf || !_upperShelf || !_inventoryFrame) return false;
    addChild(_lowerShelf);
    setRelativePositionForNode(_lowerShelf, engine::Vec2(0.68f, 0.3f), getFrameNode());
    // Shadows go in before goods at the same z, so every shadow is drawn beneath the cards,
    // whichever slot was filled first.
    _lowerShadows = overShelf(getContentLayer(), _lowerShelf);
    _lowerGoods = overShelf(getContentLayer(), _lowerShelf);
    addChild(_upperShelf);
    setRelativePositionForNode(_upperShelf, engine::Vec2(0.68f, 0.68f), getFrameNode());
    _upperShadows = overShelf(getContentLayer(), _upperShelf);
    _upperGoods = overShelf(getContentLayer(), _upperShelf);
    addChild(_inventoryFrame);
    _inventoryFrame->setScale(2.0f);
    setRelativePositionForNode(_inventoryFrame, engine::Vec2(0.7f, 0.5f), getFrameNode());
    _inventoryFrame->setVisible(false);
    _inventoryContent = overShelf(getContentLayer(), _inventoryFrame);
    return true;
}

ScalableItem* ShopLayer::getTabButton(const std::string& name) const {
    return _tabMenu ? dynamic_cast<ScalableItem*>(_tabMenu->getChildByName(name)) : nullptr;
}

// Clearing must come before building, because instanceCards() adds to the shared containers
// without emptying them. Any tab other than CHESTS and INVENTORY lands on the cards.
void ShopLayer::switchTo(Tab tab) {
    removeForNewInstance();
    if (tab == CHESTS) {
        instanceChests();
    } else if (tab == INVENTORY) {
        instanceInventory();
    } else {
        instanceCards();
    }
    stomp();
}

// Marks a tab as the active one: swaps the sprites, moves the glow and trades z order and scale
// with the previous tab. Returns false, changing nothing, for null or the tab already active,
// which the tab buttons use to skip a needless rebuild.
bool ShopLayer::changeActiveLayerItem(ScalableItem* item) {
    if (!item || item == _activeTab) return false;
    item->runAction(
        engine::EaseAction::create(engine::ScaleTo::create(0.5f, 1.1f), engine::EaseType::ElasticOut, kElasticPeriod));
    // Read before the tab is raised to 3, above the 2, 1 and 0 given by addTabs(), so it can be
    // put back later.
    const int oldZ = item->getLocalZOrder();
    item->setLocalZOrder(3);
    if (_tabGlow) _tabGlow->removeFromParent();
    _tabGlow = engine::Sprite::createWithSpriteFrameName("shop_button_blend.png");
    if (_tabGlow) {
        _tabGlow->setScale(0.85f);
        _tabGlow->setBlendFunc(engine::BlendFunc::ADDITIVE);
        _tabGlow->setOpacity(0);
        item->addChild(_tabGlow);
        setRelativePosition(_tabGlow, kMiddle);
        _tabGlow->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 120), engine::FadeTo::create(0.5f, 0))));
    }
    for (engine::Node* child : _tabMenu->getChildren()) {
        auto* button = dynamic_cast<ScalableItem*>(child);
        if (!button) continue;
        // The frame name is built from the node name, so the name set in addTabs() must match the
        // art: the name plus .png when active and plus _desaturated.png otherwise.
        button->changeSprite(button->getName() + (button == item ? ".png" : "_desaturated.png"));
        button->setOpacity(255);
    }
    // The old tab must get its saved z back before _activeTabZ is overwritten below. Going from
    // cards to chests returns cards to 2 and then stores 1 for chests.
    if (_activeTab) {
        _activeTab->runAction(engine::EaseAction::create(engine::ScaleTo::create(0.5f, 1.0f),
                                                         engine::EaseType::ElasticOut, kElasticPeriod));
        _activeTab->setLocalZOrder(_activeTabZ);
    }
    _activeTabZ = oldZ;
    _activeTab = item;
    return true;
}

// Empties all five containers and resets the screen to two visible shelves. The members are set to
// null so that none keeps pointing at a removed child; update() and willDismiss() test theirs
// before use. A new pointer to shelf contents must be reset here as well.
void ShopLayer::removeForNewInstance() {
    AudioManager::getInstance()->playSFX("sfx_shop_change_state.ogg");
    for (engine::Node* container : {_upperGoods, _lowerGoods, _inventoryContent, _upperShadows, _lowerShadows}) {
        container->removeAllChildren();
    }
    _rerollLabel = nullptr;
    _rerollButton = nullptr;
    _offerButtons.clear();
    _chestButtons.clear();
    _inventoryScroll = nullptr;
    _inventoryMenu = nullptr;
    _emptySlots.clear();
    _upperShelf->setVisible(true);
    _lowerShelf->setVisible(true);
    _inventoryFrame->setVisible(false);
    _activeInventoryTab = nullptr;
    _inventoryGlow = nullptr;
    for (engine::Node* goods : {_upperGoods, _lowerGoods}) {
        engine::ParticleSystem* particles = ParticlesCache::getInstance()->getParticlesWithName("particles_shop.plist");
        if (!particles) continue;
        goods->addChild(particles);
        setRelativePosition(particles, kMiddle);
    }
}

// ---- the card shelf ----

engine::Node* ShopLayer::addPrice(engine::Node* plate, int price, ShopData::Currency currency, float iconScale) {
    // Puts the amount and the currency icon side by side, centred on the plate, as siblings of the
    // plate in its parent. The plate must therefore already be placed, scaled and attached. The
    // three are linked through their user objects, plate to label to icon, which is how
    // changeCardStateToSold() finds them all to hide. Returns null, adding nothing, when either
    // part cannot be made.
    char label[16];
    std::snprintf(label, sizeof label, "%d", price);
    const bool gems = currency == ShopData::GEMS;
    PriceLabel* priceLabel = PriceLabel::create(
        label, price, currency,
        GameLabel::Config(engine::Color3B::WHITE, gems ? Palette::CURRENCY_HARD_STROKE : Palette::CURRENCY_MAIN_STROKE,
                          true, 0.25f));
    engine::Sprite* icon = engine::Sprite::createWithSpriteFrameName(gems ? "modal_hard_currency_icon.png"
                                                                          : "modal_main_currency_icon.png");
    if (!priceLabel || !icon) return nullptr;
    icon->setScale(iconScale);
    engine::Node* parent = plate->getParent();
    parent->addChild(priceLabel);
    parent->addChild(icon);
    // Widths as drawn. With a label of 60 and an icon of 40 the pair is 100 wide: the icon's
    // centre goes 30 right of the middle and the label's 20 left, so they meet at 10 without a
    // gap.
    const float a = priceLabel->getContentSize().width * priceLabel->getScale();
    const float b = icon->getContentSize().width * iconScale;
    const engine::Rect box = plate->getBoundingBox();
    const engine::Vec2 centre(box.getMidX(), box.getMidY());
    icon->setPosition(centre + engine::Vec2(0.5f * (a + b) - 0.5f * b, 0.0f));
    priceLabel->setPosition(centre - engine::Vec2(0.5f * (a + b) - 0.5f * a, 0.0f));
    plate->setUserObject(priceLabel);
    priceLabel->setUserObject(icon);
    return priceLabel;
}

void ShopLayer::instanceCards() {
    _tab = CARDS;
    NavigationManager::getInstance()->setScreen(SCREEN_CARDS);
    _offerButtons.clear();
    ShopData* shop = ShopData::getInstance();
    for (int slot = 0; slot < ShopData::SHELF_SLOTS; ++slot) {
        const ShopData::CardInfo info = shop->getCardInfo(slot);
        // Slots 0 to 2 fill the upper shelf and the rest the lower one; slot 4, for example, lands
        // there in column 4 % 3 = 1, at 0.5 of the width.
        engine::Node* goods = slot < 3 ? _upperGoods : _lowerGoods;
        engine::Node* shadows = slot < 3 ? _upperShadows : _lowerShadows;
        engine::RefPtr<Card> card(Card::createDefault(info.ident));
        CardNode* node = card ? CardNode::create(card.get(), CardNode::FULL) : nullptr;
        if (!node) {
            _offerButtons.push_back(nullptr);
            continue;
        }
        node->setScale(kOfferScale);
        goods->addChild(node);
        setRelativePosition(node, engine::Vec2(kColumns[slot % 3], 0.53f));
        // Read after scaling and placing, as the shadow and plate are set from it. The shadow goes
        // into another container, but overShelf() gave both the same geometry, so the coordinates
        // hold there too.
        const engine::Rect box = node->getBoundingBox();
        if (engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("shop_card_shadow.png")) {
            shadow->setOpacity(150);
            shadow->setScaleX(1.2f);
            shadow->setPosition(engine::Vec2(box.getMidX(), box.getMinY() + 0.06f * box.size.height));
            shadows->addChild(shadow);
        }
        engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("shop_price_background.png");
        if (plate) {
            plate->setScale(0.8f);
            plate->setPosition(
                engine::Vec2(box.getMinX() + 0.8f * box.size.width, box.getMinY() + 0.08f * box.size.height));
            goods->addChild(plate, 1);
            addPrice(plate, info.price, info.currency, 0.6f);
        }
        ScalableItem* button =
            Utilities::becomeButton(node, [this, slot](ScalableItem* item, engine::Node*) { openOffer(slot, item); });
        if (!button) continue;
        // The plate is the first link of the chain that is hidden on a sale, so it must be set
        // before the sold check below.
        button->setUserObject(plate);
        _offerButtons.push_back(button);
        if (info.remain <= 0) changeCardStateToSold(button, info.ident, false);
    }
    engine::Node* reroll = engine::Node::create();
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("shop_reroll_arrow.png");
    engine::Sprite* clock = engine::Sprite::createWithSpriteFrameName("shop_reroll_clock.png");
    if (!arrow || !clock) return;
    const engine::Size a = arrow->getContentSize();
    const engine::Size c = clock->getContentSize();
    reroll->setContentSize(engine::Size(a.width + c.width, c.height));
    reroll->setAnchorPoint(kMiddle);
    reroll->addChild(arrow);
    arrow->setPosition(engine::Vec2(0.5f * a.width, 0.5f * c.height));
    reroll->addChild(clock);
    clock->setPosition(engine::Vec2(a.width + 0.5f * c.width, 0.5f * c.height));
    _upperGoods->addChild(reroll, 2);
    // The place is chosen as a share of the frame, but the node hangs on the upper shelf, so the
    // point goes through world space into shelf coordinates.
    reroll->setPosition(_upperGoods->convertToNodeSpace(getFrameNode()->convertToWorldSpace(engine::Vec2(
        0.81f * getFrameNode()->getContentSize().width, 0.94f * getFrameNode()->getContentSize().height))));
    GameLabel::Config config(engine::Color3B::WHITE, engine::Color3B::WHITE, false, 0.72f);
    config.type = GameLabel::Config::Type::CLOCK;
    _rerollLabel = GameLabel::create("0", config);
    if (_rerollLabel) {
        _rerollLabel->setColor(kRerollColor);
        _rerollLabel->setGlow(true);
        clock->addChild(_rerollLabel);
        setRelativePosition(_rerollLabel, engine::Vec2(0.495f, 0.5f));
    }
    _rerollButton = Utilities::becomeButton(reroll, [this](ScalableItem*, engine::Node*) { openReroll(); });
    if (_rerollButton) _rerollButton->enableBeatAction({0.95f, 1.05f, 1.0f, 0});
}

void ShopLayer::update(float) {
    if (_tab != CARDS || !_rerollLabel) return;
    _rerollLabel->setString(Utilities::Time::makeReadable(ShopData::getInstance()->rerollCountdown, true));
}

// Disables an offer and swaps its price for a sold sign. A null item is ignored, which buyCards()
// relies on when the button has gone while the popup was open.
void ShopLayer::changeCardStateToSold(ScalableItem* item, Card::Id id, bool playSound) {
    if (!item) return;
    item->setEnabled(false);
    if (playSound) AudioManager::getInstance()->playSFX("sfx_shop_card_sold.ogg");
    // Follows the links from plate to label to icon, hiding each, and stops at the first one
    // missing or not a node.
    for (engine::Ref* link = item->getUserObject(); link;) {
        auto* node = dynamic_cast<engine::Node*>(link);
        if (!node) break;
        node->setVisible(false);
        link = node->getUserObject();
    }
    addSoldSign(item, id);
}

void ShopLayer::addSoldSign(ScalableItem* item, Card::Id id) {
    const bool maxed =
        Card::typeWithId(id) == Card::Type::CHARACTER && PlayerData::getInstance()->blueprintsMaxedOutForCharacter(id);
    GameLabel* sign = GameLabel::create(maxed ? MAX_TEXT : SOLD_TEXT,
                                        GameLabel::Config(engine::Color3B::WHITE, kSoldStroke, true, 0.65f));
    if (!sign) return;
    sign->setRotation(kSoldAngle);
    sign->setName("sold");
    // Signs for both shelves go into the upper container, hence the detour through world
    // coordinates. It was added after the lower one, so its children draw over both, and
    // removeForNewInstance() clears the signs with the cards.
    _upperGoods->addChild(sign, 5);
    const engine::Size size = item->getContentSize();
    sign->setPosition(_upperGoods->convertToNodeSpace(
        item->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height))));
}

void ShopLayer::highlight(Card::Id id) {
    if (_tab != CARDS) return;
    const ShopData* shop = ShopData::getInstance();
    for (size_t slot = 0; slot < _offerButtons.size(); ++slot) {
        ScalableItem* button = _offerButtons[slot];
        if (!button || shop->getCardInfo(static_cast<int>(slot)).ident != id) continue;
        engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("cards_highlight.png");
        if (!mark) continue;
        mark->setBlendFunc(engine::BlendFunc::ADDITIVE);
        _upperGoods->addChild(mark, 4);
        const engine::Size size = button->getContentSize();
        mark->setPosition(_upperGoods->convertToNodeSpace(
            button->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height))));
        Utilities::beatAction(mark, 0.99f * kOfferScale, 1.01f * kOfferScale, 5.0f, 0);
    }
}

void ShopLayer::openOffer(int slot, ScalableItem* item) {
    const ShopData::CardInfo info = ShopData::getInstance()->getCardInfo(slot);
    engine::RefPtr<Card> card(Card::createDefault(info.ident));
    if (!card) return;
    Analytics::getInstance()->sendEvent(
        "useGUI",
        {{"guiInteractor", Analytics::Value::String("mercado_" + AnalyticsHelper::getCardProductType(card.get()) + "_" +
                                                    AnalyticsHelper::getCardProductName(card.get(), false))}});
    // Held weakly because a reroll can rebuild the shelf while the popup is open; buyCards() can
    // then receive null.
    engine::WeakRef<ScalableItem> button(item);
    Popup::Config config(Popup::BUY_CARD, [this, slot, button](Popup* popup, Popup::Config::Data data,
                                                               std::function<void()> done) {
        // The offer is read again on confirmation, as stock or price may have changed since the
        // popup was opened. With 2 copies left a request for 3 is refused, and so is 0; done is
        // not called then.
        const ShopData::CardInfo offer = ShopData::getInstance()->getCardInfo(slot);
        const int count = data.amount;
        if (count < 1 || count > offer.remain) {
            engine::Log::format("ShopLayer: refused to buy %d copies of an offer with %d left", count, offer.remain);
            return;
        }
        Popup::initIngamePaymentProcess(
            count * offer.price, offer.currency, false, nullptr, popup, [this, offer, button, count, done](int amount) {
                engine::RefPtr<Card> bought(Card::createDefault(offer.ident));
                const std::string type = AnalyticsHelper::getCardProductType(bought.get());
                const std::string name = AnalyticsHelper::getCardProductName(bought.get(), false);
                Analytics::getInstance()->sendTransactionEvent(
                    "buy",
                    {{"transactionName", Analytics::Value::String(type + "_" + name)},
                     {"transactionType", Analytics::Value::String("BUY")}},
                    {Analytics::ProductLine::Item(name, type, count)}, currencyLine(offer.currency, amount));
                // An amount of 0 from the payment step means nothing is to be charged, so
                // buyCards() is told the copies are free.
                buyCards(offer, button.get(), count, amount == 0);
                if (done) done();
            });
    });
    config.card = card.get();
    config.quantity = info.remain;
    config.coinPrice = info.currency == ShopData::COINS ? info.price : 0;
    config.gemPrice = info.currency == ShopData::COINS ? 0 : info.price;
    const Card::Type type = Card::typeWithId(info.ident);
    config.forCharacter = type == Card::Type::CHARACTER || type == Card::Type::ARMOUR;
    config.character = type == Card::Type::CHARACTER ? info.ident : 0;
    MetaDialogs::open(config, this);
}

// Carries out a purchase already agreed: charge, hand over the cards, report the mission, then
// record the sale with the shop. It expects the payment step and the count check of openOffer() to
// have passed.
void ShopLayer::buyCards(ShopData::CardInfo info, ScalableItem* item, int count, bool free) {
    PlayerData* profile = PlayerData::getInstance();
    if (!free) {
        if (info.currency == ShopData::GEMS) {
            profile->useHardCurrency(info.price * count);
        } else {
            profile->useMainCurrency(info.price * count);
        }
    }
    for (int copy = 0; copy < count; ++copy) {
        engine::RefPtr<Card> card(Card::createDefault(info.ident));
        profile->addCard(card.get());
    }
    DailyMissionData::getInstance()->sendDailyMissionEvent(true, DailyMission::BUY_CARDS, count);
    ShopData* shop = ShopData::getInstance();
    shop->userBoughtCards(info.slot, count);
    // Asked only after userBoughtCards() has recorded this sale, otherwise the last copy would not
    // turn the offer to sold.
    if (shop->areAllCardsBought(info.slot)) changeCardStateToSold(item, info.ident, true);
    CloudSaveMark::show(this);
}

void ShopLayer::openReroll() {
    // The price is fixed when the popup opens, so the amount asked for matches the one shown even
    // if rerollPrice changes meanwhile.
    const int price = GameData::getInstance()->rerollPrice;
    Popup::Config config(
        Popup::REROLL_CARDS, [this, price](Popup* popup, Popup::Config::Data data, std::function<void()> done) {
            // A true choice pays with gems; a false one shows an ad. Both routes lead to
            // userRerollCards() and done.
            if (data.choice) {
                Popup::initIngamePaymentProcess(price, ShopData::GEMS, false, nullptr, popup, [done](int amount) {
                    Analytics::getInstance()->sendTransactionEvent(
                        "buy",
                        {{"transactionName", Analytics::Value::String("storeRefresh")},
                         {"transactionType", Analytics::Value::String("LOSS")}},
                        {}, currencyLine(ShopData::GEMS, amount));
                    // Unlike a card purchase, the charge is taken right here, from the amount the
                    // payment step settled on; 0 takes nothing.
                    if (amount > 0) PlayerData::getInstance()->useHardCurrency(amount);
                    ShopData::getInstance()->userRerollCards();
                    if (done) done();
                });
                return;
            }
            AdManager::getInstance()->showAd(AdManager::getRerollPlacementId(), [done](AdManager::AdState state) {
                // Any other outcome of the ad ends here, with no reroll and done left uncalled.
                if (state != AdManager::WATCHED) return;
                Analytics::getInstance()->sendTransactionEvent(
                    "buy",
                    {{"transactionName", Analytics::Value::String("storeRefresh")},
                     {"transactionType", Analytics::Value::String("REWARD")}},
                    {Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getRerollProductName(),
                                                             AnalyticsHelper::getAbstractProductType(), 1)},
                    {});
                ShopData::getInstance()->userRerollCards();
                if (done) done();
            });
        });
    config.gemPrice = price;
    MetaDialogs::open(config, this);
}

// Other tabs ignore a reroll, since instanceCards() reads the offers afresh when the player
// returns. On the card tab the old nodes are cleared first, for the same reason as in switchTo().
void ShopLayer::shopDataDidRerollCards(ShopData*) {
    if (_tab != CARDS) return;
    removeForNewInstance();
    instanceCards();
    stomp();
}

// Starts the outro and returns its length; zero for dismissals other than SLASH_AND_BREAK, which
// fade nothing here.
float ShopLayer::willDismiss() {
    unscheduleUpdate();
    if (getDismissType() != SLASH_AND_BREAK) return 0.0f;
    // The tab glow fades in and out forever and would keep overwriting the opacity set by the
    // outro fades.
    if (_tabGlow) _tabGlow->stopAllActions();
    if (_inventoryGlow) _inventoryGlow->stopAllActions();
    std::vector<engine::Node*> faded{_upperGoods,   _lowerGoods,   _inventoryContent,
                                     _upperShadows, _lowerShadows, _tabMenu};
    if (engine::Menu* menu = getModalLayerMenu()) faded.push_back(menu);
    for (engine::Node* node : faded) node->runAction(FadeAllTo::create(OUTRO_SECONDS, 0.0f, false, 0.0f));
    // The null check matters for the shopkeeper, which may have failed to load, and for the
    // countdown label, which is null once the card tab has been left.
    for (engine::Node* node :
         std::vector<engine::Node*>{_keeper, _upperShelf, _lowerShelf, _inventoryFrame, _rerollLabel}) {
        if (node) node->runAction(engine::FadeTo::create(OUTRO_SECONDS, 0));
    }
    return OUTRO_SECONDS;
}

}  // namespace morvane
