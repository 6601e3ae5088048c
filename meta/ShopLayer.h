#pragma once
#include <set>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/ShopData.h"
#include "data/ShopDataObserver.h"
#include "dialogs/ModalLayer.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class CardNode;
class GameLabel;
class Popup;
class ScalableItem;
class Scroll;
class SpineSkeleton;

// The shop: three tabs (the daily card shelf, the chests, the inventory with selling) beside a
// shopkeeper who stomps whenever the content changes. The shelf sells six offers for coins or gems and
// is rerolled every 24 hours or on demand; the chests are bought and revealed on the card reveal
// screen; the inventory shows every armour and material card of the game and sells materials. Its
// member functions are spread over one source file per tab and one for the keeper.
class ShopLayer : public ModalLayer, public ShopDataObserver {
public:
    enum Tab : int { CARDS = 0, CHESTS = 1, INVENTORY = 2 };
    enum MasterState : int { NO_STATE = 0, STICKS = 1, EXPLAINING = 2, STOMPING = 3, GLASSES = 4, PIXEL_GLASSES = 5 };

    // A chest of the chests tab: its button's name, price and card count come from the kind.
    struct ChestOffer {
        ShopData::ChestType type;
        const char* name;
        ShopData::Currency currency;
        const char* analyticsEvent;
    };
    static const ChestOffer CHESTS_ON_SALE[3];

    static constexpr const char* SCREEN_CARDS = "tienda_mercado";
    static constexpr const char* SCREEN_CHESTS = "tienda_cofres";
    static constexpr const char* SCREEN_INVENTORY = "tienda_inventario";
    static constexpr const char* CARDS_TAB = "shop_cards_button";
    static constexpr const char* CHESTS_TAB = "shop_chest_button";
    static constexpr const char* INVENTORY_TAB = "shop_inventory_button";
    static constexpr const char* ARMOUR_SUB_TAB = "shop_inventory_armour_button";
    static constexpr const char* MATERIALS_SUB_TAB = "shop_inventory_materials_button";
    static constexpr const char* SHOP_SKELETON = "spine_shop";
    static constexpr const char* GLASSES_KEY = "GLASSES_REFLEX";
    static constexpr const char* SOLD_TEXT = "Sold!";
    static constexpr const char* MAX_TEXT = "Max!";
    static constexpr float INTRO_SECONDS = 0.5f;
    static constexpr float OUTRO_SECONDS = 0.3f;
    static constexpr float GLASSES_INTERVAL = 3.0f;

    static ShopLayer* create();
    virtual bool init();
    ~ShopLayer() override;

    // The time left to the next automatic reroll, while the shelf shows.
    void update(float dt) override;
    void willAddAsModal() override {}
    void didAddAsModal() override {}
    float willDismiss() override;
    void didDismiss(bool) override {}
    // A new shelf rebuilds the shelf when it shows; another tab is left alone (the shelf is read again
    // whenever it is built).
    void shopDataDidRerollCards(ShopData* shopData) override;

    bool changeActiveLayerItem(ScalableItem* item);
    void removeForNewInstance();
    // ---- the card shelf ----
    void instanceCards();
    void changeCardStateToSold(ScalableItem* item, Card::Id id, bool playSound);
    void buyCards(ShopData::CardInfo info, ScalableItem* item, int count, bool free);
    void highlight(Card::Id id);
    void openOffer(int slot, ScalableItem* item);
    void openReroll();
    // ---- the chests ----
    void instanceChests();
    void goToChests();
    void highlightChest(ShopData::ChestType type);
    void openChest(ShopData::ChestType type);
    void buyChest(ShopData::ChestType type, int amount);
    // ---- the inventory ----
    void instanceInventory();
    void instanceArmourInventory();
    void instanceMaterialsInventory();
    bool changeActiveInventoryItem(ScalableItem* item);
    void removeInventoryForNewInstance();
    void goToInventory(Card::Id id);
    // Coins a material sells for, each.
    static int salePrice(Card::Id id);
    // Sells n of a material: the stock is taken first, and only what was taken is paid; false, changing
    // nothing, when n is not between 1 and the stock.
    bool sellMaterials(Card::Id id, int count);
    // The sale itself, wherever a material dialog answers: the stock first, then the coins and the report.
    static bool sellMaterialCards(Card::Id id, int count);
    // Whether the player has the card: a material in stock, an armour card in the bag or worn by an
    // unlocked hero.
    static bool ownsCard(Card::Id id);
    // ---- the keeper ----
    bool masterCanChangeState(MasterState state) const;
    void masterSticks();
    void masterExplains();
    void masterGlassesAdjust();
    void masterPixelGlasses();
    void stomp();
    void enableGlassesReflex(bool on);

