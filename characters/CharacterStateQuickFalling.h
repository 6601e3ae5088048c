#pragma once
#include <functional>

#include "characters/CharacterState.h"

namespace morvane {

// Falling at three times the gravity until the ground; landing calls `onLanded` (when set) and
// sounds twice. A tap or swipe up jumps again while the second jump is allowed; a slash that hits
// bounces the hero up into an ordinary fall.
class CharacterStateQuickFalling : public CharacterState {
public:
    static constexpr float GRAVITY_SCALE = 3.0f;

    static CharacterStateQuickFalling* createWithActor(StateMachineProtocol* actor, bool canDoubleJump,
                                                       std::function<void()> onLanded);
    using CharacterState::initWithActor;
    bool initWithActor(StateMachineProtocol* actor, bool doubleJump, std::function<void()> landed);

    void start() override;
    void finish() override;
    void update(float dt) override;
    bool performAction(PlayerAction action, bool first) override;
    int staminaForAction(PlayerAction action, bool first) const override;
    bool canSlash() const override { return true; }
    bool canRegenerateStamina() const override { return true; }
    void slashedEntity(ActionEntity* entity) override;

    bool canDoubleJump = false;
    std::function<void()> onLanded;
};

}  // namespace morvane
