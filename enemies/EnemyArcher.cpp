/*
 * Builds the kneeling or standing archer on top of the gunner's behaviour: one random draw at
 * creation fixes the pose, and the three animation getters turn that pose into matching names.
 */
#include "enemies/EnemyArcher.h"

#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "engine/base/Random.h"

namespace morvane {
namespace {

constexpr float FOLLOW = 0.05f;

}  // namespace

EnemyArcher* EnemyArcher::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyArcher>(&EnemyArcher::initWithInfo, centre, radius, material);
}

bool EnemyArcher::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyGunner::initWithInfo(centre, radius, material)) return false;
    // Drawn before the skeleton is added, because idleAnimation() reads it; the pose then stays
    // for the archer's life.
    isKneeling = engine::random::uniformInt(0, 1) == 0;
    SpineSkeleton* body = addSkeleton("spine_enemies", skin(), idleAnimation());
    skeleton = body;
    mainCurrencyReward = 5;
    listenToEvents(body);
    return true;
}

std::string EnemyArcher::idleAnimation() const { return isKneeling ? "ARCHER IDLE KNEES" : "ARCHER IDLE STAND"; }

std::string EnemyArcher::attackAnimation() const { return isKneeling ? "ARCHER SHOOT KNEES" : "ARCHER SHOOT STAND"; }

std::string EnemyArcher::afterAttackAnimation() const {
    return isKneeling ? "ARCHER AFTER SHOOT KNEES" : "ARCHER AFTER SHOOTING STAND";
}

// The factor is held per metre and scaled to screen units here.
float EnemyArcher::followFactor() const { return FOLLOW * getPTMRatio(); }

}  // namespace morvane
