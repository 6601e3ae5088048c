/*
 * Picks the contents of a chest and passes an opened chest on to analytics and to the screen. The
 * functions keep no state: a caller draws card ids and a coin bonus, builds Card objects from the
 * ids, then hands the same cards to the report and to the reveal. The unlocked pool and the bonus
 * bounds come from GameData, while the card count and the random pick come from ShopData. The
 * bonus is only computed here, so adding it to the player's coins is left to the caller.
 */
#include "meta/ChestCards.h"

#include "data/VersionManager.h"
#include "engine/base/Random.h"
#include "meta/CardsLayer.h"
#include "meta/MetaDialogs.h"
#include "platform/ABTestManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"

namespace morvane {
namespace {

using Analytics = AnalyticsManager;
constexpr const char* kGroupVersion = "1.3.10";
constexpr Card::Id kGroupBArmour = 65;
constexpr Card::Id kGroupAArmour = 35;
constexpr Card::Id kFirstChestMaterials[] = {142, 143, 144, 145};

}  // namespace

std::vector<Card::Id> ChestCards::draw(ShopData::ChestType type, int level) {
    const std::vector<Card::Id> pool = GameData::getInstance()->getShopAvailableCardsForLevel(level);
    std::vector<Card::Id> drawn;
    if (pool.empty()) return drawn;
    // The guaranteed hero takes one of the chest's places instead of adding one: with a count of
    // 5, a hero leaves four draws for the loop below. If the level unlocks no hero, all five come
    // from the whole pool.
    if (type == ShopData::ChestType::PREMIUM || type == ShopData::ChestType::LEGENDARY) {
        std::vector<Card::Id> heroes;
        for (Card::Id id : pool) {
            if (Card::typeWithId(id) == Card::Type::CHARACTER) heroes.push_back(id);
        }
        if (!heroes.empty()) drawn.push_back(ShopData::getRandomCard(heroes, true, type));
    }
    const size_t count = static_cast<size_t>(ShopData::getNumCardsWithChestType(type));
    while (drawn.size() < count) {
        const Card::Id id = ShopData::getRandomCard(pool, true, type);
        // Card::NONE means the pick gave nothing. Stopping here keeps the loop from spinning
        // forever, at the price of returning fewer cards than the chest's count.
        if (id == Card::NONE) break;
        drawn.push_back(id);
    }
    return drawn;
}

std::vector<Card::Id> ChestCards::firstGemChest() {
    // Either condition selects the group B armour, so a player can get it without being in test
    // group B.
    const bool groupB = ABTestManager::getInstance()->isUserBForVersion(kGroupVersion) ||
                        VersionManager::getInstance()->isFirstVersionUpperThan(kGroupVersion);
    std::vector<Card::Id> cards{groupB ? kGroupBArmour : kGroupAArmour};
    cards.insert(cards.end(), std::begin(kFirstChestMaterials), std::end(kFirstChestMaterials));
    return cards;
}

int ChestCards::coinBonus(ShopData::ChestType type) {
    const GameData* data = GameData::getInstance();
    if (type == ShopData::ChestType::PREMIUM) {
        return engine::random::uniformInt(data->premiumChestMinGold, data->premiumChestMaxGold);
    }
    if (type == ShopData::ChestType::LEGENDARY) {
        return engine::random::uniformInt(data->legendaryChestMinGold, data->legendaryChestMaxGold);
    }
    return 0;
}

// Equal cards are joined first, so three copies of one card give a single line with count 3.
Analytics::Products ChestCards::receivedLines(const std::vector<Card*>& cards, const std::string& compensationType) {
    const AnalyticsHelper::CardsJoint joint = AnalyticsHelper::getCardsJoint(cards);
    Analytics::Products received;
    for (const auto& [card, count] : joint.cards) {
        received.push_back(Analytics::ProductLine::Item(AnalyticsHelper::getCardProductName(card.get(), false),
                                                        AnalyticsHelper::getCardProductType(card.get()), count));
    }
    if (joint.compensation > 0) {
        received.push_back(Analytics::ProductLine::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                                                                   compensationType, joint.compensation));
    }
    return received;
}

void ChestCards::report(const std::string& event, const std::string& name, const std::string& type, int place,
                        const std::vector<Card*>& cards, int bonus, int coinsSpent, int gemsSpent) {
    Analytics::Products received = receivedLines(cards, AnalyticsHelper::getCompensationProductType());
    const std::string coin = AnalyticsHelper::getMainCurrencyProductName();
    const std::string coinType = AnalyticsHelper::getMainCurrencyProductType();
    // The bonus gets its own line, separate from the compensation line, because the two carry
    // different product types. Amounts of 0 add no line, so a free opening is sent with nothing
    // spent.
    if (bonus > 0) received.push_back(Analytics::ProductLine::VirtualCurrency(coin, coinType, bonus));
    Analytics::Products spent;
    if (coinsSpent > 0) spent.push_back(Analytics::ProductLine::VirtualCurrency(coin, coinType, coinsSpent));
    if (gemsSpent > 0) {
        spent.push_back(Analytics::ProductLine::VirtualCurrency(
            AnalyticsHelper::getHardCurrencyProductName(), AnalyticsHelper::getHardCurrencyProductType(), gemsSpent));
    }
    Analytics::getInstance()->sendTransactionEvent(event,
                                                   {{"transactionName", Analytics::Value::String(name)},
                                                    {"transactionType", Analytics::Value::String(type)},
                                                    {"place", Analytics::Value::Integer(place)}},
                                                   received, spent);
}

CardsLayer* ChestCards::reveal(const std::vector<Card*>& cards, ShopData::ChestType type, ModalLayer* blurred,
                               std::function<void()> closed) {
    // With no cards there is no layer, and closed is never called. A caller must not rely on it
    // for work that has to happen after every opening.
    if (cards.empty()) return nullptr;
    CardsLayer* layer = CardsLayer::create(cards, false, true, "", "", "", 0, false, std::move(closed));
    if (!layer) return nullptr;
    if (blurred) layer->addModalBlurable(blurred);
    MetaDialogs::blurMenuUnder(layer, true);
    layer->addAsModal(MetaDialogs::modalParent());
    layer->enterWithChest(type);
    return layer;
}

}  // namespace morvane
