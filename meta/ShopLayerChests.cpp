// The chests tab of the shop: three chests on the shelves, bought and opened on the card reveal screen.
#include <cstdio>

#include "app/NavigationManager.h"
#include "app/Palette.h"
#include "app/Utilities.h"
#include "characters/SpineSkeleton.h"
#include "data/DailyMissionData.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "meta/CardsLayer.h"
#include "meta/ChestCards.h"
#include "meta/MetaDialogs.h"
#include "meta/ShopLayer.h"
#include "run/GameData.h"
#include "ui/NodePlacement.h"
#include "ui/RisingHalo.h"
#include "ui/ScalableItem.h"

namespace morvane {

// Rows are found by casting the chest type to an index, so their order must match the values of
// ShopData::ChestType, the price list in chestPrice and the rows of kLayouts. The name doubles as
// the button's node name, which getChestButton searches for.
const ShopLayer::ChestOffer ShopLayer::CHESTS_ON_SALE[3] = {
    {ShopData::ChestType::NORMAL, "normal", ShopData::COINS, "openChestCoin"},
    {ShopData::ChestType::PREMIUM, "premium", ShopData::GEMS, "openChestGems"},
    {ShopData::ChestType::LEGENDARY, "legendary", ShopData::GEMS, "openChestLegendary"},
};

namespace {

const engine::Color3B kHaloColor{41, 97, 148};

// Where each chest stands and how its halo, plate and shadow sit, by kind.
struct ChestLayout {
    // Picks the pair of containers, goods and shadows, that the chest is added to.
    bool upperShelf;
    engine::Vec2 place;
    float scaleX;
    const char* skin;
    const char* idle;
    // A fraction of the button's content size; the halo and the shadow are placed from this point
    // too.
    engine::Vec2 chestAt;
    // A fraction of the chest skeleton's bounding box, added to chestAt: with a box 200 wide,
    // 0.0525 moves the halo 10.5 to the right.
    engine::Vec2 haloOffset;
    engine::Vec2 haloScale;
    int haloOpacity;  // -1: the halo's own
    float haloTurn;
    engine::Vec2 plateAt;
    engine::Vec2 shadowOffset;
    float shadowFactor;
    // Size of the highlight as a multiple of the button's content size, used by highlightChest.
    engine::Vec2 highlight;
};
// One row per chest, in the order of CHESTS_ON_SALE: addChest takes the loop index and
// highlightChest the chest type, and both must reach the same row.
const ChestLayout kLayouts[] = {
    {false,
     {0.2f, 0.5f},
     0.5f,
     "RED CHEST",
     "RED CHEST IDLE 00",
     {0.5f, 0.14f},
     {0.0525f, 0.483f},
     {1.68f, 1.155f},
     180,
     40.0f,
     {0.85f, 0.05f},
     {0.08f, 0.0f},
     0.9f,
     {1.0f, 1.2f}},
    {false,
     {0.68f, 0.5f},
     0.5f,
     "GOLD CHEST",
     "GOLDEN CHEST IDLE 00",
     {0.5f, 0.2f},
     {0.063f, 0.4284f},
     {2.142f, 1.575f},
     220,
     30.0f,
     {0.85f, 0.05f},
     {0.08f, -0.02f},
     0.9f,
     {1.0f, 1.4f}},
    {true,
     {0.45f, 0.48f},
     1.0f,
     "SUPER",
     "SUPER CHEST IDLE 0",
     {0.5f, 0.2f},
     {0.07f, 0.4f},
     {2.8f, 2.24f},
     -1,
     20.0f,
     {0.76f, 0.1f},
     {0.08f, 0.0f},
     1.0f,
     {0.65f, 1.75f}},
};

// Reads the price from GameData on each call, once for the plate and again when the chest is
// pressed. A type outside the three kinds costs 0 here, but openChest turns such a type away
// before asking.
int chestPrice(ShopData::ChestType type) {
    const GameData* data = GameData::getInstance();
    const int prices[] = {data->normalChestPrice, data->premiumChestPrice, data->legendaryChestPrice};
    const int index = static_cast<int>(type);
    return index >= 0 && index < 3 ? prices[index] : 0;
}

}  // namespace

void ShopLayer::instanceChests() {
    _tab = CHESTS;
    NavigationManager::getInstance()->setScreen(SCREEN_CHESTS);
    // Only the list of pointers is emptied here, not the nodes; addChest fills it again, so
    // getChestButton finds just the buttons of this build.
    _chestButtons.clear();
    for (size_t index = 0; index < 3; ++index) addChest(CHESTS_ON_SALE[index], index);
}

// Builds one chest from its sale row and its layout row, which share the index. Without the base
// sprite or the button nothing more is added; the skeleton, halo, plate and shadow are each
// optional, and a missing one leaves the others in place.
void ShopLayer::addChest(const ChestOffer& offer, size_t index) {
    const ChestLayout& layout = kLayouts[index];
    engine::Node* goods = layout.upperShelf ? _upperGoods : _lowerGoods;
    engine::Node* shadows = layout.upperShelf ? _upperShadows : _lowerShadows;
    engine::Sprite* base = engine::Sprite::createWithSpriteFrameName("shop_fake_chest_button.png");
    if (!base) return;
    goods->addChild(base);
    setRelativePosition(base, layout.place);
    base->setScaleX(layout.scaleX);
    const ShopData::ChestType type = offer.type;
    ScalableItem* button =
        Utilities::becomeButton(base, [this, type](ScalableItem*, engine::Node*) { openChest(type); });
    if (!button) return;
    button->setName(offer.name);
    _chestButtons.push_back(button);
    const float scale = ShopData::getScaleWithChestTypeAndScale(type, 0.7f);
    SpineSkeleton* chest = SpineSkeleton::createWithName(CardsLayer::CHEST_SKELETON);
    const engine::Size size = button->getContentSize();
    const engine::Vec2 chestAt(layout.chestAt.x * size.width, layout.chestAt.y * size.height);
    if (chest) {
        chest->setSkin(layout.skin);
        chest->runAnimation(0, layout.idle, true);
        chest->setScale(scale);
        chest->setPosition(chestAt);
        button->addChild(chest);
    }
    // Measured after the scale is set, because the halo and shadow offsets are fractions of the
    // chest's size as displayed.
    const engine::Rect chestBox = chest ? chest->getBoundingBox() : engine::Rect();
    if (RisingHalo* halo = RisingHalo::create("modal_thick_halo.png", "modal_thin_halo.png", "modal_glow_halo.png")) {
        halo->setMinGlowOpacity(50);
        halo->setGlowOpacity(100);
        halo->setGlowTime(0.8f);
        if (layout.haloOpacity >= 0) halo->setOpacity(static_cast<uint8_t>(layout.haloOpacity));
        halo->setRotateTime(layout.haloTurn);
        halo->setScaleX(layout.haloScale.x);
        halo->setScaleY(layout.haloScale.y);
        halo->setColor(kHaloColor);
        halo->setPosition(chestAt + engine::Vec2(layout.haloOffset.x * chestBox.size.width,
                                                 layout.haloOffset.y * chestBox.size.height));
        // The negative order puts the halo behind the chest, while the price plate goes in front
        // at 2.
        button->addChild(halo, -1);
    }
    if (engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("shop_price_background.png")) {
        button->addChild(plate, 2);
        setRelativePosition(plate, layout.plateAt);
        addPrice(plate, chestPrice(type), offer.currency, 0.8f);
    }
    if (engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName("shop_card_shadow.png")) {
        shadow->setOpacity(150);
        const engine::Vec2 at = chestAt + engine::Vec2(layout.shadowOffset.x * chestBox.size.width,
                                                       layout.shadowOffset.y * chestBox.size.height);
        // The shadow lives in a separate container, so its point on the button is carried through
        // world space into that container's space.
        shadow->setPosition(shadows->convertToNodeSpace(button->convertToWorldSpace(at)));
        shadows->addChild(shadow);
        const float sx = ShopData::getScaleWithChestTypeAndScale(type, 2.0f) * layout.shadowFactor;
        const float sy = ShopData::getScaleWithChestTypeAndScale(type, 4.0f) * layout.shadowFactor;
        shadow->setScale(sx, sy);
        // A one second loop: wider and flatter, back, narrower and taller, back. It ends at the
        // scale it began with, so the repeat does not jump.
        shadow->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::ScaleTo::create(0.25f, 1.1f * sx, 0.95f * sy), engine::ScaleTo::create(0.25f, sx, sy),
            engine::ScaleTo::create(0.25f, 0.9f * sx, 1.025f * sy), engine::ScaleTo::create(0.25f, sx, sy))));
    }
}

