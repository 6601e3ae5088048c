/*
 * Covers the half-week tournaments: when they start, how rivals are drawn and gain points, how
 * standings, tickets and prizes work, and what survives a restart. Creating the EventsData
 * instance loads the stored tournament or builds a new one, so the fixture puts names, player and
 * country in place before touching it. After that a tick drives ticket refills and the
 * announcement of an ended tournament. Tests therefore move the clock and then step, or restart to
 * take the start-up path instead. Tournament stamps and timeLeft are in seconds, while ticket
 * stamps and clock moves are in milliseconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/EventsData.h"
#include "data/RivalNames.h"
#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"
#include "tests/support/LevelFixtures.h"
#include "tests/support/WallClock.h"

using morvane::DataManager;
using morvane::EventsData;
using morvane::EventsDataObserver;
using Player = EventsData::Player;
using namespace testsupport;

namespace {

// In seconds: Monday 12:00 to Friday 00:00 is 84 hours, or 302,400 s, and Friday 00:00 to Monday
// 12:00 is the same.
constexpr int WEEK_HALF = EventsData::TOURNAMENT_DURATION;

struct CountingEventsObserver : EventsDataObserver {
    void eventsDataDidFullTickets(EventsData*) override { ++fullTickets; }
    void eventsDataDidTournamentTimeFinished(EventsData*) override { ++timeFinished; }
    int fullTickets = 0;
    int timeFinished = 0;
};

// The default curve 1 is the straight line, so expected points can be worked out by hand.
Player rival(int ident, const std::string& name, int points, int maxPoints = 0, int curve = 1) {
    Player player;
    player.ident = ident;
    player.is_bot = true;
    player.name = name;
    player.points = points;
    player.max_points = maxPoints;
    player.curve = curve;
    return player;
}

// Ident 9 comes after the nine rivals 0 to 8. With is_bot off, the rivals' point updates pass this
// player by.
Player localPlayer(int points) {
    Player player = rival(9, "Hiro", points);
    player.is_bot = false;
    return player;
}

class EventsDataTest : public ::testing::Test {
protected:
    void SetUp() override { start(); }

    // The tournaments are unlocked unless the test locks them; the rival names come from a fixture.
    static void start(const std::string& namesFolder = "names/nine") {
        // Search path, name and country must be set before events() below, because a tournament
        // built there copies them into its players.
        engine::FileUtils::getInstance()->setSearchPaths({testsupport::fixturePath(namesFolder)});
        DataManager::getInstance()->setStringForKey(DataManager::playerNameKey(), "Hiro");
        DataManager::getInstance()->setStringForKey(DataManager::countryCodeKey(), "ES");
        events();
    }
    static void restart(const std::string& namesFolder = "names/nine") {
        testsupport::restartProcess();
        start(namesFolder);
    }
    static EventsData* events() { return EventsData::getInstance(); }
    static void lockTournaments() {
        // With these levels in the catalogue and none of them completed, tournaments stay locked
        // until 2-2 is reached.
        testsupport::loadLevelCatalogue({{"PRIMARY_MODE", "2", "1"}, {"PRIMARY_MODE", "2", "2"}});
    }
    static std::vector<std::string> names(const std::vector<Player>& players) {
        std::vector<std::string> result;
        for (const Player& player : players) result.push_back(player.name);
        return result;
    }
    // Replaces the tournament in memory by way of its stored form, so each standing used here also
    // goes through the value map conversion. The stamp is the current time, which makes the
    // tournament count as running.
    static void useStandings(const std::vector<Player>& players) {
        EventsData::Tournament tournament;
        tournament.difficulty = 1;
        tournament.timestamp = int(engine::Clock::getInstance()->nowSeconds());
        tournament.players = players;
        events()->loadTournamentFromValueMap(EventsData::valueMapFromTournament(tournament));
    }
};

}  // namespace

TEST_F(EventsDataTest, TournamentStartsFollowTheWeeklySchedule) {
    // Monday noon and Friday midnight are the two switching points. Monday 11:59 still belongs to
    // Friday the 10th, and one minute later the Monday tournament begins.
    const struct {
        const char* zone;
        int day, hour, minute;  // November 2023: the 13th is a Monday
        int startDay, startHour;
    } cases[] = {
        {"UTC", 15, 9, 0, 13, 12},    // Wednesday → that Monday 12:00
        {"UTC", 13, 11, 59, 10, 0},   // Monday morning → the Friday before
        {"UTC", 13, 12, 0, 13, 12},   // Monday noon
        {"UTC", 16, 23, 59, 13, 12},  // Thursday night
        {"UTC", 17, 23, 0, 17, 0},    // Friday → the same Friday
        {"UTC", 19, 18, 0, 17, 0},    // Sunday
        {"Asia/Tokyo", 14, 8, 0, 13, 12},
    };
    for (const auto& c : cases) {
        engine::Clock::setTimeZone(c.zone);
        const std::time_t start = *EventsData::tournamentStartTime(localSeconds(2023, 11, c.day, c.hour, c.minute));
        EXPECT_EQ(start, localSeconds(2023, 11, c.startDay, c.startHour, 0)) << c.zone << " " << c.day << " " << c.hour;
    }
    engine::Clock::setTimeZone("UTC");
}

TEST_F(EventsDataTest, StartAcrossTheEndOfDaylightSavingIsLocalMidnight) {
    // Summer time ends on Sunday 29 October 2023 in Madrid; the Friday before starts at 00:00 summer time.
    engine::Clock::setTimeZone("Europe/Madrid");
    const std::time_t start = *EventsData::tournamentStartTime(localSeconds(2023, 10, 30, 9, 0));
    EXPECT_EQ(start, std::time_t(1698357600));  // 2023-10-26 22:00 UTC
    // From Friday 00:00 to Monday 09:00 the local clock shows 81 hours, but 82 pass because of the
    // extra hour. Going back 81 hours of elapsed time would land on 01:00.
    EXPECT_EQ(engine::Clock::localTime(start).tm_hour, 0);
    engine::Clock::setTimeZone("UTC");
}

TEST_F(EventsDataTest, FirstTournamentHasNineRivalsThePlayerAndFullTickets) {
    const EventsData::Tournament& tournament = events()->getTournament();
    EXPECT_EQ(tournament.difficulty, 1);
    EXPECT_EQ(tournament.timestamp, 1699876800);  // Monday 13 November 2023, 12:00 UTC
    EXPECT_FALSE(tournament.has_been_played);
    // Still the full length although the tournament began on Monday; the real remainder is worked
    // out on the first tick.
    EXPECT_EQ(events()->timeLeft, WEEK_HALF);
    EXPECT_EQ(events()->getAvailableTickets(), 5);
    EXPECT_EQ(DataManager::getInstance()->getIntegerForKey("EVENTSDATA_NUM_TOURNAMENTS_KEY"), 1);
    EXPECT_TRUE(events()->isFirstTime());
    EXPECT_TRUE(events()->canShowNotificator());

    ASSERT_EQ(tournament.players.size(), 10u);
    std::multiset<int> curves;
    std::set<std::string> rivalNames;
    std::set<int> idents;
    for (const Player& player : tournament.players) {
        idents.insert(player.ident);
        EXPECT_EQ(player.points, 0);
        if (!player.is_bot) continue;
        curves.insert(player.curve);
        // Name and country are joined so that rivals lacking either one can be told apart. Holly
        // has no country, and the rival from BR has no name and shows as Placeholder.
        rivalNames.insert(player.name + "/" + player.country_code);
        EXPECT_GE(player.max_points, 200);
        EXPECT_LE(player.max_points, 1800);
    }
    EXPECT_EQ(idents, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // Nine rivals share six curves: the first three are used twice and the last three once.
    EXPECT_EQ(curves, (std::multiset<int>{1, 1, 2, 2, 3, 3, 4, 5, 6}));
    EXPECT_EQ(rivalNames.count("Holly/"), 1u);
    EXPECT_EQ(rivalNames.count("Placeholder/BR.png"), 1u);
    EXPECT_EQ(rivalNames.count("Ash/ES.png"), 1u);
    EXPECT_EQ(rivalNames.size(), 9u);

    const Player me = events()->getLocalPlayer();
    EXPECT_EQ(me.ident, 9);
    EXPECT_EQ(me.name, "Hiro");
    EXPECT_EQ(me.country_code, "ES.png");
    EXPECT_EQ(me.max_points, 0);
    EXPECT_EQ(me.curve, 0);
    // Everyone at 0 points: the standings go by name, the greater first.
    EXPECT_EQ(events()->getPlayer(9).position, 3);  // behind Placeholder and Holly
    EXPECT_EQ(names(events()->getPlayersOrderedByLastPosition()).front(), "Placeholder");
}

TEST_F(EventsDataTest, DifficultiesFollowTheFirstSevenThenTheWeights) {
    // The fixture has already made tournament number one, so six more complete the fixed opening
    // sequence.
    std::vector<int> difficulties = {events()->getTournament().difficulty};
    for (int i = 0; i < 6; ++i) {
        events()->newTournament();
        difficulties.push_back(events()->getTournament().difficulty);
    }
    EXPECT_EQ(difficulties, (std::vector<int>{1, 2, 3, 2, 4, 3, 5}));

    std::map<int, int> drawn;
    const int draws = 600;
    for (int i = 0; i < draws; ++i) {
        events()->newTournament();
        ++drawn[events()->getTournament().difficulty];
    }
    // The shares add up to 1. Over 600 draws the tolerance of 0.05 is 30 tournaments, so
    // difficulty 3 may come up about 150 to 210 times.
    const double weights[5] = {0.05, 0.25, 0.30, 0.30, 0.10};
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
        EXPECT_NEAR(drawn[difficulty] / double(draws), weights[difficulty - 1], 0.05) << difficulty;
    }
}

TEST_F(EventsDataTest, RivalFinalPointsByDifficulty) {
    const struct {
        int tournament, rival, low, high;
    } cases[] = {{1, 1, 200, 800}, {5, 5, 4000, 4400}, {3, 2, 2000, 2600}, {0, 5, -400, 0}, {3, 0, 0, 0}, {3, 6, 0, 0}};
    for (const auto& c : cases) {
        // Each extreme starts at the opposite bound, so the first draw inside the range moves
        // both.
        int lowest = c.high, highest = c.low;
        for (int i = 0; i < 2000; ++i) {
            const int points = EventsData::maxPointsWithDifficulty(c.tournament, c.rival);
            lowest = std::min(lowest, points);
            highest = std::max(highest, points);
        }
        EXPECT_GE(lowest, c.low) << c.tournament << "/" << c.rival;
        EXPECT_LE(highest, c.high) << c.tournament << "/" << c.rival;
        // The draws must also fill the range: for 200 to 800 the spread has to reach at least 540.
        // A constant would pass the two bounds and fail here.
        EXPECT_GE(highest - lowest, (c.high - c.low) * 9 / 10) << c.tournament << "/" << c.rival;
    }
}

TEST_F(EventsDataTest, RivalCurves) {
    // Curves 2 and 3 lag behind the straight line at a quarter of the time, while 4, 5 and 6 are
    // ahead of it at half time, with 0.25, 0.125 and 0.0625 still to go. Numbers without a curve,
    // such as the local player's 0, give 0.
    const struct {
        int curve;
        float x, y;
    } cases[] = {{1, 0.5f, 0.5f},   {2, 0.25f, 0.125f}, {3, 0.25f, 0.0625f}, {4, 0.5f, 0.75f},
                 {5, 0.5f, 0.875f}, {6, 0.5f, 0.9375f}, {0, 0.5f, 0.0f},     {7, 0.5f, 0.0f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(EventsData::curveValue(c.curve, c.x), c.y) << c.curve;
}

TEST_F(EventsDataTest, RivalsMoveInJumpsAlongTheirCurves) {
    // With 151,500 s left, 150,900 of 302,400 s have passed, a share of 0.499, so a rival heading
    // for 1000 is due about 499. From 400 the gap is too small and nothing happens; from 379 or
    // 350 the rival jumps to 500; from 600 it is not pulled back. At the full time points return
    // to 0, and at or below 0 the rival has its maximum.
    const struct {
        int timeLeft;
        int pointsBefore;
        int pointsAfter;
    } cases[] = {{WEEK_HALF, 700, 0}, {600, 0, 1000},     {0, 10, 1000},      {-50, 10, 1000},
                 {151500, 400, 400},  {151500, 350, 500}, {151500, 600, 600}, {151500, 379, 500}};
    for (const auto& c : cases) {
        useStandings({rival(0, "Linear", c.pointsBefore, 1000, 1), localPlayer(1234)});
        // Set by hand, because no tick runs here to work it out from the clock.
        events()->timeLeft = c.timeLeft;
        events()->updatePoints();
        EXPECT_EQ(events()->getPlayer(0).points, c.pointsAfter) << c.timeLeft << " from " << c.pointsBefore;
        EXPECT_EQ(events()->getPlayer(9).points, 1234);
    }
    restart();
    // Depends on the last row of the table ending at 500; a row added after it changes this
    // number.
    EXPECT_EQ(events()->getPlayer(0).points, 500);  // saved by the last step
}

TEST_F(EventsDataTest, StandingsPositionsAndOvertakes) {
    useStandings(
        {rival(0, "Abe", 300), rival(1, "Zed", 300), rival(2, "Kim", 500), rival(3, "Max", 100), localPlayer(0)});
    events()->updatePlayerPositions();
    // Zed and Abe both have 300 points, and the tie goes to the greater name.
    EXPECT_EQ(names(events()->getPlayers()), (std::vector<std::string>{"Kim", "Zed", "Abe", "Max", "Hiro"}));

    events()->addPointsToPlayer(350);
    // Returns the players that were passed, in their new order. With 350 points the player moves
    // from fifth to second, so Zed, Abe and Max each drop one place and Kim with 500 is not in the
    // list.
    std::vector<Player> overtaken = events()->updatePlayerPosition(9);
    EXPECT_EQ(names(overtaken), (std::vector<std::string>{"Zed", "Abe", "Max"}));
    EXPECT_EQ(events()->getPlayer(9).position, 2);
    EXPECT_EQ(events()->getPlayer(1).position, 3);
    EXPECT_EQ(events()->getPlayer(3).position, 5);
    EXPECT_EQ(events()->getPlayer(2).position, 1);
    EXPECT_EQ(names(events()->getPlayersOrderedByLastPosition()),
              (std::vector<std::string>{"Kim", "Hiro", "Zed", "Abe", "Max"}));

    EXPECT_TRUE(events()->updatePlayerPosition(42).empty());
    // An unknown ident gives an empty player with ident -1, the same answer getLocalPlayer() gives
    // when there are no players.
    EXPECT_EQ(events()->getPlayer(42).ident, -1);
    EXPECT_EQ(events()->getPlayer(42).name, "");

    useStandings({});
    EXPECT_EQ(events()->getLocalPlayer().ident, -1);
}

TEST_F(EventsDataTest, PointsWonInARunSurviveARestart) {
    events()->addPointsToPlayer(750);
    // No explicit save comes before the restart, so adding points has to store them itself.
    restart();
    EXPECT_EQ(events()->getLocalPlayer().points, 750);
}

TEST_F(EventsDataTest, TicketsSpendRefillByWholePeriodsAndFillUp) {
    CountingEventsObserver observer;
    events()->addObserver(&observer);
    const double first = wallClockNow();
    EXPECT_TRUE(events()->consumeTicket());
    EXPECT_EQ(events()->getAvailableTickets(), 4);
    EXPECT_DOUBLE_EQ(events()->getTimeToNextTicket(), 8 * HOUR);
    EXPECT_TRUE(events()->getTournament().has_been_played);
    // These three do not restart the wait. The period still counts from the first ticket spent, as
    // the stored stamp shows further down.
    for (int i = 0; i < 3; ++i) events()->consumeTicket();
    EXPECT_EQ(events()->getAvailableTickets(), 1);

    moveClockAndStep(8 * HOUR);
    EXPECT_EQ(events()->getAvailableTickets(), 1);  // not yet: the period must be over
    moveClockAndStep(SECOND);
    EXPECT_EQ(events()->getAvailableTickets(), 2);
    // The clock now stands 24 hours and one second after the first ticket was spent, which makes
    // three whole periods and a total of 1 + 3 = 4.
    moveClockAndStep(16 * HOUR);
    EXPECT_EQ(events()->getAvailableTickets(), 4);
    // The stamp moves on by whole periods, 3 × 8 hours, and not to the current time, so the extra
    // second still counts towards the next ticket.
    EXPECT_DOUBLE_EQ(DataManager::getInstance()->getDoubleForKey("EVENTSDATA_TIMESTAMP_KEY"), first + DAY);
    EXPECT_EQ(observer.fullTickets, 0);

    events()->addTicket();
    EXPECT_EQ(events()->getAvailableTickets(), 5);
    EXPECT_EQ(events()->getTimeToNextTicket(), 0.0);
    // With full tickets nothing is being waited for and the stamp is deleted; -1 can come back
    // only as the default.
    EXPECT_EQ(DataManager::getInstance()->getDoubleForKey("EVENTSDATA_TIMESTAMP_KEY", -1.0), -1.0);
    EXPECT_EQ(observer.fullTickets, 1);
    events()->addTicket();
    // Adding a ticket when they are already full is not announced again.
    EXPECT_EQ(observer.fullTickets, 1);
    events()->removeObserver(&observer);
}

TEST_F(EventsDataTest, ClockSetBackLengthensTheTicketWaitByAsMuch) {
    const double spent = wallClockNow();
    events()->consumeTicket();
    moveClock(-2 * DAY);
    stepOneSecond();
    // The ticket is due 8 hours after it was spent, and the clock now stands two days before that
    // moment: 48 + 8 = 56 hours to wait.
    EXPECT_DOUBLE_EQ(events()->getTimeToNextTicket(), 2 * DAY + 8 * HOUR);
    // The stamp stays at the original time. Moving it to the earlier clock would bring the ticket
    // forward by two days.
    EXPECT_DOUBLE_EQ(DataManager::getInstance()->getDoubleForKey("EVENTSDATA_TIMESTAMP_KEY"), spent);
    moveClockAndStep(2 * DAY + 8 * HOUR);
    EXPECT_EQ(events()->getAvailableTickets(), 4);
    moveClockAndStep(SECOND);
    EXPECT_EQ(events()->getAvailableTickets(), 5);
}

TEST_F(EventsDataTest, NoTicketNoSpending) {
    for (int i = 0; i < 5; ++i) events()->consumeTicket();
    // A ticket that is spent also stores the tournament as played. With the key removed first, a
    // write by the refused call would show up below.
    DataManager::getInstance()->deleteValueForKey(EventsData::tournamentDataKey());
    EXPECT_FALSE(events()->consumeTicket());
    EXPECT_EQ(events()->getAvailableTickets(), 0);
    EXPECT_TRUE(DataManager::getInstance()->getValueMapForKey(EventsData::tournamentDataKey()).empty());
}

TEST_F(EventsDataTest, NothingRunsBeforeTheTournamentsAreUnlocked) {
    lockTournaments();
    CountingEventsObserver observer;
    events()->addObserver(&observer);
    events()->consumeTicket();
    // Long enough for twelve refill periods and for the tournament to end, yet the tick does
    // neither while locked. Spending a ticket does work in that state.
    moveClockAndStep(4 * DAY);
    EXPECT_EQ(events()->getAvailableTickets(), 4);
    EXPECT_EQ(observer.timeFinished, 0);

    testsupport::setLevelState(morvane::LevelLoader::Info::PRIMARY_MODE, "2", "2", 1);
    stepOneSecond();
    // The first tick after unlocking catches up on both. Twelve periods have passed, but the count
    // stops at 5.
    EXPECT_EQ(events()->getAvailableTickets(), 5);
    EXPECT_EQ(observer.timeFinished, 1);
    events()->removeObserver(&observer);
}

TEST_F(EventsDataTest, EndedTournamentIsAnnouncedEveryTickUntilReplaced) {
    CountingEventsObserver observer;
    events()->addObserver(&observer);
    events()->addPointsToPlayer(2500);
    // From Tuesday 22:13:20 UTC the tournament that started on Monday 12:00 has 179,200 s left.
    EXPECT_EQ(events()->timeLeft, WEEK_HALF);  // until the first tick
    moveClockAndStep(179199 * SECOND);
    EXPECT_EQ(events()->timeLeft, 1);
    EXPECT_EQ(observer.timeFinished, 0);
    // One second past the end. Each tick from here on announces it again until a new tournament
    // takes its place.
    moveClockAndStep(2 * SECOND);
    stepOneSecond();
    EXPECT_EQ(observer.timeFinished, 2);
    EXPECT_LT(events()->timeLeft, 0);

    const int ended = events()->getTournament().timestamp;
    // Spending marks the tournament as played, which is what gets it kept for its prize. It also
    // leaves two tickets missing, so the refill below can be seen.
    events()->consumeTicket();
    events()->consumeTicket();
    events()->tryNewTournament(false);
    // The next tournament starts exactly where the last one ended, on Friday 00:00, and not at the
    // current second.
    EXPECT_EQ(events()->getTournament().timestamp, ended + WEEK_HALF);
    EXPECT_EQ(events()->getTournament().difficulty, 2);
    EXPECT_EQ(events()->getAvailableTickets(), 5);
    EXPECT_EQ(observer.fullTickets, 1);

    const EventsData::Tournament finished = events()->loadTournamentForPrizes();
    EXPECT_EQ(finished.timestamp, ended);
    EXPECT_TRUE(finished.has_been_played);
    for (const Player& player : finished.players) {
        if (player.is_bot) {
            // The finished copy holds the rivals' final scores, even though no tick ran at exactly
            // the end.
            EXPECT_EQ(player.points, player.max_points);
        }
    }
    stepOneSecond();
    EXPECT_EQ(observer.timeFinished, 2);
    events()->removeObserver(&observer);
}

TEST_F(EventsDataTest, OldTournamentIsReplacedAtStartUpAndKeptForItsPrizeWhenPlayed) {
    const struct {
        bool played;
        bool keptForPrize;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        restart();
        // Erasing clears the store but the instance in memory remains, so a second restart is
        // needed to begin the row with a newly built tournament.
        events()->eraseAll();
        restart();
        if (c.played) events()->consumeTicket();
        const int old = events()->getTournament().timestamp;
        moveClock(7 * DAY);
        restart();
        // Seven days are two tournament lengths, so the one in between is skipped and not played
        // out.
        EXPECT_EQ(events()->getTournament().timestamp, old + 2 * WEEK_HALF) << c.played;
        const EventsData::Tournament prize = events()->loadTournamentForPrizes();
        // A stamp of 0 means that no tournament is waiting for its prize.
        EXPECT_EQ(prize.timestamp > 0, c.keptForPrize);
        for (const Player& player : prize.players) {
            if (player.is_bot) {
                EXPECT_EQ(player.points, player.max_points);
            }
        }
        // The first visit shows the notificator as well, so that reason has to go before the check
        // can depend on the prize alone.
        events()->setNotFirstTime();
        EXPECT_EQ(events()->canShowNotificator(), c.keptForPrize);
        events()->deleteTournamentForPrizes();
        EXPECT_FALSE(events()->canShowNotificator());
    }
}

TEST_F(EventsDataTest, CreationStoresTheTournamentAsBuilt) {
    const EventsData::Tournament stored = EventsData::tournamentFromValueMap(
        DataManager::getInstance()->getValueMapForKey(EventsData::tournamentDataKey()));
    ASSERT_EQ(stored.players.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(stored.players[size_t(i)].ident, i);
        // The stored copy has its players in ident order with positions 1 to 10, as written before
        // sorting. The standings in memory are sorted already, so the two differ on purpose.
        EXPECT_EQ(stored.players[size_t(i)].position, i + 1);
    }
    EXPECT_FALSE(stored.players.back().is_bot);
    EXPECT_EQ(stored.timestamp, events()->getTournament().timestamp);
    EXPECT_EQ(stored.difficulty, events()->getTournament().difficulty);
    // In memory the standings are sorted from the start.
    EXPECT_EQ(events()->getPlayer(9).position, 3);
    EXPECT_EQ(events()->getTournament().players.front().name, "Placeholder");
}

TEST_F(EventsDataTest, RunningTournamentIsKeptAcrossARestart) {
    events()->updatePlayerPositions();
    const std::vector<Player> before = events()->getPlayers();
    moveClock(HOUR);
    restart();
    const std::vector<Player> after = events()->getPlayers();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].max_points, before[i].max_points);
        EXPECT_EQ(after[i].position, before[i].position);
    }
    // Still 1, so the restart loaded the running tournament and did not build another that
    // happened to look alike.
    EXPECT_EQ(DataManager::getInstance()->getIntegerForKey("EVENTSDATA_NUM_TOURNAMENTS_KEY"), 1);
}

TEST_F(EventsDataTest, PrizeTable) {
    // The tables are indexed by position - 1, so first place earns 20,000 coins and tenth 2,500.
    // Armour goes to first place alone, and positions outside 1 to 10 earn nothing.
    const int coins[10] = {20000, 17500, 15000, 12500, 10000, 7500, 7500, 5000, 5000, 2500};
    const int materials[10] = {2, 2, 2, 2, 2, 2, 2, 1, 0, 0};
    const int blueprints[10] = {2, 2, 2, 2, 1, 1, 0, 0, 0, 0};
    const int gems[10] = {100, 50, 25, 0, 0, 0, 0, 0, 0, 0};
    for (int position = 1; position <= 10; ++position) {
        const EventsData::Prize prize = events()->getPrizeWithPosition(position);
        EXPECT_EQ(prize.coins, coins[position - 1]) << position;
        EXPECT_EQ(prize.materials, materials[position - 1]) << position;
        EXPECT_EQ(prize.blueprints, blueprints[position - 1]) << position;
        EXPECT_EQ(prize.gems, gems[position - 1]) << position;
        EXPECT_EQ(prize.armour, position == 1 ? 1 : 0) << position;
    }
    for (int outside : {0, 11, -3}) EXPECT_EQ(events()->getPrizeWithPosition(outside).coins, 0) << outside;
}

TEST_F(EventsDataTest, UnreadableStoredTournamentsAreRefusedWithOneLine) {
    DataManager* store = DataManager::getInstance();
    // A difficulty of 9 with no players at all, and below it a player list that is text. Neither
    // may reach the game: the running tournament is built anew and the prize reads as none.
    store->setValueMapForKey(EventsData::tournamentDataKey(), {{"difficulty", 9}, {"timestamp", 1.0}});
    store->setValueMapForKey(EventsData::tournamentDataForPrizeKey(),
                             {{"difficulty", 1}, {"timestamp", 5.0}, {"players", "none"}});
    testsupport::LogCapture log;
    restart();
    EXPECT_EQ(log.count("EventsData: the tournament under EVENTSDATA_TOURNAMENT_DATA_KEY"), 1u);
    EXPECT_EQ(events()->getTournament().players.size(), 10u);
    EXPECT_EQ(events()->loadTournamentForPrizes().timestamp, 0);
}

TEST_F(EventsDataTest, ShortOrOddNamesFileFillsWithPlaceholders) {
    testsupport::LogCapture log;
    // The running tournament already has its rivals and a restart would keep them, so it must be
    // erased before another names file can take effect.
    events()->eraseAll();
    restart("names/short");
    std::vector<std::string> rivals;
    for (const Player& player : events()->getTournament().players) {
        if (player.is_bot) rivals.push_back(player.name + "/" + player.country_code);
    }
    // Nine rivals are needed and the file yields three, so six are filled in. The seventh plain
    // Placeholder is an entry of the file with neither a usable name nor a country.
    EXPECT_EQ(std::count(rivals.begin(), rivals.end(), "Placeholder/"), 7);
    EXPECT_EQ(std::count(rivals.begin(), rivals.end(), "Placeholder/US.png"), 1);
    EXPECT_EQ(std::count(rivals.begin(), rivals.end(), "Ash/ES.png"), 1);
    EXPECT_EQ(log.count("RivalNames"), 1u);
    EXPECT_EQ(log.count("EventsData: 3 rival names"), 1u);

    events()->eraseAll();
    // Without any names a full tournament of ten is still built.
    restart("names/none");
    EXPECT_EQ(events()->getTournament().players.size(), 10u);
    EXPECT_EQ(events()->getPlayer(0).name, "Placeholder");
}

TEST_F(EventsDataTest, BundledNamesFileHasEnoughRivals) {
    // Reads the file the game ships with instead of a fixture. It must cover the nine rivals of a
    // tournament and include entries without a name id and without a country.
    engine::FileUtils::getInstance()->setSearchPaths({"data"});
    const auto entries = morvane::RivalNames::read();
    EXPECT_GE(entries.size(), 9u);
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) { return !e.userid; }));
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const auto& e) { return !e.country; }));
}

TEST_F(EventsDataTest, EraseAllDeletesTheSixKeys) {
    // This and the next two calls fill the keys that creating a tournament does not, so the erase
    // has something to delete.
    events()->setNotFirstTime();
    events()->consumeTicket();
    events()->saveTournamentForPrizes();
    events()->eraseAll();
    for (const char* key :
         {"EVENTSDATA_NUMTICKETS_KEY", "EVENTSDATA_TIMESTAMP_KEY", "EVENTSDATA_TOURNAMENT_DATA_KEY",
          "EVENTSDATA_TOURNMANENT_DATA_FOR_PRIZE_KEY", "EVENTSDATA_FIRST_TIME_KEY", "EVENTSDATA_NUM_TOURNAMENTS_KEY"}) {
        EXPECT_EQ(DataManager::getInstance()->getStringForKey(key, "absent"), "absent") << key;
    }
}

TEST_F(EventsDataTest, DisplayNameWithControlCharactersKeepsTheTournamentReadable) {
    // The escapes end where they should because r is not a hexadecimal digit; a letter from a to f
    // after \x01 would become part of the character.
    DataManager::getInstance()->setStringForKey(DataManager::playerNameKey(), "Hi\x01ro\x1f");
    // Needed to take the changed name in, since the fixture's tournament was already built with
    // Hiro.
    events()->newTournament();
    const int difficulty = events()->getTournament().difficulty;
    // Calls restartProcess() directly, because the fixture's restart() would write the name Hiro
    // back into the store.
    testsupport::restartProcess();
    EXPECT_EQ(events()->getLocalPlayer().name, "Hi\x01ro\x1f");
    // The second tournament has difficulty 2 by the fixed sequence. Had the stored text been
    // refused, the one built in its place would be the third, with difficulty 3.
    EXPECT_EQ(events()->getTournament().difficulty, difficulty);
    EXPECT_EQ(events()->getTournament().players.size(), 10u);
}
