#pragma once
#include <functional>

#include "engine/base/Geometry.h"

namespace morvane {

class ActionEntity;
class ActionLayer;

// The hero as enemies, obstacles, props and pick-ups reach it: the run's one character entity, its
// anchor on the ground, and the few things of its own they ask of it or do to it. The real hero
// (`Character`) answers itself; a stand-in character entity answers through the hooks, and without
// them never slides, bounces, grows or regains stamina, reading as state 0 and power 0.
class HeroLink {
public:
    struct Hooks {
        std::function<int(const ActionEntity&)> stateType;
        // A jump at `factor` of a full one.
        std::function<void(ActionEntity&, float)> bounce;
        std::function<int(const ActionEntity&)> power;
        std::function<void(ActionEntity&, int)> setPower;
        // The stamina of one slash back.
        std::function<void(ActionEntity&)> refillSlashStamina;
    };

    // The hero's state code while it slides.
    static constexpr int SLIDING = 3;

    static void setHooks(Hooks hooks);
    static void clearHooks() { setHooks(Hooks()); }

    // The first character entity of the layer the entity lives in; null when there is none.
    static ActionEntity* getHero(const ActionEntity& from);
    // x at a fifth of the window width, y the ground height there.
    static engine::Vec2 getSpawnPosition(const ActionLayer* layer);

    static int getStateType(const ActionEntity* hero);
    static bool isSliding(const ActionEntity* hero) { return getStateType(hero) == SLIDING; }
    static void bounce(ActionEntity* hero, float factor);
    static int getPower(const ActionEntity* hero);
    static void setPower(ActionEntity* hero, int power);
    static void refillSlashStamina(ActionEntity* hero);
};

}  // namespace morvane