// Looks the button up by name rather than by position, since a chest whose button could not be
// made is absent from the list. Returns null for such a chest and for a type out of range.
ScalableItem* ShopLayer::getChestButton(ShopData::ChestType type) const {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= 3) return nullptr;
    for (ScalableItem* button : _chestButtons) {
        if (button->getName() == CHESTS_ON_SALE[index].name) return button;
    }
    return nullptr;
}

void ShopLayer::goToChests() {
    if (changeActiveLayerItem(getTabButton(CHESTS_TAB))) switchTo(CHESTS);
}

// Does nothing unless the chests tab shows and the chest has a button. A button found also proves
// that the type is a valid index into kLayouts.
void ShopLayer::highlightChest(ShopData::ChestType type) {
    if (_tab != CHESTS) return;
    ScalableItem* button = getChestButton(type);
    if (!button) return;
    const ChestLayout& layout = kLayouts[static_cast<int>(type)];
    engine::Node* holder = engine::Node::create();
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName("cards_highlight.png");
    if (!mark) return;
    _upperGoods->addChild(holder, 4);
    const engine::Size size = button->getContentSize();
    // The mark goes into the upper goods even for a chest on the lower shelf, hence the trip
    // through world space to the button's centre.
    holder->setPosition(_upperGoods->convertToNodeSpace(
        button->convertToWorldSpace(engine::Vec2(0.5f * size.width, 0.5f * size.height))));
    mark->setBlendFunc(engine::BlendFunc::ADDITIVE);
    const engine::Size markSize = mark->getContentSize();
    // Stretches the mark to a multiple of the button: for a factor of 0.65, a button 200 wide and
    // a mark 100 wide, the x scale is 1.3. The pulse runs on the holder, so it does not overwrite
    // this scale.
    mark->setScale(layout.highlight.x * size.width / markSize.width,
                   layout.highlight.y * size.height / markSize.height);
    holder->addChild(mark);
    Utilities::beatAction(holder, 0.99f, 1.01f, 5.0f, 0);
}

