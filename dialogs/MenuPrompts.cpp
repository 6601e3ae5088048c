/*
 * Chains the menu's prompts: offerIdlePrize either opens the prize dialog or goes straight to
 * openRating, and a granted prize ends in openRating as well, through grantIdlePrize. The player's
 * answers arrive later in callbacks, so the prize amount and the answer flags travel inside those
 * callbacks rather than in static state. Whether the rating question was shown is kept by
 * RatingsManager; openRating sets it and closeStalePrompts can clear it.
 */
#include "dialogs/MenuPrompts.h"

#include <memory>

#include "data/IdleData.h"
#include "data/PlayerData.h"
#include "dialogs/Popup.h"
#include "dialogs/SupportMail.h"
#include "engine/scene/Director.h"
#include "menus/MenuScene.h"
#include "platform/AdManager.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "platform/RatingsManager.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"

namespace morvane {
namespace {

// Over the menu with what lies beneath blurred, else over the running scene.
void open(Popup* popup) {
    if (!popup) return;
    if (MenuScene* menu = MenuScene::searchMenuScene()) return menu->openOverMenu(popup);
    if (engine::Node* parent = engine::Director::getInstance()->getRunningScene()) popup->addAsModal(parent);
}

void sendInitCoin(int coins) {
    using Line = AnalyticsManager::ProductLine;
    auto text = [](const char* value) { return AnalyticsManager::Value::String(value); };
    AnalyticsManager::getInstance()->sendTransactionEvent(
        "initCoin", {{"transactionName", text("coin-inicial")}, {"transactionType", text("REWARD")}},
        {Line::VirtualCurrency(AnalyticsHelper::getMainCurrencyProductName(),
                               AnalyticsHelper::getMainCurrencyProductType(), coins)},
        {});
}

bool isStalePrompt(const Popup* popup) {
    const Popup::Type type = popup->getConfig().type;
    return type == Popup::IDLE_PRIZE || type == Popup::RATING || type == Popup::RATING_MAIL;
}

// What one idle-prize dialog has done: a grant happens once, and one video at a time.
struct IdlePrizeAnswer {
    bool granted = false;
    bool watching = false;
};

}  // namespace

// Works down from the top popup and stops at the first of another type, so a prompt lying under
// such a popup stays open.
void MenuPrompts::closeStalePrompts() {
    for (Popup* top = Popup::getTopPopup(); top && isStalePrompt(top); top = Popup::getTopPopup()) {
        // openRating marked the question as shown when it opened it; clearing the mark lets it be
        // asked again. The mail dialog gets no such reset, because by then the rating question has
        // been answered.
        if (top->getConfig().type == Popup::RATING) RatingsManager::setHasBeenShown(false);
        top->dismiss(false);
        // A popup that stays on top after its dismissal would be asked again for ever.
        if (Popup::getTopPopup() == top) break;
    }
}

void MenuPrompts::offerIdlePrize() {
    IdleData* idle = IdleData::getInstance();
    if (!idle->hasPrize || idle->prize <= 0) {
        openRating();
        return;
    }
    if (Popup* top = Popup::getTopPopup()) top->dismissAllPopups();
    // Copied here, so the callbacks pay the amount given to the dialog even if the idle data
    // changes meanwhile.
    const int prize = idle->prize;
    // Shared, because both callbacks below need the same flags and the video's may run after the
    // dialog's has returned.
    auto answer = std::make_shared<IdlePrizeAnswer>();
    Popup::Config config(Popup::IDLE_PRIZE,
                         [prize, answer](Popup*, Popup::Config::Data data, std::function<void()> done) {
                             if (answer->granted || answer->watching) return;
                             // A true choice takes the prize as it is; a false one asks for the
                             // video that doubles it.
                             if (data.choice) {
                                 // Set before the payment, so a second answer coming in during the
                                 // calls below is turned away.
                                 answer->granted = true;
                                 sendInitCoin(prize);
                                 grantIdlePrize(prize);
                                 if (done) done();
                                 return;
                             }
                             // Set before showAd: if the callback ran inside that call, setting it
                             // afterwards would leave it true and lock the dialog.
                             answer->watching = true;
                             AdManager::getInstance()->showAd(AdManager::getIdlePrizePlacementId(),
                                                              [prize, answer, done](AdManager::AdState state) {
                                                                  // Cleared for every outcome, so after an unfinished
                                                                  // video the player can still choose again.
                                                                  answer->watching = false;
                                                                  if (state != AdManager::WATCHED || answer->granted)
                                                                      return;
                                                                  answer->granted = true;
                                                                  sendInitCoin(prize);
                                                                  grantIdlePrize(2 * prize);
                                                                  if (done) done();
                                                              });
                         });
    config.coinPrice = prize;
    open(Popup::create(config));
}

void MenuPrompts::grantIdlePrize(int coins) {
    PlayerData::getInstance()->addMainCurrency(coins);
    IdleData::getInstance()->consumePrize();
    openRating();
}

// True means the question was marked as shown and passed to open; false means nothing was asked.
bool MenuPrompts::openRating() {
    if (RatingsManager::hasBeenShown()) return false;
    const LevelData eighth = WorldState::getInstance()->getLevelData(LevelLoader::Info::PRIMARY_MODE, "1", "8");
    // A catalogue without that level never asks (a level without a record reads as completed).
    if (eighth.id.notExists() || eighth.state != LevelState::COMPLETED) return false;
    // Stored before it opens: a prompt closed without an answer is not offered again.
    RatingsManager::setHasBeenShown(true);
    open(Popup::create(Popup::Config(Popup::RATING, [](Popup*, Popup::Config::Data data, std::function<void()> done) {
        // Finishes this dialog's answer before the store page or the mail dialog opens.
        if (done) done();
        if (data.choice) {
            RatingsManager::rate();
            return;
        }
        open(Popup::create(
            Popup::Config(Popup::RATING_MAIL, [](Popup*, Popup::Config::Data, std::function<void()> mailDone) {
                if (mailDone) mailDone();
                SupportMail::open(FEEDBACK_BODY);
            })));
    })));
    return true;
}

}  // namespace morvane
