/*
 * Turns a payment request into what IngamePayment decides: pay at once, send the player to buy
 * missing gems, or open a modal that trades gems for coins. The modal's callback does the exchange
 * and closes the dialog when it succeeds, while exchangeCurrency fills that modal from the two
 * amounts stored in its config.
 */
#include <utility>

#include "app/LocalizableManager.h"
#include "dialogs/IngamePayment.h"
#include "dialogs/NormalizedItem.h"
#include "dialogs/Popup.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/NodePlacement.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

constexpr float kExchangeHue = 3.1415927f;

}  // namespace

void Popup::initIngamePaymentProcess(int price, ShopData::Currency currency, bool skipBalanceCheck,
                                     MenuBottomLayer* bottomLayer, ModalLayer* parentModal,
                                     std::function<void(int)> onPay) {
    const IngamePayment::Decision decision = IngamePayment::decide(price, currency, skipBalanceCheck);
    switch (decision.step) {
        case IngamePayment::Step::PAY:
            // onPay gets the decision's amount, not the price argument. The gem offer and the
            // exchange do not receive it, so neither of them completes the payment.
            if (onPay) onPay(decision.charged);
            return;
        case IngamePayment::Step::OFFER_GEMS:
            IngamePayment::buyMissingGems(decision.gems);
            return;
        case IngamePayment::Step::OFFER_EXCHANGE:
            break;
        default:
            return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    // Copied out because the callback runs when the player answers, after decision has gone out of
    // scope.
    const int gems = decision.gems, coins = decision.coins;
    Config request(EXCHANGE_CURRENCY, [gems, coins](Popup*, Config::Data, std::function<void()> done) {
        // Too few gems: the dialog stays open.
        if (!IngamePayment::exchange(gems, coins)) return;
        if (done) done();
    });
    request.coinPrice = coins;
    request.gemPrice = gems;
    Popup* popup = create(request);
    if (!popup) return;
    if (bottomLayer) popup->setMenuBottomLayerBlurred(bottomLayer);
    if (parentModal) popup->addModalBlurable(parentModal);
    popup->addAsModal(scene);
}

void Popup::exchangeCurrency() {
    LocalizableManager* texts = LocalizableManager::getInstance();
    addHeader(texts->getStringForKey("EXCHANGE"), NORMAL, GIVEN_SHIFT, kExchangeHue, 1.0f, true, true, false);
    // The text's placeholders receive the gems first and the coins second.
    addCentredDescription(texts->getFormattedStringForKey("EXCHANGE DESCRIPTION", {config.gemPrice, config.coinPrice}),
                          0.36f);
    mainButton = addButton(EXCHANGE, CENTRE, true, descriptionBackground);
}

}  // namespace morvane
