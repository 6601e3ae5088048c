#pragma once
#include <optional>
#include <string>

#include "engine/base/Ref.h"

namespace morvane {

class GameEvent;

// The condition that wins a level: a count of kills, seconds survived, birds caught, vessels or
// training dummies broken, or a boss killed, against a target. It also gives the texts and icons
// the screens show for it.
class GameMission : public engine::Ref {
public:
    enum Type : int {
        KILL_ENEMIES = 0,
        SURVIVE = 1,
        COLLECT = 2,
        DESTROY = 3,
        KILL_BIRDMANS = 4,
        KILL_SAMURAIS = 5,
        KILL_SPEARMANS = 6,
        KILL_THROWERS = 7,
        KILL_WIZARDS = 8,
        KILL_BOMBERS = 9,
        KILL_BOSS_TOWER = 10,
        KILL_BOSS_DRAGON = 11,
        KILL_BOSS_ANNUBIS = 12,
        KILL_BOSS_SAMURAI = 13,
        KILL_BOSS_TOWER_ALTERNATE = 14,
        KILL_BOSS_DRAGON_ALTERNATE = 15,
        KILL_BOSS_ANNUBIS_ALTERNATE = 16,
        KILL_BOSS_SAMURAI_ALTERNATE = 17,
        TUTORIAL = 18,
    };

    static GameMission* create(Type type, int target);
    // Count 0, not completed.
    virtual bool init(Type type, int target);

    // Counts the event by the type's rule, then completes the mission once the count reaches the
    // target (a tutorial mission only once no tutorial runs). True when the count moved or the
    // mission just completed; a completed mission ignores every event.
    bool updateWithEvent(const GameEvent* event);

    // "objective_enemies.png" and the like; empty outside the table.
    std::string getIconName() const;
    // The localised text of the type's text key.
    std::string getDescriptionMessage() const;
    // The localised intro ("INTRO KILL_ENEMIES %d" filled with the target; the boss and tutorial
    // intros carry no number).
    std::string getIntroMessage() const;
    // What is left: "%.2d" seconds for the survive type, "x%.2d" for the others; empty outside the
    // table.
    std::string getMissionMessage() const;

    // The level map's icon: the base "select_level_kill", "_survive", "_collect", "_destroy" or
    // "_kill_boss" (none for the tutorial), then "_off" when not enabled, then ".png".
    static std::string selectLevelLayerIconName(Type type, bool enabled);

    // The type a level file names; "KILL_BOSS" is the boss of the stage's boss skin. Anything else,
    // and "KILL_BOSS" on a stage without a boss, is KILL_ENEMIES.
    static Type missionTypeFromString(const std::string& key, const std::string& stage);
    // The same lookup without the fallback: none for an unknown key or a boss mission without a boss.
    static std::optional<Type> findMissionType(const std::string& key, const std::string& stage);
    // "KILL_ENEMIES", "KILL_BOSS_TOWER", "TUTORIAL_OBJECTIVE" and so on; empty outside the table.
    static std::string textKeyOfType(Type type);

    Type type = KILL_ENEMIES;
    int target = 0;
    int count = 0;
    bool completed = false;

private:
    // True when the event moved the count.
    bool countEvent(const GameEvent* event);
};

}  // namespace morvane
