#pragma once
#include "enemies/Enemy.h"
#include "engine/base/RefPtr.h"

namespace morvane {

// A rival of the running tournament met in a tournament run: a robot runner in one of three
// colours with the rival's flag and name above it (none when the roster has no bot). It runs on
// the spot while the world brings it to the hero, leaps ahead when struck and falls for 50 points.
class EnemyTournamentPlayer : public Enemy {
public:
    static constexpr const char* SKELETON = "spine_character_saiwoman";
    static constexpr const char* RUN = "RUNNER NO TICK";
    static constexpr const char* LEAP = "JUMP 01";
    static constexpr int REWARD = 50;
    static constexpr float SPEED_MULTIPLIER = 4.0f;

    static EnemyTournamentPlayer* createWithInfo(const engine::Vec2& centre, float radius, Material material);
    bool initWithInfo(const engine::Vec2& centre, float radius, Material material) override;

    int getBaseDamage() const override { return 1; }
    int getBaseHP() const override { return 12; }
    void onStage(const std::string&) override {}
    float getSpawnPositionY(int lane, float fraction) override;
    void update(float dt) override;
    void hpDrained(int damage) override;
    void entityRunOutOfHP(bool critical) override;

    engine::WeakRef<SpineSkeleton> skeleton;
    // The flag and the name; null without a rival to show.
    engine::WeakRef<engine::Node> infoNode;

private:
    void addInfo(const std::string& name, const std::string& countryCode);
};

}  // namespace morvane
