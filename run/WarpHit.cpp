/*
 * Shows the warp hit as sprites that remove themselves when their actions end, so nothing has to
 * be kept or cleaned up by the caller. play() makes sure the art is loaded, then starts the hit
 * sprite and the flash side by side; the hit sprite calls addCircles() once its animation is over.
 * The hit and the circles run through runFast(), so their times are divided by PICTURE_SPEED,
 * while the flash runs on the layer's own time.
 */
#include "run/WarpHit.h"

#include <vector>

#include "app/GraphicsManager.h"
#include "app/NavigationManager.h"
#include "app/UtilitiesColor.h"
#include "engine/actions/Action.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Animate.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

constexpr int FRAMES = 10;
constexpr float FRAME_TIME = 0.05f;
constexpr float HIT_SCALE = 2.5f;
constexpr float SETTLE_SECONDS = 0.1f;
constexpr float FLASH_SCALE = 4.0f;
constexpr float FLASH_SECONDS = 0.001f;
constexpr float BIG_CIRCLE_SCALE = 3.0f;
constexpr float BIG_CIRCLE_SECONDS = 0.36f;
constexpr int SMALL_CIRCLES = 3;
constexpr float SMALL_CIRCLE_SCALE = 1.5f;
constexpr float SMALL_CIRCLE_STEP = 0.12f;
constexpr float SMALL_CIRCLE_GROWTH = 0.24f;

// An additive sprite of the frame at the point, fixed on the screen; null without the frame.
engine::Sprite* addPicture(FXLayer* front, const char* frame, const engine::Vec2& point, bool heroColours) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    // The shift follows the character of the current mode; the white flash passes false and keeps
    // its own colours.
    if (heroColours)
        Utilities::Color::nodeColorShift(sprite, NavigationManager::getInstance()->getCharacterBasedOnMode());
    sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
    sprite->setPosition(point);
    front->addNonUpdatableChild(sprite);
    return sprite;
}

// An action of 0.36 seconds takes 0.0036 seconds of the node's time.
void runFast(engine::Node* node, engine::Action* action) {
    node->runAction(engine::Speed::create(action, WarpHit::PICTURE_SPEED));
}

}  // namespace

void WarpHit::preload() {
    GraphicsManager* graphics = GraphicsManager::getInstance();
    graphics->preloadTexture(TEXTURE, false);
    // play() comes here on each hit, so the animation is built only when the cache lacks it.
    if (!engine::AnimationCache::getInstance()->getAnimation(ANIMATION))
        graphics->preloadAnimation(ANIMATION, "wfx_hit", FRAMES, FRAME_TIME);
}

void WarpHit::play(FXLayer* front, const engine::Vec2& point) {
    if (!front) return;
    preload();
    if (engine::Sprite* hit = addPicture(front, "wfx_hit.png", point, true)) {
        hit->setScale(HIT_SCALE);
        // A list, because the animation may be missing; the circles then start at once and the
        // sprite is still removed.
        std::vector<engine::FiniteTimeAction*> steps;
        if (engine::Animation* frames = engine::AnimationCache::getInstance()->getAnimation(ANIMATION))
            steps.push_back(engine::Animate::create(frames));
        // The layer may be gone by the time the callback runs. The weak reference then gives null
        // and no circles are added.
        engine::WeakRef<FXLayer> layer(front);
        steps.push_back(engine::CallFunc::create([layer, point] {
            if (FXLayer* on = layer.get()) addCircles(on, point);
        }));
        // The sprite already has this scale, so this step only holds it for another 0.1 seconds
        // before it goes.
        steps.push_back(engine::ScaleTo::create(SETTLE_SECONDS, HIT_SCALE));
        steps.push_back(engine::RemoveSelf::create());
        runFast(hit, engine::Sequence::createWithArray(steps));
    }
    if (engine::Sprite* flash = addPicture(front, "hit_flash.png", point, false)) {
        flash->setScale(FLASH_SCALE);
        // Starts unseen, then goes up to full opacity and back in 0.001 seconds each, without the
        // speed-up.
        flash->setOpacity(0);
        flash->runAction(engine::Sequence::create(engine::FadeTo::create(FLASH_SECONDS, 255),
                                                  engine::FadeTo::create(FLASH_SECONDS, 0),
                                                  engine::RemoveSelf::create()));
    }
}

void WarpHit::addCircles(FXLayer* front, const engine::Vec2& point) {
    // Grows to its full scale first and fades only afterwards, unlike the small circles, which do
    // both at once.
    if (engine::Sprite* big = addPicture(front, "wfx_hit_big_circle.png", point, true))
        runFast(big,
                engine::Sequence::create(engine::ScaleTo::create(BIG_CIRCLE_SECONDS, BIG_CIRCLE_SCALE),
                                         engine::FadeTo::create(BIG_CIRCLE_SECONDS, 0), engine::RemoveSelf::create()));
    // Circle 0 waits 0.12, then grows to scale 5 in 0.24; circle 1 waits 0.24 and grows to 4 in
    // 0.36; circle 2 waits 0.36 and grows to 3 in 0.48. They end at 0.36, 0.60 and 0.84, before
    // the speed-up.
    for (int i = 0; i < SMALL_CIRCLES; ++i) {
        engine::Sprite* small = addPicture(front, "wfx_hit_small_circle.png", point, true);
        // All the small circles use this frame, so if it is missing once there is no point in
        // going on.
        if (!small) return;
        small->setScale(SMALL_CIRCLE_SCALE);
        // Hidden until its delay is over; otherwise it would stand still on the screen while it
        // waits.
        small->setVisible(false);
        const float grow = SMALL_CIRCLE_GROWTH + static_cast<float>(i) * SMALL_CIRCLE_STEP;
        runFast(small,
                engine::Sequence::create(engine::DelayTime::create(static_cast<float>(i + 1) * SMALL_CIRCLE_STEP),
                                         engine::Show::create(),
                                         engine::Spawn::create(engine::ScaleTo::create(grow, static_cast<float>(5 - i)),
                                                               engine::FadeTo::create(grow, 0)),
                                         engine::RemoveSelf::create()));
    }
}

}  // namespace morvane
