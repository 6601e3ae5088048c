/*
 * Turns a timed swing into a damage area in two stages. The attack step only starts the animation;
 * the area opens later, when the skeleton reports its slash event, so the hit follows the drawn
 * blade.
 */
#include "enemies/EnemyKiteSlasher.h"

#include "characters/SpineSkeleton.h"
#include "run/DamageArea.h"
#include "runscreens/TutorialManager.h"

namespace morvane {
namespace {

const KiteKind SLASHER = {
    8, 9, 3, "KITE NINJA SWORD", "KITE NINJA SWORD IDLE", "KITE NINJA SWORD ATTACK", "KITE NINJA DEATH"};
constexpr float AREA_RADIUS = 3.7f;
constexpr float GROW_SHARE = 0.05f;
constexpr float HOLD_SHARE = 0.1f;

}  // namespace

EnemyKiteSlasher* EnemyKiteSlasher::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyKiteSlasher>(&EnemyKiteSlasher::initWithInfo, centre, radius, material);
}

bool EnemyKiteSlasher::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyKite::initWithInfo(centre, radius, material)) return false;
    // Without this the slash event would not reach the handler below, and swings would do no
    // damage.
    listenToEvents(skeleton.get());
    return true;
}

const KiteKind& EnemyKiteSlasher::kind() const { return SLASHER; }

void EnemyKiteSlasher::attack(float dt) {
    if (cooledDown(dt)) playAttack();
}

void EnemyKiteSlasher::onSkeletonEvent(const std::string& name) {
    addCommonEventFX(name, 0.0f);
    if (name != "SLASH") return;
    auto* area = dynamic_cast<DamageArea*>(addDamageArea(getRefPoint(), 1));
    if (!area) return;
    if (TutorialManager::getInstance()->running) area->setDamage(0);
    // Timings are shares of the animation time still left: with 1 s to go the burst gets 0.05, 0.1
    // and 0.05 s. Without a skeleton all three are 0.
    const float length = skeleton ? skeleton->getTimeToFinish(0) : 0.0f;
    burst(area, AREA_RADIUS, GROW_SHARE * length, HOLD_SHARE * length, GROW_SHARE * length, true, this);
    holdAttackEntity(area);
}

}  // namespace morvane
