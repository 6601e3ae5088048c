#pragma once
#include <functional>
#include <string>

#include "engine/input/Event.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

namespace morvane {

class GameLabel;

// The on/off switch of the options: a knob on a dark track between an "OFF" side (left) and an
// "ON" side (right). A tap on the knob toggles it; a drag moves it and switches sides on release
// when it ends past the middle. The knob on the left covers the "ON" text and shows the base name's
// "_off.png" frame; on the right it covers "OFF" and shows "_on.png". Every change reaches the
// callback with on-left, so true means the switch went OFF.
class OptionsSlider : public engine::Node {
public:
    using Callback = std::function<void(bool onLeft)>;

    static constexpr const char* TRACK_FRAME = "modal_hole.png";
    static constexpr const char* SWITCH_SFX = "sfx_button_slider.ogg";
    static constexpr float TRACK_SCALE = 2.0f;
    static constexpr float LABEL_SCALE = 0.62f;
    static constexpr float LABEL_KERNING_FACTOR = -0.12f;
    // How far the knob reaches past each end of the track, in knob widths.
    static constexpr float KNOB_OVERHANG = 0.04f;
    // A touch that travels less than this many knob widths is a tap.
    static constexpr float TAP_TRAVEL = 0.05f;
    static constexpr float PRESSED_SCALE = 0.85f;

    static OptionsSlider* create(const std::string& baseName, Callback callback);
    using engine::Node::init;
    virtual bool init(const std::string& baseName, Callback callback);

    // Moves the knob to that side with its frame; with a callback, plays the switch sound and calls it
    // with on-left. Without one (showing a stored state) nothing else happens.
    void setOnLeft(bool left, const Callback& callback);

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);

    bool isOnLeft() const { return _onLeft; }
    float getLeftStopX() const { return _leftStopX; }
    float getRightStopX() const { return _rightStopX; }
    engine::Sprite* getTrack() const { return _track; }
    engine::Sprite* getKnob() const { return _knob; }
    GameLabel* getOnLabel() const { return _onLabel; }
    GameLabel* getOffLabel() const { return _offLabel; }

private:
    GameLabel* addSideLabel(const std::string& text, const engine::Color3B& fill, float relativeX);
    // The knob's x at the track's end at relative x `end` (0 or 1), reaching past it by the overhang.
    float stopAt(float end) const;
    void pressKnob(float scale);

    std::string _baseName;
    Callback _callback;
    engine::Sprite* _track = nullptr;
    engine::Sprite* _knob = nullptr;
    GameLabel* _onLabel = nullptr;
    GameLabel* _offLabel = nullptr;
    float _leftStopX = 0.0f;
    float _rightStopX = 0.0f;
    float _dragTotal = 0.0f;
    bool _onLeft = false;
};

}  // namespace morvane
