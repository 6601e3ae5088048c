/*
 * Keeps two scenes going while it is itself the running one. Neither is added as a child, so
 * entering, drawing and leaving are forwarded by hand. `onEnter` starts the timed part, `finish`
 * asks the director for the in scene, and `onExit` completes the handover.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    return createAutoreleasedWith<TransitionScene>(&TransitionScene::initWithDuration, duration, inScene);
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    if (!inScene || !Scene::init()) return false;
    _duration = duration > 0 ? duration : 0;
    _inScene = inScene;
    Scene* running = Director::getInstance()->getRunningScene();
    // With nothing running, a blank scene takes the place, so `_outScene` can be used without null
    // checks.
    _outScene = running ? running : Scene::create();
    // A scene cannot replace itself: it would be entered a second time while already running.
    return _outScene.get() != _inScene.get();
}

TransitionScene::~TransitionScene() = default;

void TransitionScene::onEnter() {
    Scene::onEnter();
    Node::eventDispatcher()->setHeldByTransition(true);
    _outScene->onExitTransitionDidStart();
    _inScene->onEnter();
    startTransition();
}

void TransitionScene::startTransition() {
    runAction(Sequence::create(DelayTime::create(_duration), CallFunc::create([this] { finish(); })));
}

void TransitionScene::finish() {
    _inScene->setVisible(true);
    _outScene->setVisible(false);
    Director::getInstance()->replaceScene(_inScene.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Node::eventDispatcher()->setHeldByTransition(false);
    _outScene->onExit();
    // The in scene was entered in `onEnter`, so here it only learns that the transition is over.
    _inScene->onEnterTransitionDidFinish();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    // The in scene is left out, since it goes on running.
    if (Director::getInstance()->isSendCleanupToScene()) _outScene->cleanup();
}

void TransitionScene::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    _outScene->visit(renderer, parentTransform, parentFlags);
    _inScene->visit(renderer, parentTransform, parentFlags);
    Scene::visit(renderer, parentTransform, parentFlags);
}

}  // namespace engine
