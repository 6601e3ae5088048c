/*
 * Turns a tap on some interface node into a localised explanation in a bubble. The public openers
 * gather their numbers and names from the game's singletons or their arguments, pass them with a
 * key through text(), and hand the result to open(), which creates the layer and makes it modal on
 * the running scene. The stat openers first go through stat(), and the feature locks through
 * locked(). The player level and currency openers ask for a fixed hole, the others let it shrink
 * on ultra-wide devices. No state is kept here between calls.
 */
#include "ui/HelpBubble.h"

#include "app/LocalizableManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "data/IdleData.h"
#include "data/PlayerData.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "run/GameData.h"
#include "ui/BubbleLayer.h"

namespace morvane {
namespace {

// The localisation keys of one stat. The plain text takes no argument, while the other two carry
// one %d and must be looked up with exactly one integer.
struct StatKeys {
    const char* plain;
    const char* value;
    const char* suggested;
};
// By HelpBubble::Stat.
const StatKeys kStatKeys[] = {
    {"HELPBUBBLE_STRENGTH", "HELPBUBBLE_STRENGTH %d", "HELPBUBBLE_SUGGESTED_STRENGTH %d"},
    {"HELPBUBBLE_TOUGHNESS", "HELPBUBBLE_TOUGHNESS %d", "HELPBUBBLE_SUGGESTED_TOUGHNESS %d"},
    {"HELPBUBBLE_DEXTERITY", "HELPBUBBLE_DEXTERITY %d", "HELPBUBBLE_SUGGESTED_DEXTERITY %d"},
};

}  // namespace

// Every opener ends here, so the scene check covers them all: without a running scene the layer is
// not even created.
BubbleLayer* HelpBubble::open(engine::Node* node, const std::string& text, bool fixedHole) {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        engine::Log::line("HelpBubble: no running scene to open the bubble on");
        return nullptr;
    }
    // The hole shrinks to 0.9 only when both conditions hold: the caller left it free and the
    // device is ultra-wide. In the other cases it stays at 1.
    const float holeScale = !fixedHole && Utilities::isUltraWideDevice() ? ULTRA_WIDE_HOLE_SCALE : 1.0f;
    BubbleLayer* layer = BubbleLayer::create(node, text, true, holeScale, LABEL_SCALE, WIDTH_FACTOR, nullptr);
    // Creation may give null, which is then returned as it is, so callers have to allow for null
    // even with a scene running.
    if (layer) layer->addAsModal(scene);
    return layer;
}

// With no arguments the key takes the plain lookup and skips formatting. Otherwise the arguments
// must match the key's placeholders in number, order and type, since the key itself doubles as the
// format.
std::string HelpBubble::text(const std::string& key, const engine::SafeFormat::Args& args) {
    LocalizableManager* texts = LocalizableManager::getInstance();
    return args.empty() ? texts->getStringForKey(key) : texts->getFormattedStringForKey(key, args);
}

// The name held by the character's game data is itself a localisation key, so it is looked up
// before it is put into a sentence.
std::string HelpBubble::heroName(Card::Id id) {
    return LocalizableManager::getInstance()->getStringForKey(GameData::getInstance()->getCharacter(id).name);
}

// Describes the hero currently selected in the navigation manager, not one chosen by the caller.
// The arguments follow the key's order: name, offline income per second with two decimals, then
// the offline limit in hours.
BubbleLayer* HelpBubble::playerLevel(engine::Node* node) {
    const std::string name = heroName(NavigationManager::getInstance()->character);
    const double perSecond = IdleData::getInstance()->getOfflineMainCurrencyPerSecond();
    return open(node,
                text("HELPBUBBLE_PLAYER_LEVEL %s %.2f %d", {name, perSecond, IdleData::getMaxOfflineTimeInHours()}),
                true);
}

BubbleLayer* HelpBubble::mainCurrency(engine::Node* node) { return open(node, text("HELPBUBBLE_MAIN_CURRENCY"), true); }
BubbleLayer* HelpBubble::hardCurrency(engine::Node* node) { return open(node, text("HELPBUBBLE_HARD_CURRENCY"), true); }
BubbleLayer* HelpBubble::tournamentCurrency(engine::Node* node) {
    return open(node, text("HELPBUBBLE_TOURNAMENT_CURRENCY"), true);
}
BubbleLayer* HelpBubble::notEnoughTournamentCurrency(engine::Node* node) {
    return open(node, text("HELPBUBBLE_NOT_ENOUGH_TOURNAMENT_CURRENCY"), true);
}

