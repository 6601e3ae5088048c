/*
 * Runs the tournament mode from a one-second timer: once the mode is unlocked, a tick refills
 * tickets and recomputes timeLeft, and a negative timeLeft is reported to the observers. The
 * running tournament lives in _tournament, and the methods that change points or positions also
 * write it to the store, where initTournament finds it after a restart. Replacing a tournament
 * that was played first settles points, then positions, then copies the result to a second key for
 * the prize.
 */
#include "data/EventsData.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "app/NavigationManager.h"
#include "app/TimerManager.h"
#include "app/UtilitiesTime.h"
#include "data/DataManager.h"
#include "data/RivalNames.h"
#include "data/SavedValueCheck.h"
#include "engine/actions/Easing.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "run/LevelData.h"

namespace morvane {
namespace {

EventsData* instance = nullptr;

constexpr float TICK_SECONDS = 1.0f;
constexpr int LAST_POSITION = 10;

// Coins, materials, blueprints, gems and armour by final position 1-10.
constexpr EventsData::Prize PRIZES[LAST_POSITION] = {
    {20000, 2, 2, 100, 1}, {17500, 2, 2, 50, 0}, {15000, 2, 2, 25, 0}, {12500, 2, 2, 0, 0}, {10000, 2, 1, 0, 0},
    {7500, 2, 1, 0, 0},    {7500, 2, 0, 0, 0},   {5000, 1, 0, 0, 0},   {5000, 0, 0, 0, 0},  {2500, 0, 0, 0, 0},
};

// The first tournaments' difficulties, then the weights of difficulties 1-5.
constexpr int FIRST_DIFFICULTIES[] = {1, 2, 3, 2, 4, 3, 5};
constexpr float DIFFICULTY_WEIGHTS[5] = {0.05f, 0.25f, 0.30f, 0.30f, 0.10f};
// A rival's final points: 200 × (base − high) to 200 × (base − low).
constexpr int8_t POINTS_BASE[5] = {9, 12, 16, 19, 22};
// Each row holds the high offset, then the low one. Tournament difficulty 3 with rival difficulty
// 3 gives 200 × (16 − 4) to 200 × (16 − 2), so 2400 to 2800 points.
constexpr int POINTS_OFFSETS[5][2] = {{8, 5}, {6, 3}, {4, 2}, {3, 1}, {2, 0}};
constexpr int POINTS_UNIT = 200;
constexpr int RIVAL_DIFFICULTIES[EventsData::RIVALS] = {1, 1, 2, 2, 3, 3, 4, 4, 5};
constexpr int RIVAL_CURVES[EventsData::RIVALS] = {1, 1, 2, 2, 3, 3, 4, 5, 6};
constexpr engine::EaseType CURVES[6] = {engine::EaseType::Linear,     engine::EaseType::QuadraticInOut,
                                        engine::EaseType::CubicInOut, engine::EaseType::QuadraticOut,
                                        engine::EaseType::CubicOut,   engine::EaseType::QuarticOut};

// The weekly schedule, in local time.
constexpr int MONDAY = 1;
constexpr int FRIDAY = 5;
constexpr int MONDAY_START_HOUR = 12;

DataManager* store() { return DataManager::getInstance(); }

std::time_t nowSeconds() { return engine::Clock::getInstance()->nowSeconds(); }

// Equal points are decided by name in descending order, so "b" stands above "a"; if the names
// match too, the stable sort keeps the current order.
bool isStandingAbove(const EventsData::Player& a, const EventsData::Player& b) {
    if (a.points != b.points) return a.points > b.points;
    return a.name > b.name;
}

bool isOfType(const engine::Value& value, engine::Value::Type type) { return value.getType() == type; }

// The first key of a stored player whose value has the wrong kind; empty when none.
std::string playerProblem(const engine::ValueMap& player) {
    for (const char* key : {"ident", "points", "position", "max_points", "curve", "is_bot"}) {
        const engine::Value& value = SavedValueCheck::entry(player, key);
        if (!value.isNull() && !SavedValueCheck::isNumber(value)) return key;
    }
    for (const char* key : {"name", "country_code"}) {
        const engine::Value& value = SavedValueCheck::entry(player, key);
        if (!value.isNull() && !isOfType(value, engine::Value::Type::STRING)) return key;
    }
    return "";
}

}  // namespace

EventsData* EventsData::peekInstance() { return instance; }

// instance is set before initTournament runs, so a call that comes back here during set-up finds
// the object instead of building a second one. A failed allocation returns null, and the next call
// tries again.
EventsData* EventsData::getInstance() {
    if (!instance) {
        instance = new (std::nothrow) EventsData();
        if (instance) {
            engine::registerSingleton(instance, "EventsData");
            instance->initTournament();
        }
    }
    return instance;
}

EventsData::EventsData() {
    for (int position = 1; position <= LAST_POSITION; ++position) _prizes[position] = PRIZES[position - 1];
    TimerManager::getInstance()->newTimer(TICK_SECONDS, [this](float) { tick(); });
}

// ---- tickets ----

RefillStock EventsData::tickets() {
    // A stock is created for each use and nothing of it is kept in this class, so separate calls
    // agree only through the two stored keys.
    return RefillStock(numTicketsKey(), timestampKey(), MAX_TICKETS, TIME_TO_REFILL_TICKET);
}

int EventsData::getAvailableTickets() const { return tickets().available(); }

bool EventsData::consumeTicket() {
    RefillStock stock = tickets();
    // Fullness is read before the ticket is spent, because only a full stock has no refill period
    // running. Going from 5 to 4 starts the countdown at 28800000 ms; going from 4 to 3 leaves it
    // alone.
    const bool wasFull = stock.isFull();
    if (!stock.consume(Utilities::Time::now())) return false;
    if (wasFull) ticketCountdown = TIME_TO_REFILL_TICKET;
    // tryNewTournament settles and keeps only a tournament that carries this flag, so it is stored
    // as soon as the ticket is spent.
    _tournament.has_been_played = true;
    saveTournament();
    return true;
}

void EventsData::addTicket() {
    RefillStock stock = tickets();
    // add() answers true once the stock is full; until then the refill period goes on unchanged
    // and nobody is notified.
    if (!stock.add()) return;
    ticketCountdown = 0.0;
    stock.forgetPeriodStart();
    _observers.notify([this](EventsDataObserver* observer) { observer->eventsDataDidFullTickets(this); });
}

void EventsData::tick() {
    // Tickets and the tournament clock run only once the tournaments are unlocked.
    const LevelState state = NavigationManager::getInstance()->getUnlockEventsLevel().state;
    if (state != LevelState::UNLOCKED && state != LevelState::COMPLETED) return;
    refillTickets();
    runTournamentClock();
}

void EventsData::refillTickets() {
    RefillStock stock = tickets();
    if (std::optional<double> countdown = stock.refill(Utilities::Time::now())) {
        ticketCountdown = *countdown;
        return;
    }
    ticketCountdown = 0.0;
    stock.forgetPeriodStart();
}

void EventsData::runTournamentClock() {
    // The sum is made in 64 bits because a stored timestamp may be as high as INT32_MAX, where
    // adding 302400 would overflow an int. The clamp then brings any distance from the clock back
    // into the range of timeLeft.
    const int64_t left = int64_t(_tournament.timestamp) + TOURNAMENT_DURATION - int64_t(nowSeconds());
    timeLeft = static_cast<int>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX));
    if (timeLeft < 0) {
        _observers.notify(
            [this](EventsDataObserver* observer) { observer->eventsDataDidTournamentTimeFinished(this); });
    }
}