    Tab getTab() const { return _tab; }
    MasterState getMasterState() const { return _masterState; }
    bool isMasterBusy() const { return _busy; }
    SpineSkeleton* getKeeper() const { return _keeper; }
    ScalableItem* getActiveTab() const { return _activeTab; }
    ScalableItem* getActiveInventoryTab() const { return _activeInventoryTab; }
    ScalableItem* getTabButton(const std::string& name) const;
    // The offer buttons of the shelf in slot order, while it shows.
    const std::vector<ScalableItem*>& getOfferButtons() const { return _offerButtons; }
    ScalableItem* getChestButton(ShopData::ChestType type) const;
    GameLabel* getRerollLabel() const { return _rerollLabel; }
    ScalableItem* getRerollButton() const { return _rerollButton; }
    engine::Node* getUpperGoods() const { return _upperGoods; }
    engine::Node* getLowerGoods() const { return _lowerGoods; }
    Scroll* getInventoryScroll() const { return _inventoryScroll; }
    // The card button of an id in the inventory grid; null when it is not shown.
    ScalableItem* getInventoryCard(Card::Id id) const;
    bool isEmptySlot(Card::Id id) const;

private:
    bool addShelves();
    bool addTabs();
    engine::Node* addPrice(engine::Node* plate, int price, ShopData::Currency currency, float iconScale);
    void switchTo(Tab tab);
    void cloudSaveMark();
    void addSoldSign(ScalableItem* item, Card::Id id);
    void addChest(const ChestOffer& offer, size_t index);
    void addInventoryTitle();
    bool addInventoryScroll();
    void addGrid(const std::vector<Card::Id>& ids, bool materials);
    void markEmpty(Card::Id id, ScalableItem* button, CardNode* card);
    void openInventoryCard(Card::Id id, bool material);
    // The keeper's hands go down from `lowerFrom` states, then `enter` runs (at once from none).
    void lowerHands(bool fromSticks, bool fromExplaining, bool fromStomping, std::function<void()> enter);
    void enterSticks(MasterState previous);
    void enterExplaining(MasterState previous);
    void shakeGoods(engine::Node* container);
    void flickerShadows(engine::Node* container);

    Tab _tab = CARDS;
    SpineSkeleton* _keeper = nullptr;
    MasterState _masterState = NO_STATE;
    bool _busy = false;
    engine::Sprite* _upperShelf = nullptr;
    engine::Sprite* _lowerShelf = nullptr;
    engine::Sprite* _inventoryFrame = nullptr;
    GameLabel* _rerollLabel = nullptr;
    ScalableItem* _rerollButton = nullptr;
    engine::Menu* _tabMenu = nullptr;
    engine::Menu* _inventoryMenu = nullptr;
    ScalableItem* _activeTab = nullptr;
    engine::Sprite* _tabGlow = nullptr;
    int _activeTabZ = 0;
    ScalableItem* _activeInventoryTab = nullptr;
    engine::Sprite* _inventoryGlow = nullptr;
    engine::Node* _upperGoods = nullptr;
    engine::Node* _lowerGoods = nullptr;
    engine::Node* _inventoryContent = nullptr;
    engine::Node* _upperShadows = nullptr;
    engine::Node* _lowerShadows = nullptr;
    Scroll* _inventoryScroll = nullptr;
    std::vector<ScalableItem*> _offerButtons;
    std::vector<ScalableItem*> _chestButtons;
    // The cards of the grid shown as empty slots.
    std::set<Card::Id> _emptySlots;
    bool _observing = false;
};

}  // namespace morvane
