#include "dialogs/DailyMissionClaim.h"

#include <vector>

#include "data/DailyMissionData.h"
#include "data/PlayerData.h"
#include "data/ShopData.h"
#include "engine/base/Random.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"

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
    missions->changeMissionStateToClaimed(ident);
    result.mission = missions->getMissionByIdent(ident);
    missions->save();
    pay(result);
    sendEvent(result);
    result.paid = true;
    return result;
}

engine::RefVector<Card*> DailyMissionClaim::drawChestCards() {
    const std::vector<Card::Id> ids =
        GameData::getInstance()->getShopAvailableCardsForLevel(PlayerData::getInstance()->getGlobalLevel());
    std::vector<Card::Id> heroes;
    for (Card::Id id : ids) {
        if (Card::typeWithId(id) == Card::Type::CHARACTER) heroes.push_back(id);
    }
    engine::RefVector<Card*> cards;
    auto draw = [&cards](const std::vector<Card::Id>& from) {
        Card* card = Card::createDefault(ShopData::getRandomCard(from, true, kChest));
        if (card) cards.pushBack(card);
        return card != nullptr;
    };
    if (!heroes.empty()) draw(heroes);
    const size_t wanted = static_cast<size_t>(ShopData::getNumCardsWithChestType(kChest));
    while (cards.size() < wanted && draw(ids)) {
    }
    return cards;
}

void DailyMissionClaim::pay(Result& result) {
    PlayerData* profile = PlayerData::getInstance();
    switch (result.mission.prize_type) {
        case DailyMission::COINS:
            result.coins = result.mission.prize_count;
            break;
        case DailyMission::GEMS:
            result.gems = result.mission.prize_count;
            break;
        case DailyMission::PREMIUM_CHESTS: {
            const GameData* data = GameData::getInstance();
            result.coins = engine::random::uniformInt(data->premiumChestMinGold, data->premiumChestMaxGold);
            result.cards = drawChestCards();
            profile->setPendingCards(result.cards, false, true, "", "", "", 0, false);
            break;
        }
        default:
            break;
    }
    if (result.coins > 0) profile->addMainCurrency(result.coins);
    if (result.gems > 0) profile->addHardCurrency(result.gems);
}

void DailyMissionClaim::sendEvent(const Result& result) {
    AnalyticsManager::Products received;
    if (!result.cards.empty()) {
        std::vector<Card*> cards(result.cards.begin(), result.cards.end());
        const AnalyticsHelper::CardsJoint joint = AnalyticsHelper::getCardsJoint(cards);
        for (const auto& [card, count] : joint.cards) {
            received.push_back(Line::Item(AnalyticsHelper::getCardProductName(card.get(), false),
                                          AnalyticsHelper::getCardProductType(card.get()), count));
        }
        if (joint.compensation > 0) {
            received.push_back(Line::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                                     AnalyticsHelper::getMainCurrencyProductType(),
                                                     joint.compensation));
        }
    }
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
