#pragma once
#include "app/ResourceScene.h"

namespace morvane {

// The main menu: the scene shown between runs, and the root of the back-key walk while it lives.
// This first form loads the menu's resources and music and answers the start-up and foreground
// calls; the layers and the mode screens join it later.
class MenuScene : public ResourceScene {
public:
    static MenuScene* create();
    // The engine scene, then the screen name "principal" for analytics.
    bool init() override;
    ~MenuScene() override;

    void load() override;
    void previsit() override {}
    // The game context, then the first scene's.
    void unloadResources() override;

    // The live menu scene, or null.
    static MenuScene* searchMenuScene();

    // Offers the waiting idle prize; from the foreground it first gives way to the tournament prize.
    void claimPopup(bool fromForeground);
    // Once per install, after the eighth story level: the store-rating question.
    bool openRating();

    // Set while a player level-up screen is up; the foreground handler leaves the idle prize alone then.
    bool isLevelUpRunning() const { return _levelUpRunning; }

private:
    static MenuScene* _current;

    bool _levelUpRunning = false;
};

}  // namespace morvane
