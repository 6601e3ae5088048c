/*
 * Creates a bobbing sushi whose level decides its look, its healing and its tournament points.
 * Init draws the level by weighted chance, and setLevel may replace it at any time by swapping the
 * skeleton. On running out of HP the sushi heals the hero by a share of its maximum, scores in
 * tournament mode and erases itself.
 */
#include "characters/CollectibleLife.h"

#include <array>

#include "app/AudioManager.h"
#include "app/NavigationManager.h"
#include "app/Utilities.h"
#include "characters/SpineSkeleton.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "run/LevelLoader.h"
#include "ui/RisingHalo.h"

namespace morvane {
namespace {

struct Sushi {
    const char* skeleton;
    const char* skin;
    const char* animation;
    float timeScale;
    // Per cent of the hero's maximum, so the share is exact.
    int healPercent;
    // Given in tournament mode, on top of the healing.
    int points;
    // The draw 0..99 up to which this level comes.
    int upTo;
};
// Indexed by Level. The upTo limits must rise and end at 99, or the search in initWithInfo could
// run past the table.
const std::array<Sushi, 4> LEVELS = {{
    {"spine_sushi_01", "SALMON", "animation", 1.4f, 2, 1, 44},
    {"spine_sushi_01", "TUNA", "animation", 1.4f, 6, 2, 69},
    {"spine_sushi_02", "SALMON 00", "MOVE SALMON", 1.0f, 12, 3, 87},
    {"spine_sushi_02", "TUNA 00", "MOVE TUNA", 1.0f, 25, 5, 99},
}};
constexpr float MIX = 0.1f;
constexpr float BOB_PERIOD = 1.0f;
constexpr float FLASH_SCALE = 4.0f;
const engine::Color3B FLASH_COLOR{5, 121, 181};

}  // namespace

CollectibleLife* CollectibleLife::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CollectibleLife>(&CollectibleLife::initWithInfo, centre, radius, material);
}

bool CollectibleLife::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Collectible::initWithInfo(centre, radius, material)) return false;
    if (RisingHalo* halo = RisingHalo::create("thick_halo.png", "thin_halo.png", "")) {
        halo->setPosition(collisionCenter);
        addChild(halo);
    }
    // The limits split 100 draws into 45, 25, 18 and 12 chances. A draw of 70 passes 44 and 69 but
    // not 87, so it stops at index 2, SALMON.
    const int draw = engine::random::uniformInt(0, 99);
    int chosen = 0;
    while (draw > LEVELS[static_cast<size_t>(chosen)].upTo) ++chosen;
    setLevel(chosen);
    Utilities::floatingAction(this, 0.5f * collisionRadius, BOB_PERIOD);
    return true;
}

void CollectibleLife::setLevel(int value) {
    if (value < SMALL_SALMON || value > TUNA) {
        engine::Log::format("CollectibleLife: no sushi level %d", value);
        return;
    }
    level = static_cast<Level>(value);
    const Sushi& sushi = LEVELS[static_cast<size_t>(value)];
    // The old skeleton has to leave the node first, or both sushi would show at once.
    if (SpineSkeleton* old = skeleton.get()) old->removeFromParentAndCleanup(true);
    SpineSkeleton* made = SpineSkeleton::createWithName(sushi.skeleton);
    // The node tree owns the skeleton and this reference is weak. It is set even when creation
    // fails; the new level then still counts for healing, without a picture.
    skeleton = made;
    if (!made) return;
    made->setSkin(sushi.skin);
    made->setTimeScale(sushi.timeScale);
    made->runAnimation(0, sushi.animation, true, SpineSkeleton::MixingOptions(false, true, MIX, nullptr));
    addChild(made);
}

int CollectibleLife::getLife(int maxHP, int value) {
    if (value < SMALL_SALMON || value > TUNA) return 0;
    // The product is taken in 64 bits so that a large maximum cannot overflow, and the division
    // rounds down: 150 HP at 12 per cent gives 18, but 40 HP at 2 per cent gives 0.
    return static_cast<int>(static_cast<int64_t>(maxHP) * LEVELS[static_cast<size_t>(value)].healPercent / 100);
}

float CollectibleLife::getSpawnPositionY(int lane, float fraction) {
    return laneHeight(static_cast<float>(lane) + fraction);
}

void CollectibleLife::entityRunOutOfHP(bool) {
    AudioManager::getInstance()->playSFX("sfx_life_up.ogg");
    if (ActionEntity* target = hero()) target->regenerateHP(getLife(target->maxHP()));
    if (NavigationManager::getInstance()->mode == LevelLoader::Info::TOURNAMENT_MODE)
        gainTournamentPoints(LEVELS[static_cast<size_t>(level)].points);
    erase(OWN_RULE);
}

void CollectibleLife::eraseFX(EraseContext context) {
    if (context == OWN_RULE)
        showFlash({FLASH_COLOR, FLASH_SCALE, engine::BlendFunc::ADDITIVE, "particles_collectible_life.plist"});
}

}  // namespace morvane
