/*
 * Walks the profile's character map and gathers every inconsistency into one string, which goes
 * out as a single analytics event. A hero stored under another hero's id gives a slot problem; a
 * hero in its own slot is tested for missing armour instead. When nothing was gathered, no event
 * is sent.
 */
#include "data/SaveChecker.h"

#include <array>
#include <set>
#include <utility>

#include "data/PlayerData.h"
#include "platform/AnalyticsHelper.h"
#include "platform/AnalyticsManager.h"
#include "run/GameData.h"

namespace morvane {
namespace {

// The pieces the swordman and saiwoman classes must always wear, in the order they are reported.
const std::array<std::pair<Card::ArmourType, const char*>, 4> REQUIRED_PIECES = {{
    {Card::ArmourType::WEAPON, " lost weapon."},
    {Card::ArmourType::WRISTBAND, " lost wrist."},
    {Card::ArmourType::CHEST, " lost chest."},
    {Card::ArmourType::MAGIC, " lost magic."},
}};

std::string analyticsName(Card::Id id) {
    return AnalyticsHelper::getCharacterAnalyticsName(GameData::getInstance()->getCharacter(id).name);
}

std::string slotProblem(Card::Id key, const CharacterData* hero) {
    return "Slot belongs to " + analyticsName(key) + " but " + analyticsName(hero->getId()) + " appears instead.";
}

// Returns an empty string for the other classes and for a fully dressed hero. Problems are joined
// without a separator, so a hero lacking weapon and chest yields its dictionary id with " lost
// weapon." followed directly by the id with " lost chest.".
std::string missingPieces(Card::Id key, const CharacterData* hero) {
    const Card::Class heroClass = hero->getClass();
    if (heroClass != Card::Class::SWORDMAN && heroClass != Card::Class::SAIWOMAN) return "";
    std::set<Card::ArmourType> worn;
    for (const Card* card : hero->getArmourList()) worn.insert(card->getArmourType());
    std::string problems;
    for (const auto& [type, text] : REQUIRED_PIECES) {
        if (!worn.count(type)) problems += Card::getDictionaryId(key) + text;
    }
    return problems;
}

}  // namespace

std::string SaveChecker::errorMessage(const std::string& place, const std::string& problems) {
    std::string message = place + "_" + problems;
    // A message of exactly 512 stays whole; one of 513 becomes 508 + 3 = 511.
    if (message.size() > MESSAGE_LIMIT) message = message.substr(0, MESSAGE_KEPT) + "+++";
    return message;
}

void SaveChecker::checkSaveGame(const std::string& place) {
    const PlayerData::Models heroes = PlayerData::getInstance()->getCharactersMap();
    std::string problems;
    for (const auto& [key, hero] : heroes) {
        // Armour is looked at only when key and hero agree, so missingPieces can name the hero by
        // its key.
        problems += hero->getId() != key ? slotProblem(key, hero.get()) : missingPieces(key, hero.get());
    }
    if (problems.empty()) return;
    AnalyticsManager::getInstance()->sendEvent(
        "error", {{"errorID", AnalyticsManager::Value::String("checkSaveGame")},
                  {"errorMessage", AnalyticsManager::Value::String(errorMessage(place, problems))}});
}

}  // namespace morvane
