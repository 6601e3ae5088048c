#pragma once
#include "characters/CharacterState.h"
#include "engine/base/RefPtr.h"

namespace morvane {

class SpineSkeleton;

// The end-of-level celebration: the hero lands, every coin and gem still about flies to it, and its
// class's victory animation drives a short show (the watermelon cut in four, the training dummy hit
// by thrown sais, or the roller finish; the bird's jump) before the run scene is told, exactly once,
// that the show is over. A show whose closing event never comes is ended by a watchdog.
class CharacterStateVictory : public CharacterState {
public:
    // The skeleton's pace during the show.
    static constexpr float TIME_FACTOR = 1.5f;
    // Seconds after the landing by which any show has ended.
    static constexpr float WATCHDOG_TIME = 8.0f;
    static constexpr const char* WATCHDOG_KEY = "VICTORY_WATCHDOG";

    static CharacterStateVictory* createWithActor(StateMachineProtocol* actor);
    bool initWithActor(StateMachineProtocol* actor) override;

    void start() override;
    void finish() override;
    void update(float dt) override;
    bool canRegenerateStamina() const override { return false; }

    bool getHasLanded() const { return hasLanded; }
    int getSlashCount() const { return slashCount; }
    bool getShowOver() const { return showOver; }

private:
    void land();
    void onShowEvent(const std::string& name);
    void throwFruit();
    void popDummy();
    void throwSai();
    // A second dummy skeleton over the first showing the hero's own sais.
    void showSais(const SpineSkeleton& target);
    // Tells the run scene, the first time only.
    void endShow();

    bool hasLanded = false;
    int slashCount = 0;
    bool showOver = false;
    bool dummyPopped = false;
    // The bird's "LANDING" is over and its "IDLE" has started; the jump may follow.
    bool birdDown = false;
    engine::WeakRef<SpineSkeleton> dummy;
};

}  // namespace morvane
