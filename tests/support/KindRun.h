#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "run/AEClassification.h"
#include "tests/support/RunHarness.h"

namespace morvane {
class ActionEntity;
class Character;
class GameScene;
}  // namespace morvane

namespace testsupport {

// One step line of the run's trace, read back: the phase, the distance run, the run's life, the
// hero's state and position, and every entity as (type, x, y, hp, flags).
struct TracedStep {
    struct Entity {
        int type = 0;
        float x = 0.0f;
        float y = 0.0f;
        int hp = 0;
        std::string flags;
    };
    uint64_t frame = 0;
    int phase = 0;
    float distance = 0.0f;
    int life = 0;
    int heroState = -1;
    float heroX = 0.0f;
    float heroY = 0.0f;
    std::vector<Entity> entities;

    static TracedStep parse(const std::string& line);
    int count(morvane::AEClassification::Type type) const;
    const Entity* first(morvane::AEClassification::Type type) const;
};

// A real run of a story level with nothing of its own to spawn: the whole run scene with its world,
// ground, real hero and touch controls, played by a script of touches. Taps close the mission card,
// and by frame `START` the hero runs; the test's script and actions count their frames from there.
// A test places the kinds it plays on the run's own action layer, a number of metres ahead of the
// hero.
class KindRun {
public:
    // `level` changes the level entry (its strength, a spawn table...) before the run opens; the
    // hero is the mode's saved one.
    explicit KindRun(std::function<void(engine::ValueMap&)> level = nullptr);

    static constexpr uint64_t START = 240;

    // Opens the run, closes its mission card and plays to frame `START`; false (with the reason
    // in `error`) for a bad script or a hero not running by then. `script` ("FRAME VERB ARGS"
    // lines) counts its frames from `START`.
    bool start(const std::string& script, std::string& error);
    // The entity of the type on the run's action layer, `metres` ahead of the hero, at its own spawn
    // height for `lane`.
    morvane::ActionEntity* place(morvane::AEClassification::Type type, float metres, int lane = 0);
    void run(int frames) { harness.run(frames); }
    // Before that frame, counted like the script's.
    void at(uint64_t frame, std::function<void()> action) { harness.at(START + frame, std::move(action)); }

    morvane::GameScene* scene() const { return harness.scene(); }
    morvane::Character* hero() const;
    // The step lines since the hero started running, read back.
    std::vector<TracedStep> steps() const;
    static float metres(float m);

    RunHarness harness;
};

}  // namespace testsupport
