/*
 * Carries the samurai's ball while it flies back at him, and turns it into an enemy ball again
 * when its HP run out. Flight, look and trail come from MagicBall, while CharacterShot makes it a
 * projectile of the hero.
 */
#include "characters/CharacterShotMagic.h"

#include "app/AudioManager.h"
#include "characters/Character.h"
#include "run/ActionEntityLayer.h"
#include "run/ActionLayer.h"

namespace morvane {

CharacterShotMagic* CharacterShotMagic::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<CharacterShotMagic>(&CharacterShotMagic::initWithInfo, centre, radius,
                                                              material);
}

bool CharacterShotMagic::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!CharacterShot::initWithInfo(centre, radius, material)) return false;
    scrollsWithWorld = false;
    enemyDamage = 0;
    nonDestroyedCallback = nullptr;
    buildBall(*this);
    return true;
}

void CharacterShotMagic::entityRunOutOfHP(bool) {
    AudioManager::getInstance()->playSFX(HIT_SOUND);
    ActionEntityLayer* entities = getEntityLayer();
    const ActionLayer* layer = getActionLayer();
    const Character* hero = layer ? layer->getCharacter() : nullptr;
    ActionEntity* returned = entities ? ActionEntity::createWithType(ENEMY_BALL) : nullptr;
    // If the entity cannot be created or is no MagicBall, nothing is sent back and this shot
    // simply goes.
    if (auto* ball = dynamic_cast<MagicBall*>(returned)) {
        ball->setDamage(enemyDamage);
        ball->setNonDestroyedCallback(nonDestroyedCallback);
        // Doubles on this turn: a ball flying at 5 returns at 10.
        ball->setSpeed(2.0f * speed);
        // Aims at where the hero is now, without following later; with no hero it goes back the
        // way it came.
        ball->setDirection(hero ? hero->getRefPoint() - getPosition() : -direction);
        entities->addEntity(returned, 0, -1);
        returned->setPosition(getPosition());
    }
    // Comes last, once layer, position, direction and callback have been read from this shot.
    erase(SELF_DESTROYED);
}

void CharacterShotMagic::eraseFX(EraseContext context) {
    // A parried ball bursts too, as it is erased with SELF_DESTROYED.
    if (context != LEFT_ALIVE_WINDOW) burstAt(*this, 0.0f, true);
    stopTrail();
}

}  // namespace morvane
