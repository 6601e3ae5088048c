/*
 * Shows a box whose crossing animation is driven by its place on the screen instead of by time.
 * initWithInfo starts that animation and freezes it, and update then picks the frame from x and
 * sets the box on the ground. When a hit destroys the box, eraseFX puts a second skeleton on the
 * front effects layer, where it plays the breaking animation independently of the box and then
 * removes itself.
 */
#include "enemies/ObstacleBox.h"

#include "characters/SpineSkeleton.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

const char* const SKELETON = "spine_box";
const char* const CROSSING = "01";
const char* const BROKEN = "BROKEN";
constexpr float SHADOW_SCALE = 1.8f;
constexpr float SINK_SHARE = 0.2f;
constexpr float BREAK_SPEED = 2.0f;

}  // namespace

ObstacleBox* ObstacleBox::createWithInfo(const engine::Vec2& centre, float radius, Material material) {
    return engine::createAutoreleasedWith<ObstacleBox>(&ObstacleBox::initWithInfo, centre, radius, material);
}

bool ObstacleBox::initWithInfo(const engine::Vec2& centre, float radius, Material material) {
    if (!Obstacle::initWithInfo(centre, radius, material)) return false;
    SpineSkeleton* box = SpineSkeleton::createWithName(SKELETON);
    if (box) {
        box->runAnimation(0, CROSSING, false, SpineSkeleton::MixingOptions::Default());
        // A pace of zero leaves update as the one that moves the track; the zero-length step that
        // follows applies the first pose.
        box->setTimeScale(0.0f);
        box->updateAnimation(0.0f);
        addChild(box);
    }
    skeleton = box;
    shadowScale = SHADOW_SCALE;
    return true;
}

void ObstacleBox::update(float) {
    SpineSkeleton* box = skeleton.get();
    const ActionLayer* layer = getActionLayer();
    if (!box) return;
    const float width = layer ? layer->getContentSize().width : 0.0f;
    const float share = width > 0.0f ? engine::clampf(getPositionX() / width, 0.0f, 1.0f) : 0.0f;
    // The share is 1 at the right edge and 0 at the left, so a box a quarter of the way across
    // from the left shows the frame at 0.75 of the length.
    if (auto entry = box->getCurrent(0)) entry->setTrackTime((1.0f - share) * box->getTimeToFinish(0));
    // Sinks the box slightly: one 100 points high is placed 20 below the ground height.
    setPositionY(groundHeight() - SINK_SHARE * box->getBoundingBox().size.height);
}

void ObstacleBox::eraseFX(EraseContext context) {
    const ActionLayer* layer = getActionLayer();
    if (context != HIT_TARGET || !layer) return;
    SpineSkeleton* pieces = SpineSkeleton::createWithName(SKELETON);
    if (!pieces) return;
    layer->getFrontFXLayer()->addChild(pieces);
    pieces->setPosition(getPosition());
    pieces->setTimeScale(BREAK_SPEED);
    pieces->runAnimation(0, BROKEN, false, SpineSkeleton::MixingOptions::Default());
    engine::WeakRef<SpineSkeleton> weak(pieces);
    pieces->executeBlockOnCompletion(
        0,
        [weak] {
            // Weak, because the layer may have dropped the pieces before the animation ends.
            if (SpineSkeleton* done = weak.get()) done->removeFromParentAndCleanup(true);
        },
        false);
}

}  // namespace morvane
