/*
 * Keeps a prop at ground height and leaves broken pieces in its place. update reuses the spawn
 * height, so a prop appears and stands by the same rule, while leaveBehind puts an independent
 * skeleton on the back effects layer for subclasses to call when they break.
 */
#include "enemies/Other.h"

#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "run/ActionLayer.h"
#include "run/FXLayer.h"

namespace morvane {
namespace {

// Shares of the animation's length: for 2 s the pieces wait 0.2 s, fade for 0.2 s and are gone
// after 0.4 s.
constexpr float WAIT_SHARE = 0.1f;
constexpr float FADE_SHARE = 0.1f;

}  // namespace

float Other::getSpawnPositionY(int, float) {
    const ActionLayer* layer = getActionLayer();
    return layer ? layer->getGroundHeightForX(getPositionX()).height : 0.0f;
}

void Other::update(float) { setPositionY(getSpawnPositionY(0, 0.0f)); }

SpineSkeleton* Other::leaveBehind(const std::string& name, const std::string& skin, const std::string& animation,
                                  float scale, bool fades) const {
    const ActionLayer* layer = getActionLayer();
    SpineSkeleton* pieces = layer ? SpineSkeleton::createWithName(name) : nullptr;
    if (!pieces) return nullptr;
    if (!skin.empty()) pieces->setSkin(skin);
    pieces->setScale(scale);
    pieces->setPosition(getPosition());
    layer->getBackFXLayer()->addChild(pieces);
    pieces->runAnimation(0, animation, false, SpineSkeleton::MixingOptions::Default());
    if (fades) {
        // Read after runAnimation, because the length is that of the track just started.
        const float length = pieces->getTimeToFinish(0);
        pieces->runAction(engine::Sequence::create(engine::DelayTime::create(WAIT_SHARE * length),
                                                   engine::FadeTo::create(FADE_SHARE * length, 0),
                                                   engine::RemoveSelf::create()));
    }
    // Null without a layer or skeleton. Pieces that fade remove themselves, so the pointer should
    // not be kept.
    return pieces;
}

}  // namespace morvane
