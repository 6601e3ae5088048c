/*
 * Builds a log prop that stays put until runAnimationWithCallback sends it off. That call starts
 * two separate timelines: the log sprite hops, tilts and fades, then removes the whole entity,
 * while the entity itself waits out the delay before the caller's callback. The bird morph is
 * added to the front effects layer instead of to this entity, so it does not depend on how long
 * the log stays.
 */
#include "enemies/OtherLog.h"

#include "app/UtilitiesColor.h"
#include "enemies/EnemyEffects.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

constexpr float SHADOW_SCALE = 1.8f;
constexpr float MORPH_SCALE = 4.0f;
constexpr float HOP_TIME = 3.0f;
constexpr float FADE_AFTER = 2.0f;
constexpr float FADE_TIME = 1.0f;
constexpr float CALLBACK_AFTER = 1.0f;
constexpr float LEAST_TILT = 30.0f;
constexpr float TILT_SPREAD = 20.0f;

}  // namespace

OtherLog* OtherLog::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<OtherLog>(&OtherLog::initWithInfo, centre, radius, material);
}

bool OtherLog::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Other::initWithInfo(centre, radius, material)) return false;
    engine::Sprite* log = engine::Sprite::createWithSpriteFrameName("cfx_log.png");
    if (log) {
        // With a centred anchor, lifting the sprite by half its height puts its lower edge on the
        // entity's origin.
        log->setPosition(0.0f, 0.5f * log->getContentSize().height);
        addChild(log);
    }
    sprite = log;
    shadowScale = SHADOW_SCALE;
    setIsInvulnerable(true);
    setAreCollisionsEnabled(false);
    return true;
}

void OtherLog::runAnimationWithCallback(int heroCardId, std::function<void()> callback) {
    engine::Sprite* log = sprite.get();
    const engine::Size size = log ? log->getContentSize() : engine::Size();
    const ActionLayer* layer = getActionLayer();
    engine::Sprite* morph =
        layer ? EnemyEffects::playingSprite("cfx_bird_morph.png", "animation_characters_bird_morph", MORPH_SCALE)
              : nullptr;
    if (morph) {
        Utilities::Color::nodeColorShift(morph, heroCardId);
        // The effects layer is not this entity's child, so the log's local offset has to be added
        // to the entity's own position.
        morph->setPosition(getPosition() + (log ? log->getPosition() : engine::Vec2::ZERO));
        layer->getFrontFXLayer()->addChild(morph);
    }
    if (log) {
        const float w = size.width;
        const float h = size.height;
        engine::BezierConfig hop{{-0.09f * w, h}, {-0.18f * w, h}, {-0.27f * w, 0.5f * h}};
        // Negative tilt of 30 degrees plus up to 20 more: a draw of 0.5 gives -(30 + 10) = -40.
        const float tilt = -(LEAST_TILT + TILT_SPREAD * engine::random::uniformFloat());
        // The closure keeps only a weak reference, so it neither holds the entity alive nor
        // touches it once it is gone.
        engine::WeakRef<OtherLog> self(this);
        auto* away = engine::Spawn::create(
            engine::BezierTo::create(HOP_TIME, hop), engine::RotateTo::create(HOP_TIME, tilt),
            engine::Sequence::create(engine::DelayTime::create(FADE_AFTER), engine::FadeTo::create(FADE_TIME, 0),
                                     engine::CallFunc::create([self] {
                                         if (OtherLog* gone = self.get()) gone->removeFromParentAndCleanup(true);
                                     })));
        // The easing wraps the fade as well as the motion. Quadratic ease-out passes 2/3 of its
        // progress at about 0.42 of the time, so the fade placed at 2 s of the 3 s starts after
        // roughly 1.27 s.
        log->runAction(engine::EaseAction::create(away, engine::EaseType::QuadraticOut));
    }
    // This runs on the entity, not on the sprite, so the callback still comes when the sprite
    // frame was missing. In that case nothing here removes the entity.
    runAction(engine::Sequence::create(engine::DelayTime::create(CALLBACK_AFTER),
                                       engine::CallFunc::create(std::move(callback))));
}

}  // namespace morvane
