/*
 * Moves a ground enemy frame by frame and hands its attack, its reaction to hits and its death
 * over to skeleton animations. What differs between walkers comes from kind(). Three flags steer
 * update: isHit and isAttacking last as long as their animations, while attackDone stays set until
 * a hit clears it. An attack runs from update through the ATTACK animation to onSkeletonEvent,
 * which opens the damage area when the kind's event arrives.
 */
#include "enemies/EnemyWalker.h"

#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "stages/StageLoader.h"

namespace morvane {
namespace {

const char* const RUN = "NINJA RUN";
const char* const ATTACK = "ATTACK";
const char* const STROKED = "STROKED2";
const char* const DEATH = "DEATH";
const char* const DEATH_CUT = "DEATH CUT MID2";
// Metres the hero's ground may lie above the walker's feet for an attack to start.
constexpr float ATTACK_HEIGHT = 7.0f;
constexpr float HIT_PUSH = 0.8f;
// Shares of the remaining attack time: if one second is left, the area grows for 0.05 s, holds for
// 0.1 s and closes for 0.05 s, 0.2 s in all.
constexpr float GROW_SHARE = 0.05f;
constexpr float HOLD_SHARE = 0.1f;

}  // namespace

bool EnemyWalker::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Enemy::initWithInfo(centre, radius, material)) return false;
    // kind() is pure virtual, so it is read here and not in a constructor, where the derived class
    // would not exist yet.
    const WalkerKind& walker = kind();
    SpineSkeleton* body = addSkeleton(walker.skeleton, "", RUN);
    skeleton = body;
    linearVelocity = engine::Vec2::ZERO;
    mainCurrencyReward = walker.coins;
    speedMultiplier = walker.speedMultiplier;
    shadowScale = walker.shadowScale;
    attackDone = isAttacking = isHit = false;
    listenToEvents(body);
    return true;
}

void EnemyWalker::onStage(const std::string& stageKey) {
    const std::string stage = StageLoader::getStageForSkinning(stageKey);
    const std::array<const std::string*, 4> stages = {&StageLoader::STAGE_01, &StageLoader::STAGE_02,
                                                      &StageLoader::STAGE_03, &StageLoader::STAGE_04};
    // A stage that matches none of the four leaves the skin as it is.
    for (size_t i = 0; i < stages.size(); ++i) {
        if (stage == *stages[i] && skeleton) skeleton->setSkin(kind().skins[i]);
    }
}

float EnemyWalker::getSpawnPositionY(int, float) { return groundAt(getPositionX()).height; }

bool EnemyWalker::withinReach(const engine::Vec2& position) const {
    // There is no lower bound: a walker that has already passed the hero still counts as within
    // reach.
    return position.x <= heroSpawnPosition().x + kind().reach * getPTMRatio() * reachFactor();
}

bool EnemyWalker::spendAttack(const engine::Vec2& position) {
    // Spent before the height test, so a hero standing too high uses up the chance as well and the
    // walker just walks on.
    attackDone = true;
    return heroSpawnPosition().y < position.y + ATTACK_HEIGHT * getPTMRatio();
}

void EnemyWalker::update(float dt) {
    // Gravity also acts during an attack; the attack merely skips the choice of a new x velocity
    // below.
    engine::Vec2 velocity = linearVelocity + gravity() * dt;
    engine::Vec2 position = getPosition();
    if (!isAttacking) {
        if (isOutOfHP) velocity.x = deadVelocityX(velocity.x, dt);
        else if (isHit) velocity.x = reelVelocityX(velocity.x, dt);
        else velocity = walkVelocity(velocity, dt);
    }
    position += velocity * dt;
    const bool onGround = landOnGround(position, velocity);
    setPosition(position);
    setLinearVelocity(velocity);
    // spendAttack has a side effect, so it must come after all these tests; called earlier, it
    // would waste the chance out of reach or in the air.
    if (isAttacking || isOutOfHP || attackDone || isHit || !onGround || !withinReach(position)) return;
    if (!spendAttack(position)) return;
    isAttacking = true;
    setLinearVelocity(engine::Vec2::ZERO);
    // The walker may be gone before the animation ends, hence the weak reference.
    engine::WeakRef<EnemyWalker> self(this);
    playOnce(skeleton.get(), ATTACK, [self] {
        if (EnemyWalker* walker = self.get()) {
            walker->isAttacking = false;
            loop(walker->skeleton.get(), RUN);
        }
    });
}

void EnemyWalker::onSkeletonEvent(const std::string& name) {
    addCommonEventFX(name, 0.0f);
    if (name == kind().attackEvent) openAttackArea();
}

void EnemyWalker::openAttackArea() {
    ActionEntity* area = addDamageArea(getRefPoint(), 1);
    if (!area) return;
    const float length = skeleton ? skeleton->getTimeToFinish(0) : 0.0f;
    burst(area, kind().areaRadius, GROW_SHARE * length, HOLD_SHARE * length, GROW_SHARE * length, true, this);
    holdAttackEntity(area);
}

void EnemyWalker::hpDrained(int) {
    stopAllActions();
    SpineSkeleton* body = skeleton.get();
    blink(body);
    isHit = true;
    attackDone = false;
    // If this stayed set, update would skip reelVelocityX and the push below would not be slowed.
    isAttacking = false;
    setIsInvulnerable(true);
    setLinearVelocity({HIT_PUSH * getDeathMaxVelocity().x, linearVelocity.y});
    engine::WeakRef<EnemyWalker> self(this);
    playOnce(body, STROKED, [self] {
        if (EnemyWalker* walker = self.get()) {
            walker->setIsInvulnerable(false);
            walker->isHit = false;
            loop(walker->skeleton.get(), RUN);
        }
    });
    dropAttackEntity();
    if (!isOutOfHP) addCommonEventFX("SLIDE", 0.0f);
}

void EnemyWalker::entityRunOutOfHP(bool critical) {
    const WalkerKind& walker = kind();
    playDeath(skeleton.get(), critical, critical && walker.criticalCut ? DEATH_CUT : DEATH, walker.deathPush,
              walker.fixedBlood, false);
}

}  // namespace morvane
