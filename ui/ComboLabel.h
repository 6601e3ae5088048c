#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace morvane {

class GameLabel;

// The run's combo counter: a glowing number with a slanted "COMBO" word under it, a white flash and
// a burst of light balls on every hit, and a combo sound that rises with the count.
class ComboLabel : public engine::Node {
public:
    static constexpr const char* WORD = "COMBO";
    static constexpr float NUMBER_SCALE = 0.62f;
    static constexpr float WORD_SCALE = 0.25f;
    static constexpr int WORD_Z_ORDER = 2147483647;
    static constexpr float WORD_ROTATION = 5.0f;
    static constexpr float WORD_SLIDE = 0.65f;  // of the word's width
    static constexpr float WORD_SLIDE_DURATION = 0.6f;
    static constexpr float WORD_SLIDE_PERIOD = 0.3f;
    static constexpr float WORD_FLASH_DURATION = 0.3f;
    static constexpr float NUMBER_FLASH_DURATION = 0.8f;
    static constexpr int FLASH_Z_ORDER = 4;
    static constexpr float FLASH_WAIT = 0.35f;  // of the flash's duration, then it grows and fades
    static constexpr float FLASH_END_SCALE = 1.2f;
    static constexpr const char* FLASH_PROGRAM = "shader_color_blink";
    static constexpr const char* FLASH_COLOR_UNIFORM = "u_blinkColor";
    static constexpr float SHAKE_DURATION = 0.25f;
    static constexpr float SHAKE_AMPLITUDE = 0.1f;  // of the number's size
    static constexpr int SHAKE_STEPS = 10;
    static constexpr const char* LIGHT_BALLS_FRAME = "gui_greatlabel_lightballs.png";
    static constexpr float LIGHT_BALLS_GROWTH = 0.8f;
    static constexpr float LIGHT_BALLS_FADE_DELAY = 0.2f;
    static constexpr float LIGHT_BALLS_FADE = 0.6f;
    static constexpr int FIRST_SOUND = 2;
    static constexpr int LAST_SOUND = 16;
    static constexpr float DISMISS_DURATION = 0.3f;

    static ComboLabel* create();
    bool init() override;

    // Shows `count`, flashes and shakes the number, bursts the light balls and plays the count's sound.
    void newCombo(int count);
    // Fades the whole counter out and removes it.
    void dismiss();

    // "sfx_combo_02.ogg" to "sfx_combo_16.ogg": the count held to that range.
    static std::string soundForCount(int count);

    GameLabel* getNumberLabel() const { return _number; }
    GameLabel* getWordLabel() const { return _word; }

private:
    // A white copy of `label` that waits, grows and fades away: inside the label (`asChild`) or
    // beside it in this counter.
    void blendLabel(GameLabel* label, float duration, bool asChild, float scale);
    void placeWordUnderNumber();
    void burstLightBalls();

    GameLabel* _number = nullptr;
    GameLabel* _word = nullptr;
};

}  // namespace morvane
