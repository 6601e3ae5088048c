/*
 * Creates popups of every kind and ties each one to the navigation stack, the bottom bar, the data
 * observers and analytics. A row of the kinds table steers the popup: init looks up its builder
 * there, and the hooks look up its bar, back key and reporting rules. After init, the modal base
 * calls willAddAsModal and didAddAsModal on showing and didDismiss on closing. The static _stack
 * lists popups from init until destruction, and the destructor undoes the registrations that a
 * dismissal does not.
 */
#include "dialogs/Popup.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/GameFlow.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "data/DailyMissionData.h"
#include "data/EventsData.h"
#include "data/RetryData.h"
#include "data/ShopData.h"
#include "engine/scene/Menu.h"
#include "meta/BottomBar.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/LevelLoader.h"
#include "run/WorldState.h"

namespace morvane {
namespace {

using Traits = Popup::KindTraits;

// Every dialog kind: its builder (null while its dialog is not built), whether it shows the
// currency bar, whether the back key closes it, and the analytics names of the kinds that report.
const Traits kKinds[] = {
    {Popup::BLUEPRINT, "blueprint", &Popup::blueprint, true, true, nullptr, nullptr, false},
    {Popup::ARMOUR, "armour", &Popup::armour, true, true, nullptr, nullptr, false},
    {Popup::CHANGE_ARMOUR, "changeArmour", &Popup::changeArmour, true, true, nullptr, nullptr, false},
    {Popup::GENERIC_ARMOUR, "genericArmour", &Popup::genericArmour, true, true, nullptr, nullptr, false},
    {Popup::MATERIAL, "material", &Popup::material, true, true, nullptr, nullptr, false},
    {Popup::OTHER, "other", &Popup::other, true, true, nullptr, nullptr, false},
    {Popup::BUY_CARD, "buyCard", &Popup::buyCard, true, true, nullptr, nullptr, false},
    {Popup::BUY_CHEST, "buyChest", &Popup::buyChest, true, true, nullptr, nullptr, false},
    {Popup::REROLL_CARDS, "rerollCards", &Popup::rerollCards, true, true, nullptr, nullptr, false},
    {Popup::EXCHANGE_CURRENCY, "exchangeCurrency", &Popup::exchangeCurrency, true, true, nullptr, nullptr, false},
    {Popup::IDLE_PRIZE, "idlePrize", &Popup::idlePrize, false, false, nullptr, nullptr, false},
    {Popup::EXIT, "exit", &Popup::exit, true, true, nullptr, nullptr, false},
    {Popup::DIFFICULTY, "difficulty", &Popup::difficulty, true, true, "gameplay", "difficulty", true},
    {Popup::RETRIES, "retries", &Popup::retries, true, true, "energy", "lifes", true},
    {Popup::TICKETS, "tickets", &Popup::tickets, true, true, "energy", "lifes-torneo", false},
    {Popup::MISSION, "mission", &Popup::mission, true, true, nullptr, nullptr, false},
    {Popup::DAILY_MISSION, "dailyMission", &Popup::dailyMission, true, true, nullptr, nullptr, false},
    {Popup::OPTIONS, "options", &Popup::options, true, true, nullptr, nullptr, false},
    {Popup::CLOUD_CONFLICT, "cloudConflict", &Popup::cloudConflict, false, true, nullptr, nullptr, false},
    {Popup::RATING, "rating", &Popup::rating, false, true, nullptr, nullptr, false},
    {Popup::RATING_MAIL, "ratingMail", &Popup::ratingMail, false, true, nullptr, nullptr, false},
    {Popup::RANK_PRIZES, "rankPrizes", &Popup::rankPrizes, true, true, nullptr, nullptr, false},
};

// The level chosen in the navigation state, as analytics names it.
std::string chosenMissionName() {
    // The navigation state must already name a level. The level info found from it then supplies
    // the mode, world and name used to look up the level's state.
    const NavigationManager* navigation = NavigationManager::getInstance();
    const LevelLoader::Info info =
        LevelLoader::getInstance()->getLevelInfoWithLevel(navigation->mode, navigation->worldId, navigation->levelId);
    const LevelState state = WorldState::getInstance()->getLevelData(info.mode, info.world, info.name).state;
    return AnalyticsHelper::getMissionName(info.mode, state, info.flying, info.missionType, info.world, info.name);
}

AnalyticsManager::Value textValue(const std::string& text) { return AnalyticsManager::Value::String(text); }

}  // namespace

// Holds plain pointers in order of creation, not of showing. It owns nothing, so the destructor
// has to take each popup out.
std::vector<Popup*> Popup::_stack;

Popup::Config::Config(Type type_, ResultCallback resultCallback_)
    : type(type_), resultCallback(std::move(resultCallback_)) {}

Popup::Config Popup::Config::CloudConflict(const engine::ValueMap& data, ResultCallback resultCallback) {
    Config config(CLOUD_CONFLICT, std::move(resultCallback));
    config.data = data;
    return config;
}

// ---- creation ----

Popup* Popup::create(const Config& config) {
    // init is overloaded, so the cast picks the version that takes a Config.
    return engine::createAutoreleasedWith<Popup>(static_cast<bool (Popup::*)(const Config&)>(&Popup::init), config);
}

// Searches by type, so the order of the rows is free. A type without a row gets no builder, name
// or analytics, but has the bottom bar and closes on the back key.
Popup::KindTraits Popup::traits(Type type) {
    for (const Traits& row : kKinds) {
        if (row.type == type) return row;
    }
    return {type, nullptr, nullptr, true, true, nullptr, nullptr, false};
}

// A type with no name still gets a distinct one from its number: value 40 gives "kind40".
std::string Popup::typeName(Type type) {
    const Traits row = traits(type);
    return row.name ? row.name : "kind" + std::to_string(static_cast<int>(type));
}

bool Popup::init(const Config& request) {
    // Comes first because it makes the content layer that the addChild call below forwards to.
    if (!initWithType(POPUP_FRAME)) return false;
    setIntroDuration(INTRO_SECONDS);
    setIntroType(GROW);
    setDismissType(SHRINK);
    // A popup closes at once: no outro, and its own willDismiss is not asked.
    enableDismissAnimation(false);
    enableModalMenu(true, true, 0.0f);
    buttonMenu = engine::Menu::create();
    buttonMenu->setPosition(engine::Vec2::ZERO);
    addChild(buttonMenu, BUTTON_MENU_Z_ORDER);
    // Stored before the builder runs and before usesBottomBar, which reads the type from it.
    config = request;
    _heldCard = config.card;
    _heldSecondCard = config.secondCard;
    // Cleared before the builder runs, so whatever the builder sets is kept and the rest stays
    // null.
    mainButton = secondBuyButton = nullptr;
    descriptionBackground = nullptr;
    selectedShopItem = nullptr;
    shopQuantityUpdater = nullptr;
    blueprintUpdater = nullptr;
    // The builder is a member function pointer taken from the table. A kind without one still
    // opens, with just the frame, the exit button and an empty button menu.
    if (void(Popup::*build)() = traits(config.type).build) (this->*build)();
    if (usesBottomBar()) {
        // Matched by popNode in didDismiss, under the same usesBottomBar test.
        if (BottomBar* bar = BottomBar::getInstance()) bar->pushNode(this, 0);
    }
    ShopData::getInstance()->addObserver(this);
    RetryData::getInstance()->addObserver(this);
    EventsData::getInstance()->addObserver(this);
    DailyMissionData::getInstance()->addObserver(this);
    // Set only once the observers are added. If initWithType fails, the destructor sees false and
    // does not remove observers that were never added.
    _observing = true;
    _stack.push_back(this);
    // Scales the content root, not the modal, so children added straight to the modal keep their
    // size.
    if (Utilities::isUltraWideDevice()) getContentRoot()->setScale(ULTRA_WIDE_SCALE);
    return true;
}

// A popup still on the navigation stack when its scene goes (the cloud conflict stays until then)
// leaves it, so nothing keeps a pointer to it.
Popup::~Popup() {
    if (_observing) {
        ShopData::getInstance()->removeObserver(this);
        RetryData::getInstance()->removeObserver(this);
        EventsData::getInstance()->removeObserver(this);
        DailyMissionData::getInstance()->removeObserver(this);
    }
    // Does nothing when the popup is not in the list, as after a failed init.
    _stack.erase(std::remove(_stack.begin(), _stack.end(), this), _stack.end());
    NavigationManager::getInstance()->removePopup(this);
}

// The newest popup still alive, whether or not it has been shown yet, or null when there is none.
Popup* Popup::getTopPopup() { return _stack.empty() ? nullptr : _stack.back(); }

bool Popup::usesBottomBar() const { return traits(config.type).usesBottomBar; }

void Popup::addBottomBar(BottomBar* bar, int z) {
    if (!bar) return;
    // The qualified call goes past ModalLayer's addChild, which would forward to the content
    // layer. The bar therefore hangs on the modal itself, outside the intro's movement and the
    // ultra-wide scale.
    engine::Layer::addChild(bar, z);
}

// Follows the blur links downwards and closes the lowest popup first. If C blurs B and B blurs A,
// a call on C closes A, B and then C, while a call on B leaves C open. Blurred modals that are not
// popups are skipped.
void Popup::dismissAllPopups() {
    // Dismissal removes the popup from its parent, which may drop the last other reference, so
    // this one keeps it alive until the function returns.
    engine::RefPtr<Popup> keep(this);
    for (ModalLayer* blurred : getBlurredModals()) {
        if (auto* below = dynamic_cast<Popup*>(blurred)) below->dismissAllPopups();
    }
    // The false flag means that neither the cancel event nor closedCallback fires.
    dismiss(false);
}

// ---- hooks ----

void Popup::willAddAsModal() {
    // Paired with the removePopup in didDismiss, which the destructor repeats for a popup that
    // goes without being dismissed.
    NavigationManager::getInstance()->pushPopup(this);
    GameFlow::dialogDidShow(typeName(config.type));
}

// Reports the popup once it is in place, so one removed during its intro sends no show event.
void Popup::didAddAsModal() { sendShowEvent(); }

float Popup::willDismiss() {
    // Keeps the buttons from being tapped again while an outro runs. The zero adds no wait before
    // it.
    if (buttonMenu) buttonMenu->setEnabled(false);
    return 0.0f;
}

void Popup::didDismiss(bool flag) {
    // A true flag marks a cancel: it sends this event and runs closedCallback at the end. A false
    // one closes without either.
    if (flag) sendActionEvent("cancel");
    NavigationManager::getInstance()->removePopup(this);
    if (usesBottomBar()) {
        if (BottomBar* bar = BottomBar::getInstance()) bar->popNode(this);
    }
    GameFlow::dialogDidClose(typeName(config.type));
    // Runs last, so the callback finds this popup already off the navigation stack and the bar,
    // and can open another one.
    if (flag && config.closedCallback) config.closedCallback();
}

bool Popup::didTapAndroidBackButton() {
    // Returning true consumes the key without closing anything, as for the idle prize. Other kinds
    // go on to the base, which runs the back callback while the modal menu is enabled.
    if (!traits(config.type).backKeyCloses) return true;
    return ModalLayer::didTapAndroidBackButton();
}

// ---- analytics ----

void Popup::sendShowEvent() const {
    const Traits row = traits(config.type);
    // Kinds without an id report nothing. The check also keeps the null names in their rows from
    // reaching std::string, which must not be built from null.
    if (!row.analyticsId) return;
    AnalyticsManager::Parameters parameters{{"popupType", textValue(row.analyticsType)},
                                            {"popupID", textValue(row.analyticsId)}};
    // The level is looked up only for rows that ask for it, so other kinds do not depend on a
    // chosen level.
    if (row.withMissionName) parameters["missionName"] = textValue(chosenMissionName());
    AnalyticsManager::getInstance()->sendEvent("popupShow", parameters);
}

// The id and the action are joined into one name: an id of "lifes" with the action "cancel" gives
// "popupAction_lifes_cancel".
void Popup::sendActionEvent(const std::string& action) const {
    const Traits row = traits(config.type);
    if (!row.analyticsId) return;
    AnalyticsManager::getInstance()->sendEvent(
        "useGUI", {{"guiInteractor", textValue(std::string("popupAction_") + row.analyticsId + "_" + action)}});
}

}  // namespace morvane
