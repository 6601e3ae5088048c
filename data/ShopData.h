#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Card.h"
#include "data/ObserverList.h"
#include "data/PlayerDataObserver.h"
#include "data/ShopDataObserver.h"
#include "engine/base/Value.h"

namespace morvane {

// The shop's two wall-clock systems: the shelf of six cards for sale, drawn again every 24 hours or
// when the player pays, and the conveyor belt that gives one free chest at a time after a wait set by
// the chest's place in a fixed sequence and its kind. Also the small facts of the chest kinds and the
// weighted card draw that chests use.
class ShopData : public PlayerDataObserver {
public:
    // Scoped, so a chest kind never passes for a card id or another number.
    enum class ChestType : int { NORMAL = 0, PREMIUM = 1, LEGENDARY = 2, TOURNAMENT = 3 };
    enum Currency : int { COINS = 0, GEMS = 1, TOURNAMENT_COINS = 2 };

    struct CardInfo {
        int slot = 0;
        Card::Id ident = Card::NONE;
        int remain = 0;
        int price = 0;
        Currency currency = COINS;
    };

    // The current chest and the two after it, as belt indexes.
    struct BeltIndexes {
        int current = 0;
        int next = 0;
        int doubleNext = 0;
    };

    static constexpr double TIME_BETWEEN_REROLLS = 86400000.0;
    static constexpr int SHELF_SLOTS = 6;
    static constexpr int BELT_LENGTH = 18;
    // After the last chest the belt goes on here, so the first, short waits are seen once.
    static constexpr int BELT_LOOP_START = 6;

    static ShopData* getInstance();
    // The holder if it was made already; never makes it.
    static ShopData* peekInstance();
    virtual ~ShopData() = default;

    static std::string cardsKey() { return "SHOP_CARDS_KEY"; }
    static std::string conveyorBeltChestIndexKey() { return "SHOP_CONVEYOR_BELT_CHEST_INDEX_KEY"; }
    static std::string conveyorBeltChestTimestampKey() { return "SHOP_CONVEYOR_BELT_CHEST_TIMESTAMP_KEY"; }

    // Reads the shelf and the belt and starts their one-second ticks.
    void load();
    void erase();

    // ---- shelf ----
    // A new shelf now; the 24-hour day starts again from now.
    void userRerollCards() { rerollCards(0); }
    // Every field 0 when no slot has that number.
    CardInfo getCardInfo(int slot) const;
    bool areAllCardsBought(int slot) const;
    // The blueprints of a hero whose blueprints are complete stay on sale; the shelf is saved in any case.
    void userBoughtCards(int slot, int count);
    void playerDataDidUpdate(PlayerData* playerData) override;
    // Whole days since the day start; −1 when the day start lies in the future.
    int rerollsSinceLastReroll() const;
    void rerollCards(int days);
    void saveCards();
    void loadCards();
    void eraseCards();
    const std::vector<CardInfo>& getShelf() const { return _shelf; }

    void addObserver(ShopDataObserver* observer) { _observers.add(observer); }
    void removeObserver(ShopDataObserver* observer) { _observers.remove(observer); }

    // ---- belt ----
    ChestType getCurrentConveyorBeltChest();
    ChestType getNextConveyorBeltChest();
    ChestType getDoubleNextConveyorBeltChest();
    // Milliseconds a free chest of that kind waits at that belt index.
    static double getConveyorBeltFreeChestTimeWithType(ChestType type, int index);
    // The player takes the current chest; the next one starts waiting now.
    void userOpenConveyorBeltChest();
    // Halves the remaining wait of a chest that is not ready yet.
    void reduceConveyorBeltChestTimeByHalf();
    // Gems that open a chest of that kind with `milliseconds` left; never below 0.
    static int getGemCostWithTimeToFreeChest(ChestType type, double milliseconds);
    // Once the chest tutorial is done, the belt starts no lower than its loop.
    void trySkipTutorialChests();
    // Corrects the index into the sequence and, with `advance`, moves it on one chest first.
    BeltIndexes calculateConveyorBeltIndexes(bool advance);
    void saveConveyorBeltChest();
    void loadConveyorBeltChest();
    void eraseConveyorBeltChest();

    // ---- chest kinds ----
    // A value outside the four kinds has no cards, scale 1 and holds nothing.
    static int getNumCardsWithChestType(ChestType type);
    static float getScaleWithChestTypeAndScale(ChestType type, float scale);
    static bool isCardAvailableForChest(Card::Id id, ChestType type);
    // A weighted pick by shop probability (times the chest kind's modifier with `useChestOdds`);
    // NONE from an empty list.
    static Card::Id getRandomCard(const std::vector<Card::Id>& ids, bool useChestOdds, ChestType type);

    bool loaded = false;
    double rerollCountdown = 0.0;
    bool chestReady = false;
    double chestCountdown = 0.0;
    int beltIndex = 0;
    // Start of the current shelf day and of the current chest's wait, milliseconds since the epoch.
    double rerollTimestamp = 0.0;
    double beltTimestamp = 0.0;

private:
    ShopData();

    struct Candidates {
        std::vector<Card::Id> blueprints;
        std::vector<Card::Id> materials;
        std::vector<Card::Id> armour;
    };

    void shelfTick();
    void beltTick();
    static Candidates shelfCandidates();
    static CardInfo drawSlot(int slot, const Candidates& candidates);
    // The shelf a stored map describes; none when a value has the wrong kind or is out of range.
    static std::optional<std::vector<CardInfo>> shelfFromMap(const engine::ValueMap& map);
    static engine::ValueMap cardInfoMap(const CardInfo& info);
    static bool isMaxedOutBlueprint(Card::Id id);
    static int nextBeltIndex(int index);

    std::vector<CardInfo> _shelf;
    ObserverList<ShopDataObserver> _observers;
    int _shelfTimerId = -1;
    int _beltTimerId = -1;
    std::array<ChestType, BELT_LENGTH> _chestSequence{};
    // What the store holds for the belt, so the tick writes only a change.
    std::optional<std::pair<int, double>> _savedBelt;
};

}  // namespace morvane
