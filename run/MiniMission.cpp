/*
 * Counts run events towards a side objective and settles it as succeeded or failed. A table row
 * per type holds its key, its direction and the rule for which events count. init takes the
 * direction from that row; updateWithEvent then matches events against the rule, raises the count
 * and passes the outcome to decide, which fixes the state and tells the GUI layer. The same rows
 * serve the description texts and the lookups by key, so coins, combos and a few displayed numbers
 * are the only special cases in code.
 */
#include "run/MiniMission.h"

#include <array>

#include "app/LocalizableManager.h"
#include "run/AEClassification.h"
#include "run/GUILayer.h"
#include "run/MiniEvent.h"

namespace morvane {
namespace {

using Group = AEClassification::Group;
using Event = MiniEvent::Type;

// How an objective counts: events of one kind, filtered by the event's type.
struct CountRule {
    enum class Filter {
        ANY,
        ENEMY,  // an enemy type (category 3)
        TYPE,
        GROUP,
    };

    Event event;
    Filter filter = Filter::ANY;
    // Read only by the TYPE and GROUP filters: a type number for the first, a Group cast to int
    // for the second.
    int value = 0;

    bool counts(const MiniEvent::Info& info) const {
        // The kind is checked first because intValue means different things by kind; only after
        // this match can a filter read it as an entity type.
        if (info.type != event) return false;
        switch (filter) {
            case Filter::ANY:
                return true;
            case Filter::ENEMY:
                return AEClassification::getCategoryFromType(info.intValue) == AEClassification::ENEMY;
            case Filter::TYPE:
                return info.intValue == value;
            case Filter::GROUP:
                return AEClassification::isInGroup(info.intValue, Group(value));
        }
        return false;
    }
};

using Filter = CountRule::Filter;

struct MiniRow {
    // Serves as the name in level files and as the tail of the localisation key, so renaming it
    // affects both.
    const char* key;
    bool reach;
    CountRule rule;
};

constexpr int group(Group g) { return static_cast<int>(g); }
constexpr bool REACH = true;
constexpr bool STAY_BELOW = false;

// Indexed by type.
const std::array<MiniRow, 40> MINI_MISSIONS = {{
    {"GONE_ENEMIES", STAY_BELOW, {Event::GONE, Filter::ENEMY}},
    {"KILL_ENEMIES", REACH, {Event::KILL, Filter::ENEMY}},
    {"LIMITED_ENEMIES", STAY_BELOW, {Event::KILL, Filter::ENEMY}},
    {"GONE_BIRDMANS", STAY_BELOW, {Event::GONE, Filter::GROUP, group(Group::BIRDMEN)}},
    {"GONE_SAMURAIS", STAY_BELOW, {Event::GONE, Filter::GROUP, group(Group::SAMURAI)}},
    {"GONE_SPEARMANS", STAY_BELOW, {Event::GONE, Filter::GROUP, group(Group::SPEARMEN)}},
    {"GONE_THROWERS", STAY_BELOW, {Event::GONE, Filter::GROUP, group(Group::THROWERS)}},
    {"GONE_WIZARDS", STAY_BELOW, {Event::GONE, Filter::GROUP, group(Group::WIZARDS)}},
    {"GONE_BOMBERS", STAY_BELOW, {Event::GONE, Filter::GROUP, group(Group::BOMBERS)}},
    {"KILL_BIRDMANS", REACH, {Event::KILL, Filter::GROUP, group(Group::BIRDMEN)}},
    {"KILL_SAMURAIS", REACH, {Event::KILL, Filter::GROUP, group(Group::SAMURAI)}},
    {"KILL_SPEARMANS", REACH, {Event::KILL, Filter::GROUP, group(Group::SPEARMEN)}},
    {"KILL_THROWERS", REACH, {Event::KILL, Filter::GROUP, group(Group::THROWERS)}},
    {"KILL_WIZARDS", REACH, {Event::KILL, Filter::GROUP, group(Group::WIZARDS)}},
    {"KILL_BOMBERS", REACH, {Event::KILL, Filter::GROUP, group(Group::BOMBERS)}},
    {"LIMITED_BIRDMANS", STAY_BELOW, {Event::KILL, Filter::GROUP, group(Group::BIRDMEN)}},
    {"LIMITED_SAMURAIS", STAY_BELOW, {Event::KILL, Filter::GROUP, group(Group::SAMURAI)}},
    {"LIMITED_SPEARMANS", STAY_BELOW, {Event::KILL, Filter::GROUP, group(Group::SPEARMEN)}},
    {"LIMITED_THROWERS", STAY_BELOW, {Event::KILL, Filter::GROUP, group(Group::THROWERS)}},
    {"LIMITED_WIZARDS", STAY_BELOW, {Event::KILL, Filter::GROUP, group(Group::WIZARDS)}},
    {"LIMITED_BOMBERS", STAY_BELOW, {Event::KILL, Filter::GROUP, group(Group::BOMBERS)}},
    {"LIMITED_BOSS_ENCOUNTERS", STAY_BELOW, {Event::BOSS_ENCOUNTER}},
    {"GONE_SUSHIES", STAY_BELOW, {Event::GONE, Filter::TYPE, 48}},
    {"GET_SUSHIES", REACH, {Event::COLLECTED, Filter::TYPE, 48}},
    {"GONE_VESSELS", STAY_BELOW, {Event::GONE, Filter::TYPE, 63}},
    {"GONE_BIRDS", STAY_BELOW, {Event::GONE, Filter::TYPE, 50}},
    {"COLLECT_COINS", REACH, {Event::COLLECTED, Filter::TYPE, 46}},
    {"RECEIVED_SHOT_HITS", STAY_BELOW, {Event::HIT_BY_SHOT}},
    {"LIMITED_SLIDE", STAY_BELOW, {Event::SLIDE}},
    {"DO_SLIDE", REACH, {Event::SLIDE}},
    {"LIMITED_DOUBLE_JUMP", STAY_BELOW, {Event::DOUBLE_JUMP}},
    {"DO_DOUBLE_JUMP", REACH, {Event::DOUBLE_JUMP}},
    {"RECEIVED_HITS", STAY_BELOW, {Event::PLAYER_HIT}},
    {"LIMITED_WEAPON", STAY_BELOW, {Event::WEAPON}},
    {"LIMITED_POISON_VESSEL", STAY_BELOW, {Event::DESTROYED, Filter::TYPE, 64}},
    {"DO_JUMPS", REACH, {Event::JUMP}},
    {"LIMITED_JUMPS", STAY_BELOW, {Event::JUMP}},
    {"PERFORM_COMBO", REACH, {Event::COMBO_ENDED}},
    {"GET_POWERUP_BIG", REACH, {Event::COLLECTED, Filter::TYPE, 52}},
    {"LIMITED_POWERUP_BIG", STAY_BELOW, {Event::COLLECTED, Filter::TYPE, 52}},
}};

// Type is a plain int enum and can hold a value outside the table, so the index is checked at both
// ends: 39 gives the last row, 40 and -1 give null. Callers must handle the null.
const MiniRow* rowOf(MiniMission::Type type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < static_cast<int>(MINI_MISSIONS.size()) ? &MINI_MISSIONS[index] : nullptr;
}

}  // namespace

MiniMission* MiniMission::create(Type type, int target) {
    return engine::createAutoreleased<MiniMission>(type, target);
}

bool MiniMission::init(Type type_, int target_) {
    type = type_;
    target = target_;
    count = 0;
    state = RUNNING;
    // Stored once here, whereas updateWithEvent looks up the rule by the current type. Changing
    // type later without calling init would leave the old direction in place.
    reachTarget = isReachType(type_);
    return true;
}

void MiniMission::setGUILayer(GUILayer* layer) { _guiLayer = layer; }

void MiniMission::updateWithEvent(const MiniEvent* event) {
    // Makes a decision final: later events neither move the count nor notify the layer again,
    // until init sets the state back to RUNNING.
    if (state != RUNNING || !event) return;
    const MiniRow* row = rowOf(type);
    if (row && row->rule.counts(event->info)) {
        if (type == COLLECT_COINS) {
            // Coins add their value instead of one. The sum is cut to a whole number at each
            // event, so a count of 3 plus a coin of 2.5 becomes 5.
            count = static_cast<int>(static_cast<float>(count) + event->info.floatValue);
        } else if (type == PERFORM_COMBO) {
            // Combos do not add up; one has to be long enough by itself. With a target of 10, a
            // combo of 9 leaves the count alone and one of 12 sets it to 10.
            if (event->info.intValue >= target) count = target;
        } else {
            ++count;
        }
    }
    // Tested on every event, matching or not, and ahead of the victory. With RECEIVED_HITS and a
    // target of 3, the third hit fails the objective. A target of 0 is met by the first event of
    // any kind.
    if (count >= target) {
        decide(reachTarget);
    } else if (event->info.type == MiniEvent::VICTORY) {
        // Getting here means the target was not met, so the result is the reverse: staying below
        // succeeds and reaching fails.
        decide(!reachTarget);
    }
}

void MiniMission::decide(bool succeeded) {
    // Written before the callback so the layer sees the outcome when it reads the mission. Without
    // a layer the result still stands.
    state = succeeded ? SUCCEEDED : FAILED;
    if (GUILayer* layer = _guiLayer.get()) layer->miniMissionDidStateChange(this);
}

std::string MiniMission::getDescription(Type type, int target) {
    const MiniRow* row = rowOf(type);
    LocalizableManager* texts = LocalizableManager::getInstance();
    if (!row) return texts->getStringForKey("");
    const std::string key = std::string("MINI_MISSION_") + row->key;
    if (target < 2) return texts->getStringForKey(key);
    // For these types the target is the first count that fails, while the text shows the most that
    // is allowed: RECEIVED_HITS with a target of 3 displays 2.
    const bool showsOneLess = type == LIMITED_BOSS_ENCOUNTERS || type == RECEIVED_SHOT_HITS || type == RECEIVED_HITS;
    return texts->getFormattedStringForKey(key + " %d", {showsOneLess ? target - 1 : target});
}

// The row position becomes the type, so a row inserted in the table needs its enumerator at the
// same place, or every later key maps to the wrong type.
std::optional<MiniMission::Type> MiniMission::findMiniMissionType(const std::string& key) {
    for (size_t type = 0; type < MINI_MISSIONS.size(); ++type) {
        if (key == MINI_MISSIONS[type].key) return static_cast<Type>(type);
    }
    return std::nullopt;
}

MiniMission::Type MiniMission::miniMissionTypeFromString(const std::string& key) {
    return findMiniMissionType(key).value_or(GONE_ENEMIES);
}

std::string MiniMission::keyOfType(Type type) {
    const MiniRow* row = rowOf(type);
    return row ? row->key : "";
}

// A type outside the table therefore acts as stay-below. No event matches it, so with a positive
// target it succeeds at the victory.
bool MiniMission::isReachType(Type type) {
    const MiniRow* row = rowOf(type);
    return row && row->reach;
}

}  // namespace morvane
