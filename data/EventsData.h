#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "data/EventsDataObserver.h"
#include "data/ObserverList.h"
#include "data/RefillStock.h"
#include "engine/base/Value.h"

namespace morvane {

// The tournament mode: twice a week a tournament against nine simulated rivals, entered with
// tickets (at most five, one back every eight hours); the rivals' points grow along their own curves
// as the tournament's time runs, and the final standings of a tournament the player took part in stay
// stored until the prize of the final position is collected.
class EventsData {
public:
    struct Player {
        int ident = -1;
        bool is_bot = false;
        std::string name;
        std::string country_code;
        int points = 0;
        int position = 0;
        int max_points = 0;
        int curve = 0;
    };

    struct Tournament {
        int difficulty = 0;
        int timestamp = 0;
        bool has_been_played = false;
        std::vector<Player> players;
    };

    struct Prize {
        int coins = 0;
        int materials = 0;
        int blueprints = 0;
        int gems = 0;
        int armour = 0;
    };

    static constexpr int TOURNAMENT_DURATION = 302400;
    // Rivals reach their final points this long before the end.
    static constexpr int RIVALS_FINISH_BEFORE_END = 600;
    static constexpr int MAX_TICKETS = 5;
    static constexpr double TIME_TO_REFILL_TICKET = 28800000.0;
    static constexpr int RIVALS = 9;
    static constexpr int LOCAL_PLAYER_IDENT = 9;

    static EventsData* getInstance();
    // The live holder, or null: for those that let go of it without building a new one.
    static EventsData* peekInstance();
    virtual ~EventsData() = default;

    static std::string numTicketsKey() { return "EVENTSDATA_NUMTICKETS_KEY"; }
    static std::string timestampKey() { return "EVENTSDATA_TIMESTAMP_KEY"; }
    static std::string tournamentDataKey() { return "EVENTSDATA_TOURNAMENT_DATA_KEY"; }
    static std::string tournamentDataForPrizeKey() { return "EVENTSDATA_TOURNMANENT_DATA_FOR_PRIZE_KEY"; }
    static std::string firstTimeKey() { return "EVENTSDATA_FIRST_TIME_KEY"; }
    static std::string numTournamentsKey() { return "EVENTSDATA_NUM_TOURNAMENTS_KEY"; }

    // ---- tickets ----
    int getAvailableTickets() const;
    double getTimeToNextTicket() const { return ticketCountdown; }
    // Spends a ticket on the running tournament; without a ticket nothing changes and the answer is false.
    bool consumeTicket();
    void addTicket();

    // ---- tournament ----
    void initTournament();
    void tryNewTournament(bool force);
    void newTournament();
    // Adds the points to the player's entry and saves the tournament.
    void addPointsToPlayer(int points);
    std::vector<Player> getPlayers();
    void updatePlayerPositions();
    // The players the player overtook, as they stand now.
    std::vector<Player> updatePlayerPosition(int ident);
    std::vector<Player> getPlayersOrderedByLastPosition();
    Player getLocalPlayer() const;
    Player getPlayer(int ident) const;
    void saveTournament();
    void saveTournamentForPrizes();
    Tournament loadTournamentForPrizes() const;
    void deleteTournamentForPrizes();
    // An all-zero prize outside positions 1 to 10.
    Prize getPrizeWithPosition(int position) const;
    bool canShowNotificator() const;
    bool isFirstTime() const;
    void setNotFirstTime();
    static engine::ValueMap valueMapFromTournament(const Tournament& tournament);
    static Tournament tournamentFromValueMap(const engine::ValueMap& map);
    void loadTournamentFromValueMap(const engine::ValueMap& map);
    void eraseAll();

    // ---- rivals ----
    static int maxPointsWithDifficulty(int tournamentDifficulty, int rivalDifficulty);
    void updatePoints();
    // The start of the tournament running at local time `now`: Monday 12:00 or Friday 00:00, whichever
    // came last; none when the local time cannot be represented.
    static std::optional<std::time_t> tournamentStartTime(std::time_t now);
    // A rival's share of its final points at progress `x` in [0, 1] along easing curve 1-6; 0 for others.
    static float curveValue(int curve, float x);

    void addObserver(EventsDataObserver* observer) { _observers.add(observer); }
    void removeObserver(EventsDataObserver* observer) { _observers.remove(observer); }

    const Tournament& getTournament() const { return _tournament; }

    int timeLeft = 0;
    double ticketCountdown = 0.0;

private:
    EventsData();

    static RefillStock tickets();
    static std::optional<Tournament> readTournament(const std::string& key);
    // The first entry of a stored tournament whose value has the wrong kind; empty when none.
    static std::string tournamentProblem(const engine::ValueMap& map);
    static int nextDifficulty();
    static std::vector<Player> createRivals(int difficulty);
    static Player localPlayerEntry();
    void sortPlayers();
    void tick();
    void refillTickets();
    void runTournamentClock();

    ObserverList<EventsDataObserver> _observers;
    Tournament _tournament;
    std::unordered_map<int, Prize> _prizes;
};

}  // namespace morvane
