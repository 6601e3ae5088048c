#pragma once
#include "engine/scene/Scene.h"

namespace engine {

// A timed scene that stands between the running scene (out) and a new one (in). Entering it starts
// the out scene's exit transition and enters the in scene; `finish` hands over to the in scene,
// whose enter-transition-finished comes when the director switches at the next frame. The out
// scene exits then, and is cleaned up with the transition. Touches are held back meanwhile.
class TransitionScene : public Scene {
public:
    static TransitionScene* create(float duration, Scene* inScene);
    bool initWithDuration(float duration, Scene* inScene);
    ~TransitionScene() override;

    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }
    // Asks the director to run the in scene.
    void finish();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    // Called once entered; the base finishes after the duration.
    virtual void startTransition();

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0;
};

}  // namespace engine