// Opens the purchase dialog; the chest is bought only when the payment process calls back with an
// amount, and the dialog's done runs after buyChest.
void ShopLayer::openChest(ShopData::ChestType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= 3) return;
    const int price = chestPrice(type);
    const ShopData::Currency currency = CHESTS_ON_SALE[index].currency;
    Popup::Config config(
        Popup::BUY_CHEST, [this, type, price, currency](Popup* popup, Popup::Config::Data, std::function<void()> done) {
            Popup::initIngamePaymentProcess(price, currency, false, nullptr, popup, [this, type, done](int amount) {
                buyChest(type, amount);
                if (done) done();
            });
        });
    config.chestType = index;
    // Just one of the two prices is filled in, by the chest's currency; the other stays 0.
    config.coinPrice = currency == ShopData::COINS ? price : 0;
    config.gemPrice = currency == ShopData::COINS ? 0 : price;
    MetaDialogs::open(config, this);
}

// Charges, adds the coin bonus, draws the cards, reports, reveals and counts the daily mission, in
// that order. The type must be one of the three kinds, as it indexes the table directly. An amount
// below 1 charges nothing, yet the chest still opens.
void ShopLayer::buyChest(ShopData::ChestType type, int amount) {
    const ChestOffer& offer = CHESTS_ON_SALE[static_cast<int>(type)];
    PlayerData* profile = PlayerData::getInstance();
    const bool gems = offer.currency == ShopData::GEMS;
    if (amount >= 1) {
        if (gems) {
            profile->useHardCurrency(amount);
        } else {
            profile->useMainCurrency(amount);
        }
    }
    const int bonus = ChestCards::coinBonus(type);
    if (bonus != 0) profile->addMainCurrency(bonus);
    std::vector<Card*> cards;
    // Holds a reference to each drawn card until this function ends, because the vector handed to
    // the report and the reveal carries plain pointers.
    engine::RefVector<Card*> kept;
    for (Card::Id id : ChestCards::draw(type, profile->getGlobalLevel())) {
        Card* card = Card::createDefault(id);
        if (!card) continue;
        kept.pushBack(card);
        cards.push_back(card);
    }
    // The amount goes into one of the last two arguments: 50 paid in gems is reported as 0 and 50,
    // 50 paid in coins as 50 and 0.
    ChestCards::report(offer.analyticsEvent, gems ? "gems" : "coin", "BUY", 1, cards, bonus,
                       amount >= 1 && !gems ? amount : 0, amount >= 1 && gems ? amount : 0);
    ChestCards::reveal(cards, type, this, nullptr);
    DailyMissionData::getInstance()->sendDailyMissionEvent(true, DailyMission::OPEN_CHESTS, 1);
}

}  // namespace morvane
