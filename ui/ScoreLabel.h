#pragma once
#include "engine/base/Color.h"
#include "engine/base/RefVector.h"
#include "engine/scene/Node.h"
#include "ui/GameLabel.h"

namespace morvane {

// A row of fixed digit slots for a score: leading zeros dim, digits in their own colour, and a digit
// that changes pops.
class ScoreLabel : public engine::Node {
public:
    static constexpr float POP_SCALE = 1.4f;
    static constexpr float POP_DURATION = 0.5f;

    static ScoreLabel* create(int slots, float spacing, const engine::Color3B& zeroColor,
                              const engine::Color3B& digitColor, const engine::Color3B& strokeColor, float scale);

    void setOpacity(uint8_t opacity) override;
    // Slots sit `spacing` widths of a "0" apart.
    virtual bool init(int slots, float spacing, const engine::Color3B& zeroColor, const engine::Color3B& digitColor,
                      const engine::Color3B& strokeColor, float scale);

    // The number right-aligned in the slots (its last digits when it is longer).
    void setScore(int score);
    int getScore() const { return _score; }
    const engine::RefVector<GameLabel*>& getSlots() const { return _slots; }

private:
    // Shows `digit` in the digit colour; pops when it changes.
    void showDigit(GameLabel* slot, const std::string& digit);

    int _score = 0;
    engine::Color3B _zeroColor = engine::Color3B::WHITE;
    engine::Color3B _digitColor = engine::Color3B::WHITE;
    engine::RefVector<GameLabel*> _slots;
};

}  // namespace morvane
