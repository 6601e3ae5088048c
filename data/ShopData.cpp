/*
 * Runs the card shelf and the chest belt from stored wall-clock timestamps, so time spent with the
 * game closed counts too. load() restores each part, ticks it once and then starts its one-second
 * timer. The shelf tick counts down the day and goes through loadCards() when it is over, which
 * draws a new shelf, saves it and tells the observers. The belt tick derives countdown and
 * readiness from the belt index and the wait's start, and writes both to the store when they
 * changed. Player data updates also reach the shelf, to sell out completed blueprints.
 */
#include "data/ShopData.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <new>
#include <set>

#include "app/TimerManager.h"
#include "app/UtilitiesTime.h"
#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "data/SavedValueCheck.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/ResetRegistry.h"
#include "platform/ABTestManager.h"
#include "run/GameData.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

ShopData* instance = nullptr;

constexpr float TICK_SECONDS = 1.0f;
using ChestType = ShopData::ChestType;
// Places 0 to 5 are passed once; places 6 to 17 then repeat. The order is the belt's progress, so
// a stored index means another chest if entries move.
constexpr ChestType CHEST_SEQUENCE[ShopData::BELT_LENGTH] = {
    ChestType::PREMIUM, ChestType::NORMAL, ChestType::LEGENDARY, ChestType::NORMAL,    ChestType::NORMAL,
    ChestType::PREMIUM, ChestType::NORMAL, ChestType::NORMAL,    ChestType::PREMIUM,   ChestType::NORMAL,
    ChestType::PREMIUM, ChestType::NORMAL, ChestType::NORMAL,    ChestType::LEGENDARY, ChestType::NORMAL,
    ChestType::NORMAL,  ChestType::NORMAL, ChestType::PREMIUM,
};
// Indexed by the ChestType value, as are the two tables by kind below; the enum's numbers and the
// table order must stay in step.
constexpr uint8_t CARDS_PER_CHEST[4] = {3, 5, 7, 4};
// Seconds of waiting one gem skips, chest kinds 0-2.
constexpr double SECONDS_PER_GEM[3] = {720.0, 480.0, 432.0};
// The short waits of the first belt places, milliseconds.
constexpr double FIRST_WAITS[ShopData::BELT_LOOP_START] = {0.0, 120000.0, 600000.0, 1800000.0, 3600000.0, 7200000.0};
// The waits by chest kind everywhere else, milliseconds.
constexpr double KIND_WAITS[3] = {10800000.0, 28800000.0, 43200000.0};

// Shelf draws: copies for sale and the chance (out of 100) that a slot asks for gems.
constexpr int BLUEPRINT_COPIES = 3;
constexpr int ARMOUR_COPIES = 1;
constexpr int MATERIAL_MIN_COPIES = 5;
constexpr int MATERIAL_MAX_COPIES = 10;
// A slot asks for gems when a draw from 0 to 99 reaches its threshold: 95 of the 100 values for
// armour, 85 for blueprints and 20 for materials.
constexpr int ARMOUR_GEMS_FROM = 5;
constexpr int BLUEPRINT_GEMS_FROM = 15;
constexpr int MATERIAL_GEMS_FROM = 80;
// Slots 0 to 3 hold materials; only these two differ.
constexpr int SLOT_ARMOUR = 4;
constexpr int SLOT_BLUEPRINT = 5;

DataManager* store() { return DataManager::getInstance(); }

// The rarity-1 pieces heroes wear from the start never go on sale.
bool isStarterArmour(Card::Id id) {
    if (Card::rarityWithId(id) != Card::Rarity::COMMON) return false;
    switch (Card::armourTypeWithId(id)) {
        case Card::ArmourType::WEAPON:
        case Card::ArmourType::WRISTBAND:
        case Card::ArmourType::CHEST:
            return true;
        // Boots and magic count as starting pieces only for the classes named here; for other
        // classes a common one may be sold.
        case Card::ArmourType::BOOTS:
            return Card::classWithId(id) == Card::Class::BOROLLER;
        case Card::ArmourType::MAGIC:
            return Card::classWithId(id) == Card::Class::SWORDMAN || Card::classWithId(id) == Card::Class::SAIWOMAN;
        default:
            return false;
    }
}