// ---- tournament lifecycle ----

void EventsData::initTournament() {
    _tournament = Tournament();
    std::optional<Tournament> stored = readTournament(tournamentDataKey());
    bool needsNew = true;
    if (stored) {
        _tournament = *stored;
        // True from exactly 302400 seconds after the start: at 302399 the stored tournament is
        // kept, at 302400 it is replaced.
        needsNew = int64_t(_tournament.timestamp) + TOURNAMENT_DURATION - 1 < int64_t(nowSeconds());
    }
    tryNewTournament(needsNew);
}

void EventsData::tryNewTournament(bool force) {
    // Without force, a tournament whose timeLeft has not gone below zero is left alone, so
    // repeated calls after a replacement do nothing.
    if (timeLeft >= 0 && !force) return;
    if (_tournament.has_been_played) {
        // The order matters: final points first, then positions from those points, then the copy
        // for the prize. At start-up timeLeft is still 0, which updatePoints treats as past the
        // rivals' finish, so each rival gets its max_points.
        updatePoints();
        updatePlayerPositions();
        saveTournamentForPrizes();
    }
    newTournament();
}

void EventsData::newTournament() {
    const std::optional<std::time_t> start = tournamentStartTime(nowSeconds());
    // Leaving here keeps the current tournament. The check must come before nextDifficulty, which
    // advances a stored counter even if nothing is built afterwards.
    if (!start) return;
    const int difficulty = nextDifficulty();
    std::vector<Player> players = createRivals(difficulty);
    players.push_back(localPlayerEntry());

    Tournament tournament;
    tournament.difficulty = difficulty;
    tournament.timestamp = static_cast<int>(*start);
    tournament.players = std::move(players);
    const engine::ValueMap built = valueMapFromTournament(tournament);
    loadTournamentFromValueMap(built);
    // A non-negative timeLeft stops tryNewTournament from replacing the new tournament straight
    // away. The next run of the clock puts in the time counted from the start, which is less when
    // the period is already under way.
    timeLeft = TOURNAMENT_DURATION;
    // All points are 0 here, so names alone decide these first positions. This call saves too, so
    // the built map has to be stored after it.
    updatePlayerPositions();
    // The store keeps the tournament as built, the player last; the standings in memory are sorted.
    store()->setValueMapForKey(tournamentDataKey(), built);
    while (getAvailableTickets() < MAX_TICKETS) addTicket();
}

