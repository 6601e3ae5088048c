#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "run/ActionEntity.h"
#include "run/ActionLayer.h"
#include "tests/support/RunHarness.h"

namespace testsupport {

// The hero as the enemies see it: a character entity of the hero's collider with the HP a test
// gives it, recording every drain it takes; its state code (3 slides) and power are the test's.
class ArenaHero : public morvane::ActionEntity {
public:
    static ArenaHero* create(int maxPoints);

    int maxHP() const override { return maximum; }
    float getSpawnPositionY(int, float) override { return 0.0f; }
    void entityRunOutOfHP(bool) override {}
    HPDrain drainHP(int damage, bool critical, morvane::AEClassification::Type attacker) override;

    int maximum = 30;
    int state = 0;
    int power = 0;
    float bounced = 0.0f;
    int staminaRefills = 0;
    // (damage, attacker type) of every drain that landed.
    std::vector<std::pair<int, int>> drains;
};

// One run with an action layer on a flat ground, the hero standing at its anchor and a stand-in for
// the rest of the run loop: after the run scene has stepped every entity, the world scrolls by
// `scroll` points, the
// enemies' damage areas, shots and obstacles are tested against the hero (contacts act once, when
// they begin; a sliding hero passes the areas), and the layer's trace lines are kept.
class EnemyArena {
public:
    // The flat ground's surface height in points.
    static constexpr float GROUND = 90.0f;

    // `level` changes the level entry before the run opens (strength, toughness, flying...).
    explicit EnemyArena(std::function<void(engine::ValueMap&)> level = nullptr,
                        uint32_t seed = RunHarness::kHarnessSeed);
    ~EnemyArena();

    // The entity of the type added at (x, its own spawn height for `lane`), its stage given.
    morvane::ActionEntity* spawn(morvane::AEClassification::Type type, float x, int lane = 0);
    void run(int frames) { harness.run(frames); }
    // Something the test does before that frame of the run.
    void at(uint64_t frame, std::function<void()> action) { harness.at(frame, std::move(action)); }
    // A strike of the hero on the entity.
    morvane::LifeProtocol::HPDrain strike(morvane::ActionEntity* target, int damage, bool critical = false);

    morvane::ActionLayer* layer() const { return actionLayer.get(); }
    morvane::ActionEntityLayer* entities() const;
    morvane::GameState* state() const;
    ArenaHero* getHero() const { return hero.get(); }
    std::vector<morvane::ActionEntity*> ofType(morvane::AEClassification::Type type) const;
    int count(morvane::AEClassification::Type type) const { return static_cast<int>(ofType(type).size()); }
    // Points per metre.
    static float metres(float m);

    RunHarness harness;
    float scroll = 0.0f;
    // Hits by the enemies' areas, shots and obstacles, in order: "area D", "shot T D", "obstacle T D".
    std::vector<std::string> hits;

private:
    void step(float dt);
    void touchHero();

    engine::RefPtr<morvane::ActionLayer> actionLayer;
    engine::RefPtr<ArenaHero> hero;
    engine::RefPtr<engine::Node> stepper;
};

}  // namespace testsupport
