#pragma once
#include <string>
#include <utility>

#include "app/State.h"
#include "run/PlayerAction.h"

namespace morvane {

class ActionEntity;
class Character;

// One state of the hero. It answers whether the hero may slash, what a gesture costs and whether
// the gesture is used, with neutral answers unless a state says otherwise, and gives every state
// the common physics step and the common effects of the skeleton's events.
class CharacterState : public State {
public:
    // The codes the run reads of the hero's state.
    enum Type : int {
        IDLE = 0,
        WALKING = 1,
        RUNNING = 2,
        SLIDING = 3,
        FALLING = 4,
        QUICK_FALLING = 5,
        JUMPING = 6,
        DOUBLE_JUMPING = 7,
        DYING = 8,
        VICTORY = 9,
        OUT_OF_STAMINA = 10,
        INTRO_FLYING = 11,
        FLYING = 12,
    };

    // What the common step found.
    struct Physics {
        bool onGround = false;
        bool fellOut = false;
    };

    bool initWithActor(StateMachineProtocol* actor) override;

    // Gravity times `gravityScale`, the pull back to the anchor, the velocity limits, the move, the
    // landing on the ground within its tolerance, the anchor clamp and the fall out of the world.
    virtual Physics commonUpdate(float dt, float gravityScale, bool moveHorizontally);
    virtual void addCommonEventFX(const std::string& eventName);
    virtual bool canSlash() const { return false; }
    virtual void slashedEntity(ActionEntity*) {}
    virtual int staminaForAction(PlayerAction, bool) const { return 0; }
    // True when the gesture was used.
    virtual bool performAction(PlayerAction, bool) { return false; }
    virtual bool canRegenerateStamina() const = 0;
    virtual void characterIsOutOfStamina() {}

    // A state of kind `S` made with its own initWithActor(actor, args...); null when that fails.
    template <typename S, typename... Args>
    static S* make(StateMachineProtocol* actor, Args&&... args) {
        return engine::createAutoreleasedWith<S>(
            [&](S* state) { return state->initWithActor(actor, std::forward<Args>(args)...); });
    }

    // The actor as the hero; null without one.
    Character* getCharacter() const;

    Type stateType = IDLE;

protected:
    // The run's speed; 0 without a run.
    float runSpeed() const;
    // Walking below the walking speed, else running.
    void enterFootState();
    // Through the hero's machine; this state is left and must touch only the hero afterwards.
    void changeTo(CharacterState* next);
    // Once left, a state has no actor.
    bool hasBeenLeft() const { return getActor() == nullptr; }
    // Whether the hero stands on the ground at its current x.
    bool standsOnGround() const;
    // The state's body and scarf animations, the scarf always looping.
    void playAnimations(const std::string& body, bool bodyLoop, const std::string& scarf, bool mix = true);
    // Upwards at `factor` of a whole jump (0.7 of that under the big power), keeping the x speed.
    void jumpUp(float factor);
    // A slash that hit: up at 0.7 of a jump, with the double hop's puffs.
    void bounce();
    // The gestures of the left half: 0 tap or hold, 1 swipe up, 2 swipe down.
    static bool isJumpGesture(PlayerAction action) { return action == TAP_LEFT || action == SWIPE_UP_LEFT; }
    static bool isDownGesture(PlayerAction action) { return action == SWIPE_DOWN_LEFT; }
    // The cost of one of the hero's actions.
    int costOf(int staminaAction) const;
};

}  // namespace morvane