std::optional<std::time_t> EventsData::tournamentStartTime(std::time_t now) {
    std::tm local = engine::Clock::localTime(now);
    int daysBack = 0;
    int hour = 0;
    const bool mondayAfternoon = local.tm_wday == MONDAY && local.tm_hour >= MONDAY_START_HOUR;
    // Without a clock change the week splits into two halves of 84 hours, or 302400 seconds:
    // Monday 12:00 to Friday 00:00, and Friday 00:00 to Monday 12:00. On a Wednesday daysBack is 3
    // − 1 = 2 with hour 12.
    if (mondayAfternoon || (local.tm_wday > MONDAY && local.tm_wday < FRIDAY)) {
        daysBack = local.tm_wday - MONDAY;
        hour = MONDAY_START_HOUR;
    } else {
        // Adding 7 keeps the remainder from going negative for days numbered before Friday: Sunday
        // gives (0 − 5 + 7) % 7 = 2, Monday morning 3, Friday itself 0.
        daysBack = (local.tm_wday - FRIDAY + 7) % 7;
    }
    // The day can drop to zero or below, as on Wednesday the 1st, where 1 − 2 = −1; makeTime has
    // to carry that back into the month before.
    local.tm_mday -= daysBack;
    local.tm_hour = hour;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Let the library find whether daylight saving applies on the start day, not on today.
    local.tm_isdst = -1;
    const std::time_t start = engine::Clock::makeTime(local);
    if (start == static_cast<std::time_t>(-1)) return std::nullopt;
    return start;
}

int EventsData::nextDifficulty() {
    const int count = std::max(0, store()->getIntegerForKey(numTournamentsKey(), 0));
    store()->setIntegerForKey(numTournamentsKey(), count + 1);
    const int scripted = static_cast<int>(std::size(FIRST_DIFFICULTIES));
    if (count < scripted) return FIRST_DIFFICULTIES[count];
    const double u = engine::random::rand48().nextUnit();
    float sum = 0.0f;
    // Picks the first difficulty whose running sum exceeds u: for u = 0.28 the sums are 0.05, then
    // 0.30, so the answer is 2. The return after the loop covers a sum that rounding leaves short
    // of u.
    for (int difficulty = 1; difficulty <= 5; ++difficulty) {
        sum += DIFFICULTY_WEIGHTS[difficulty - 1];
        if (sum > u) return difficulty;
    }
    return 5;
}