float chestModifier(const GameData::ShopCardProbability& odds, ChestType type) {
    switch (type) {
        case ChestType::NORMAL:
            return odds.normalModifier;
        case ChestType::PREMIUM:
            return odds.premiumModifier;
        case ChestType::LEGENDARY:
            return odds.legendaryModifier;
        case ChestType::TOURNAMENT:
            return odds.tournamentModifier;
        default:
            return 1.0f;
    }
}

// The kind as an index into the tables of the first `kinds` kinds; none for any other value.
std::optional<size_t> kindIndex(ChestType type, int kinds) {
    const int index = static_cast<int>(type);
    // TOURNAMENT is 3, so it is found in the four-entry card table but not in the three-entry gem
    // and wait tables, where the callers use their fallback.
    if (index < 0 || index >= kinds) return std::nullopt;
    return static_cast<size_t>(index);
}

}  // namespace

ShopData* ShopData::getInstance() {
    if (!instance) {
        // A failed allocation leaves `instance` null, so callers can receive null and the next
        // call tries again.
        instance = new (std::nothrow) ShopData();
        if (instance) engine::registerSingleton(instance, "ShopData");
    }
    return instance;
}

ShopData* ShopData::peekInstance() { return instance; }

ShopData::ShopData() {
    std::copy(std::begin(CHEST_SEQUENCE), std::end(CHEST_SEQUENCE), _chestSequence.begin());
    // Registers for player updates, which arrive in playerDataDidUpdate.
    PlayerData::getInstance()->addObserver(this);
}

void ShopData::load() {
    loaded = true;
    loadCards();
    // The timer id guards against a second timer when load() is called again. The tick before it
    // fills rerollCountdown at once instead of a second later.
    if (_shelfTimerId == -1) {
        shelfTick();
        _shelfTimerId = TimerManager::getInstance()->newTimer(TICK_SECONDS, [this](float) { shelfTick(); });
    }
    // Must come before the first beltTick, which would otherwise save the index and timestamp
    // still in memory over the stored ones.
    loadConveyorBeltChest();
    if (_beltTimerId == -1) {
        beltTick();
        _beltTimerId = TimerManager::getInstance()->newTimer(TICK_SECONDS, [this](float) { beltTick(); });
    }
}

void ShopData::erase() {
    eraseCards();
    eraseConveyorBeltChest();
}

// ---- shelf ----

ShopData::CardInfo ShopData::getCardInfo(int slot) const {
    for (const CardInfo& info : _shelf) {
        if (info.slot == slot) return info;
    }
    return {};
}

// An empty slot counts as bought because its remain is 0; a slot number not on the shelf does not.
bool ShopData::areAllCardsBought(int slot) const {
    for (const CardInfo& info : _shelf) {
        if (info.slot == slot) return info.remain == 0;
    }
    return false;
}

void ShopData::userBoughtCards(int slot, int count) {
    for (CardInfo& info : _shelf) {
        // A completed blueprint is passed over here; its remaining copies are set to 0 by
        // playerDataDidUpdate.
        if (info.slot != slot || isMaxedOutBlueprint(info.ident)) continue;
        // Never fewer than none left, whatever the caller asks for.
        info.remain = std::max(0, info.remain - std::max(0, count));
    }
    saveCards();
}

void ShopData::playerDataDidUpdate(PlayerData*) {
    bool changed = false;
    for (CardInfo& info : _shelf) {
        // Testing `remain` first means a slot is sold out once, so later player updates cause no
        // further writes for it.
        if (info.remain != 0 && isMaxedOutBlueprint(info.ident)) {
            info.remain = 0;
            changed = true;
        }
    }
    if (changed) saveCards();
}

