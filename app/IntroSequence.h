#pragma once
#include <functional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class InitScene;

// The first scene's intro, a timeline of sprites, actions and sounds: the two logos with a light
// sweep, a zoom onto the wooden board, the thrown shuriken, a burst of smoke, the game's logo with
// clouds and the kanji, and the lights that go on playing; its last step puts up the spinner and the
// loading hints and tells the scene that the loading may be joined. Each step starts when the last
// action of the one before it ends. Everything runs as actions of the scene's nodes, so it stops
// with the scene.
class IntroSequence {
public:
    static constexpr float LOGOS_SECONDS = 1.5f;
    static constexpr float BOARD_ZOOM = 4.0f;
    static constexpr float ZOOM_SECONDS = 1.6f;

    IntroSequence(InitScene* scene, std::function<void()> onLoadingShown);
    IntroSequence(const IntroSequence&) = delete;
    IntroSequence& operator=(const IntroSequence&) = delete;

    // The first picture (background tiles, vignettes, logos with their sweeps), then the timeline.
    void start();

    engine::Sprite* getBoard() const { return _board; }
    engine::Sprite* getKanji() const { return _kanji; }

private:
    void addBackground();
    void addVignettes();
    void addLogos();
    void zoomOntoBoard();
    void throwShuriken();
    void nailShuriken();
    void burstSmoke();
    void showTitle();
    void addClouds(const engine::Vec2& where, const char* front, const char* behind, float smokeRotation);
    void addKanji();
    void impact();
    void addSparkle();
    void addLights();
    void addFlare();
    void showLoading();

    // A sprite of the frame added to `parent`; null (with the cache's log line) when the frame is missing.
    static engine::Sprite* addSprite(engine::Node* parent, const std::string& frame, int zOrder = 0);
    // The smoke that covers the window, playing the animation and then running `next`.
    void coveringSmoke(const char* animation, std::function<void()> next);
    // The named frame animation once, or nothing when it is missing.
    static engine::FiniteTimeAction* playOnce(const char* animation);
    // A point at the relative position of the board, in the scene's space.
    engine::Vec2 onBoardInScene(const engine::Vec2& relative) const;

    InitScene* _scene;
    std::function<void()> _onLoadingShown;
    engine::Sprite* _quillet = nullptr;
    engine::Sprite* _morvane = nullptr;
    engine::Sprite* _board = nullptr;
    engine::Sprite* _nailed = nullptr;
    engine::Sprite* _kanji = nullptr;
    engine::Vec2 _shurikenTarget;
};

}  // namespace morvane