std::vector<EventsData::Player> EventsData::createRivals(int difficulty) {
    std::vector<RivalNames::Entry> names = RivalNames::read();
    std::vector<int> difficulties(std::begin(RIVAL_DIFFICULTIES), std::end(RIVAL_DIFFICULTIES));
    std::vector<int> curves(std::begin(RIVAL_CURVES), std::end(RIVAL_CURVES));
    const uint64_t clock = engine::random::nextSeedFromSource();
    // The two orders get different seeds. With one seed the two ascending tables would be shuffled
    // alike, and the rival of difficulty 5 would always end up with curve 6.
    engine::random::MinStd difficultyOrder(static_cast<uint32_t>(clock));
    engine::random::MinStd curveOrder(static_cast<uint32_t>(clock / 2));
    engine::random::shuffle(difficulties, difficultyOrder);
    engine::random::shuffle(curves, curveOrder);

    if (names.size() < RIVALS) {
        engine::Log::format("EventsData: %zu rival names for %d rivals; the others are placeholders", names.size(),
                            RIVALS);
    }
    std::vector<Player> rivals;
    for (int i = 0; i < RIVALS; ++i) {
        RivalNames::Entry entry;
        if (!names.empty()) {
            // The upper bound is inclusive, hence the − 1. The drawn entry is removed below so
            // that it cannot be drawn twice in one tournament.
            const size_t pick = size_t(engine::random::uniformInt(0, int32_t(names.size()) - 1));
            entry = names[pick];
            names.erase(names.begin() + long(pick));
        }
        Player rival;
        rival.ident = i;
        rival.is_bot = true;
        rival.name = entry.userid.value_or("Placeholder");
        rival.country_code = entry.country ? *entry.country + ".png" : "";
        rival.position = i + 1;
        rival.max_points = maxPointsWithDifficulty(difficulty, difficulties[size_t(i)]);
        rival.curve = curves[size_t(i)];
        rivals.push_back(rival);
    }
    return rivals;
}

EventsData::Player EventsData::localPlayerEntry() {
    Player player;
    player.ident = LOCAL_PLAYER_IDENT;
    player.is_bot = false;
    player.position = LOCAL_PLAYER_IDENT + 1;
    player.name = store()->getLocalPlayerName();
    player.country_code = store()->getLocalPlayerCountry() + ".png";
    return player;
}

// ---- standings ----

void EventsData::addPointsToPlayer(int points) {
    // Positions stay as they were, so that updatePlayerPosition can afterwards work out whom the
    // new points carried the player past.
    for (Player& player : _tournament.players) {
        if (!player.is_bot) player.points += points;
    }
    // Saved at once, so points won in a run survive the app being closed before the tournament
    // screen opens.
    saveTournament();
}

void EventsData::sortPlayers() {
    std::stable_sort(_tournament.players.begin(), _tournament.players.end(), isStandingAbove);
}

std::vector<EventsData::Player> EventsData::getPlayers() {
    sortPlayers();
    return _tournament.players;
}

void EventsData::updatePlayerPositions() {
    sortPlayers();
    for (size_t i = 0; i < _tournament.players.size(); ++i) _tournament.players[i].position = int(i) + 1;
    saveTournament();
}

std::vector<EventsData::Player> EventsData::updatePlayerPosition(int ident) {
    sortPlayers();
    std::vector<Player>& players = _tournament.players;
    auto found = std::find_if(players.begin(), players.end(), [ident](const Player& p) { return p.ident == ident; });
    if (found == players.end()) return {};
    const int place = int(found - players.begin()) + 1;
    const int oldPosition = found->position;
    std::vector<Player> overtaken;
    for (Player& player : players) {
        // Those between the new and the old place move down by one. A player rising from 8 to 5
        // pushes positions 5, 6 and 7 to 6, 7 and 8 and gets those three back; without a rise the
        // range is empty and nobody is returned.
        if (player.ident == ident || player.position < place || player.position >= oldPosition) continue;
        ++player.position;
        overtaken.push_back(player);
    }
    found->position = place;
    saveTournament();
    return overtaken;
}

