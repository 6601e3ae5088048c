#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "characters/CharacterData.h"
#include "data/Card.h"
#include "data/ObserverList.h"
#include "data/PlayerDataObserver.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/base/Value.h"

namespace morvane {

// The player's profile: experience and player level, the three currencies, the blueprints per hero
// and the model of every hero. Every change saves the whole profile and then tells the observers,
// in registration order. The profile also keeps the pending rewards and notices, small records of
// their own that change without saving the profile or telling anyone.
class PlayerData {
public:
    // Cards won but not yet shown by the reveal screen, with what that screen needs to go on.
    struct PendingCards {
        engine::RefVector<Card*> cards;
        bool keepVectorSize = false;
        bool allFree = false;
        std::string mode;
        std::string world;
        std::string level;
        int levelState = 0;
        bool hasContinued = false;
    };

    struct CharacterUpgradeInfo {
        bool isMaxLevel = false;
        int available = 0;
        int nextRequirement = 0;
    };

    // Whether an armour upgrade moves the card to the next tier, and the ids before and after.
    struct TierChange {
        bool changes = false;
        Card::Id current = Card::NONE;
        Card::Id next = Card::NONE;
    };

    using Models = std::map<Card::Id, engine::RefPtr<CharacterData>>;

    static PlayerData* getInstance();
    // The live holder, or null: for those that let go of it without building a new one.
    static PlayerData* peekInstance();

    static std::string xpKey() { return "PLAYERDATA_XP"; }
    static std::string mainCurrencyKey() { return "PLAYERDATA_MAIN_CURRENCY"; }
    static std::string hardCurrencyKey() { return "PLAYERDATA_HARD_CURRENCY"; }
    static std::string tournamentCurrencyKey() { return "PLAYERDATA_TOURNAMENT_CURRENCY"; }
    static std::string blueprintsKey() { return "PLAYERDATA_BLUEPRINTS"; }
    static std::string charactersDataKey() { return "PLAYERDATA_CHARACTERS_DATA"; }
    static std::string animationLevelKey() { return "PLAYERDATA_ANIMATION_LEVEL"; }
    static std::string pendingCardsKey() { return "PLAYERDATA_PENDING_CARDS"; }
    static std::string pendingTrophyKey() { return "PLAYERDATA_PENDING_TROPHY"; }
    static std::string challengeNotificatorKey(const CharacterData* character);
    static std::string challengeFirstTimeKey() { return "PLAYERDATA_CHALLENGE_FIRST_TIME"; }

    static constexpr int DEFAULT_MAIN_CURRENCY = 1000;
    static constexpr int DEFAULT_HARD_CURRENCY = 50;

    // Lifecycle. Loading, erasing and applying a cloud section tell nobody.
    void load();
    // The whole profile and the local save time in one transaction: false, with nothing stored and
    // the save time as it was, when the store refused any of it.
    bool save();
    void erase();
    engine::ValueMap getCloudDictionary() const;
    // A section holding a value of the wrong kind or out of range is refused whole and changes nothing.
    void loadCloudDictionary(const engine::ValueMap& map);

    void addObserver(PlayerDataObserver* observer) { _observers.add(observer); }
    void removeObserver(PlayerDataObserver* observer) { _observers.remove(observer); }
    // Saves, then tells every observer; answers whether the save was stored.
    bool didUpdate();

    // Currencies: sums stop at the caps, spends at 0.
    void addMainCurrency(int amount);
    void addHardCurrency(int amount);
    void addTournamentCurrency(int amount);
    void useMainCurrency(int amount);
    void useHardCurrency(int amount);
    void useTournamentCurrency(int amount);
    // What an exchange moved; both 0 when it was refused.
    struct CurrencyExchange {
        int gemsTaken = 0;
        int coinsCredited = 0;
    };
    // Gems for coins in one change: the coins that fit under the cap are credited and the fewest gems
    // worth them (`coinsPerGem` each, the last one rounded up) are taken, saved once, then the
    // observers are told. Refused, changing nothing, when the gems are short, nothing would fit or
    // an amount is not positive.
    CurrencyExchange exchangeHardForMainCurrency(int gems, int coins, int coinsPerGem);
    std::string getFormatedMainCurrency() const;
    // "+99999" from 100000 gems up.
    std::string getFormatedHardCurrency() const;
    std::string getFormatedTournamentCurrency() const;
    // Coins given instead of a blueprint of a hero whose blueprints are complete.
    int getMainCurrencyCompensation(Card::Id heroId) const;

    // Experience: nothing once the last player level is reached.
    void addXP(int amount);
    // Recomputes the level from the experience; with `queueLevelUps`, levels newly reached join the
    // queue of level-up screens still to show.
    bool calculateGlobalLevel(bool queueLevelUps);

