#pragma once
#include <vector>

#include "engine/scene/Node.h"
#include "run/LetterBanner.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The banner that rewards a finished combo: a word by the combo's length (COOL from 5 up to GOD!!
// from 13) whose letters drop in one after another, flash white all at once and fly apart; the
// GOD!! word leaves in a glow. It removes itself when done.
class BigCombo : public engine::Node {
public:
    static constexpr int FIRST_COUNT = 5;
    static constexpr float ARRIVAL_SPREAD = 0.4f;  // all letters arrive within it
    static constexpr float ARRIVAL = 0.3f;
    static constexpr float ARRIVAL_SCALE = 10.0f;
    static constexpr float FLASH_GROWTH = 2.4f;
    static constexpr float FLASH_GROW = 0.3f;
    static constexpr float FLASH_FADE_DELAY = 0.1f;
    static constexpr float FLASH_FADE = 0.2f;
    static constexpr float HOLD = 0.2f;
    static constexpr float OUTRO_DELAY = 0.2f;
    static constexpr float OUTRO_MOVE = 0.5f;
    static constexpr float OUTRO_FADE_DELAY = 0.2f;
    static constexpr float OUTRO_FADE = 0.3f;
    static constexpr const char* INTRO_SOUND = "sfx_big_combo_intro.ogg";
    static constexpr const char* OUTRO_SOUND = "sfx_big_combo_outro.ogg";
    static constexpr const char* EXTRA_SOUND = "sfx_big_combo_extra.ogg";
    static constexpr const char* BRIGHT_FRAME = "gui_greatlabel_bright.png";

    static BigCombo* create(int count);
    virtual bool init(int count);

    // The word a combo of that length earns; empty below 5.
    static const std::vector<LetterBanner::Letter>& wordFor(int count);

    // ---- words ----
    void cool();
    void great();
    void awesome();
    void master();
    void god();

    bool isGod() const { return _god; }
    const std::vector<engine::Sprite*>& getLetters() const { return _letters; }

private:
    void build(const std::vector<LetterBanner::Letter>& word);
    void animate();
    void land(engine::Sprite* letter, int index);
    void startOutro();
    void leave(engine::Sprite* letter, bool last);
    void leaveInGlow(engine::Sprite* letter, bool last);

    std::vector<engine::Sprite*> _letters;
    bool _god = false;
};

}  // namespace morvane
