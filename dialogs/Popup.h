#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/DailyMissionDataObserver.h"
#include "data/EventsDataObserver.h"
#include "data/RetryDataObserver.h"
#include "data/ShopData.h"
#include "data/ShopDataObserver.h"
#include "dialogs/ModalLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "run/LevelLoader.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class BottomBar;
class CardNode;
class GameLabel;
class DifficultyRating;
class ScalableItem;
class Scroll;

// The one modal class behind every in-menu dialog: an opener fills a request record, creates the
// popup from it and adds it as a modal; the popup draws the popup frame, runs the builder of its
// kind and answers the player's choice through the request's result callback. What differs by kind
// is a row of one table (its builder, the currency bar, the back key, its analytics names); the
// member functions are spread over one source file per area: the frame (Popup.cpp), the layout
// blocks, the buttons, the card panel and the payment flow.
class Popup : public ModalLayer,
              public ShopDataObserver,
              public RetryDataObserver,
              public EventsDataObserver,
              public DailyMissionDataObserver {
public:
    // The dialog kinds; 0, 1, 13, 22 and 23 have no dialog.
    enum Type : int {
        BLUEPRINT = 2,
        ARMOUR = 3,
        CHANGE_ARMOUR = 4,
        GENERIC_ARMOUR = 5,
        MATERIAL = 6,
        OTHER = 7,
        BUY_CARD = 8,
        BUY_CHEST = 9,
        REROLL_CARDS = 10,
        EXCHANGE_CURRENCY = 11,
        IDLE_PRIZE = 12,
        EXIT = 14,
        DIFFICULTY = 15,
        RETRIES = 16,
        TICKETS = 17,
        MISSION = 18,
        DAILY_MISSION = 19,
        OPTIONS = 20,
        CLOUD_CONFLICT = 21,
        RATING = 24,
        RATING_MAIL = 25,
        RANK_PRIZES = 26,
    };
    // Header and button backgrounds.
    enum BackgroundType : int { NORMAL = 0, RED = 1, PREMIUM = 2, LARGE = 3 };
    // Tint of the header: none, by the config's hero, or by the hue and saturation given.
    enum HeaderShift : int { NO_SHIFT = 0, CHARACTER_SHIFT = 1, GIVEN_SHIFT = 2 };
    // The button kinds; 19, 20, 24 and 25 have no button.
    enum ButtonType : int {
        UPGRADE_BUTTON = 0,
        BUY_ONE = 1,
        BUY_ALL = 2,
        BUY = 3,
        SELL = 4,
        SELL_ONE = 5,
        REROLL = 6,
        EQUIP = 7,
        EXCHANGE = 8,
        CLAIM = 9,
        EXIT_BUTTON = 10,
        PLAY_ON_YOUR_OWN = 11,
        UPGRADE_IN_ARMORY = 12,
        RETRY_VIDEO = 13,
        RETRY_GEMS = 14,
        TICKETS_VIDEO = 15,
        TICKETS_GEMS = 16,
        LOCAL = 17,
        CLOUD = 18,
        IDLE_PRIZE_VIDEO = 21,
        NOT_REALLY = 22,
        YEAH = 23,
        LARGE_OK = 26,
        REROLL_VIDEO = 27,
    };
    enum ButtonPosition : int { LEFT = 0, CENTRE = 1, RIGHT = 2 };
    class NormalizedItem;

    // What differs between the kinds outside their builders.
    struct KindTraits {
        Type type;
        // The builder's name ("cloudConflict"), as the game's flow reports dialogs.
        const char* name;
        void (Popup::*build)();
        bool usesBottomBar;
        // False: the back key is consumed and nothing happens (the idle prize has no exit button).
        bool backKeyCloses;
        // "popupShow" and the cancel "useGUI" event; null for kinds that send none.
        const char* analyticsType;
        const char* analyticsId;
        bool withMissionName;
    };

    // The request record of a dialog; the popup keeps its own copy.
    class Config {
    public:
        // What the result callback receives.
        struct Data {
            int amount = 0;
            // Which button of a two-button dialog: true for the cloud copy in the cloud conflict.
            bool choice = false;
        };
        // The popup, the choice, and the function that finishes the dialog.
        using ResultCallback = std::function<void(Popup*, Data, std::function<void()> done)>;

        Config(Type type, ResultCallback resultCallback);
        // Kind 21 carrying the cloud dictionary.
        static Config CloudConflict(const engine::ValueMap& data, ResultCallback resultCallback);

        Type type;
        Card* card = nullptr;
        Card* secondCard = nullptr;
        bool sellMode = false;
        bool upgradeMode = false;
        bool canUpgrade = false;
        bool forCharacter = false;
        Card::Id character = 0;
        int quantity = 0;
        int coinPrice = 0;
        int gemPrice = 0;
        int chestType = 0;
        engine::ValueMap data;
        ResultCallback resultCallback;
        // Run when the popup closes without a choice (exit button, back key).
        std::function<void()> closedCallback;
    };

    static constexpr float INTRO_SECONDS = 1.0f;
    static constexpr int BUTTON_MENU_Z_ORDER = 1;
    static constexpr float ULTRA_WIDE_SCALE = 0.9f;
    static constexpr int COINS_PER_GEM = 100;

    // ---- the frame ----
    static Popup* create(const Config& config);
    virtual bool init(const Config& config);
    ~Popup() override;

    // The most recently created popup still alive, or null.
    static Popup* getTopPopup();
    // The builder's name of a kind ("cloudConflict"), as the game's flow reports dialogs.
    static std::string typeName(Type type);
    // The row of a kind; a kind without a row gets one with no builder (an empty frame with its exit button).
    static KindTraits traits(Type type);

    void willAddAsModal() override;
    void didAddAsModal() override;
    float willDismiss() override;
    void didDismiss(bool flag) override;
    bool didTapAndroidBackButton() override;

    // Dismisses every popup this one blurs (and theirs), then this one.
    void dismissAllPopups();
    // The shared currency bar moving onto this popup: directly on it, past the content.
    void addBottomBar(BottomBar* bar, int z);
    bool usesBottomBar() const;

    // The data holders' news; the dialogs that react to them build their reactions with their kinds.
    // Buy-card and reroll dialogs close: their shelf is gone; the finder's shop row follows the shelf.
    void shopDataDidRerollCards(ShopData*) override;
    void retryDataDidFullRetries(RetryData*, const std::string& world, const std::string& level) override;
    void eventsDataDidFullTickets(EventsData*) override;
    void eventsDataDidTournamentTimeFinished(EventsData*) override;
    // The daily missions dialog follows its rows' states and gives way to a fresh one on renewal.
    void dailyMissionDidChangeState(DailyMission mission) override;
    void dailyMissionDidNewMissions() override;

    const Config& getConfig() const { return config; }
    engine::Menu* getButtonMenu() const { return buttonMenu; }
    engine::Node* getDescriptionBackground() const { return descriptionBackground; }
    NormalizedItem* getMainButton() const { return mainButton; }
    NormalizedItem* getSecondBuyButton() const { return secondBuyButton; }
    void setSecondBuyButton(NormalizedItem* item) { secondBuyButton = item; }
    void setShopQuantityUpdater(std::function<void(int)> updater) { shopQuantityUpdater = std::move(updater); }
    void setBlueprintUpdater(std::function<void(int)> updater) { blueprintUpdater = std::move(updater); }

    // ---- layout blocks ----
    // A sprite of the frame, or an empty one (the cache logs the missing frame) so the layout goes on.
    static engine::Sprite* frameSprite(const std::string& frame);
    engine::Sprite* addHeader(const std::string& text, BackgroundType background, HeaderShift shift, float hue,
                              float saturation, bool centredBanner, bool fullWidthLabel, bool lowered);
    engine::Node* addDescriptionBackground(float widthFactor, float heightFactor);
    Scroll* addScroll(engine::Node* background, bool horizontal);
    // The empty node at the top of the scroll that the column hangs from.
    engine::Node* addFirstNode(engine::Node* scroll);
    engine::Node* addDescription(const std::string& text, engine::Node* scroll, engine::Node* previous, float scale);
    // Vertical space of a small letter below `previous`.
    engine::Node* addSeparator(engine::Node* scroll, engine::Node* previous);

    // ---- buttons ----
    // A button of the kind in one of the three slots under `anchor`, answering through the result
    // callback; `cardNode` is the card whose quantity the buy and sell buttons update.
    NormalizedItem* addButton(ButtonType type, ButtonPosition position, bool enabled, engine::Node* anchor,
                              CardNode* cardNode = nullptr, bool largeLabels = false);

    // ---- card panel ----
    // The big card picture on the left of the frame with its shadow: with `stacked`, two more copies
    // behind it; a hero card's blueprint bar below it; a material's quantity badge, or with
    // `showLevel` a hero or armour card's level badge; with a `nextTierId`, the looping preview of
    // the next tier's face. Null without a card.
    CardNode* addCardNode(Card* card, Card::Id nextTierId, bool stacked, bool showLevel);
    // The copies of the node's card the player has.
    static int numCards(CardNode* cardNode);
    // The quantity badge of the node, showing "x<count>"; null for a node without one.
    static engine::Node* updateQuantityLabel(CardNode* cardNode, int count);
    // The blocks of the column, each set right under `previous`. The stats of a hero or armour card,
    // compared with the next level (or `compareCard`) where the request asks, each an info button.
    engine::Node* addStats(Card* card, Card* compareCard, engine::Node* scroll, engine::Node* previous);
    // The strip of the heroes of the card's class.
    engine::Node* addEquippable(Card* card, engine::Node* scroll, engine::Node* previous);
    // Who loses which piece and what equipping costs; it only explains.
    engine::Node* addChangeArmourCost(Card* wornElsewhere, Card* currentPiece, int cost, engine::Node* scroll,
                                      engine::Node* previous);
    // The "useGUI" event of a card dialog opening on `card`.
    static void sendCardInspectEvent(const Card* card);

    // ---- payment ----
    // Charges `price` through `onPay` (0 while a tutorial runs) when the player can pay or the check
    // is skipped; a coin shortfall opens the exchange dialog over the running scene, blurring
    // `bottomLayer` and `parentModal` (either may be null); a gem shortfall asks the store for the
    // missing gems. In both cases nothing is bought: the player repeats the purchase.
    static void initIngamePaymentProcess(int price, ShopData::Currency currency, bool skipBalanceCheck,
                                         MenuBottomLayer* bottomLayer, ModalLayer* parentModal,
                                         std::function<void(int)> onPay);

    // ---- builders, by kind ----
    void cloudConflict();
    void exchangeCurrency();
    void idlePrize();
    void exit();
    void dailyMission();
    void options();
    void retries();
    void blueprint();
    void armour();
    void changeArmour();
    void genericArmour();
    void material();
    void other();
    void buyCard();
    void buyChest();
    void rerollCards();
    void mission();
    void difficulty();
    void rating();
    void ratingMail();
    void rankPrizes();
    void tickets();

    // ---- daily missions ----
    // The reset clock, the bouncing icon and one row per mission, on `parent`.
    void addDailyMission(engine::Node* parent, engine::Node* header);
    // The row background of a mission, or null.
    engine::Node* getDailyMissionRow(int ident) const;
    static constexpr const char* DAILY_MISSION_ROW_PREFIX = "DAILY_MISSION_";
    static constexpr const char* CLOCK_SCHEDULE_KEY = "CLOCK_LABEL";

    // ---- retries and tickets ----
    // What is left and the countdown to the next one, each refreshed every half second.
    void addRetries(engine::Node* background, engine::Node* header);
    void addTickets(engine::Node* background, engine::Node* header);
    static constexpr const char* RETRY_SCHEDULE_KEY = "RETRY_SCHEDULE";

    // ---- armour and material sales ----
    // One copy's price: the shop's coin price times the sell reduction, truncated.
    static int sellPrice(const Card* card);
    // Pays for `amount` materials only once the inventory gave them up; false when it could not.
    // Every material sale of the game comes here.
    static bool sellMaterials(Card* material, int amount);
    // Pays for a copy the inventory holds and nobody wears, once it is removed; false otherwise.
    static bool sellArmour(Card* copy);
    engine::Node* addSellDescription(engine::Node* scroll, engine::Node* previous);
    // What the card's next upgrade needs, each material opening its own dialog where copies sell.
    engine::Node* addMaterials(Card* card, engine::Node* scroll, engine::Node* previous);
    // The grid of every copy the player has, four a row; a copy opens its sell dialog.
    engine::Node* addArmours(Card* card, engine::Node* scroll, engine::Node* previous);
    const std::vector<ScalableItem*>& getCardItems() const { return cardItems; }

    // ---- blueprints ----
    // What a hero still needs in blueprints, with the function that shows it again (its int is unused).
    std::pair<engine::Node*, std::function<void(int)>> addBlueprints(Card* card, engine::Node* scroll,
                                                                     engine::Node* previous);

    // ---- card finder ----
    // Where the card can be had: the shop row, a row per chest kind that can drop it and a row per
    // level that rewards it, each locked until it can be reached; an open row closes the dialogs
    // and jumps there.
    engine::Node* addFinder(Card* card, engine::Node* scroll, engine::Node* previous);
    // The shop row, in `parent` or in the place of the row it replaces.
    ScalableItem* createFinderShopItem(Card* card, engine::Node* parent);
    ScalableItem* getSelectedShopItem() const { return selectedShopItem; }
    // The copies left in the shop, with the function that shows a new count.
    std::pair<GameLabel*, std::function<void(int)>> addShop(engine::Node* scroll, engine::Node* previous);

    // ---- shop ----
    // The share of a rarity group (0 rares to 3 mythicals) in a chest's draw, in percent.
    struct ChestOdds {
        int group;
        float percent;
    };
    // The groups above one float epsilon, rares first, at the player's level.
    static std::vector<ChestOdds> chestOdds(ShopData::ChestType type);
    // Three of the first hero's cards fanned face down, below `previous`; answers the holder.
    engine::Node* addDeck(engine::Node* scroll, engine::Node* previous);

    // ---- mission and difficulty ----
    // The chosen level's objective, its side objectives and the best rank reached.
    void addMission(engine::Node* background, engine::Node* header);
    // The chosen hero's stats against the level's needs and the class of the gap.
    void addDifficulty(engine::Node* background, engine::Node* header);

    // ---- rating ----
    // The heroes' picture with its glowing strokes and glints, on `popup`.
    void addRatingInfo(engine::Node* popup);
    // The crying sushi and its message, on `popup`.
    void addRatingMailInfo(engine::Node* popup);

    // ---- tournament rank prizes ----
    // Ten rows, first place at the top: badge, title and the prize cards of each place.
    void addRankPrizesInfo(engine::Node* scroll, engine::Node* first);

    // ---- options ----
    // The switches, the frame-rate, cloud, contact and credits buttons and the small print.
    void addOptions(engine::Node* background, engine::Node* header);
    // The frame-rate, cloud, contact and credits buttons act on their own sprite.
    void toggleFrameRate(engine::Sprite* button);
    void pressCloud(engine::Sprite* button);
    void openSupportMail(engine::Sprite* button);
    void openCredits(engine::Sprite* button);

private:
    // A block of the column, centred on its anchor, added to the scroll and set right under `previous`.
    static void placeBlock(engine::Node* block, engine::Node* scroll, engine::Node* previous);
    void addCardShadow(CardNode* cardNode);
    void addCardCopies(CardNode* cardNode);
    void addBlueprintsBar(CardNode* cardNode, bool stacked);
    engine::Node* addCardBadge(CardNode* cardNode, bool showLevel);
    void addCloudConflict(engine::Node* background, engine::Node* header);
    // The description background centred on the frame (keeping its height), a scroll on it and one
    // description; the background is kept as the description background.
    void addCentredDescription(const std::string& text, float scale);
    // The description background centred across the frame at the height the block gives it.
    engine::Node* addCentredBackground(float widthFactor, float heightFactor);
    void addDailyMissionRow(const DailyMission& mission, engine::Node* parent, engine::Node*& previousButton,
                            engine::Node* header);
    void claimDailyMission(int ident, ScalableItem* button);
    void addOptionSwitches(engine::Node* background);
    engine::Sprite* addRefillHeader();
    void addHeaderGlints(engine::Node* header, float firstWait);
    void addHeroIcon(engine::Node* background, Card::Id heroId);
    void addDifficultyPanels(engine::Node* background, const DifficultyRating& rating);
    void addDifficultyBadge(engine::Node* background, int rated);
    void addSkull(engine::Node* header);
    void addChestOdds(engine::Node* background, ShopData::ChestType type);
    // The card dialogs' header (with the inspection event when asked), background and scroll.
    Scroll* startCardDialog(BackgroundType background, HeaderShift shift, float height, bool inspected);
    engine::Node* addCardDescription(Scroll* scroll, engine::Node* previous);
    struct ArmourGrid;
    engine::Node* addMaterialItem(Card::Id id, int needed, engine::Node* menu);
    void placeGrid(engine::Node* block, engine::Node* top);
    void addArmourCopy(Card* copy, engine::Node* menu, std::shared_ptr<ArmourGrid> grid);
    void removeSoldCopy(ScalableItem* sold, const std::vector<engine::WeakRef<engine::Node>>& marks,
                        std::shared_ptr<ArmourGrid> grid);
    void checkGridRows(std::shared_ptr<ArmourGrid> grid);
    void addFinderChestRows(Card* card, engine::Node* menu, engine::Node*& last);
    void addFinderLevelRows(Card* card, const std::vector<LevelLoader::Info>& levels, engine::Node* menu,
                            engine::Node*& last);
    void addChestPicture(ShopData::ChestType type);
    void addReferenceBackground();
    void removeReferenceBackground();
    void addRefillCounter(engine::Node* background, std::function<int()> left, std::function<double()> untilNext);
    void addOptionButtons(engine::Node* background);
    void showClaimedDailyMission(engine::Node* row);

    // Analytics of the kinds that send them.
    void sendShowEvent() const;
    void sendActionEvent(const std::string& action) const;
    // What a pressed button of the kind does after the opener's answer.
    std::function<void()> doneFor(ButtonType type, NormalizedItem* item, CardNode* cardNode, engine::Node* anchor);
    void buyDone(NormalizedItem* pressed, CardNode* cardNode, engine::Node* anchor, int amount);
    void sellDone(NormalizedItem* pressed, CardNode* cardNode, int amount);
    void floatQuantityChange(engine::Node* quantityLabel, const std::string& text, const engine::Color3B& tint);
    static void checkVideo(NormalizedItem* item, const std::string& placement);

    static std::vector<Popup*> _stack;

    Config config{CLOUD_CONFLICT, nullptr};
    engine::Menu* buttonMenu = nullptr;
    NormalizedItem* mainButton = nullptr;
    engine::Node* descriptionBackground = nullptr;
    ScalableItem* selectedShopItem = nullptr;
    NormalizedItem* secondBuyButton = nullptr;
    std::vector<ScalableItem*> cardItems;
    std::function<void(int)> shopQuantityUpdater;
    std::function<void(int)> blueprintUpdater;
    bool _observing = false;
    // The request's cards live as long as the dialog that shows them.
    engine::RefPtr<Card> _heldCard;
    engine::RefPtr<Card> _heldSecondCard;
};

}  // namespace morvane
