/*
 * Keeps the navigation state in one singleton that other code reads and sets directly. The two
 * heroes are written to DataManager when set and read back in the constructor; the rest lasts only
 * as long as the object. Input blocking joins a counter and a force flag, and each change to them
 * made here goes through applyUserInteraction to reach the event dispatcher.
 */
#include "app/NavigationManager.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "platform/AnalyticsManager.h"
#include "run/WorldState.h"

namespace morvane {
namespace {
NavigationManager* instance = nullptr;

// A stored hero that names no hero (a damaged or foreign store) would reach the run and the maps as a
// card without a hero model: the default stays, with one line.
Card::Id storedHero(const std::string& key, Card::Id fallback) {
    // With nothing stored, the default's own text comes back and goes through the same check. A
    // rejected text stays in the store until a hero is set.
    const std::string text = DataManager::getInstance()->getStringForKey(key, Card::getDictionaryId(fallback));
    if (Card::isHeroText(text)) return Card::getCardId(text);
    engine::Log::line("NavigationManager: " + key + " holds no hero (\"" + text + "\"); the default hero stays");
    return fallback;
}
}  // namespace

NavigationManager* NavigationManager::getInstance() {
    if (!instance) {
        instance = new NavigationManager();
        engine::registerSingleton(instance, "NavigationManager");
    }
    return instance;
}

// `instance` is still null while this runs, so nothing called from here may ask for getInstance.
NavigationManager::NavigationManager()
    : character(storedHero(characterKey(), Card::CHARACTER_C1_01)),
      tournamentCharacter(storedHero(tournamentCharacterKey(), TOURNAMENT_CHARACTER_DEFAULT)) {}

void NavigationManager::setCharacter(Card::Id id) {
    character = id;
    DataManager::getInstance()->setStringForKey(characterKey(), Card::getDictionaryId(id));
}

void NavigationManager::setTournamentCharacter(Card::Id id) {
    tournamentCharacter = id;
    DataManager::getInstance()->setStringForKey(tournamentCharacterKey(), Card::getDictionaryId(id));
}

Card::Id NavigationManager::getCharacterBasedOnMode() const {
    return mode == LevelLoader::Info::TOURNAMENT_MODE ? tournamentCharacter : character;
}

void NavigationManager::setLevel(LevelLoader::Info::Mode newMode, const std::string& newWorldId,
                                 const std::string& newLevelId) {
    mode = newMode;
    worldId = newWorldId;
    levelId = newLevelId;
}

void NavigationManager::pushPopup(Popup* popup) { popups.push_back(popup); }

void NavigationManager::removePopup(Popup* popup) {
    // A popup pushed twice loses its older entry: A, B, A becomes B, A, and A is still the active
    // one.
    auto found = std::find(popups.begin(), popups.end(), popup);
    if (found != popups.end()) popups.erase(found);
}

// The empty test comes first because back() on an empty vector is undefined.
bool NavigationManager::isActivePopup(const Popup* popup) const { return !popups.empty() && popups.back() == popup; }

bool NavigationManager::isUserInteractionEnabled() const {
    return engine::Director::getInstance()->getEventDispatcher()->isEnabled();
}

// Blocks add up: after two disables, one enable leaves the count at 1 and input off, and the
// second brings it back.
void NavigationManager::disableUserInteraction() {
    ++inputBlockCount;
    applyUserInteraction();
}

void NavigationManager::enableUserInteraction() {
    // An extra enable is ignored. Were the count to reach -1, the next disable would bring it to 0
    // and block nothing.
    if (inputBlockCount <= 0) return;
    --inputBlockCount;
    applyUserInteraction();
}

// Leaves the count alone: with two blocks outstanding, forcing turns input on, and ending the
// force turns it off again.
void NavigationManager::setForceEnabledUserInteraction(bool force) {
    forceEnabledUserInteraction = force;
    applyUserInteraction();
}

void NavigationManager::applyUserInteraction() {
    engine::Director::getInstance()->getEventDispatcher()->setEnabled(forceEnabledUserInteraction ||
                                                                      inputBlockCount == 0);
}

LevelData NavigationManager::primaryLevel(const char* world, const char* level) {
    return WorldState::getInstance()->getLevelData(LevelLoader::Info::PRIMARY_MODE, world, level);
}

LevelData NavigationManager::getUnlockPrimaryModeLevel() const { return primaryLevel("1", "1"); }
LevelData NavigationManager::getUnlockArmoryLevel() const { return primaryLevel("1", "2"); }
LevelData NavigationManager::getUnlockShopLevel() const { return primaryLevel("1", "3"); }
LevelData NavigationManager::getUnlockSecondaryModeLevel() const { return primaryLevel("1", "6"); }
LevelData NavigationManager::getUnlockEventsLevel() const { return primaryLevel("2", "2"); }

void NavigationManager::setScreen(const std::string& name) {
    // An empty `screen` means none has been set yet. Going from "menu" to "shop" sends "shop"
    // only; the screen being left is not part of the event.
    if (!screen.empty() && screen != name) {
        AnalyticsManager::getInstance()->sendEvent("screenChange",
                                                   {{"screenNext", AnalyticsManager::Value::String(name)}});
    }
    screen = name;
}

}  // namespace morvane
