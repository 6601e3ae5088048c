#include "enemies/EnemyShotMagic.h"

#include "app/AudioManager.h"
#include "characters/CharacterShotMagic.h"
#include "enemies/Enemy.h"
#include "run/ActionEntityLayer.h"

namespace morvane {
namespace {

Enemy* firstBoss(const ActionEntityLayer& entities) {
    for (ActionEntity* entity : entities.getEnemies())
        if (auto* enemy = dynamic_cast<Enemy*>(entity); enemy && enemy->getIsBoss()) return enemy;
    return nullptr;
}

}  // namespace

EnemyShotMagic* EnemyShotMagic::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyShotMagic>(&EnemyShotMagic::initWithInfo, centre, radius, material);
}

bool EnemyShotMagic::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyShot::initWithInfo(centre, radius, material)) return false;
    // The one shot the hero's strikes can send back.
    setIsInvulnerable(false);
    scrollsWithWorld = false;
    nonDestroyedCallback = nullptr;
    buildBall(*this);
    return true;
}

void EnemyShotMagic::entityRunOutOfHP(bool) {
    ActionEntityLayer* entities = getEntityLayer();
    const Enemy* boss = entities ? firstBoss(*entities) : nullptr;
    // Out of HP it no longer collides nor leaves with the screen: without a boss to fly back at it
    // would fly on for the rest of the run.
    if (!boss) {
        erase(OWN_RULE);
        return;
    }
    AudioManager::getInstance()->playSFX(HIT_SOUND);
    if (auto* back = dynamic_cast<CharacterShotMagic*>(ActionEntity::createWithType(HERO_BALL))) {
        back->setEnemyDamage(damage);
        back->setNonDestroyedCallback(nonDestroyedCallback);
        back->setSpeed(2.0f * speed);
        back->setDirection(boss->getRefPoint() - getPosition());
        entities->addEntity(back, 0, -1);
        back->setPosition(getPosition());
    }
    erase(OWN_RULE);
}

void EnemyShotMagic::eraseFX(EraseContext context) {
    if (context != LEFT_ALIVE_WINDOW) burstAt(*this, 180.0f, true);
    if (context != OWN_RULE && nonDestroyedCallback) {
        // The callback may end its owner, which may hold this ball.
        const std::function<void()> tell = nonDestroyedCallback;
        tell();
    }
    stopTrail();
}

}  // namespace morvane
