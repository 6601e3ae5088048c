/*
 * One table row per mission type decides how a mission counts, what texts and icons it shows and
 * which level-file key names it. updateWithEvent passes each event of an unfinished mission to
 * countEvent, which finds the row through rowOf and moves the count, and then tests the count
 * against the target. Survive missions leave this path: their count is copied from the run time.
 * The text and icon methods read the same row, so the order of the table has to match the numbers
 * of GameMission::Type.
 */
#include "run/GameMission.h"

#include <array>
#include <cmath>
#include <utility>

#include "app/LocalizableManager.h"
#include "engine/base/SafeFormat.h"
#include "run/AEClassification.h"
#include "run/GameEvent.h"
#include "runscreens/TutorialManager.h"
#include "stages/StageLoader.h"

namespace morvane {
namespace {

// Boss missions share this one key in level files, so it is resolved through the stage before the
// table is searched.
const char* const BOSS_KEY = "KILL_BOSS";

// What a mission counts: events of one kind, of any type, one type or one enemy group.
struct CountRule {
    enum class Filter { ANY, TYPE, GROUP };

    GameEvent::Type event;
    Filter filter;
    // Read as an entity type under TYPE and as a group number under GROUP; ANY ignores it.
    int value = 0;
    // A second type a group rule also counts.
    AEClassification::Type alsoType = AEClassification::NONE;

