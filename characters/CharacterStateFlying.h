#pragma once
#include <string>

#include "characters/CharacterState.h"
#include "engine/base/Geometry.h"

namespace morvane {

class ActionEntity;

// The bird form on a flying level. After its start delay the bird holds one of the hero's four
// lanes and changes lane by vertical swipes on either half, speeds forward while a finger is down
// and drifts back when none is, within the hero's flight bounds; in the running phase it throws a
// shuriken at the nearest enemy in its lane as often as the hero's cooldown lets it.
class CharacterStateFlying : public CharacterState {
public:
    static constexpr int LANE_MOVE_TAG = 602;
    static constexpr int LANE_END_TAG = 601;
    // Seconds: the elastic move to the next lane, and the time after which the lane index changes.
    static constexpr float LANE_MOVE_SECONDS = 1.0f;
    static constexpr float LANE_INDEX_SECONDS = 0.2f;
    // Metres: the farthest target, and the shuriken's speed per second.
    static constexpr float TARGET_RANGE = 100.0f;
    static constexpr float SHURIKEN_SPEED = 50.0f;
    static constexpr int SHURIKEN_TYPE = 12;
    static constexpr const char* FLARE_FRAME = "cfx_bird_flare.png";
    static constexpr const char* FLARE_ANIMATION = "animation_characters_bird_flare";
    static constexpr const char* FLIGHT_SOUND = "sfx_bird_flight.ogg";

    enum LaneChange : int { NO_CHANGE = 0, MOVING_UP = 1, MOVING_DOWN = 2 };

    static CharacterStateFlying* createWithActor(StateMachineProtocol* actor, float startDelay);
    using CharacterState::initWithActor;
    bool initWithActor(StateMachineProtocol* actor, float delay);

    void start() override;
    void finish() override;
    void update(float dt) override;
    // Lane changes and the held fingers; never used as the hero's gesture.
    bool performAction(PlayerAction action, bool first) override;
    bool canRegenerateStamina() const override { return true; }
    virtual void setPreventSwipeUp(bool prevent) { preventSwipeUp = prevent; }
    virtual void setPreventSwipeDown(bool prevent) { preventSwipeDown = prevent; }
    // The table's animation on the bird's track 0, unless it plays there already.
    void changeAnimation();
    // The animation the table gives for now.
    std::string animationForNow() const;
    // Every finger counts as lifted: the flight sound stops and the bird glides.
    void releaseTouches();

    // Seconds before flight control begins; negative once it has begun.
    float startDelay = 0.0f;
    int lane = 0;
    int touchesHeld = 0;
    LaneChange laneChange = NO_CHANGE;
    int flightSoundId = -1;
    float shurikenTimer = 0.0f;
    // Points.
    float targetRange = 0.0f;
    float laneTolerance = 0.0f;
    bool preventSwipeUp = false;
    bool preventSwipeDown = false;
    int laneMoveTag = LANE_MOVE_TAG;
    int laneEndTag = LANE_END_TAG;

private:
    void fly(float dt);
    void throwShurikens(float dt);
    // The nearest enemy in the lane within range; null without one.
    ActionEntity* findTarget() const;
    void throwAt(const ActionEntity& target);
    void addFlare(const engine::Vec2& from, float degrees) const;
    // `step` is +1 up or -1 down.
    void beginLaneChange(LaneChange change, int step);
    void touchBegan();
    void touchEnded();
    void stopFlightSound();
};

}  // namespace morvane
