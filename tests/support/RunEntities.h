/*
 * Provides an enemy that notes its hook calls as short texts in the order they arrive, so that a
 * test can compare the whole sequence with an expected list.
 */
#pragma once
#include <string>
#include <vector>

#include "enemies/Enemy.h"
#include "run/ActionEntity.h"

namespace testsupport {

// An enemy whose hooks are written down, with the maximum HP a test gives it.
class RecordingEnemy : public morvane::Enemy {
public:
    static RecordingEnemy* create(int maxPoints, morvane::AEClassification::Type type = 16) {
        auto* enemy = engine::createAutoreleasedWith<RecordingEnemy>([maxPoints](RecordingEnemy* e) {
            // Set before initWithInfo so that maxHP() already answers with the test's value if the
            // initialisation asks for it.
            e->maximum = maxPoints;
            return e->initWithInfo(engine::Vec2(0.0f, 0.0f), 1.0f, FLESH);
        });
        if (enemy) {
            enemy->setCategory(morvane::AEClassification::getCategoryFromType(type));
            enemy->setType(type);
        }
        return enemy;
    }

    int maxHP() const override { return maximum; }
    // Lane 2 with fraction 0.5 gives 200.5, so a test can tell from the position which arguments
    // came in.
    float getSpawnPositionY(int lane, float fraction) override { return float(lane) * 100.0f + fraction; }
    void hpChanged(int amount, bool isDamage, bool critical) override {
        // A critical hit of 5 is noted as "changed 5 damage critical".
        calls.push_back("changed " + std::to_string(amount) + (isDamage ? " damage" : " heal") +
                        (critical ? " critical" : ""));
    }
    void hpDrained(int amount) override { calls.push_back("drained " + std::to_string(amount)); }
    void entityRunOutOfHP(bool critical) override { calls.push_back(critical ? "end critical" : "end"); }
    // The context is noted as its number, so reordering the enum changes the texts that tests
    // expect.
    void eraseFX(EraseContext context) override { calls.push_back("fx " + std::to_string(int(context))); }
    std::string getSkinName() const override { return "SKIN"; }

    int maximum = 1;
    std::vector<std::string> calls;
};

}  // namespace testsupport
