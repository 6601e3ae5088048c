/*
 * Sets up a barrel whose coin reward is drawn at creation and paid when its HP runs out. Breaking
 * it pays first, then leaves the remains and erases the barrel last, so the earlier steps still
 * have a live entity to work from.
 */
#include "enemies/OtherVessel.h"

#include "characters/SpineSkeleton.h"
#include "engine/base/Random.h"

namespace morvane {
namespace {

constexpr float SHADOW_SCALE = 1.8f;
constexpr int LEAST_COINS = 8;
constexpr int MOST_COINS = 15;

}  // namespace

OtherVessel* OtherVessel::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<OtherVessel>(&OtherVessel::initWithInfo, centre, radius, material);
}

bool OtherVessel::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Other::initWithInfo(centre, radius, material)) return false;
    SpineSkeleton* barrel = SpineSkeleton::createWithName("spine_vessel");
    if (barrel) {
        barrel->setSkin("WOOD");
        barrel->runAnimation(0, "WOOD BARRELL IDLE", true, SpineSkeleton::MixingOptions::Default());
        addChild(barrel);
    }
    shadowScale = SHADOW_SCALE;
    // The bounds are inclusive. Drawing here and not on breaking fixes the base reward for the
    // barrel's whole life.
    mainCurrencyReward = engine::random::uniformInt(LEAST_COINS, MOST_COINS);
    return true;
}

void OtherVessel::entityRunOutOfHP(bool) {
    stopAllActions();
    spawnMainCurrencyReward();
    // An even chance between the two falling-apart animations; how the hero hit it plays no part.
    const bool right = engine::random::uniformInt(0, 1) == 1;
    leaveBehind("spine_vessel", "WOOD", right ? "WOOD BARRELL CUT RIGHT" : "WOOD BARRELL CUT LEFT", 1.0f, true);
    erase(OWN_RULE);
}

}  // namespace morvane
