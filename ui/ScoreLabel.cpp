/*
 * Spreads a number over a fixed row of one-character labels, filled from the right. init builds
 * the slots and then calls setScore, which chooses for each slot between a dim zero and showDigit.
 * The text a slot already holds serves as the memory of its last digit, so only changed digits
 * pop.
 */
#include "ui/ScoreLabel.h"

#include <string>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"

namespace morvane {

ScoreLabel* ScoreLabel::create(int slots, float spacing, const engine::Color3B& zeroColor,
                               const engine::Color3B& digitColor, const engine::Color3B& strokeColor, float scale) {
    return engine::createAutoreleasedWith<ScoreLabel>(
        [&](ScoreLabel* label) { return label->init(slots, spacing, zeroColor, digitColor, strokeColor, scale); });
}

bool ScoreLabel::init(int slots, float spacing, const engine::Color3B& zeroColor, const engine::Color3B& digitColor,
                      const engine::Color3B& strokeColor, float scale) {
    if (!Node::init()) return false;
    _zeroColor = zeroColor;
    _digitColor = digitColor;
    // This label is only measured, never added: its width times `spacing` is the step between
    // slots.
    GameLabel* zero = GameLabel::create("0", GameLabel::Config(1.0f));
    if (!zero) return false;
    const float step = zero->getContentSize().width * spacing;
    for (int i = 0; i < slots; ++i) {
        GameLabel* slot = GameLabel::create("0", GameLabel::Config(zeroColor, strokeColor, false, scale));
        if (!slot) return false;
        const engine::Size& size = slot->getContentSize();
        slot->setPosition(static_cast<float>(i) * step + size.width / 2, size.height / 2);
        addChild(slot);
        _slots.pushBack(slot);
    }
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // The slots already read "0", so nothing pops here; the last one just takes the digit colour.
    setScore(0);
    // Without slots, size() - 1 would wrap around and at(0) would have no element. Five slots 24
    // wide at step 20 give a width of 24 + 4 * 20 = 104.
    if (!_slots.empty()) {
        const engine::Size& first = _slots.at(0)->getContentSize();
        setContentSize(engine::Size(first.width + static_cast<float>(_slots.size() - 1) * step, first.height));
    }
    return true;
}

void ScoreLabel::setScore(int score) {
    _score = score;
    const std::string text = std::to_string(score);
    const int length = static_cast<int>(text.size());
    const int slots = static_cast<int>(_slots.size());
    for (int i = 0; i < slots; ++i) {
        GameLabel* slot = _slots.at(static_cast<size_t>(i));
        // With 5 slots and 420, slot 2 is the first to pass (2 < 3) and takes character 2 + 3 - 5
        // = 0, the "4". With 2 slots, slot 0 takes character 1, so "20" shows.
        if (slots - 1 - i < length) {
            showDigit(slot, text.substr(static_cast<size_t>(i + length - slots), 1));
        } else {
            slot->setString("0");
            slot->setFillColor(_zeroColor);
        }
    }
}

void ScoreLabel::showDigit(GameLabel* slot, const std::string& digit) {
    slot->setFillColor(_digitColor);
    if (slot->getString() == digit) return;
    slot->setString(digit);
    // A pop still running is dropped first, or it would go on writing the scale alongside the new
    // one.
    slot->stopAllActions();
    slot->setScale(POP_SCALE);
    slot->runAction(
        engine::EaseAction::create(engine::ScaleTo::create(POP_DURATION, 1.0f), engine::EaseType::BounceOut));
}

void ScoreLabel::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (GameLabel* slot : _slots) slot->setOpacity(opacity);
}

}  // namespace morvane
