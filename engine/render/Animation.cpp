/*
 * Creates animations and refuses a negative delay; a zero delay or an empty frame list is accepted
 * and gives a duration of zero.
 */
#include "engine/render/Animation.h"

namespace engine {

Animation* Animation::create(const RefVector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    return createAutoreleased<Animation>(frames, delayPerUnit, loops);
}

bool Animation::init(const RefVector<SpriteFrame*>& frames, float delayPerUnit, unsigned loops) {
    if (delayPerUnit < 0) return false;
    _frames = frames;
    _delayPerUnit = delayPerUnit;
    _loops = loops;
    return true;
}

}  // namespace engine
