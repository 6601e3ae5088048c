/*
 * Spins a star and draws a streak behind it. The star hangs under a pivot inside the shot, while
 * the streak belongs to the back effects layer, so each update must carry it along and the erase
 * must take it away. The streak is made on the first update, when the layer is asked for.
 */
#include "enemies/EnemyShotShuriken.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"
#include "ui/Trail.h"

namespace morvane {
namespace {

constexpr float SPIN_TIME = 0.5f;
// Three whole turns every half second, so each repeat ends at the angle it began with and the loop
// shows no jump.
constexpr float SPIN_ANGLE = 1080.0f;
constexpr float PIVOT_SCALE_Y = 0.6f;
constexpr float TRAIL_FADE = 0.1f;
constexpr float TRAIL_SEGMENT = 1.0f;
constexpr float TRAIL_STROKE_SHARE = 0.6f;
const char* const TRAIL_TEXTURE = "motion_streak_red_shuriken.png";

}  // namespace

EnemyShotShuriken* EnemyShotShuriken::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<EnemyShotShuriken>(&EnemyShotShuriken::initWithInfo, centre, radius,
                                                             material);
}

bool EnemyShotShuriken::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!EnemyShot::initWithInfo(centre, radius, material)) return false;
    scrollsWithWorld = false;
    engine::Node* pivot = engine::Node::create();
    engine::Sprite* star = engine::Sprite::createWithSpriteFrameName("red_shuriken.png");
    // If either node is missing the shot still flies, only without a star.
    if (pivot && star) {
        pivot->setPosition(collisionCenter);
        // The squash sits on the parent so that the star turns within a fixed flat ellipse. On the
        // star itself the squash would turn with it.
        pivot->setScaleY(PIVOT_SCALE_Y);
        pivot->addChild(star);
        star->runAction(engine::RepeatForever::create(engine::RotateBy::create(SPIN_TIME, SPIN_ANGLE)));
        addChild(pivot);
        sprite = star;
    }
    return true;
}

void EnemyShotShuriken::update(float dt) {
    if (!trailCreated) {
        trailCreated = true;
        const ActionLayer* layer = getActionLayer();
        const engine::Sprite* star = sprite.get();
        // The stroke follows the star's height: 50 gives 30. With no star it is 0.
        const float stroke = TRAIL_STROKE_SHARE * (star ? star->getContentSize().height : 0.0f);
        Trail* streak =
            layer ? Trail::create(TRAIL_FADE, TRAIL_SEGMENT, stroke, engine::Color3B::WHITE, TRAIL_TEXTURE) : nullptr;
        if (streak) {
            streak->setBlendFunc(engine::BlendFunc::ADDITIVE);
            layer->getBackFXLayer()->addChild(streak);
            trail = streak;
        }
    }
    EnemyShot::update(dt);
    if (engine::Node* streak = trail.get()) streak->setPosition(getPosition());
}

void EnemyShotShuriken::eraseFX(EraseContext) {
    // Removed at once in every context. The streak is not a child of the shot, so it would
    // otherwise stay behind in the layer.
    if (engine::Node* streak = trail.get()) streak->removeFromParentAndCleanup(true);
    trail.reset();
}

}  // namespace morvane
