#pragma once
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "run/PlayerAction.h"
#include "tests/support/RunHarness.h"

namespace morvane {
class ActionLayer;
class Character;
class DamageArea;
class GameScene;
class GameState;
}  // namespace morvane

namespace testsupport {

// A run with the real hero: a swordman (type 1) with the player's saved model, on a flat ground
// 2000 points wide (or on none), in an action layer that the run scene steps, watched through the
// run's trace. Gestures reach the hero as the touch controls send them.
struct HeroRun {
    // The level to play (a story level by default), opened and stepped once.
    void open(bool withGround = true, engine::ValueMap level = {});
    // Into the running phase, then on until the hero runs (at most a second).
    void startRunning();
    static void gesture(morvane::PlayerAction action);

    // The hero's words in the last step line of the trace: type, state code, x, y.
    std::vector<std::string> heroWords() const;
    int tracedState() const;
    // How often the sound file was played since the run opened.
    size_t count(const std::string& sound) const;
    // The hero's strikes open now.
    std::vector<morvane::DamageArea*> strikes() const;
    float groundHeight() const;
    static float metres(float points);

    RunHarness harness;
    morvane::GameScene* scene = nullptr;
    morvane::GameState* state = nullptr;
    morvane::ActionLayer* layer = nullptr;
    morvane::Character* hero = nullptr;
};

}  // namespace testsupport
