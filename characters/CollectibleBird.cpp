/*
 * Flies a bird across the screen by switching between two modes, hard flapping that speeds it up
 * and lifts it, and gliding that slows it and lets it sink. initWithInfo() draws the random number
 * of hard flaps and the first glide factor, and update() picks the mode from the screen position,
 * changes the speed, clamps it and then moves the bird. The skeleton is only its look, so movement
 * goes on without one.
 */
#include "characters/CollectibleBird.h"

#include <map>

#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/ScreenMetrics.h"
#include "app/UtilitiesColor.h"
#include "characters/SpineCache.h"
#include "characters/SpineSkeleton.h"
#include "enemies/EnemyEffects.h"
#include "enemies/Motion.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

const std::map<int, const char*> SKINS = {
    {3, "SENJI"}, {4, "KIRA"}, {6, "HANA"}, {7, "TETSU"}, {9, "OWL CAT"}, {10, "SKELETON"}, {11, "ROLLER GIRL BIRD"}};
constexpr float SLOWEST = 5.0f;
constexpr float FASTEST = 20.0f;
constexpr float CLIMB = 5.0f;
constexpr float MOST_FLAP = 1.5f;
constexpr float HARD_PULL = 10.0f;
constexpr float GLIDE_BRAKE = 3.0f;
constexpr float STEEP = 2.0f;

}  // namespace

CollectibleBird* CollectibleBird::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CollectibleBird>(&CollectibleBird::initWithInfo, centre, radius, material);
}

bool CollectibleBird::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Collectible::initWithInfo(centre, radius, material)) return false;
    // Loaded with the flying levels' hero; a ground level loads it here.
    if (!SpineCache::getInstance()->getSkeletonData("spine_bird"))
        GraphicsManager::getInstance()->preloadSpine("spine_bird", "");
    SpineSkeleton* bird = SpineSkeleton::createWithName("spine_bird");
    // A skeleton that can't be made doesn't fail the init; the null is kept, and update() checks
    // it before changing animations.
    if (bird) {
        const int heroId = NavigationManager::getInstance()->getCharacterBasedOnMode();
        Utilities::Color::nodeColorShift(bird, heroId);
        const auto skin = SKINS.find(heroId);
        bird->setSkin(skin == SKINS.end() ? "" : skin->second);
        bird->runAnimation(0, "FLYING", true, SpineSkeleton::MixingOptions::Default());
        addChild(bird);
    }
    skeleton = bird;
    // A draw of 0 gives a bird that never flaps hard.
    hardFlapsLeft = engine::random::uniformInt(0, 2);
    isFlappingHard = false;
    linearVelocity = {getMinVelocity().x, 0.0f};
    flapFactor = engine::random::uniformFloat(0.0f, MOST_FLAP);
    return true;
}

// The lowest forward speed is above zero, so braking slows the bird to 5 but never stops it or
// turns it back.
engine::Vec2 CollectibleBird::getMinVelocity() const { return engine::Vec2(SLOWEST, -CLIMB) * getPTMRatio(); }

engine::Vec2 CollectibleBird::getMaxVelocity() const { return engine::Vec2(FASTEST, CLIMB) * getPTMRatio(); }

float CollectibleBird::getSpawnPositionY(int lane, float) { return laneHeight(static_cast<float>(lane)); }

void CollectibleBird::update(float dt) {
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    const float ptm = getPTMRatio();
    const float r = engine::random::uniformFloat(0.5f, 1.5f);
    const engine::Vec2 at = getPosition();
    // The two thresholds lie apart so that the mode doesn't flicker: on a screen 1000 wide hard
    // flapping starts left of 500 and ends right of 800, and in between the current mode holds.
    if (at.x < 0.5f * screen.width && !isFlappingHard && hardFlapsLeft > 0) {
        isFlappingHard = true;
        // A bird already above 0.4 of the screen height climbs more gently: r = 1 gives a factor
        // of 0.4 instead of 1.
        flapFactor = r * (at.y > 0.4f * screen.height ? 0.4f : 1.0f);
        if (skeleton) skeleton->runAnimation(0, "FLYING HARD", true, SpineSkeleton::MixingOptions::Default());
        --hardFlapsLeft;
    } else if (at.x > 0.8f * screen.width && isFlappingHard) {
        isFlappingHard = false;
        // The mirror case: below 0.6 of the height the glide sinks more slowly, which leaves the
        // bird some room above the ground.
        flapFactor = r * (at.y < 0.6f * screen.height ? 0.4f : 1.0f);
        if (skeleton) skeleton->runAnimation(0, "FLYING", true, SpineSkeleton::MixingOptions::Default());
    }
    engine::Vec2 velocity = linearVelocity;
    if (isFlappingHard) {
        velocity.x += HARD_PULL * ptm * dt;
        // While the bird is still sinking it is pulled up at the fixed rate of 2, and only once it
        // rises does the random factor set the climb. The glide below does the same downwards.
        velocity.y += (velocity.y >= 0.0f ? flapFactor : STEEP) * ptm * dt;
    } else {
        velocity.x -= GLIDE_BRAKE * ptm * dt;
        velocity.y -= (velocity.y <= 0.0f ? flapFactor : STEEP) * ptm * dt;
    }
    // Clamped before the move, so that no single frame exceeds the limits. At a pull of 10 the
    // bird goes from 5 to the highest speed of 20 in 1.5 s.
    velocity = clampVelocity(velocity, getMinVelocity(), getMaxVelocity());
    engine::Vec2 position = at + velocity * dt;
    const ActionLayer* layer = getActionLayer();
    // The height limits are asked for at the new x, as the ground may differ from that of the old
    // one.
    if (layer) position.y = layer->getGroundHeightForX(position.x).clampfToLimits(position.y);
    setPosition(position);
    setLinearVelocity(velocity);
}

void CollectibleBird::eraseFX(EraseContext context) {
    const ActionLayer* layer = getActionLayer();
    // Feathers show only for an OWN_RULE erasure, the one entityRunOutOfHP() asks for. They go to
    // the front layer and not onto the bird, which is being erased.
    if (context != OWN_RULE || !layer) return;
    if (engine::Node* feathers = EnemyEffects::particlesAt("particles_bird.plist", getRefPoint()))
        layer->getFrontFXLayer()->addNonUpdatableChild(feathers);
}

}  // namespace morvane
