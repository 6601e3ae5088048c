#pragma once
#include <cstdint>
#include <vector>

#include "data/Card.h"
#include "data/DailyMissionDataObserver.h"
#include "data/EventsDataObserver.h"
#include "data/InventoryObserver.h"
#include "data/PlayerDataObserver.h"
#include "data/ShopDataObserver.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

class CharacterData;

// The small pulsing badge on a button behind which something can be done (an upgrade, a better
// card, news). Lists treat it as one unit: scroll views show or hide the badge as a whole and never
// look inside it. Which question a badge answers is its config's kind; it asks again whenever the
// profile, the inventory or the daily missions change (a tournament badge also when the tournament
// does) and shows or hides itself.
class UpgradeNotificator : public engine::Node,
                           public InventoryObserver,
                           public PlayerDataObserver,
                           public ShopDataObserver,
                           public DailyMissionDataObserver,
                           public EventsDataObserver {
public:
    enum Kind : int {
        ANY_UPGRADE = 0,         // some hero or worn card can go up, or a better card waits for some hero
        BETTER_CARD = 1,         // the card is better for the hero
        HERO_ANY_UPGRADE = 2,    // the hero can go up, or one of its cards can, or a better one waits
        HERO_UPGRADE = 3,        // the hero can go up
        SLOT_UPGRADE = 4,        // the hero's piece in the slot can go up, or a better one waits
        BETTER_THAN_SLOT = 5,    // one of the cards beats the hero's piece in the slot
        CHALLENGE_NEWS = 6,      // the challenge mode has news
        DAILY_MISSION_DONE = 7,  // a daily mission waits to be claimed
        TOURNAMENT = 9,          // the tournament needs attention
    };

    struct Config {
        int kind = 0;
        CharacterData* hero = nullptr;
        Card* card = nullptr;
        Card::ArmourType slot = Card::ArmourType::NONE;
        std::vector<Card*> cards;
    };

    // What a badge of a kind finds: heroes that can go up, worn cards that can go up now, better cards.
    struct Findings {
        std::vector<CharacterData*> heroes;
        std::vector<Card*> upgradeableCards;
        std::vector<Card*> betterCards;
        bool flag = false;
        bool any() const { return flag || !heroes.empty() || !upgradeableCards.empty() || !betterCards.empty(); }
    };

    static constexpr const char* BADGE_FRAME = "cards_upgrade_notificator.png";
    static constexpr float BADGE_SCALE = 0.375f;
    static constexpr float BADGE_BEAT_SCALE = 0.4125f;
    static constexpr float PULSE_START_SECONDS = 0.5f;
    static constexpr float PULSE_HALF_SECONDS = 0.4f;
    static constexpr uint8_t PULSE_OPACITY = 120;

    static UpgradeNotificator* create(const Config& config);
    // Asks every live badge again, oldest first.
    static void updateAllNotificators();
    static const std::vector<UpgradeNotificator*>& getAllNotificators() { return _allNotificators; }

    ~UpgradeNotificator() override;
    // The badge stays bright while its button fades: four times the opacity, capped.
    void setOpacity(uint8_t opacity) override;
    virtual bool init(const Config& config);

    void inventoryDidUpdate(Inventory* inventory) override;
    void playerDataDidUpdate(PlayerData* playerData) override;
    void shopDataDidRerollCards(ShopData* shopData) override;
    void dailyMissionDidChangeState(DailyMission mission) override;
    void dailyMissionDidNewMissions() override;
    void eventsDataDidFullTickets(EventsData* eventsData) override;
    void eventsDataDidTournamentTimeFinished(EventsData* eventsData) override;

    // Shows the badge when the kind's question finds something.
    void updateState();
    Findings find() const;

    int getKind() const { return _kind; }
    bool isShown() const;
    engine::Sprite* getBadge() const { return _badge; }

private:
    static std::vector<UpgradeNotificator*> _allNotificators;

    void startPulse();
    void observe(bool on);

    int _kind = 0;
    engine::RefPtr<CharacterData> _hero;
    engine::RefPtr<Card> _card;
    Card::ArmourType _slot = Card::ArmourType::NONE;
    engine::RefVector<Card*> _cards;
    engine::Sprite* _badge = nullptr;
    engine::Sprite* _glow = nullptr;
    bool _observing = false;
};

}  // namespace morvane
