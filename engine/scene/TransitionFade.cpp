/*
 * Hides the cut between two scenes behind a solid layer: `startTransition` lays it transparent
 * over both, and one action sequence fades it in, swaps which scene is visible, fades it out and
 * calls `finish`.
 */
#include "engine/scene/TransitionFade.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* inScene, const Color3B& color) {
    return createAutoreleasedWith<TransitionFade>(
        static_cast<bool (TransitionFade::*)(float, Scene*, const Color3B&)>(&TransitionFade::initWithDuration),
        duration, inScene, color);
}

bool TransitionFade::initWithDuration(float duration, Scene* inScene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, inScene)) return false;
    _color = color;
    return true;
}

void TransitionFade::startTransition() {
    _inScene->setVisible(false);
    _fadeLayer = LayerColor::create(Color4B(_color, 0));
    // The largest 32-bit int as z-order keeps the layer on top of the children, which the base
    // `visit` draws after both scenes.
    addChild(_fadeLayer, 2147483647);
    // A duration of 1 gives each fade 0.5.
    float half = _duration / 2;
    _fadeLayer->runAction(Sequence::create(FadeIn::create(half), CallFunc::create([this] {
                                               _outScene->setVisible(false);
                                               _inScene->setVisible(true);
                                           }),
                                           FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

}  // namespace engine