int ShopData::rerollsSinceLastReroll() const {
    if (Utilities::Time::areYouComingFromTheFuture(rerollTimestamp)) return -1;
    const double days = std::trunc((Utilities::Time::now() - rerollTimestamp) / TIME_BETWEEN_REROLLS);
    // Capped before the cast, since converting a double beyond the int range is undefined.
    return static_cast<int>(std::min(days, 2147483647.0));
}

// With positive `days` the day start moves on by whole days. If it lies 50 hours back,
// rerollsSinceLastReroll gives 2, the start moves by 48 hours and 22 hours remain until the next
// draw. Zero or less starts a new day now.
void ShopData::rerollCards(int days) {
    _shelf.clear();
    if (days > 0) {
        // The day boundary keeps its time of day.
        rerollTimestamp += days * TIME_BETWEEN_REROLLS;
    } else {
        rerollTimestamp = Utilities::Time::now();
    }
    const Candidates candidates = shelfCandidates();
    // Each slot draws on its own from the full list, so the same material can appear in several
    // slots.
    for (int slot = 0; slot < SHELF_SLOTS; ++slot) _shelf.push_back(drawSlot(slot, candidates));
    saveCards();
    _observers.notify([this](ShopDataObserver* observer) { observer->shopDataDidRerollCards(this); });
}

// Sorts the cards the shop offers at the player's level into the three lists that drawSlot picks
// from. Materials and blueprints are taken as they come; armour must fit a class the player can
// use.
ShopData::Candidates ShopData::shelfCandidates() {
    const Card::Id starter = ABTestManager::getInstance()->getStarterHeroId();
    std::set<Card::Class> openClasses;
    for (CharacterData* hero : PlayerData::getInstance()->getAllCharactersData()) {
        // The starter hero's class counts as open even while that hero is not unlocked.
        if (hero->isUnlocked() || hero->getId() == starter) openClasses.insert(hero->getClass());
    }
    Candidates candidates;
    const int level = PlayerData::getInstance()->getGlobalLevel();
    for (Card::Id id : GameData::getInstance()->getShopAvailableCardsForLevel(level)) {
        switch (Card::typeWithId(id)) {
            case Card::Type::CHARACTER:
                candidates.blueprints.push_back(id);
                break;
            case Card::Type::MATERIAL:
                candidates.materials.push_back(id);
                break;
            case Card::Type::ARMOUR:
                if (openClasses.count(Card::classWithId(id)) && !isStarterArmour(id)) candidates.armour.push_back(id);
                break;
            default:
                break;
        }
    }
    return candidates;
}

ShopData::CardInfo ShopData::drawSlot(int slot, const Candidates& candidates) {
    const bool armour = slot == SLOT_ARMOUR;
    const bool blueprint = slot == SLOT_BLUEPRINT;
    const std::vector<Card::Id>& list =
        armour ? candidates.armour : (blueprint ? candidates.blueprints : candidates.materials);
    CardInfo info;
    info.slot = slot;
    // Nothing unlocked of this kind at the player's level: the slot stays empty and sold out.
    if (list.empty()) return info;

    // Without chest odds the chest kind has no effect on the draw, so NORMAL is only a filler
    // here.
    info.ident = getRandomCard(list, false, ChestType::NORMAL);
    if (armour) {
        info.remain = ARMOUR_COPIES;
    } else if (blueprint) {
        // A completed blueprint may still be drawn, but it goes on the shelf already sold out.
        info.remain = isMaxedOutBlueprint(info.ident) ? 0 : BLUEPRINT_COPIES;
    } else {
        info.remain = engine::random::uniformInt(MATERIAL_MIN_COPIES, MATERIAL_MAX_COPIES);
    }
    const int gemsFrom = armour ? ARMOUR_GEMS_FROM : (blueprint ? BLUEPRINT_GEMS_FROM : MATERIAL_GEMS_FROM);
    info.currency = engine::random::uniformInt(0, 99) >= gemsFrom ? GEMS : COINS;
    const GameData::ShopCardPrice price = GameData::getInstance()->getShopCardPrice(info.ident);
    // The price is fixed at the draw and saved with the card, so it holds until the next draw.
    info.price = info.currency == GEMS ? price.hardPrice : price.softPrice;
    return info;
}

