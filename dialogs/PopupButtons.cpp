/*
 * Creates the buttons of a popup from a table with one row per kind, and carries out what follows
 * a press. addButton reads the row for labels, icon, price, background and dimming. A press sends
 * the amount and choice to the opener's result callback, together with a function from doneFor
 * that the opener calls when its own work is finished. That function closes the popup, refreshes
 * it after a purchase or sale, or checks again for a video. The popup's config is shared state
 * throughout: buyDone lowers its quantity, and later presses and labels read the new value.
 */
#include <iterator>
#include <memory>

#include "app/LocalizableManager.h"
#include "data/PlayerData.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Menu.h"
#include "meta/CardNode.h"
#include "platform/AdManager.h"
#include "runscreens/TutorialManager.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/PriceLabel.h"

namespace morvane {
namespace {

using engine::Vec2;

constexpr const char* kCoinIcon = "modal_main_currency_icon.png";
constexpr const char* kGemIcon = "modal_hard_currency_icon.png";
constexpr const char* kVideoIcon = "modal_video_icon.png";

// What the top label counts: nothing, one, the config's quantity, three or five.
enum class Count { NONE, ONE, QUANTITY, THREE, FIVE };
// What the bottom label shows.
enum class Bottom {
    // priceOf answers this with an empty text and no icon.
    NONE,
    KEY,                   // the fixed text of the row
    PRICE_OR_FREE,         // P, or "FREE" when it is 0
    PRICE_TIMES_QUANTITY,  // P times the quantity, or "FREE"
    COINS_THEN_GEMS,       // the coin price, else the gem price, else "FREE"
    COIN_PRICE,
    GEM_PRICE_OR_FREE,
    GEM_PRICE,
};
// The icon of a price; the video icon goes with a fixed text.
enum class Icon { NONE, COIN, COIN_OR_GEM, GEM, VIDEO };
// Which amount accompanies the bottom label's text as a plain number. NOTHING passes 0, as does a
// button that reads "FREE".
enum class Watch { PRICE, PRICE_TIMES_QUANTITY, NOTHING, GEMS };
// How the item dims when disabled.
enum class Dimming { ANIMATED, STILL, AS_ENABLED };
// How many cards a press stands for, both in the data sent to the opener and in the done function.
// The order of the values must match the array in amountOf.
enum class Amount { NONE, ONE, QUANTITY };
// What the done function does after the opener's answer.
enum class Done { DISMISS, BUY, SELL, DIFFICULTY_EVENT, VIDEO_RECHECK, NOTHING };
// The placement a video button asks about.
enum class Video { NONE, RETRY, TOURNAMENT_RETRY, IDLE_PRIZE, REROLL };
// -1: the normal background for coins, premium for gems.
constexpr int kByCurrency = -1;

// The table rows and kOtherButton are filled by position, so adding or moving a field means
// changing them all in step.
struct ButtonSpec {
    Popup::ButtonType type;
    // Null leaves the top label empty. A key used with a Count other than NONE needs a %d for the
    // number.
    const char* topKey;
    Count count;
    Bottom bottom;
    // Read only for Bottom::KEY, and must not be null there because it is turned into a
    // std::string.
    const char* bottomKey;
    Icon icon;
    // Either kByCurrency or a number that is cast straight to Popup::BackgroundType, so the
    // numbers depend on the order of that enum.
    int background;
    Watch watch;
    Dimming dimming;
    // Passed unchanged to the opener as Data::choice, which lets it tell two buttons of one dialog
    // apart, such as LOCAL (false) and CLOUD (true).
    bool choice;
    Amount amount;
    Done done;
    Video video;
    // Read only in the DIFFICULTY_EVENT case of the done function, so other rows leave it null.
    const char* action;  // the difficulty dialog's analytics action
};

// Lookup is by type, so the order of the rows is free, but only the first row of a type would ever
// be found.
const ButtonSpec kButtons[] = {
    {Popup::UPGRADE_BUTTON, "UPGRADE", Count::NONE, Bottom::PRICE_OR_FREE, nullptr, Icon::COIN, 0, Watch::PRICE,
     Dimming::STILL, false, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::BUY_ONE, "BUY %d", Count::ONE, Bottom::PRICE_OR_FREE, nullptr, Icon::COIN_OR_GEM, 0, Watch::PRICE,
     Dimming::ANIMATED, false, Amount::ONE, Done::BUY, Video::NONE, nullptr},
    {Popup::BUY_ALL, "BUY %d", Count::QUANTITY, Bottom::PRICE_TIMES_QUANTITY, nullptr, Icon::COIN_OR_GEM, 2,
     Watch::PRICE_TIMES_QUANTITY, Dimming::ANIMATED, false, Amount::QUANTITY, Done::BUY, Video::NONE, nullptr},
    {Popup::BUY, "BUY", Count::NONE, Bottom::COINS_THEN_GEMS, nullptr, Icon::COIN_OR_GEM, kByCurrency, Watch::PRICE,
     Dimming::ANIMATED, false, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::SELL, "SELL", Count::NONE, Bottom::COIN_PRICE, nullptr, Icon::COIN, 2, Watch::NOTHING, Dimming::AS_ENABLED,
     false, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::SELL_ONE, "SELL %d", Count::ONE, Bottom::COIN_PRICE, nullptr, Icon::COIN, 2, Watch::NOTHING,
     Dimming::AS_ENABLED, false, Amount::ONE, Done::SELL, Video::NONE, nullptr},
    {Popup::REROLL, "REROLL", Count::NONE, Bottom::GEM_PRICE_OR_FREE, nullptr, Icon::GEM, 2, Watch::PRICE,
     Dimming::ANIMATED, true, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::EQUIP, "EQUIP", Count::NONE, Bottom::PRICE_OR_FREE, nullptr, Icon::COIN, 0, Watch::PRICE, Dimming::ANIMATED,
     false, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::EXCHANGE, "EXCHANGE", Count::NONE, Bottom::GEM_PRICE, nullptr, Icon::GEM, 2, Watch::GEMS, Dimming::ANIMATED,
     false, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::CLAIM, "CLAIM", Count::NONE, Bottom::COIN_PRICE, nullptr, Icon::COIN, 2, Watch::NOTHING, Dimming::ANIMATED,
     true, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::EXIT_BUTTON, nullptr, Count::NONE, Bottom::KEY, "EXIT", Icon::NONE, 2, Watch::PRICE, Dimming::ANIMATED,
     false, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::PLAY_ON_YOUR_OWN, "PLAY", Count::NONE, Bottom::KEY, "ON YOUR OWN", Icon::NONE, 1, Watch::PRICE,
     Dimming::ANIMATED, false, Amount::NONE, Done::DIFFICULTY_EVENT, Video::NONE, "play"},
    {Popup::UPGRADE_IN_ARMORY, "UPGRADE", Count::NONE, Bottom::KEY, "IN ARMORY", Icon::NONE, 0, Watch::PRICE,
     Dimming::ANIMATED, true, Amount::NONE, Done::DIFFICULTY_EVENT, Video::NONE, "upgrade"},
    {Popup::RETRY_VIDEO, "GET IT", Count::NONE, Bottom::KEY, "FREE", Icon::VIDEO, 0, Watch::NOTHING, Dimming::ANIMATED,
     false, Amount::NONE, Done::VIDEO_RECHECK, Video::RETRY, nullptr},
    {Popup::RETRY_GEMS, "BUY %d", Count::THREE, Bottom::GEM_PRICE, nullptr, Icon::GEM, 2, Watch::PRICE,
     Dimming::ANIMATED, true, Amount::NONE, Done::NOTHING, Video::NONE, nullptr},
    {Popup::TICKETS_VIDEO, "GET IT", Count::NONE, Bottom::KEY, "FREE", Icon::VIDEO, 0, Watch::NOTHING,
     Dimming::ANIMATED, false, Amount::NONE, Done::VIDEO_RECHECK, Video::TOURNAMENT_RETRY, nullptr},
    {Popup::TICKETS_GEMS, "BUY %d", Count::FIVE, Bottom::GEM_PRICE, nullptr, Icon::GEM, 2, Watch::PRICE,
     Dimming::ANIMATED, true, Amount::NONE, Done::NOTHING, Video::NONE, nullptr},
    {Popup::LOCAL, nullptr, Count::NONE, Bottom::KEY, "LOCAL", Icon::NONE, 0, Watch::PRICE, Dimming::ANIMATED, false,
     Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::CLOUD, nullptr, Count::NONE, Bottom::KEY, "CLOUD", Icon::NONE, 2, Watch::PRICE, Dimming::ANIMATED, true,
     Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::IDLE_PRIZE_VIDEO, "x2", Count::NONE, Bottom::KEY, "FREE", Icon::VIDEO, 0, Watch::NOTHING, Dimming::ANIMATED,
     false, Amount::NONE, Done::DISMISS, Video::IDLE_PRIZE, nullptr},
    {Popup::NOT_REALLY, "NOT REALLY", Count::NONE, Bottom::KEY, "SUSHI HATER", Icon::NONE, 1, Watch::PRICE,
     Dimming::ANIMATED, false, Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::YEAH, "YEAH", Count::NONE, Bottom::KEY, "NINJA LOVER", Icon::NONE, 0, Watch::PRICE, Dimming::ANIMATED, true,
     Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::LARGE_OK, nullptr, Count::NONE, Bottom::NONE, nullptr, Icon::NONE, 3, Watch::PRICE, Dimming::ANIMATED, true,
     Amount::NONE, Done::DISMISS, Video::NONE, nullptr},
    {Popup::REROLL_VIDEO, nullptr, Count::NONE, Bottom::KEY, "FREE", Icon::VIDEO, 0, Watch::NOTHING, Dimming::ANIMATED,
     false, Amount::NONE, Done::DISMISS, Video::REROLL, nullptr},
};

// A kind without a row: no labels, the normal background, closing the dialog.
constexpr ButtonSpec kOtherButton{
    Popup::UPGRADE_BUTTON, nullptr,           Count::NONE, Bottom::NONE, nullptr,       Icon::NONE,  0,
    Watch::PRICE,          Dimming::ANIMATED, false,       Amount::NONE, Done::DISMISS, Video::NONE, nullptr};

// The reference points into constant data that lives as long as the program, which is why doneFor
// may capture it in a function that runs later. For a kind without a row, the type field of the
// result is not the one asked for, so callers keep using their own type.
const ButtonSpec& specOf(Popup::ButtonType type) {
    for (const ButtonSpec& spec : kButtons) {
        if (spec.type == type) return spec;
    }
    return kOtherButton;
}

// NONE gives an empty id; addButton skips the ad check for such rows and never asks for it.
std::string placementOf(Video video) {
    switch (video) {
        case Video::RETRY:
            return AdManager::getRetryPlacementId();
        case Video::TOURNAMENT_RETRY:
            return AdManager::getRetryTournamentPlacementId();
        case Video::IDLE_PRIZE:
            return AdManager::getIdlePrizePlacementId();
        case Video::REROLL:
            return AdManager::getRerollPlacementId();
        default:
            return "";
    }
}

std::string text(const std::string& key) { return LocalizableManager::getInstance()->getStringForKey(key); }

// What the bottom label of a priced button reads: the amount and its icon, or "FREE" without one.
struct Price {
    std::string text;
    const char* icon = nullptr;
    // Tells watchedPrice to report 0 without repeating the decision made in priceOf.
    bool free = false;
};

Price priceOf(const ButtonSpec& spec, const Popup::Config& config) {
    // The coin price wins whenever it is positive; the gem price only counts otherwise. The icon
    // for COIN_OR_GEM follows the same test, so number and symbol agree.
    const int p = config.coinPrice > 0 ? config.coinPrice : config.gemPrice;
    const char* coinOrGem = config.coinPrice > 0 ? kCoinIcon : kGemIcon;
    const char* icon = spec.icon == Icon::COIN ? kCoinIcon : spec.icon == Icon::GEM ? kGemIcon : coinOrGem;
    auto amount = [icon](long long value) { return Price{std::to_string(value), icon, false}; };
    const Price free{text("FREE"), nullptr, true};
    switch (spec.bottom) {
        case Bottom::PRICE_OR_FREE:
            return p != 0 ? amount(p) : free;
        case Bottom::PRICE_TIMES_QUANTITY:
            // Widened before multiplying, so the product is formed in the larger type. A price of
            // 250 with a quantity of 4 reads "1000".
            return p != 0 ? amount(static_cast<long long>(p) * config.quantity) : free;
        case Bottom::COINS_THEN_GEMS:
            if (config.coinPrice > 0) return {std::to_string(config.coinPrice), kCoinIcon, false};
            // With no coin price and a gem price of 30 this reads "30" with the gem icon; with
            // neither it reads "FREE".
            return config.gemPrice >= 1 ? Price{std::to_string(config.gemPrice), kGemIcon, false} : free;
        case Bottom::COIN_PRICE:
            // Shown as it is, so a price of 0 reads "0" and not "FREE".
            return amount(config.coinPrice);
        case Bottom::GEM_PRICE_OR_FREE:
            return config.gemPrice != 0 ? amount(config.gemPrice) : free;
        case Bottom::GEM_PRICE:
            return amount(config.gemPrice);
        case Bottom::KEY:
            // The text is fixed, and only video rows add an icon to it.
            return {text(spec.bottomKey), spec.icon == Icon::VIDEO ? kVideoIcon : nullptr, false};
        default:
            return {};
    }
}

int watchedPrice(const ButtonSpec& spec, const Popup::Config& config, const Price& price) {
    // Comes first, because a free button has no amount to watch whatever its row says.
    if (price.free) return 0;
    const int p = config.coinPrice > 0 ? config.coinPrice : config.gemPrice;
    switch (spec.watch) {
        case Watch::PRICE:
            return p;
        case Watch::PRICE_TIMES_QUANTITY:
            // For BUY_ALL with a quantity of 4 at 50 coins this is 200, the same amount the label
            // shows.
            return p * config.quantity;
        case Watch::GEMS:
            // EXCHANGE is paid in gems, so the gem price is taken even when a coin price is set as
            // well.
            return config.gemPrice;
        default:
            return 0;
    }
}

std::string topText(const ButtonSpec& spec, int quantity) {
    if (!spec.topKey) return "";
    // Indexed by Count, so the order must follow that enum. TICKETS_GEMS has FIVE, index 4, and
    // its label gets the number 5; BUY_ALL takes the config's quantity from index 2.
    const int counts[] = {0, 1, quantity, 3, 5};
    if (spec.count == Count::NONE) return text(spec.topKey);
    return LocalizableManager::getInstance()->getFormattedStringForKey(spec.topKey,
                                                                       {counts[static_cast<int>(spec.count)]});
}

Popup::BackgroundType backgroundOf(const ButtonSpec& spec, const Popup::Config& config) {
    if (spec.background != kByCurrency) return static_cast<Popup::BackgroundType>(spec.background);
    return config.coinPrice > 0 ? Popup::NORMAL : Popup::PREMIUM;
}

int amountOf(const ButtonSpec& spec, const Popup::Config& config) {
    // Indexed by Amount. The quantity is read at the time of the call, so after a purchase a
    // BUY_ALL press stands for what is left.
    const int amounts[] = {0, 1, config.quantity};
    return amounts[static_cast<int>(spec.amount)];
}

}  // namespace

Popup::NormalizedItem* Popup::addButton(ButtonType type, ButtonPosition position, bool enabled, engine::Node* anchor,
                                        CardNode* cardNode, bool largeLabels) {
    // A tutorial gives everything away.
    if (TutorialManager::getInstance()->running) config.coinPrice = config.gemPrice = 0;
    // From here on the prices are read from config, so a tutorial's zeros reach the text, the
    // watched amount and the background. A row with PRICE_OR_FREE then reads "FREE".
    const ButtonSpec& spec = specOf(type);
    // EXCHANGE counts as gems whatever the coin price; other kinds use coins only when the coin
    // price is above 0.
    const ShopData::Currency currency = type == EXCHANGE || config.coinPrice <= 0 ? ShopData::GEMS : ShopData::COINS;

    // The press reaches the popup only while it is alive; the done function too.
    engine::WeakRef<Popup> self(this);
    // The handler may outlive these nodes, so it keeps weak references and passes on null for
    // whatever has gone.
    engine::WeakRef<CardNode> card(cardNode);
    engine::WeakRef<engine::Node> place(anchor);
    auto handler = [self, type, card, place](engine::Ref* sender) {
        Popup* popup = self.get();
        auto* item = dynamic_cast<NormalizedItem*>(sender);
        // Without a result callback a press does nothing at all, not even close the popup, since
        // the done function is only handed out through that callback.
        if (!popup || !popup->config.resultCallback) return;
        const ButtonSpec& row = specOf(type);
        Config::Data data;
        data.amount = amountOf(row, popup->config);
        data.choice = row.choice;
        // doneFor runs before the callback is entered, as its result is an argument. The amount is
        // therefore fixed at the press, even if the callback changes the quantity.
        popup->config.resultCallback(popup, data, popup->doneFor(type, item, card.get(), place.get()));
    };
    NormalizedItem* item = NormalizedItem::create(backgroundOf(spec, config), currency, true, handler, largeLabels);
    if (!item) return nullptr;
    const Price price = priceOf(spec, config);
    item->setTopLabel(topText(spec, config.quantity), 0);
    item->setBottomLabel(price.text, watchedPrice(spec, config, price));
    if (price.icon) item->setIcon(price.icon);
    // Set before the enabled state, so the way of dimming is already chosen when that state
    // changes. AS_ENABLED rows pass the enabled flag itself.
    item->setAnimatedOpacity(spec.dimming == Dimming::AS_ENABLED ? enabled : spec.dimming == Dimming::ANIMATED);
    item->setEnabled(enabled);
    if (type == IDLE_PRIZE_VIDEO) item->setIdlePrizeVideoSettings();
    // Must follow setEnabled: an answer that arrives at once may disable the button, and enabling
    // it afterwards would undo that.
    if (spec.video != Video::NONE) checkVideo(item, placementOf(spec.video));

    buttonMenu->addChild(item);
    // Indexed by position, so LEFT, CENTRE and RIGHT must be 0, 1 and 2. They stand for a quarter,
    // half and three quarters of the anchor's width.
    const float slots[] = {0.25f, 0.5f, 0.75f};
    // A position outside the range falls back to the centre, which also keeps the array index
    // valid.
    const int slot = position < LEFT || position > RIGHT ? CENTRE : position;
    if (anchor) setRelativePositionForNode(item, Vec2(slots[slot], 0.0f), anchor);
    // The column comes from the anchor and the height from the popup's frame. The second placement
    // sets both coordinates, so x is saved and restored.
    const float x = item->getPositionX();
    setRelativePositionForNode(item, Vec2(0.5f, 0.2f), getFrameNode());
    item->setPositionX(x);
    return item;
}

void Popup::checkVideo(NormalizedItem* item, const std::string& placement) {
    // The answer may come after the popup has gone.
    engine::WeakRef<NormalizedItem> button(item);
    // The answer can only turn the button off. A ready ad leaves it as it is, so a button created
    // disabled stays disabled.
    AdManager::getInstance()->isAdReady(placement, [button](bool ready) {
        if (NormalizedItem* alive = button.get(); alive && !ready) alive->setEnabled(false);
    });
}

// ---- what a press finishes ----

std::function<void()> Popup::doneFor(ButtonType type, NormalizedItem* item, CardNode* cardNode, engine::Node* anchor) {
    const ButtonSpec& spec = specOf(type);
    engine::WeakRef<Popup> self(this);
    engine::WeakRef<NormalizedItem> pressed(item);
    engine::WeakRef<CardNode> card(cardNode);
    engine::WeakRef<engine::Node> place(anchor);
    // Fixed here and not in the returned function, because buyDone itself lowers the quantity this
    // may be read from.
    const int amount = amountOf(spec, config);
    // Each done works once, and only on a popup still alive.
    auto once = std::make_shared<bool>(false);
    // The flag sits behind a shared pointer because copies of a std::function would otherwise
    // carry a flag each and could each run once. It is set before the work begins, so a nested
    // call also ends early.
    return [self, pressed, card, place, amount, once, &spec] {
        Popup* popup = self.get();
        if (*once || !popup) return;
        *once = true;
        switch (spec.done) {
            case Done::BUY:
                popup->buyDone(pressed.get(), card.get(), place.get(), amount);
                break;
            case Done::SELL:
                popup->sellDone(pressed.get(), card.get(), amount);
                break;
            case Done::DIFFICULTY_EVENT:
                // Only the event depends on the dialog's type; the popup closes either way.
                if (popup->config.type == DIFFICULTY) popup->sendActionEvent(spec.action);
                popup->dismiss(false);
                break;
            case Done::VIDEO_RECHECK:
                // The popup stays open here, so the button is disabled if no further ad is ready
                // for its placement.
                if (NormalizedItem* button = pressed.get()) checkVideo(button, placementOf(spec.video));
                break;
            // Leaves the popup open; for the RETRY_GEMS and TICKETS_GEMS rows, closing it is up to
            // the opener.
            case Done::NOTHING:
                break;
            default:
                popup->dismiss(false);
                break;
        }
    };
}

void Popup::buyDone(NormalizedItem* pressed, CardNode* cardNode, engine::Node* anchor, int amount) {
    // Holds the popup until the function returns, since dismissing it or calling the updaters
    // could drop the last other reference.
    engine::RefPtr<Popup> keep(this);
    // Lowered before anything below is refreshed, because the labels and updaters are given the
    // new value.
    config.quantity -= amount;
    const int remaining = config.quantity;
    updateQuantityLabel(cardNode, numCards(cardNode));
    if (secondBuyButton) {
        // With one copy left, buying all would be the same as buying one. With two or more, the
        // button stays and gets a new count and total.
        if (remaining < 2) {
            // The buy-all button goes and the buy-one button moves to the middle.
            NormalizedItem* all = secondBuyButton;
            // Cleared at once, while the node is still fading, so a later purchase neither updates
            // nor removes it a second time.
            secondBuyButton = nullptr;
            // Turned off before disabling, so that the fade below is what controls the opacity.
            all->setAutomaticOpacity(false);
            all->setEnabled(false);
            all->runAction(engine::Sequence::create(engine::FadeTo::create(0.25f, 0), engine::RemoveSelf::create()));
            if (pressed && anchor) {
                // A quarter of the anchor's width is the distance from the LEFT slot at 0.25 to
                // the centre at 0.5, so this relies on the pressed button having been placed on
                // the left.
                pressed->runAction(engine::EaseAction::create(
                    engine::MoveBy::create(0.5f, Vec2(0.25f * anchor->getContentSize().width, 0.0f)),
                    engine::EaseType::ElasticOut, 0.3f));
            }
        } else {
            // Uses the same choice of price as priceOf. With 3 remaining at 50 each, the top label
            // gets 3 and the bottom one 150.
            const int p = config.coinPrice > 0 ? config.coinPrice : config.gemPrice;
            secondBuyButton->setTopLabel(
                LocalizableManager::getInstance()->getFormattedStringForKey("BUY %d", {remaining}), 0);
            secondBuyButton->setBottomLabel(std::to_string(p * remaining), p * remaining);
        }
    }
    // Both updaters are optional. The blueprint one ignores its argument, so 0 will do.
    if (shopQuantityUpdater) shopQuantityUpdater(remaining);
    if (blueprintUpdater) blueprintUpdater(0);
    // A null result means there is no quantity label for the change to float from, so it is
    // skipped.
    if (engine::Node* quantity = updateQuantityLabel(cardNode, numCards(cardNode))) {
        floatQuantityChange(quantity, "+" + std::to_string(amount), engine::Color3B(0, 255, 0));
    }
    Card* card = cardNode ? cardNode->getCard() : nullptr;
    // A hero whose blueprints are full closes the popup even while stock remains, because more of
    // them would have no use.
    const bool maxedOut = card && card->getType() == Card::Type::CHARACTER &&
                          PlayerData::getInstance()->blueprintsMaxedOutForCharacter(card->getId());
    if (remaining <= 0 || maxedOut) dismiss(false);
}

void Popup::sellDone(NormalizedItem* pressed, CardNode* cardNode, int amount) {
    // Counted now, so the opener must have made the sale before it calls the done function.
    const int left = numCards(cardNode);
    if (engine::Node* quantity = updateQuantityLabel(cardNode, left)) {
        floatQuantityChange(quantity, "-" + std::to_string(amount), engine::Color3B(255, 0, 0));
    }
    // The popup stays open for further sales, and the button goes dead once the last copy is sold.
    if (pressed) pressed->setEnabled(left > 0);
}

void Popup::floatQuantityChange(engine::Node* quantityLabel, const std::string& change, const engine::Color3B& tint) {
    GameLabel* label = GameLabel::create(change, GameLabel::Config(engine::Color3B::WHITE, {117, 56, 28}, false, 0.5f));
    if (!label) return;
    label->setColor(tint);
    addChild(label, 2);
    const engine::Size size = quantityLabel->getContentSize();
    // The quantity label lies deeper in the node tree, so its centre is converted to world space
    // and then into the content layer's coordinates.
    label->setPosition(getContentLayer()->convertToNodeSpace(
        quantityLabel->convertToWorldSpace(Vec2(0.5f * size.width, 0.5f * size.height))));
    const float rise = label->getContentSize().height;
    // The three effects run together for half a second, after which the label removes itself. It
    // rises by its own height, so larger text travels further.
    label->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(0.5f, Vec2(0.0f, rise)), engine::ScaleTo::create(0.5f, 1.2f),
                              engine::FadeTo::create(0.5f, 0)),
        engine::RemoveSelf::create()));
}

}  // namespace morvane