    // Heroes. Class-5 ids are the tournament heroes; other ids without a model give null.
    CharacterData* getCharacterData(Card::Id id) const;
    // Ascending by strength at the highest level, ties by id.
    std::vector<CharacterData*> getAllCharactersData() const;
    std::vector<CharacterData*> getAllTournamentCharactersData() const;
    bool testBlueprintsMaxedOutForCharacter(Card::Id id, int extra) const;
    bool blueprintsMaxedOutForCharacter(Card::Id id) const { return testBlueprintsMaxedOutForCharacter(id, 0); }
    CharacterUpgradeInfo getCharacterUpgradeInfo(Card::Id id) const;
    bool canUpgradeCharacter(Card::Id id) const;
    void upgradeCharacterLevel(Card::Id id);
    // Returns the coins given instead of the blueprint, else 0.
    int addBlueprint(Card::Id id);
    // Routes a card the player receives; returns the coins given instead of a blueprint, else 0.
    int addCard(Card* card);

    // Armour.
    void changeArmour(Card::Id heroId, Card* card);
    void removeArmour(Card::Id heroId, Card::ArmourType type);
    // The first hero, in getAllCharactersData order, wearing this very card; NONE when none.
    Card::Id getCharacterUsingArmour(const Card* card) const;
    TierChange willChangeTier(const Card* card) const;
    TierChange upgradeCardLevel(Card* card);

    // Pending rewards and notices.
    void setPendingCards(const engine::RefVector<Card*>& cards, bool keepVectorSize, bool allFree,
                         const std::string& mode, const std::string& world, const std::string& level, int levelState,
                         bool hasContinued);
    PendingCards getPendingCards() const;
    void setPendingTrophy(Card::Id id, Card::Rarity rarity);
    // Several trophy screens may run at once: each one's trophy waits in line behind the first (the
    // one getPendingTrophy answers) until its card is granted. Adding a trophy that waits already
    // changes nothing; removing one that does not wait changes nothing.
    void addPendingTrophy(Card::Id id, Card::Rarity rarity);
    void removePendingTrophy(Card::Id id, Card::Rarity rarity);
    std::vector<std::pair<Card::Id, int>> getPendingTrophies() const;
    // (NONE, 0) when no trophy is pending.
    std::pair<Card::Id, int> getPendingTrophy() const;
    // The next queued player level to celebrate; −1 when none.
    int nextAnimateGlobalLevel() const;
    void removeAnimateGlobalLevel();
    bool canShowChallengeNotificator() const;
    void setChallengeNotificatorAsUsed();
    bool isChallengeFirstTime() const;
    void setChallengeNotFirstTime();

    int getXP() const { return _xp; }
    int getGlobalLevel() const { return _globalLevel; }
    float getGlobalLevelPercent() const { return _globalLevelPercent; }
    bool isMaxGlobalLevelReached() const { return _maxGlobalLevelReached; }
    int getMainCurrency() const { return _mainCurrency; }
    int getHardCurrency() const { return _hardCurrency; }
    int getTournamentCurrency() const { return _tournamentCurrency; }
    int getBlueprints(Card::Id id) const;
    // The playable heroes by id, as saved.
    const Models& getCharactersMap() const { return _characters; }
    int getMainCurrencyCap() const { return _mainCurrencyCap; }
    int getHardCurrencyCap() const { return _hardCurrencyCap; }
    int getTournamentCurrencyCap() const { return _tournamentCurrencyCap; }

private:
    PlayerData() = default;

    static std::vector<Card::Id> playableHeroIds();
    static std::vector<Card::Id> tournamentHeroIds();
    static std::string noticeKey(Card::Id heroId);
    static std::vector<CharacterData*> sortedByTopStrength(const Models& models);
    // value + amount kept within 0 … cap.
    static int cappedSum(int value, int64_t amount, int cap);

    // The currencies and experience, each through `read(key, default)`; then the player level.
    void readNumbers(const std::function<int(const std::string&, int)>& read);
    void readHeroes(const engine::ValueMap& blueprints, const engine::ValueMap& characters);
    // The first key of a cloud section whose value has the wrong kind or range; empty when none.
    std::string cloudSectionProblem(const engine::ValueMap& map) const;
    void createTournamentCharacters();
    // The stored queue of player levels whose level-up screen is still to show.
    static engine::ValueVector levelUpQueue();
    void queueLevelUps(int fromLevel, int toLevel);
    bool challengeNotificatorUsed(const CharacterData* character) const;
    engine::ValueMap blueprintsValueMap() const;
    engine::ValueMap charactersValueMap() const;

    int _xp = 0;
    int _globalLevel = 0;
    float _globalLevelPercent = 0.0f;
    int _mainCurrency = 0;
    int _hardCurrency = 0;
    int _tournamentCurrency = 0;
    std::map<Card::Id, int> _blueprints;
    Models _characters;
    Models _tournamentCharacters;
    const int _mainCurrencyCap = 999999;
    const int _hardCurrencyCap = 999999;
    const int _tournamentCurrencyCap = 99;
    bool _maxGlobalLevelReached = false;
    ObserverList<PlayerDataObserver> _observers;
};

}  // namespace morvane
