#pragma once
#include <functional>

#include "characters/Character.h"

namespace morvane {

// Stands in for the hero kinds until they are built: no skeleton, a fixed damage and HP. It stands
// idle, walks once the run starts, falls where the ground ends (and dies below the alive window),
// and a tap on the right half opens a strike ahead of it. Its victory show and its death each take
// a fixed time.
class CharacterPlaceholder : public Character {
public:
    static constexpr int DAMAGE = 10;
    static constexpr int MAX_HP = 100;
    // The strike: metres ahead of the reference point, radius in metres, seconds it holds.
    static constexpr float STRIKE_AHEAD = 4.0f;
    static constexpr float STRIKE_RADIUS = 3.2f;
    static constexpr float STRIKE_HOLD = 0.08f;
    static constexpr float VICTORY_TIME = 1.0f;
    static constexpr float DEATH_TIME = 1.0f;
    static constexpr float QUICK_FALL_SPEED_FACTOR = 4.0f;
    // Metres per second upwards of a whole jump.
    static constexpr float JUMP_SPEED = 40.0f;

    static CharacterPlaceholder* createWithInfo(const engine::Vec2& centre, float radius, Material material);

    Card::Id getIdent() const override;
    int getNumSlashes() const override { return 3; }
    std::string getGenre() const override { return GENRE_MALE; }
    int maxHP() const override { return MAX_HP; }
    int getDamage() const override { return DAMAGE; }
    void update(float dt) override;
    void performAction(PlayerAction action, bool first) override;
    void hpDrained(int amount) override;
    void entityRunOutOfHP(bool critical) override;
    void revive(int points) override;
    void runDeactivateInvulnerabilitySequence(int blinks) override;
    void bounce(float factor) override;

    void startRun() override;
    void becomeBird(float delay) override;
    void enterIdleState() override;
    void enterVictoryState() override;
    void enterFlyingState() override;
    void enterIntroFlyingState() override { stateType = INTRO_FLYING; }
    void enterQuickFallingState(std::function<void()> landed) override;
    float getTimeToFinishBodyAnimation() const override { return DEATH_TIME; }

private:
    void strike();
    // Gravity and the ground; true on the step it lands.
    bool fall(float dt);
    void updateDying();
    void updateVictory(float dt);

    bool running = false;
    float stateTime = 0.0f;
    bool deathReported = false;
    bool victoryReported = false;
    std::function<void()> onLanded;
};

}  // namespace morvane
