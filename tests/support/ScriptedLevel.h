#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"
#include "run/AEClassification.h"
#include "tests/support/RunHarness.h"

namespace morvane {
class ActionEntity;
class ActionLayer;
class Character;
class GameState;
}  // namespace morvane

namespace testsupport {

// A challenge level on `stage` whose mission is its boss: one "BOSS" spawned 10 m into the run.
engine::ValueMap bossLevel(const std::string& stage);

// A level played from its start in the real run scene: its own world, hero, spawner and collision
// passes, under the host's script of touches; the results screen is a recorder that pauses the run.
class ScriptedLevel {
public:
    ScriptedLevel(const engine::ValueMap& level, const std::string& script, uint32_t seed = RunHarness::kHarnessSeed);
    ~ScriptedLevel();
    ScriptedLevel(const ScriptedLevel&) = delete;
    ScriptedLevel& operator=(const ScriptedLevel&) = delete;

    // Frames until `done` holds, at most `frames`; whether it did.
    bool until(const std::function<bool()>& done, int frames);
    morvane::ActionLayer* layer() const;
    morvane::Character* hero() const;
    morvane::GameState* state() const;
    std::vector<morvane::ActionEntity*> ofType(morvane::AEClassification::Type type) const;
    // How often the sound file was played since the run opened.
    size_t count(const std::string& sound) const;
    // An entity as a step line of the trace shows it.
    struct Traced {
        int type = 0;
        float x = 0.0f;
        float y = 0.0f;
        int hp = 0;
        std::string flags;
    };
    static std::vector<Traced> tracedEntities(const std::string& stepLine);
    // The entities of the type in each step line so far.
    std::vector<std::vector<Traced>> tracedOfType(morvane::AEClassification::Type type) const;
    static float metres(float points);

    RunHarness harness;
    int resultsOpened = 0;
    bool completed = false;
};

}  // namespace testsupport
