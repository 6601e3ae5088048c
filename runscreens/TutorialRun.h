#pragma once
#include "engine/base/Geometry.h"
#include "run/AEClassification.h"
#include "run/ActionEntity.h"

namespace engine {
class Node;
}

namespace morvane {

// What the in-run tutorials read of the run and do to it: the hero's state, power, place and flight,
// the run's records, the heads-up display and the entity layer. The run scene hands the tutorial
// manager one while it is open (and it goes with the scene); the steps ask it every frame.
class TutorialRun {
public:
    // The hero's state types the steps wait for.
    enum StateType : int { SLIDING = 3, JUMPING = 6, DOUBLE_JUMPING = 7, FLYING = 12 };

    virtual ~TutorialRun() = default;

    // The scene the step layer lies on.
    virtual engine::Node* getScene() = 0;

    virtual int getHeroStateType() = 0;
    // 0 normal, 1 big.
    virtual int getHeroPower() = 0;
    // The hero's x in the run's layer space, where its flight limits are too.
    virtual float getHeroX() = 0;
    virtual float getMinFlightX() = 0;
    virtual float getMaxFlightX() = 0;
    // What the crosshair is added to, and the centre of its collider in its own space.
    virtual engine::Node* getHero() = 0;
    virtual engine::Vec2 getHeroCollisionCentre() = 0;
    // Of the flying state; nothing while the hero is not flying.
    virtual int getFlightLane() = 0;
    virtual void setPreventSwipeUp(bool prevent) = 0;
    virtual void setPreventSwipeDown(bool prevent) = 0;

    // The run state's records: pick-ups of a type, kills, the mission's count and the metres run.
    virtual int countCollected(AEClassification::Type type) = 0;
    virtual int countKills() = 0;
    virtual int getMissionProgress() = 0;
    virtual float getDistance() = 0;

    virtual void changeInterfaceVisibility(bool visible, bool animated) = 0;

    // Pick-ups of a type still in the entity layer.
    virtual int countCollectibles(AEClassification::Type type) = 0;
    // Creates an entity of the type 5 m beyond the window's right edge at a random spawn height.
    virtual void spawnBeyondWindow(AEClassification::Type type) = 0;
    virtual void removeAllEntitiesWithType(AEClassification::Type type, ActionEntity::EraseContext context) = 0;
    virtual void removeAllEntitiesOutsideActionWindow(AEClassification::Type type) = 0;
};

}  // namespace morvane
