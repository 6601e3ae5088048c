#pragma once

namespace engine {
class Director;
}

namespace morvane {

class ResourceScene;

// Every scene switch of the game: at once, with a half-second fade, or behind the loading screen
// whose doors close over the old scene and open on the new one. While a switch runs the back key is
// blocked; once a switch is over the engine's stack holds the shown scene only.
class SceneManager {
public:
    enum Transition : int { IMMEDIATE = 0, FADE = 1, LOADING = 2 };

    // The door screen; defined in app/LoadingLayer.h.
    class LoadingLayer;

    static constexpr float FADE_DURATION = 0.5f;

    // Set by every switch, cleared when its target scene has finished entering.
    static bool isTransitioningBetweenScenes;

    // Switches to `scene`, which must exist. The very first scene is loaded and run at once whatever
    // the transition. A fade loads the scene before it is pushed, an immediate switch after.
    static void loadNextScene(ResourceScene* scene, Transition transition);

    // Called by a resource scene once it has finished entering: drops every scene below it from the
    // stack and has it unload the other scenes' resources; unless it is the loading scene in the
    // middle of a switch, it also ends the switch and reports it.
    static void sceneDidEnter(ResourceScene* scene);

    // While the stack holds two scenes or more, the bottom one is cleaned up and dropped.
    static void purgeScenesStack(engine::Director* director);
};

}  // namespace morvane