    // The kind of event is compared first, so a type number is weighed only within the right kind.
    // With the samurai row, a KILL of type 28 counts even when 28 is outside the group, while a
    // DESTROYED event of type 28 does not.
    bool counts(const GameEvent& candidate) const {
        if (candidate.type != event) return false;
        const int type = candidate.info.intValue;
        switch (filter) {
            case Filter::ANY:
                return true;
            case Filter::TYPE:
                return type == value;
            case Filter::GROUP:
                return type == alsoType || AEClassification::isInGroup(type, AEClassification::Group(value));
        }
        return false;
    }
};

using Filter = CountRule::Filter;
using Group = AEClassification::Group;

struct MissionRow {
    // The level-file key; null for the boss types, which the stage names.
    const char* fileKey;
    // Serves the description as it stands and the intro with "INTRO " put in front.
    const char* textKey;
    const char* icon;
    CountRule rule;
    // The intro key carries the target.
    bool numberedIntro;
    // Base name without "_off" or ".png", which selectLevelLayerIconName adds; null for the
    // tutorial.
    const char* levelIcon;
};

// Lets a group sit in the plain int of CountRule::value; counts() casts it back.
constexpr int kill(Group group) { return static_cast<int>(group); }

// Indexed by type. The survive row's rule is not used: that type sets its count from the run time.
const std::array<MissionRow, 19> MISSIONS = {{
    {"KILL_ENEMIES",
     "KILL_ENEMIES",
     "objective_enemies.png",
     {GameEvent::KILL, Filter::ANY},
     true,
     "select_level_kill"},
    {"SURVIVE", "SURVIVE", "objective_survive.png", {GameEvent::SURVIVE, Filter::ANY}, true, "select_level_survive"},
    {"COLLECT",
     "COLLECT",
     "objective_collect.png",
     {GameEvent::COLLECTED, Filter::TYPE, 50},
     true,
     "select_level_collect"},
    {"DESTROY",
     "DESTROY",
     "objective_destroy.png",
     {GameEvent::DESTROYED, Filter::TYPE, 63},
     true,
     "select_level_destroy"},
    {"KILL_BIRDMANS",
     "KILL_BIRDMANS",
     "objective_birdmans.png",
     {GameEvent::KILL, Filter::GROUP, kill(Group::BIRDMEN)},
     true,
     "select_level_kill"},
    {"KILL_SAMURAIS",
     "KILL_SAMURAIS",
     "objective_samurais.png",
     {GameEvent::KILL, Filter::GROUP, kill(Group::SAMURAI), 28},
     true,
     "select_level_kill"},
    {"KILL_SPEARMANS",
     "KILL_SPEARMANS",
     "objective_spearmans.png",
     {GameEvent::KILL, Filter::GROUP, kill(Group::SPEARMEN)},
     true,
     "select_level_kill"},
    {"KILL_THROWERS",
     "KILL_THROWERS",
     "objective_throwers.png",
     {GameEvent::KILL, Filter::GROUP, kill(Group::THROWERS)},
     true,
     "select_level_kill"},
    {"KILL_WIZARDS",
     "KILL_WIZARDS",
     "objective_wizards.png",
     {GameEvent::KILL, Filter::GROUP, kill(Group::WIZARDS)},
     true,
     "select_level_kill"},
    {"KILL_BOMBERS",
     "KILL_BOMBERS",
     "objective_bombers.png",
     {GameEvent::KILL, Filter::GROUP, kill(Group::BOMBERS)},
     true,
     "select_level_kill"},
    {nullptr,
     "KILL_BOSS_TOWER",
     "objective_boss_tower.png",
     {GameEvent::KILL, Filter::TYPE, 29},
     false,
     "select_level_kill_boss"},
    {nullptr,
     "KILL_BOSS_DRAGON",
     "objective_boss_dragon.png",
     {GameEvent::KILL, Filter::TYPE, 30},
     false,
     "select_level_kill_boss"},
    {nullptr,
     "KILL_BOSS_ANNUBIS",
     "objective_boss_annubis.png",
     {GameEvent::KILL, Filter::TYPE, 31},
     false,
     "select_level_kill_boss"},
    {nullptr,
     "KILL_BOSS_SAMURAI",
     "objective_boss_samurai.png",
     {GameEvent::KILL, Filter::TYPE, 32},
     false,
     "select_level_kill_boss"},
    {nullptr,
     "KILL_BOSS_TOWER_ALTERNATE",
     "objective_boss_tower_alternate.png",
     {GameEvent::KILL, Filter::TYPE, 33},
     false,
     "select_level_kill_boss"},
    {nullptr,
     "KILL_BOSS_DRAGON_ALTERNATE",
     "objective_boss_dragon_alternate.png",
     {GameEvent::KILL, Filter::TYPE, 34},
     false,
     "select_level_kill_boss"},
    {nullptr,
     "KILL_BOSS_ANNUBIS_ALTERNATE",
     "objective_boss_annubis_alternate.png",
     {GameEvent::KILL, Filter::TYPE, 35},
     false,
     "select_level_kill_boss"},
    {nullptr,
     "KILL_BOSS_SAMURAI_ALTERNATE",
     "objective_boss_samurai_alternate.png",
     {GameEvent::KILL, Filter::TYPE, 36},
     false,
     "select_level_kill_boss"},
    {"TUTORIAL",
     "TUTORIAL_OBJECTIVE",
     "objective_tutorial.png",
     {GameEvent::DESTROYED, Filter::TYPE, 65},
     false,
     nullptr},
}};

// The bounds test lets callers pass any number: 0 to 18 give a row, while -1 or 19 give null,
// which the callers turn into empty texts or an ignored event.
const MissionRow* rowOf(GameMission::Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(MISSIONS.size()) ? &MISSIONS[index] : nullptr;
}

}  // namespace

GameMission* GameMission::create(Type type, int target) {
    return engine::createAutoreleased<GameMission>(type, target);
}

bool GameMission::init(Type type_, int target_) {
    type = type_;
    target = target_;
    count = 0;
    completed = false;
    return true;
}

// Reads the event without a null test, so updateWithEvent has to reject null first.
bool GameMission::countEvent(const GameEvent* event) {
    const MissionRow* row = rowOf(type);
    if (!row) return false;
    // Handled before the table rule, since the general path would add one per event instead of
    // taking over the time.
    if (type == SURVIVE) {
        if (event->type != GameEvent::SURVIVE) return false;
        // Times from 12.0 to 12.9 all give 12, so the count is reported as moved once per whole
        // second. The value is assigned, so a jump from 12.9 to 14.1 gives 14 with no second lost.
        const int seconds = static_cast<int>(std::floor(event->info.floatValue));
        if (seconds == count) return false;
        count = seconds;
        return true;
    }
    if (!row->rule.counts(*event)) return false;
    ++count;
    return true;
}

bool GameMission::updateWithEvent(const GameEvent* event) {
    if (completed || !event) return false;
    const bool counted = countEvent(event);
    // The count goes on rising while a tutorial runs, but completion waits. The test below runs
    // for uncounted events too, so the first event after the tutorial stops can finish the
    // mission.
    const bool mayComplete = type != TUTORIAL || !TutorialManager::getInstance()->running;
    if (count >= target && mayComplete) completed = true;
    // A mission that was already complete has left at the top, so completed here means that this
    // very event finished it.
    return counted || completed;
}

std::string GameMission::getIconName() const {
    const MissionRow* row = rowOf(type);
    return row ? row->icon : "";
}

std::string GameMission::textKeyOfType(Type type) {
    const MissionRow* row = rowOf(type);
    return row ? row->textKey : "";
}

std::string GameMission::getDescriptionMessage() const {
    return LocalizableManager::getInstance()->getStringForKey(textKeyOfType(type));
}

// The key is built from the text key, not the file key, so the tutorial asks for "INTRO
// TUTORIAL_OBJECTIVE".
std::string GameMission::getIntroMessage() const {
    const MissionRow* row = rowOf(type);
    if (!row) return LocalizableManager::getInstance()->getStringForKey("");
    const std::string key = std::string("INTRO ") + row->textKey;
    if (!row->numberedIntro) return LocalizableManager::getInstance()->getStringForKey(key);
    return LocalizableManager::getInstance()->getFormattedStringForKey(key + " %d", {target});
}

std::string GameMission::getMissionMessage() const {
    if (!rowOf(type)) return "";
    // The precision pads to two digits: with target 30 and count 23 a kill mission shows "x07" and
    // a survive mission "07".
    return engine::SafeFormat::format(type == SURVIVE ? "%.2d" : "x%.2d", {target - count}, "");
}

// A disabled survive level gives "select_level_survive_off.png". A type without a level icon keeps
// just the ending, ".png" or "_off.png".
std::string GameMission::selectLevelLayerIconName(Type type, bool enabled) {
    const MissionRow* row = rowOf(type);
    const std::string base = row && row->levelIcon ? row->levelIcon : "";
    return base + (enabled ? "" : "_off") + ".png";
}

std::optional<GameMission::Type> GameMission::findMissionType(const std::string& key, const std::string& stage) {
    if (key == BOSS_KEY) {
        // Stage numbers start at 1 and 0 means no boss. The sum below relies on the boss types
        // standing together in the enum in stage order: 1 gives KILL_BOSS_TOWER (10), 3 gives
        // KILL_BOSS_ANNUBIS (12) and 8 gives 17.
        const int bossStage = StageLoader::getStageNumber(StageLoader::getStageForBossSkinning(stage));
        if (bossStage == 0) return std::nullopt;
        return static_cast<Type>(KILL_BOSS_TOWER + bossStage - 1);
    }
    for (size_t type = 0; type < MISSIONS.size(); ++type) {
        // The null test has to come first, because a std::string must not be compared with a null
        // pointer. It also keeps the boss rows from being found by their text keys.
        if (MISSIONS[type].fileKey && key == MISSIONS[type].fileKey) return static_cast<Type>(type);
    }
    return std::nullopt;
}

GameMission::Type GameMission::missionTypeFromString(const std::string& key, const std::string& stage) {
    return findMissionType(key, stage).value_or(KILL_ENEMIES);
}

}  // namespace morvane