bool ShopData::isMaxedOutBlueprint(Card::Id id) {
    return Card::typeWithId(id) == Card::Type::CHARACTER &&
           PlayerData::getInstance()->blueprintsMaxedOutForCharacter(id);
}

// The keys must match those shelfFromMap reads. The card is stored by its save id, which
// getCardIdFromSaveId turns back into a card id.
engine::ValueMap ShopData::cardInfoMap(const CardInfo& info) {
    return engine::ValueMap{{"slot", info.slot},
                            {"ident", Card::getSaveId(info.ident)},
                            {"remain", info.remain},
                            {"price", info.price},
                            {"currency", static_cast<int>(info.currency)}};
}

void ShopData::saveCards() {
    engine::ValueVector cards;
    for (const CardInfo& info : _shelf) cards.emplace_back(cardInfoMap(info));
    // The day start and the cards go into one map, so a loaded shelf comes with the day it was
    // drawn for.
    store()->setValueMapForKey(cardsKey(), engine::ValueMap{{"reroll_timestamp", rerollTimestamp}, {"cards", cards}});
}

// One malformed card rejects the whole shelf, and loadCards then draws a new one.
std::optional<std::vector<ShopData::CardInfo>> ShopData::shelfFromMap(const engine::ValueMap& map) {
    const engine::Value& cards = SavedValueCheck::entry(map, "cards");
    if (!SavedValueCheck::isNumber(SavedValueCheck::entry(map, "reroll_timestamp")) ||
        cards.getType() != engine::Value::Type::VECTOR) {
        return std::nullopt;
    }
    std::vector<CardInfo> shelf;
    for (const engine::Value& element : cards.asValueVector()) {
        if (element.getType() != engine::Value::Type::MAP) return std::nullopt;
        const engine::ValueMap& card = element.asValueMap();
        // The range applies to present entries only: a card without a slot gets −1, which matches
        // none of the slots 0 to 5.
        const auto slot = SavedValueCheck::boundedEntry(card, "slot", -1, 0, SHELF_SLOTS - 1);
        const auto remain = SavedValueCheck::boundedEntry(card, "remain", 0, 0, 1000000);
        const auto price = SavedValueCheck::boundedEntry(card, "price", 0, 0, 1000000000);
        // The limits are the first and last Currency values, so the cast below yields a declared
        // one.
        const auto currency = SavedValueCheck::boundedEntry(card, "currency", COINS, COINS, TOURNAMENT_COINS);
        const engine::Value& ident = SavedValueCheck::entry(card, "ident");
        if (!slot || !remain || !price || !currency || ident.getType() != engine::Value::Type::STRING) {
            return std::nullopt;
        }
        shelf.push_back(
            {*slot, Card::getCardIdFromSaveId(ident.asString()), *remain, *price, static_cast<Currency>(*currency)});
    }
    return shelf;
}

// Called at start and again by shelfTick when the day runs out. It keeps the stored shelf, or
// draws a new one when there is none, it cannot be read or at least one whole day has passed.
void ShopData::loadCards() {
    const engine::ValueMap map = store()->getValueMapForKey(cardsKey());
    if (map.empty()) {
        rerollCards(0);
        return;
    }
    const std::optional<std::vector<CardInfo>> stored = shelfFromMap(map);
    if (!stored) {
        engine::Log::line("ShopData: the stored shelf is unreadable; a new one is drawn");
        rerollCards(0);
        return;
    }
    // Must be set before rerollsSinceLastReroll and rerollCards, which both work from this member.
    rerollTimestamp = SavedValueCheck::entry(map, "reroll_timestamp").asDouble();
    _shelf.clear();
    const int days = rerollsSinceLastReroll();
    if (days > 0) {
        rerollCards(days);
        return;
    }
    // The same day, or a day start in the future (the clock was set back): the stored shelf stays.
    _shelf = *stored;
}

void ShopData::eraseCards() { store()->deleteValueForKey(cardsKey()); }

