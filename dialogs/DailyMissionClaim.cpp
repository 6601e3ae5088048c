/*
 * Turns a done daily mission into its prize and reports it to analytics. One Result passes through
 * the steps: claim checks and marks the mission, pay fills in the amounts and cards and credits
 * the currencies, and sendEvent builds its product lines from those same values, so it has to run
 * after pay.
 */
#include "dialogs/DailyMissionClaim.h"

#include <vector>

#include "data/DailyMissionData.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "meta/ChestCards.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"

namespace morvane {
namespace {

using Line = AnalyticsManager::ProductLine;
constexpr ShopData::ChestType kChest = ShopData::ChestType::PREMIUM;

}  // namespace

DailyMissionClaim::Result DailyMissionClaim::claim(int ident) {
    Result result;
    DailyMissionData* missions = DailyMissionData::getInstance();
    result.mission = missions->getMissionByIdent(ident);
    // Only a done mission pays: an open, unknown or already claimed one leaves everything as it is.
    if (result.mission.ident != ident || result.mission.state != DailyMission::DONE) return result;
    // The claimed state is set and saved before anything is paid, so a second claim of the same
    // ident stops at the check above instead of paying twice.
    missions->changeMissionStateToClaimed(ident);
    // The mission in the result is a copy, so it is read again to carry the claimed state to the
    // caller.
    result.mission = missions->getMissionByIdent(ident);
    missions->save();
    pay(result);
    sendEvent(result);
    result.paid = true;
    return result;
}

void DailyMissionClaim::pay(Result& result) {
    PlayerData* profile = PlayerData::getInstance();
    // The cases only fill in the result; crediting happens once below. A COINS prize of 50 sets
    // coins to 50, leaves gems at 0 and so reaches addMainCurrency alone, and a chest's coin bonus
    // takes the same route.
    switch (result.mission.prize_type) {
        case DailyMission::COINS:
            result.coins = result.mission.prize_count;
            break;
        case DailyMission::GEMS:
            result.gems = result.mission.prize_count;
            break;
        case DailyMission::PREMIUM_CHESTS: {
            result.coins = ChestCards::coinBonus(kChest);
            for (Card::Id id : ChestCards::draw(kChest, profile->getGlobalLevel())) {
                // An id that gives no card is skipped, so the result never holds null.
                if (Card* card = Card::createDefault(id)) result.cards.pushBack(card);
            }
            break;
        }
        default:
            break;
    }
    if (result.coins > 0) profile->addMainCurrency(result.coins);
    if (result.gems > 0) profile->addHardCurrency(result.gems);
}

void DailyMissionClaim::sendEvent(const Result& result) {
    const std::vector<Card*> cards(result.cards.begin(), result.cards.end());
    // Card lines come first and currency lines are appended: a chest with a coin bonus sends its
    // cards, then one coin line. With no cards the list starts empty.
    AnalyticsManager::Products received =
        cards.empty() ? AnalyticsManager::Products{}
                      : ChestCards::receivedLines(cards, AnalyticsHelper::getMainCurrencyProductType());
    if (result.coins > 0) {
        received.push_back(Line::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                                 AnalyticsHelper::getMainCurrencyProductType(), result.coins));
    }
    if (result.gems > 0) {
        received.push_back(Line::VirtualCurrency(AnalyticsHelper::getHardCurrencyProductName(),
                                                 AnalyticsHelper::getHardCurrencyProductType(), result.gems));
    }
    const std::string id = AnalyticsHelper::getDailyMissionId(result.mission);
    auto text = [](const std::string& value) { return AnalyticsManager::Value::String(value); };
    AnalyticsManager::getInstance()->sendTransactionEvent(
        "quest_reclamada", {{"transactionName", text(id)}, {"transactionType", text("REWARD")}, {"questID", text(id)}},
        received, {});
}

}  // namespace morvane
