/*
 * A kite that carries one bomb with a burning fuse and drops it when it is above the hero. The
 * flag bombDropped splits its life in two: before it is set, the fuse is kept on the wick and
 * death means an explosion; afterwards the kite idles empty-handed and dies like other kites. The
 * bomb itself appears only when the throw clip sends its event.
 */
#include "enemies/EnemyKiteBomber.h"

#include <cmath>

#include "app/ScreenMetrics.h"
#include "characters/SpineSkeleton.h"
#include "enemies/EnemyShot.h"
#include "enemies/HeroLink.h"
#include "engine/actions/ActionComposite.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/ActionEntityLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

const KiteKind BOMBER = {
    20, 7, 3, "KITE BOMB NINJA", "KITE BOMB NINJA IDLE", "KITE BOMB NINJA THROW", "KITE BOMB NINJA DEATH"};
const char* const EMPTY_HANDED = "KITE BOMB NINJA IDLE NO BOMB";
const char* const WICK = "BOMB WICK EDGE 00";
const char* const BOMB_BONE = "BOMBONASO";
constexpr AEClassification::Type KITE_BOMB = 41;
constexpr float FALL_SPEED = 30.0f;
constexpr float SPARKS_TURN = -90.0f;

}  // namespace

EnemyKiteBomber* EnemyKiteBomber::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyKiteBomber>(&EnemyKiteBomber::initWithInfo, centre, radius, material);
}

const KiteKind& EnemyKiteBomber::kind() const { return BOMBER; }

void EnemyKiteBomber::attack(float) {
    if (bombDropped) return;
    burnFuse();
    const ActionEntity* hero = HeroLink::getHero(*this);
    if (!hero) return;
    const engine::Vec2 mine = getWorldCollisionCenter();
    const engine::Vec2 theirs = hero->getWorldCollisionCenter();
    // The kite must be higher than the hero and nearer sideways than the hero's collision radius.
    // With the hero at x 100 and a radius of 20, a kite at 85 drops its bomb and one at 80 does
    // not.
    if (mine.y <= theirs.y || std::fabs(mine.x - theirs.x) >= hero->getCollisionRadius()) return;
    // Set when the throw starts, not when the bomb leaves the hand, so the clip starts only once
    // and a kite killed during it plays its normal death.
    bombDropped = true;
    engine::WeakRef<EnemyKiteBomber> self(this);
    playOnce(skeleton.get(), kind().attack, [self] {
        if (EnemyKiteBomber* kite = self.get()) loop(kite->skeleton.get(), EMPTY_HANDED);
    });
    listenToEvents(skeleton.get());
}

void EnemyKiteBomber::burnFuse() {
    if (!sparksMade) {
        // Set before anything is created, so a missing layer or picture is not tried again at each
        // update.
        sparksMade = true;
        FXLayer* front = frontLayer();
        engine::Sprite* fuse = front ? engine::Sprite::createWithSpriteFrameName("efx_sparks.png") : nullptr;
        if (fuse) {
            if (engine::Animation* burn =
                    engine::AnimationCache::getInstance()->getAnimation("animation_enemies_sparks"))
                fuse->runAction(engine::RepeatForever::create(engine::Animate::create(burn)));
            fuse->setRotation(SPARKS_TURN);
            front->addChild(fuse);
            sparks = fuse;
        }
    }
    engine::Sprite* fuse = sparks.get();
    SpineSkeleton* body = skeleton.get();
    const skeleton::Bone* wick = body ? body->findBone(WICK) : nullptr;
    if (!fuse || !wick) return;
    const engine::Size size = fuse->getContentSize();
    // The fuse is a child of the front layer, so it has to be moved to the wick bone by hand at
    // each call.
    fuse->setPosition(body->getBoneWorldPosition(*wick) + engine::Vec2(0.1f * size.width, 0.2f * size.height));
}

void EnemyKiteBomber::onSkeletonEvent(const std::string& name) {
    if (name == "BOMB THROW AIR") throwBomb();
}

void EnemyKiteBomber::throwBomb() {
    // The sparks go first, even if no bomb can be made below.
    if (engine::Sprite* fuse = sparks.get()) fuse->removeFromParentAndCleanup(true);
    sparks.reset();
    ActionEntityLayer* layer = getEntityLayer();
    auto* bomb = layer ? dynamic_cast<EnemyShot*>(createWithType(KITE_BOMB)) : nullptr;
    if (!bomb) return;
    bomb->setDamage(getDamage());
    layer->addEntity(bomb, 0, INVALID_TAG);
    SpineSkeleton* body = skeleton.get();
    const skeleton::Bone* held = body ? body->findBone(BOMB_BONE) : nullptr;
    // Without the bone the bomb starts at the kite's own position.
    bomb->setPosition(held ? body->getBoneWorldPosition(*held) : getPosition());
    bomb->setLinearVelocity({0.0f, -FALL_SPEED * getPTMRatio()});
}

void EnemyKiteBomber::entityRunOutOfHP(bool critical) {
    if (!bombDropped) {
        // The kite skips its death clip here; the OWN_RULE context is what makes eraseFX set off
        // the bomb.
        erase(OWN_RULE);
        return;
    }
    EnemyKite::entityRunOutOfHP(critical);
}

void EnemyKiteBomber::eraseFX(EraseContext context) {
    // Erased for any other reason, a kite still holding its bomb goes without an explosion, but
    // its sparks are removed all the same.
    if (!bombDropped && (context == OWN_RULE || context == SELF_DESTROYED)) explode();
    if (engine::Sprite* fuse = sparks.get()) fuse->removeFromParentAndCleanup(true);
    sparks.reset();
}

void EnemyKiteBomber::explode() { blowUp(); }

}  // namespace morvane