std::vector<EventsData::Player> EventsData::getPlayersOrderedByLastPosition() {
    std::vector<Player> players = getPlayers();
    std::stable_sort(players.begin(), players.end(),
                     [](const Player& a, const Player& b) { return a.position < b.position; });
    return players;
}

EventsData::Player EventsData::getLocalPlayer() const {
    for (const Player& player : _tournament.players) {
        if (!player.is_bot) return player;
    }
    return Player();
}

EventsData::Player EventsData::getPlayer(int ident) const {
    for (const Player& player : _tournament.players) {
        if (player.ident == ident) return player;
    }
    return Player();
}

// ---- rivals' progress ----

int EventsData::maxPointsWithDifficulty(int tournamentDifficulty, int rivalDifficulty) {
    if (rivalDifficulty < 1 || rivalDifficulty > 5) return 0;
    const int base = tournamentDifficulty >= 1 && tournamentDifficulty <= 5 ? POINTS_BASE[tournamentDifficulty - 1] : 0;
    const int* offsets = POINTS_OFFSETS[rivalDifficulty - 1];
    return engine::random::uniformInt(POINTS_UNIT * (base - offsets[0]), POINTS_UNIT * (base - offsets[1]));
}

float EventsData::curveValue(int curve, float x) {
    if (curve < 1 || curve > 6) return 0.0f;
    return engine::ease(CURVES[curve - 1], x);
}

void EventsData::updatePoints() {
    // Progress reaches 1 when timeLeft is 600, not 0. With timeLeft 151500 it is 150900 / 301800 =
    // 0.5, so a rival on curve 1 with max_points 2600 has a target of 1300.
    const float x = float(TOURNAMENT_DURATION - timeLeft) / float(TOURNAMENT_DURATION - RIVALS_FINISH_BEFORE_END);
    for (Player& rival : _tournament.players) {
        if (!rival.is_bot) continue;
        if (x <= 0.0f) {
            rival.points = 0;
        } else if (x >= 1.0f) {
            rival.points = rival.max_points;
        } else {
            const int target = static_cast<int>(curveValue(rival.curve, x) * float(rival.max_points));
            // Rivals move in visible jumps of 100 to 120 points.
            const float step = (0.5f + 0.1f * engine::random::uniformFloat()) * float(POINTS_UNIT);
            // In this branch points only move up, and only when the target is more than a step
            // ahead: at target 1300 a rival with 1250 waits and one with 1150 jumps to 1300.
            if (float(target - rival.points) > step) rival.points = target;
        }
    }
    saveTournament();
}

// ---- saving ----

engine::ValueMap EventsData::valueMapFromTournament(const Tournament& tournament) {
    // The keys here, in tournamentFromValueMap and in the two problem checks must stay the same,
    // or saved tournaments lose values on the next load.
    engine::ValueVector players;
    for (const Player& player : tournament.players) {
        players.emplace_back(engine::ValueMap{{"ident", player.ident},
                                              {"is_bot", player.is_bot},
                                              {"name", player.name},
                                              {"country_code", player.country_code},
                                              {"points", player.points},
                                              {"position", player.position},
                                              {"max_points", player.max_points},
                                              {"curve", player.curve}});
    }
    return engine::ValueMap{{"difficulty", tournament.difficulty},
                            {"timestamp", static_cast<double>(tournament.timestamp)},
                            {"has_been_played", tournament.has_been_played},
                            {"players", players}};
}

EventsData::Tournament EventsData::tournamentFromValueMap(const engine::ValueMap& map) {
    auto integer = [](const engine::ValueMap& in, const char* key) { return SavedValueCheck::entry(in, key).asInt(); };
    Tournament tournament;
    tournament.difficulty = integer(map, "difficulty");
    tournament.timestamp = integer(map, "timestamp");
    tournament.has_been_played = SavedValueCheck::entry(map, "has_been_played").asBool();
    for (const engine::Value& element : SavedValueCheck::entry(map, "players").asValueVector()) {
        const engine::ValueMap& entry = element.asValueMap();
        Player player;
        player.ident = integer(entry, "ident");
        player.is_bot = SavedValueCheck::entry(entry, "is_bot").asBool();
        player.name = SavedValueCheck::entry(entry, "name").asString();
        player.country_code = SavedValueCheck::entry(entry, "country_code").asString();
        player.points = integer(entry, "points");
        player.position = integer(entry, "position");
        player.max_points = integer(entry, "max_points");
        player.curve = integer(entry, "curve");
        tournament.players.push_back(player);
    }
    return tournament;
}

