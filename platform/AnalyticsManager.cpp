/*
 * Builds each analytics event as a run of bridge calls: create, common parameters, the caller's
 * parameters, then product lists or a reward object, and record. The send methods for plain,
 * transaction and reward events pack their arguments into an Event and pass it to the one
 * sendEvent that drives the bridge. The add calls carry no event name, so one event has to be
 * recorded before the next is created. First-time-user steps take the same path, gated by flags
 * kept in DataManager, which also stores the first-session flag. The run context switches the
 * host's background upload.
 */
#include "platform/AnalyticsManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "data/DataManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Settings.h"
#include "platform/AnalyticsCommonParameters.h"
#include "platform/Bridge.h"
#include "platform/TypedParameterCalls.h"

namespace morvane {
namespace {

AnalyticsManager* instance = nullptr;

const std::string FTUE_EVENT = "ftueLandmark";

// The first-time-user steps in their order; a step's number is its position from 1.
const std::array<const char*, 124> FTUE_STEPS = {
    "Install",
    "Talk_1_Start",
    "Talk_1_End",
    "Level_Start_0",
    "Tutorial_Jump_Start",
    "Tutorial_Jump_End",
    "Tutorial_DoubleJump_Start",
    "Tutorial_DoubleJump_End",
    "Tutorial_Slide_Start",
    "Tutorial_Slide_End",
    "Tutorial_Sushi_Start",
    "Tutorial_Sushi_End",
    "Tutorial_Strike_Start",
    "Tutorial_Strike_1",
    "Tutorial_Strike_End",
    "Tutorial_Gigant_Start",
    "Tutorial_Gigant_End",
    "Tutorial_Bounce_Start",
    "Tutorial_Bounce_1",
    "Tutorial_Bounce_End",
    "Talk_2_Start",
    "Talk_2_End",
    "Level_Completed_0",
    "Level_End_0",
    "Show_Menu_0",
    "Show_Map_0",
    "Show_Stage_1",
    "Level_Play_1",
    "Talk_3_Start",
    "Talk_3_End",
    "Level_Start_1",
    "Level_Mid_1",
    "Level_Completed_1",
    "Level_Gacha_Start_1",
    "Level_Gacha_End_1",
    "Level_End_1",
    "Show_Menu_1",
    "Show_Map_1",
    "Show_Stage_2",
    "Tutorial_Weapon_Start",
    "Tutorial_Weapon_Armory",
    "Tutorial_Weapon_Weapon",
    "Tutorial_Weapon_Sword",
    "Tutorial_Weapon_Upgrade",
    "Show_Stage_2_again",
    "Level_Play_2",
    "Level_Start_2",
    "Level_Mid_2",
    "Level_Completed_2",
    "Level_Gacha_Start_2",
    "Level_Gacha_End_2",
    "Level_End_2",
    "Show_Menu_2",
    "Tutorial_Chest_Start",
    "Tutorial_Chest_Shop",
    "Tutorial_Chest_Tap_Chest_Mini",
    "Tutorial_Chest_Tap_Chest",
    "Tutorial_Chest_Buy",
    "Tutorial_Chest_ShowCards",
    "Tutorial_Chest_Next",
    "Tutorial_Armory_Start",
    "Tutorial_Armory_Tap_Cap",
    "Tutorial_Armory_Popup",
    "Tutorial_Armory_Confirm",
    "Show_Map_2",
    "Show_Stage_3",
    "Level_Play_3",
    "Level_Start_3",
    "Level_Mid_3",
    "Level_Completed_3",
    "Level_Gacha_Start_3",
    "Level_Gacha_End_3",
    "Level_End_3",
    "Show_Menu_3",
    "Show_Map_3",
    "Show_Stage_4",
    "Level_Play_4",
    "Level_Start_4",
    "Level_Mid_4",
    "Level_Completed_4",
    "Level_Gacha_Start_4",
    "Level_Gacha_End_4",
    "Level_End_4",
    "Show_Menu_4",
    "Show_Map_4",
    "Show_Stage_5",
    "Level_Play_5",
    "Level_Start_5",
    "Level_Mid_5",
    "Level_Completed_5",
    "Level_Gacha_Start_5",
    "Level_Gacha_End_5",
    "Level_End_5",
    "Show_Menu_5",
    "Show_Map_5",
    "Show_Stage_6",
    "Level_Play_6",
    "Level_Start_6",
    "Level_Mid_6",
    "Level_Completed_6",
    "Level_Gacha_Start_6",
    "Level_Gacha_End_6",
    "Level_End_6",
    "Show_Menu_6",
    "Show_Map_6",
    "Show_Stage_7",
    "Level_Play_7",
    "Level_Start_7",
    "Level_Mid_7",
    "Level_Completed_7",
    "Level_Gacha_Start_7",
    "Level_Gacha_End_7",
    "Level_End_7",
    "Show_Menu_7",
    "Show_Map_7",
    "Show_Stage_8",
    "Level_Play_8",
    "Level_Start_8",
    "Level_Boss_Mechanic",
    "Level_Mid_8",
    "Level_Completed_8",
    "Level_Gacha_Start_8",
    "Level_Gacha_End_8",
    "Level_End_8",
};

Bridge* bridge() { return Bridge::getInstance(); }

}  // namespace

// Each factory sets the tag and the one member that goes with it; the others keep their defaults.
// Integer(7) has type INTEGER and integerValue 7, while floatValue stays 0. A new type needs its
// tag and its member set together.
AnalyticsManager::Value AnalyticsManager::Value::Integer(int value) {
    Value made;
    made.type = INTEGER;
    made.integerValue = value;
    return made;
}

AnalyticsManager::Value AnalyticsManager::Value::Float(float value) {
    Value made;
    made.type = FLOAT;
    made.floatValue = value;
    return made;
}

AnalyticsManager::Value AnalyticsManager::Value::Boolean(bool value) {
    Value made;
    made.type = BOOLEAN;
    made.booleanValue = value;
    return made;
}

AnalyticsManager::Value AnalyticsManager::Value::String(const std::string& value) {
    Value made;
    made.type = STRING;
    made.stringValue = value;
    return made;
}

// Fills only the item members, which are the ones sendProducts reads for this kind. Item("a", "b",
// 3) leaves currencyAmount at 0.
AnalyticsManager::ProductLine AnalyticsManager::ProductLine::Item(const std::string& name, const std::string& type,
                                                                  int amount) {
    ProductLine line;
    line.kind = ITEM;
    line.itemName = name;
    line.itemType = type;
    line.itemAmount = amount;
    return line;
}

// The amount goes to currencyAmount, not itemAmount; a line whose kind and filled members disagree
// would be sent with empty names and a zero amount.
AnalyticsManager::ProductLine AnalyticsManager::ProductLine::VirtualCurrency(const std::string& name,
                                                                             const std::string& type, int amount) {
    ProductLine line;
    line.kind = VIRTUAL_CURRENCY;
    line.currencyName = name;
    line.currencyType = type;
    line.currencyAmount = amount;
    return line;
}

// The first call runs the constructor, which uses up the stored first-session flag, so creating
// the manager has a lasting effect. There is no lock around the test and the creation; calls stay
// on the main thread.
AnalyticsManager* AnalyticsManager::getInstance() {
    if (!instance) {
        instance = new AnalyticsManager();
        engine::registerSingleton(instance, "AnalyticsManager");
    }
    return instance;
}

AnalyticsManager::AnalyticsManager() {
    DataManager* data = DataManager::getInstance();
    // A missing key counts as true, so the first launch reads true. The read has to come before
    // the write below: the next launch then finds false, while this one keeps true in memory until
    // firstSessionEnded().
    _commonFirstSession = data->getBoolForKey(commonFirstSessionKey(), true);
    data->setBoolForKey(commonFirstSessionKey(), false);
}

// Reads the three service settings at the moment of the call, so they must be set by then. No
// other method here calls it or checks that it has run.
void AnalyticsManager::start() {
    engine::Settings* settings = engine::Settings::getInstance();
    bridge()->ddna_start(settings->get(kEnvironmentKey), settings->get(kCollectUrl), settings->get(kEngageUrl));
}

// Leaves the product lists and the reward name empty; the transaction and reward senders fill in
// their own members afterwards.
AnalyticsManager::Event AnalyticsManager::makeEvent(int kind, std::string name, Parameters parameters) {
    Event event;
    event.kind = kind;
    event.name = std::move(name);
    event.parameters = std::move(parameters);
    return event;
}

void AnalyticsManager::sendEvent(std::string name, Parameters parameters) {
    sendEvent(makeEvent(Event::PLAIN, std::move(name), std::move(parameters)));
}

// Both lists are sent even when one is empty, so a purchase passes what was gained first and what
// was paid second.
void AnalyticsManager::sendTransactionEvent(std::string name, Parameters parameters, Products productsReceived,
                                            Products productsSpent) {
    Event event = makeEvent(Event::TRANSACTION, std::move(name), std::move(parameters));
    event.productsReceived = std::move(productsReceived);
    event.productsSpent = std::move(productsSpent);
    sendEvent(std::move(event));
}

void AnalyticsManager::sendRewardEvent(std::string name, Parameters parameters, std::string rewardName,
                                       Products rewardProducts) {
    Event event = makeEvent(Event::REWARD, std::move(name), std::move(parameters));
    event.rewardName = std::move(rewardName);
    event.rewardProducts = std::move(rewardProducts);
    sendEvent(std::move(event));
}

// The single place where an event is put together. The order of the calls matters, since each add
// applies to whatever was opened before it.
void AnalyticsManager::sendEvent(Event event) {
    createEvent(event.name);
    // Common parameters go first. A caller's key that is also a common one is not filtered out: it
    // is added a second time, after the common value.
    for (const auto& [key, value] : AnalyticsCommonParameters::read(_commonFirstSession)) addParameter(key, value);
    for (const auto& [key, value] : event.parameters) addParameter(key, value);
    if (event.kind == Event::TRANSACTION) {
        sendProducts("productsReceived", event.productsReceived);
        sendProducts("productsSpent", event.productsSpent);
    } else if (event.kind == Event::REWARD) {
        // The reward's name and products must be added between this call and addComplexObject,
        // which closes the object under the key "reward". Moved outside the pair, they would no
        // longer be part of it.
        createComplexObject();
        addStringParam("rewardName", event.rewardName);
        sendProducts("rewardProducts", event.rewardProducts);
        addComplexObject("reward");
    }
    recordEvent();
}

void AnalyticsManager::addParameter(const std::string& key, const Value& value) {
    TypedParameterCalls::analytics().add(key, value);
}

// Opens a product, adds its lines in list order and attaches it under the key. An empty list still
// makes the create and add calls, so the key is sent with no lines. A kind outside the three is
// skipped without stopping the rest.
void AnalyticsManager::sendProducts(const std::string& key, const Products& products) {
    createProduct();
    for (const ProductLine& line : products) {
        switch (line.kind) {
            case ProductLine::ITEM:
                addItemToProduct(line.itemName, line.itemType, line.itemAmount);
                break;
            case ProductLine::VIRTUAL_CURRENCY:
                addVirtualCurrencyToProduct(line.currencyName, line.currencyType, line.currencyAmount);
                break;
            case ProductLine::REAL_CURRENCY:
                addRealCurrencyToProduct(line.realCurrencyType, line.realCurrencyAmount);
                break;
            default:
                break;
        }
    }
    addProduct(key);
}

// Turns the zero-based index into a position from 1, which frees 0 to mean "no such step":
// "Install" at index 0 gives 1, "Level_Start_0" at index 3 gives 4, and the last, "Level_End_8",
// gives 124. Inserting a step shifts the number of each one after it. The match is exact,
// including case.
int AnalyticsManager::getFtueStepNumber(const std::string& stepName) const {
    auto found = std::find(FTUE_STEPS.begin(), FTUE_STEPS.end(), stepName);
    return found == FTUE_STEPS.end() ? 0 : static_cast<int>(found - FTUE_STEPS.begin()) + 1;
}

// Reads the stored flag on each call and keeps no copy. A step never sent has no key, so the read
// has to give false for a missing one.
bool AnalyticsManager::isFtueEventSent(const std::string& stepName) {
    return DataManager::getInstance()->getBoolForKey(ftueKey(stepName));
}

void AnalyticsManager::sendFtueEvent(const std::string& stepName) {
    const int number = getFtueStepNumber(stepName);
    // An unknown name leaves here without writing a flag, so the stored step flags are just those
    // of names in FTUE_STEPS, the ones erase() goes through.
    if (number == 0 || isFtueEventSent(stepName)) return;
    // Parameters is a sorted map, so ftueStepName reaches the bridge before ftueStepNumber,
    // whatever the order written here.
    sendEvent(FTUE_EVENT, {{"ftueStepNumber", Value::Integer(number)}, {"ftueStepName", Value::String(stepName)}});
    if (_context == OUTSIDE_RUN) upload();
    // Marked only after the event has been recorded: an interruption in between leads to a
    // repeated step, not a lost one.
    DataManager::getInstance()->setBoolForKey(ftueKey(stepName), true);
}

// The step flags are looked up in DataManager each time, so steps can be sent again right after
// this. The first-session value was copied into a member at construction and does not change until
// the manager is built anew.
void AnalyticsManager::erase() {
    DataManager* data = DataManager::getInstance();
    data->deleteValueForKey(commonFirstSessionKey());
    for (const char* step : FTUE_STEPS) data->deleteValueForKey(ftueKey(step));
}

// The context is stored first, since sendFtueEvent consults it too. Background upload is off
// during a run and on again outside it; a value other than these two is stored but leaves the
// switch as it was. The initial OUTSIDE_RUN is not announced to the bridge until this is called.
void AnalyticsManager::contextHasChanged(int context) {
    _context = context;
    if (context == OUTSIDE_RUN) {
        bridge()->ddna_set_background_event_upload(true);
        upload();
    } else if (context == IN_RUN) {
        bridge()->ddna_set_background_event_upload(false);
    }
}

// From here down, the building calls keep nothing on this side. Being public, they can also be
// made directly, but a direct call while another event is open would add to that event.
void AnalyticsManager::createEvent(const std::string& name) { bridge()->ddna_create_event(name); }
void AnalyticsManager::addIntParam(const std::string& key, int value) { bridge()->ddna_add_int_param(key, value); }
void AnalyticsManager::addFloatParam(const std::string& key, float value) {
    bridge()->ddna_add_float_param(key, value);
}
void AnalyticsManager::addBooleanParam(const std::string& key, bool value) {
    bridge()->ddna_add_boolean_param(key, value);
}
void AnalyticsManager::addStringParam(const std::string& key, const std::string& value) {
    bridge()->ddna_add_string_param(key, value);
}
// Opens an object that addComplexObject later attaches under its key; the two calls belong in
// pairs, as do createProduct and addProduct.
void AnalyticsManager::createComplexObject() { bridge()->ddna_create_complex_object(); }
void AnalyticsManager::addComplexObject(const std::string& key) { bridge()->ddna_add_complex_object(key); }
void AnalyticsManager::createProduct() { bridge()->ddna_create_product(); }
void AnalyticsManager::addItemToProduct(const std::string& name, const std::string& type, int amount) {
    bridge()->ddna_add_item(name, type, amount);
}
void AnalyticsManager::addVirtualCurrencyToProduct(const std::string& name, const std::string& type, int amount) {
    bridge()->ddna_add_virtual_currency(name, type, amount);
}
void AnalyticsManager::addRealCurrencyToProduct(const std::string& type, float amount) {
    bridge()->ddna_set_real_currency(type, amount);
}
void AnalyticsManager::addProduct(const std::string& key) { bridge()->ddna_add_product(key); }
// Ends the event begun by createEvent; it comes after all parameters, products and objects have
// been added.
void AnalyticsManager::recordEvent() { bridge()->ddna_record_event(); }

}  // namespace morvane
