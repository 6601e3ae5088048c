#pragma once
#include "characters/CharacterState.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The slide: 15.75 m/s forward for one second under a slide cloud that shows only on the ground,
// never beyond twice the anchor. Jumping out of it works only on the ground; it walks or runs on
// at its end, or falls when the ground it began on is gone.
class CharacterStateSliding : public CharacterState {
public:
    static constexpr float SLIDE_SECONDS = 1.0f;
    // Of the hero's highest forward speed.
    static constexpr float SPEED_SHARE = 0.45f;
    static constexpr const char* SPRITE = "cfx_slide.png";

    static CharacterStateSliding* createWithActor(StateMachineProtocol* actor);
    bool initWithActor(StateMachineProtocol* actor) override;

    void start() override;
    // The cloud fades out in 0.2 s; the state lives until it is gone.
    void finish() override;
    void update(float dt) override;
    bool performAction(PlayerAction action, bool first) override;
    int staminaForAction(PlayerAction action, bool first) const override;
    bool canRegenerateStamina() const override { return false; }

    float slideTime = 0.0f;
    bool startedOnGround = false;
    engine::RefPtr<engine::Sprite> slideSprite;

private:
    void placeSprite(bool onGround);
};

}  // namespace morvane