void EventsData::loadTournamentFromValueMap(const engine::ValueMap& map) { _tournament = tournamentFromValueMap(map); }

std::string EventsData::tournamentProblem(const engine::ValueMap& map) {
    if (!SavedValueCheck::boundedEntry(map, "difficulty", 1, 1, 5)) return "difficulty";
    const engine::Value& timestamp = SavedValueCheck::entry(map, "timestamp");
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too. The
    // upper bound keeps the later conversion to int within range.
    if (!SavedValueCheck::isNumber(timestamp) || !(timestamp.asDouble() >= 0.0 && timestamp.asDouble() <= INT32_MAX)) {
        return "timestamp";
    }
    const engine::Value& played = SavedValueCheck::entry(map, "has_been_played");
    if (!played.isNull() && !SavedValueCheck::isNumber(played)) return "has_been_played";
    const engine::Value& players = SavedValueCheck::entry(map, "players");
    if (players.isNull()) return "";
    if (!isOfType(players, engine::Value::Type::VECTOR)) return "players";
    for (const engine::Value& player : players.asValueVector()) {
        if (!isOfType(player, engine::Value::Type::MAP)) return "players";
        const std::string problem = playerProblem(player.asValueMap());
        if (!problem.empty()) return "players/" + problem;
    }
    return "";
}

std::optional<EventsData::Tournament> EventsData::readTournament(const std::string& key) {
    const engine::ValueMap map = store()->getValueMapForKey(key);
    if (map.empty()) return std::nullopt;
    const std::string problem = tournamentProblem(map);
    if (!problem.empty()) {
        engine::Log::format("EventsData: the tournament under %s is unreadable (%s); it counts as none", key.c_str(),
                            problem.c_str());
        return std::nullopt;
    }
    return tournamentFromValueMap(map);
}

void EventsData::saveTournament() {
    store()->setValueMapForKey(tournamentDataKey(), valueMapFromTournament(_tournament));
}

void EventsData::saveTournamentForPrizes() {
    // A second key keeps these standings apart from the running tournament, which newTournament
    // overwrites. It has room for one tournament, so a later played one replaces it.
    store()->setValueMapForKey(tournamentDataForPrizeKey(), valueMapFromTournament(_tournament));
}

EventsData::Tournament EventsData::loadTournamentForPrizes() const {
    return readTournament(tournamentDataForPrizeKey()).value_or(Tournament());
}

void EventsData::deleteTournamentForPrizes() { store()->deleteValueForKey(tournamentDataForPrizeKey()); }

EventsData::Prize EventsData::getPrizeWithPosition(int position) const {
    auto found = _prizes.find(position);
    return found == _prizes.end() ? Prize() : found->second;
}

// A timestamp of 0 stands for no stored result, since loadTournamentForPrizes falls back to a
// default tournament.
bool EventsData::canShowNotificator() const { return isFirstTime() || loadTournamentForPrizes().timestamp > 0; }

bool EventsData::isFirstTime() const { return store()->getBoolForKey(firstTimeKey(), true); }

void EventsData::setNotFirstTime() { store()->setBoolForKey(firstTimeKey(), false); }

void EventsData::eraseAll() {
    // Clears the store only: _tournament, timeLeft and ticketCountdown keep their values, and a
    // later save writes the tournament back. A new stored key has to be added to this list.
    for (const std::string& key : {numTicketsKey(), timestampKey(), tournamentDataKey(), tournamentDataForPrizeKey(),
                                   firstTimeKey(), numTournamentsKey()}) {
        store()->deleteValueForKey(key);
    }
}

}  // namespace morvane
