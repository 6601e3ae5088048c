#pragma once
#include "engine/base/RefPtr.h"
#include "runscreens/GameStateTutorialRun.h"

namespace morvane {

class Character;
class GUILayer;

// The in-run tutorials' whole view of an open run: the run state's part, and the hero (its state,
// power, place, flight limits and flying state), the heads-up display and the run scene. The run
// scene makes one when it loads and hands it to the tutorial manager; it answers nothing of what is
// gone.
class HeroTutorialRun : public GameStateTutorialRun {
public:
    HeroTutorialRun(GameState* state, Character* hero, GUILayer* display, engine::Node* scene);

    engine::Node* getScene() override { return _scene.get(); }
    int getHeroStateType() override;
    int getHeroPower() override;
    float getHeroX() override;
    float getMinFlightX() override;
    float getMaxFlightX() override;
    engine::Node* getHero() override;
    engine::Vec2 getHeroCollisionCentre() override;
    // The flying state's lane; 0 while the hero is not flying.
    int getFlightLane() override;
    void setPreventSwipeUp(bool prevent) override;
    void setPreventSwipeDown(bool prevent) override;
    void changeInterfaceVisibility(bool visible, bool animated) override;

private:
    engine::WeakRef<Character> _hero;
    engine::WeakRef<GUILayer> _display;
    engine::WeakRef<engine::Node> _scene;
};

}  // namespace morvane
