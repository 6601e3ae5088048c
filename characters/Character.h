#pragma once
#include <functional>
#include <string>
#include <vector>

#include "characters/HeroKind.h"
#include "data/Card.h"
#include "run/ActionEntity.h"
#include "run/PlayerAction.h"

namespace morvane {

class CharacterData;

// The hero of a run: the one entity the player steers. Every hero is one of the kinds of HeroKind
// (see CharacterKind), which supply its identity, its number of slashes, its voice genre and its stat
// factors; the stats themselves come from the hero's saved model (hero row plus armour). The run
// reads its anchor on the ground, its damage and critical roll, its power, its bird form, its state
// and its hits received, and puts it through the run's intro, victory, death and revive; a kind that
// does not play them yet leaves them doing nothing.
class Character : public ActionEntity, public ControlManagerObserver {
public:
    // The genre words the hero's voice sounds are named with.
    static constexpr const char* GENRE_MALE = "male";
    static constexpr const char* GENRE_FEMALE = "female";
    static constexpr const char* GENRE_ROBOT = "robot";

    enum Power : int { NORMAL = 0, BIG = 1 };
    // The codes of the hero's states.
    enum StateType : int {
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
    // Fractions of the window height of the four flight lanes, lowest first.
    static constexpr int NUM_LANES = 4;

    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    // Identity
    virtual Card::Id getIdent() const = 0;
    virtual int getNumSlashes() const = 0;
    virtual std::string getGenre() const = 0;

    // Stats: from the saved model's strength, toughness and dexterity through the kind's factors; a
    // hero without a saved model has stats of 0.
    virtual int calculateDamage() const;
    virtual int calculateMaxHP() const;
    virtual float calculateShurikenCooldown() const;
    virtual float calculateShurikenDamage() const;

    // Place
    // x at a fifth of the window width, y the ground height there.
    engine::Vec2 getSpawnPosition() const;
    float getSpawnPositionY(int, float) override { return getSpawnPosition().y; }
    // The heights of the flight lanes, lowest first.
    const std::vector<float>& getFlightLanes() const { return flightLanes; }

    // Fighting
    int getDamage() const override { return calculateDamage(); }
    void performAction(PlayerAction, bool) override {}
    // Its death is the kind's to play.
    void entityRunOutOfHP(bool) override {}
    // Springs up off a stomped enemy at `factor` of a jump.
    virtual void bounce(float) {}
    // 2.0 for one uniform draw 0..9 in ten (the draw 0), else 1.0.
    virtual float rollCritic();
    virtual int maxStamina() const { return 0; }
    virtual float getStamina() const { return 0.0f; }
    // Invulnerable, blinking `blinks` times before it ends.
    virtual void runDeactivateInvulnerabilitySequence(int) { setIsInvulnerable(false); }

    // The run's sequences
    // The running phase begins: the hero starts walking (a bird keeps flying).
    virtual void startRun() {}
    // The intro flight of a flying level ends in the bird form after `delay` seconds.
    virtual void becomeBird(float) {}
    virtual void enterIdleState() {}
    // The victory show; it tells the run scene when it is over.
    virtual void enterVictoryState() {}
    virtual void enterFlyingState() {}
    // The pose of the flight into a flying level, which the intro's curve moves.
    virtual void enterIntroFlyingState() {}
    // Falls fast until it lands, then `landed` runs once.
    virtual void enterQuickFallingState(std::function<void()> landed) {
        if (landed) landed();
    }
    // Seconds the body's current animation still runs (its whole length).
    virtual float getTimeToFinishBodyAnimation() const { return 0.0f; }
    virtual void clearGhost() {}

    int getStateType() const { return stateType; }
    Power getPower() const { return power; }
    bool getIsBird() const { return isBird; }
    int getHitsReceived() const { return hitsReceived; }

protected:
    virtual const HeroKind::StatFormulas& getStatFormulas() const { return HeroKind::BASE_FORMULAS; }
    // The model of this hero in the player's data (tournament heroes have their own).
    const CharacterData* getCharacterData() const;

    int stateType = IDLE;
    Power power = NORMAL;
    bool isBird = false;
    int hitsReceived = 0;
    std::vector<float> flightLanes;

private:
    // One stat of the saved model; 0 without a model.
    int savedStat(int (CharacterData::*stat)() const) const;
};

}  // namespace morvane