void ShopData::shelfTick() {
    rerollCountdown = TIME_BETWEEN_REROLLS - (Utilities::Time::now() - rerollTimestamp);
    // Going through the store rather than drawing directly lets loadCards work out how many days
    // have passed.
    if (rerollCountdown < 0) loadCards();
}

// ---- belt ----

int ShopData::nextBeltIndex(int index) { return index + 1 < BELT_LENGTH ? index + 1 : BELT_LOOP_START; }

// Writes the corrected index back to beltIndex even without `advance`, so the getters below can
// change it too. At index 17 the result is 17, 6 and 7; advancing from there gives 18, which wraps
// to 6.
ShopData::BeltIndexes ShopData::calculateConveyorBeltIndexes(bool advance) {
    if (advance) ++beltIndex;
    if (beltIndex < 0 || beltIndex >= BELT_LENGTH) beltIndex = BELT_LOOP_START;
    BeltIndexes indexes;
    indexes.current = beltIndex;
    indexes.next = nextBeltIndex(indexes.current);
    indexes.doubleNext = nextBeltIndex(indexes.next);
    return indexes;
}

ShopData::ChestType ShopData::getCurrentConveyorBeltChest() {
    return _chestSequence[calculateConveyorBeltIndexes(false).current];
}

ShopData::ChestType ShopData::getNextConveyorBeltChest() {
    return _chestSequence[calculateConveyorBeltIndexes(false).next];
}

ShopData::ChestType ShopData::getDoubleNextConveyorBeltChest() {
    return _chestSequence[calculateConveyorBeltIndexes(false).doubleNext];
}

double ShopData::getConveyorBeltFreeChestTimeWithType(ChestType type, int index) {
    // The first six places wait by position, whatever the kind: the LEGENDARY chest at index 2
    // takes 10 minutes, the one at index 13 takes 12 hours. A kind without a table entry waits 0.
    if (index >= 0 && index < BELT_LOOP_START) return FIRST_WAITS[index];
    const auto kind = kindIndex(type, static_cast<int>(std::size(KIND_WAITS)));
    return kind ? KIND_WAITS[*kind] : 0.0;
}

// Does not consult chestReady. The timestamp is set before the tick, so the countdown covers the
// full wait of the chest just moved to.
void ShopData::userOpenConveyorBeltChest() {
    beltTimestamp = Utilities::Time::now();
    chestReady = false;
    calculateConveyorBeltIndexes(true);
    beltTick();
    saveConveyorBeltChest();
}

void ShopData::reduceConveyorBeltChestTimeByHalf() {
    if (chestReady) return;
    // Moves the wait's start back instead of storing a shorter wait: with 60 minutes left, a start
    // 30 minutes earlier leaves 30. The change of timestamp also makes beltTick save it.
    beltTimestamp -= chestCountdown / 2.0;
    beltTick();
}

// Rounds up, so a single millisecond still costs one gem. A full three-hour NORMAL wait is 10800 /
// 720 = 15 gems, a full LEGENDARY one 43200 / 432 = 100. Kinds outside the table cost one gem per
// second.
int ShopData::getGemCostWithTimeToFreeChest(ChestType type, double milliseconds) {
    const auto kind = kindIndex(type, static_cast<int>(std::size(SECONDS_PER_GEM)));
    const double secondsPerGem = kind ? SECONDS_PER_GEM[*kind] : 1.0;
    const double gems = std::ceil(milliseconds / 1000.0 / secondsPerGem);
    // A ready chest costs nothing rather than paying the player.
    return static_cast<int>(std::clamp(gems, 0.0, 2147483647.0));
}

void ShopData::trySkipTutorialChests() {
    if (!TutorialManager::getInstance()->isTutorialDone(TutorialManager::CHESTS) || beltIndex >= BELT_LOOP_START) {
        return;
    }
    // beltTimestamp is left alone, so time already waited counts towards the chest at index 6.
    beltIndex = BELT_LOOP_START;
    saveConveyorBeltChest();
}

