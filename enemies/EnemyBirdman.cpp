/*
 * Flies a scripted attack in screen space: update() starts the sweep once, and when that flight's
 * callback sets readyToAttack it starts the flash and dive. A hit clears isAttacking, and
 * recovered() sets readyToAttack, so the next free update() attacks again. Death and reeling take
 * precedence over both and are moved by velocity instead of by actions.
 */
#include "enemies/EnemyBirdman.h"

#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "run/GameLayer.h"

namespace morvane {
namespace {

constexpr float AREA_RADIUS = 2.0f;
constexpr float SWEEP_TIME = 2.0f;
constexpr float WAIT_TIME = 0.3f;
constexpr float DIVE_UNHURT = 0.8f;
constexpr float DIVE_HURT = 0.55f;
constexpr float EXIT_TIME = 0.4f;
constexpr float DIVE_HEIGHT = 0.15f;
constexpr float REEL_PULL = 0.8f;
const engine::Vec2 FLASH_OFFSET{-1.5f, -1.0f};
constexpr float FLASH_SCALE = 2.0f;
const char* const FLASH_FRAME = "efx_birdman_bright.png";
const char* const FLASH_ANIMATION = "animation_enemies_birdman_bright";
const char* const ATTACK = "KARASU ATTACK";

}  // namespace

EnemyBirdman* EnemyBirdman::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyBirdman>(&EnemyBirdman::initWithInfo, centre, radius, material);
}

bool EnemyBirdman::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!initFlyer(centre, radius, material, "KARASU MASTER", AREA_RADIUS)) return false;
    mainCurrencyReward = 4;
    speedMultiplier = 1.0f;
    // The three flags must start false: update() uses them to run the sweep once and to hold the
    // attack back until the sweep is over.
    flightStarted = readyToAttack = isAttacking = false;
    scrollsWithWorld = false;
    return true;
}

// Lane and fraction are ignored; it spawns at the middle of the window's height.
float EnemyBirdman::getSpawnPositionY(int, float) {
    const engine::Rect window = GameLayer::SpawnWindow();
    return window.origin.y + 0.5f * window.size.height;
}

void EnemyBirdman::update(float dt) {
    if (isOutOfHP) {
        glide(deadVelocity(linearVelocity, dt), dt);
        return;
    }
    if (isHit) {
        // While reeling, the horizontal speed changes by 0.8 of the death minimum per second, and
        // the vertical speed is kept.
        glide({linearVelocity.x + REEL_PULL * getDeathMinVelocity().x * dt, linearVelocity.y}, dt);
        return;
    }
    if (!flightStarted) sweepIn();
    if (readyToAttack && !isAttacking) attack();
}

void EnemyBirdman::sweepIn() {
    flightStarted = true;
    const engine::Size screen = engine::Director::getInstance()->getWinSize();
    // On a screen of 1000 by 600 the three points are (1000, 240), (700, 300) and (800, 420).
    engine::BezierConfig path{{screen.width, 0.4f * screen.height},
                              {0.7f * screen.width, 0.5f * screen.height},
                              {0.8f * screen.width, 0.7f * screen.height}};
    engine::WeakRef<EnemyBirdman> self(this);
    // The attack is released after 2.0 s of flight and 0.3 s of waiting, so 2.3 s after the start.
    runAction(engine::Sequence::create(engine::BezierTo::create(SWEEP_TIME, path), engine::DelayTime::create(WAIT_TIME),
                                       engine::CallFunc::create([self] {
                                           if (EnemyBirdman* bird = self.get()) bird->readyToAttack = true;
                                       })));
}

void EnemyBirdman::attack() {
    isAttacking = true;
    // Read once here and handed on to dive(), so the flash and the dive speed agree.
    const bool unhurt = hp == maxHP();
    FXLayer* front = frontLayer();
    engine::Sprite* bright = front ? engine::Sprite::createWithSpriteFrameName(FLASH_FRAME) : nullptr;
    if (bright) {
        bright->setScale(FLASH_SCALE);
        bright->setPosition(getRefPoint() + FLASH_OFFSET * getPTMRatio());
        // A hurt bird still gets the sprite, but hidden; dive() removes it in either case.
        bright->setVisible(unhurt);
        front->addNonUpdatableChild(bright);
        flash = bright;
    }
    engine::Animation* shine =
        unhurt && bright ? engine::AnimationCache::getInstance()->getAnimation(FLASH_ANIMATION) : nullptr;
    // Hurt, without a front layer or without the animation there is nothing to wait for, so it
    // dives at once.
    if (!shine) {
        dive(unhurt);
        return;
    }
    bright->runAction(engine::Animate::create(shine));
    // The dive waits exactly as long as the flash animation runs.
    const float length = shine->getDuration();
    engine::WeakRef<EnemyBirdman> self(this);
    runAction(engine::Sequence::create(engine::DelayTime::create(length), engine::CallFunc::create([self, unhurt] {
                                           if (EnemyBirdman* bird = self.get()) bird->dive(unhurt);
                                       })));
}

void EnemyBirdman::dive(bool unhurt) {
    // The sprite belongs to the front layer, not to the bird, so it has to be removed by hand.
    if (engine::Sprite* bright = flash.get()) bright->removeFromParentAndCleanup(true);
    flash.reset();
    loop(skeleton.get(), ATTACK);
    const ActionLayer* layer = getActionLayer();
    const engine::Size area = layer ? layer->getContentSize() : engine::Director::getInstance()->getWinSize();
    const float x = getPositionX();
    const float s = heroSpawnPosition().x;
    const float h = DIVE_HEIGHT * area.height;
    // With the bird at x = 800 and the hero's anchor at 200, the points lie at 1100, 500 and 200:
    // the first is behind the bird. On an area 600 high they are all at height 90.
    engine::BezierConfig path{{x + 0.5f * (x - s), h}, {s + 0.5f * (x - s), h}, {s, h}};
    // The dive takes 0.8 s unhurt and 0.55 s hurt; the exit then ends half the area's width left
    // of the anchor.
    runAction(engine::Sequence::create(engine::BezierTo::create(unhurt ? DIVE_UNHURT : DIVE_HURT, path),
                                       engine::MoveTo::create(EXIT_TIME, engine::Vec2(s - 0.5f * area.width, h))));
}

void EnemyBirdman::hpDrained(int amount) {
    // Without this, update() would not start another attack after the interrupted one.
    isAttacking = false;
    if (engine::Sprite* bright = flash.get()) bright->removeFromParentAndCleanup(true);
    flash.reset();
    EnemyFlyer::hpDrained(amount);
}

void EnemyBirdman::recovered() {
    // Hit while it swept in, it would hang there for good; it dives instead.
    if (flightStarted) readyToAttack = true;
}

}  // namespace morvane