// The 0 is a filler: stat() does not read the value for the plain kind.
BubbleLayer* HelpBubble::strength(engine::Node* node) { return stat(node, Stat::STRENGTH, StatText::PLAIN, 0); }
BubbleLayer* HelpBubble::toughness(engine::Node* node) { return stat(node, Stat::TOUGHNESS, StatText::PLAIN, 0); }
BubbleLayer* HelpBubble::dexterity(engine::Node* node) { return stat(node, Stat::DEXTERITY, StatText::PLAIN, 0); }
BubbleLayer* HelpBubble::strength(engine::Node* node, int value) {
    return stat(node, Stat::STRENGTH, StatText::VALUE, value);
}
BubbleLayer* HelpBubble::toughness(engine::Node* node, int value) {
    return stat(node, Stat::TOUGHNESS, StatText::VALUE, value);
}
BubbleLayer* HelpBubble::dexterity(engine::Node* node, int value) {
    return stat(node, Stat::DEXTERITY, StatText::VALUE, value);
}
BubbleLayer* HelpBubble::strengthSuggested(engine::Node* node, int value) {
    return stat(node, Stat::STRENGTH, StatText::SUGGESTED, value);
}
BubbleLayer* HelpBubble::toughnessSuggested(engine::Node* node, int value) {
    return stat(node, Stat::TOUGHNESS, StatText::SUGGESTED, value);
}
BubbleLayer* HelpBubble::dexteritySuggested(engine::Node* node, int value) {
    return stat(node, Stat::DEXTERITY, StatText::SUGGESTED, value);
}

// The plain text, and for a value a blank line and the value's text.
BubbleLayer* HelpBubble::stat(engine::Node* node, Stat which, StatText kind, int value) {
    // The enum value is the row index, so the rows of kStatKeys must stay in the order of Stat,
    // and a new stat needs its row at the same place.
    const StatKeys& keys = kStatKeys[static_cast<int>(which)];
    std::string shown = text(keys.plain);
    // For example, toughness with the value 12 shows the text of "HELPBUBBLE_TOUGHNESS", an empty
    // line, then that of "HELPBUBBLE_TOUGHNESS %d" filled with 12. The suggested kind differs only
    // in the second key.
    if (kind != StatText::PLAIN) shown += "\n\n" + text(kind == StatText::VALUE ? keys.value : keys.suggested, {value});
    return open(node, shown, false);
}

BubbleLayer* HelpBubble::retries(engine::Node* node, int a, int b) {
    return open(node, text("HELPBUBBLE_RETRIES %d %d", {a, b}), false);
}

BubbleLayer* HelpBubble::tickets(engine::Node* node, int a, int b) {
    return open(node, text("HELPBUBBLE_TICKETS %d %d", {a, b}), false);
}

// The key must hold two %s placeholders, the world first and the level second.
BubbleLayer* HelpBubble::locked(engine::Node* node, const std::string& key, const std::string& world,
                                const std::string& level) {
    return open(node, text(key, {world, level}), false);
}

BubbleLayer* HelpBubble::secondaryLevelLocked(engine::Node* node) {
    const LevelData::Id id = NavigationManager::getInstance()->getUnlockSecondaryModeLevel().id;
    return locked(node, "HELPBUBBLE_SECONDARY_LEVEL_LOCKED %s %s", id.world, id.level);
}

BubbleLayer* HelpBubble::armoryLocked(engine::Node* node) {
    const LevelData::Id id = NavigationManager::getInstance()->getUnlockArmoryLevel().id;
    return locked(node, "HELPBUBBLE_ARMORY_LOCKED %s %s", id.world, id.level);
}

BubbleLayer* HelpBubble::shopLocked(engine::Node* node) {
    const LevelData::Id id = NavigationManager::getInstance()->getUnlockShopLevel().id;
    return locked(node, "HELPBUBBLE_SHOP_LOCKED %s %s", id.world, id.level);
}

BubbleLayer* HelpBubble::eventsLocked(engine::Node* node) {
    const LevelData::Id id = NavigationManager::getInstance()->getUnlockEventsLevel().id;
    return locked(node, "HELPBUBBLE_EVENTS_LOCKED %s %s", id.world, id.level);
}

// The sentence names the hero twice, so the same name fills both placeholders.
BubbleLayer* HelpBubble::characterLocked(engine::Node* node, Card::Id id) {
    const std::string name = heroName(id);
    return open(node, text("HELPBUBBLE_CHARACTER_LOCKED %s %s", {name, name}), false);
}

BubbleLayer* HelpBubble::characterBlueprints(engine::Node* node, Card::Id id) {
    // The text speaks of the hero whose blueprints were tapped.
    const std::string name = heroName(id);
    PlayerData* player = PlayerData::getInstance();
    const PlayerData::CharacterUpgradeInfo info = player->getCharacterUpgradeInfo(id);
    std::string shown;
    // The top level is tested first, so the requirement for a next level is only compared while
    // there is one.
    if (info.isMaxLevel) {
        shown = text("HELPBUBBLE_BLUEPRINTS_MAX %s %s", {name, name});
    } else if (info.available < info.nextRequirement) {
        const CharacterData* hero = player->getCharacterData(id);
        // A hero without character data counts as level 0, so the text then speaks of reaching
        // level 1.
        const int nextLevel = (hero ? hero->getLevel() : 0) + 1;
        // With 30 blueprints available, 50 required and a hero at level 3, the text gets 20
        // missing and next level 4. At exactly 50 the comparison above fails and the upgrade text
        // is shown instead.
        shown = text("HELPBUBBLE_BLUEPRINTS %s %d %s %d %s",
                     {name, info.nextRequirement - info.available, name, nextLevel, name});
    } else {
        shown = text("HELPBUBBLE_BLUEPRINTS_UPGRADE %s %s", {name, name});
    }
    return open(node, shown, false);
}

}  // namespace morvane