void ShopData::beltTick() {
    const double now = Utilities::Time::now();
    // A clock set back lengthens the wait by as much, as it holds back the shelf's next draw.
    const int index = calculateConveyorBeltIndexes(false).current;
    chestCountdown = getConveyorBeltFreeChestTimeWithType(_chestSequence[index], index) - (now - beltTimestamp);
    chestReady = chestCountdown < 0;
    // Runs after the index was corrected above, so a stored index out of range is also replaced in
    // the store.
    if (!_savedBelt || *_savedBelt != std::make_pair(beltIndex, beltTimestamp)) saveConveyorBeltChest();
}

void ShopData::saveConveyorBeltChest() {
    store()->setIntegerForKey(conveyorBeltChestIndexKey(), beltIndex);
    store()->setDoubleForKey(conveyorBeltChestTimestampKey(), beltTimestamp);
    _savedBelt = std::make_pair(beltIndex, beltTimestamp);
}

void ShopData::loadConveyorBeltChest() {
    // With nothing stored, index 0 has no wait and the start lies at the epoch, so the first chest
    // is ready at the first tick.
    beltIndex = store()->getIntegerForKey(conveyorBeltChestIndexKey(), 0);
    beltTimestamp = store()->getDoubleForKey(conveyorBeltChestTimestampKey(), 0.0);
    // With NaN or positive infinity the countdown would never fall below 0, and NaN, being unequal
    // to itself, would make every tick save.
    if (!std::isfinite(beltTimestamp)) {
        engine::Log::line("ShopData: the stored chest wait start is no time; the chest is ready");
        beltTimestamp = 0.0;
    }
    // Forgets the last written pair, so the next tick writes the loaded state once.
    _savedBelt.reset();
}

void ShopData::eraseConveyorBeltChest() {
    store()->deleteValueForKey(conveyorBeltChestIndexKey());
    store()->deleteValueForKey(conveyorBeltChestTimestampKey());
    // The keys are gone, so the remembered pair must go too, or beltTick would see no change and
    // skip the next write.
    _savedBelt.reset();
}

// ---- chest kinds ----

int ShopData::getNumCardsWithChestType(ChestType type) {
    const auto kind = kindIndex(type, static_cast<int>(std::size(CARDS_PER_CHEST)));
    return kind ? CARDS_PER_CHEST[*kind] : 0;
}

float ShopData::getScaleWithChestTypeAndScale(ChestType type, float scale) {
    switch (type) {
        case ChestType::NORMAL:
            return scale * 0.75f;
        case ChestType::PREMIUM:
        case ChestType::TOURNAMENT:
            return scale * 0.9f;
        case ChestType::LEGENDARY:
            return scale;
        default:
            return 1.0f;
    }
}

bool ShopData::isCardAvailableForChest(Card::Id id, ChestType type) {
    // Needed because chestModifier gives 1 for an unknown kind, which would pass the test below.
    if (!kindIndex(type, static_cast<int>(std::size(CARDS_PER_CHEST)))) return false;
    return chestModifier(GameData::getInstance()->getShopCardProbability(id), type) > FLT_EPSILON;
}

// Picks a point between 0 and the sum of the weights and returns the first card whose running sum
// reaches it. With weights 1 and 3 a point at 2 passes the first card (1) and stops at the second
// (4), which therefore comes up three times as often.
Card::Id ShopData::getRandomCard(const std::vector<Card::Id>& ids, bool useChestOdds, ChestType type) {
    if (ids.empty()) return Card::NONE;
    std::vector<float> weights;
    float total = 0.0f;
    for (Card::Id id : ids) {
        const GameData::ShopCardProbability odds = GameData::getInstance()->getShopCardProbability(id);
        const float weight = odds.probability * (useChestOdds ? chestModifier(odds, type) : 1.0f);
        weights.push_back(weight);
        total += weight;
    }
    const float u = static_cast<float>(engine::random::next32()) * 0x1p-32f * total;
    float sum = 0.0f;
    for (size_t i = 0; i < ids.size(); ++i) {
        sum += weights[i];
        if (sum >= u) return ids[i];
    }
    // Fallback for when no running sum reaches the point.
    return ids.back();
}

}  // namespace morvane
