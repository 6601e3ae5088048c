/*
 * Assembles a combo counter from two labels and adds short-lived effects around them. init places
 * the word by the number's bottom edge and starts its slide and flash; newCombo updates the number
 * first, since the flash copies its text and the shake uses its size. The flash copies and the
 * light balls remove themselves when their actions end, and dismiss() does the same for the whole
 * counter.
 */
#include "ui/ComboLabel.h"

#include <algorithm>
#include <cstdio>

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/FadeAllTo.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/Shake.h"

namespace morvane {

namespace {

GameLabel::Config comboConfig(float scale) { return GameLabel::Config(GameLabel::Config::Type::COMBO, scale); }

}  // namespace

ComboLabel* ComboLabel::create() { return engine::createAutoreleased<ComboLabel>(); }

bool ComboLabel::init() {
    if (!Node::init()) return false;
    _number = GameLabel::create("0", comboConfig(NUMBER_SCALE));
    _word = GameLabel::create(WORD, comboConfig(WORD_SCALE));
    if (!_number || !_word) return false;

    addChild(_number);
    _number->setGlow(true);
    _number->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
    // With the anchor on the right, moving by half the width keeps the first digit centred and
    // fixes the right edge. If "0" is 40 wide the edge lies at 20, and a number 80 wide then
    // reaches from -60 to 20.
    _number->setPositionX(_number->getPositionX() + _number->getBoundingBox().size.width / 2);

    addChild(_word, WORD_Z_ORDER);
    _word->setGlow(true);
    _word->setRotation(WORD_ROTATION);
    // Must follow the rotation, which changes the bounding box height used for placing, and
    // precede the slide, which moves the word relative to this position.
    placeWordUnderNumber();
    const engine::Vec2 slide(WORD_SLIDE * _word->getBoundingBox().size.width, 0);
    _word->runAction(engine::EaseAction::create(engine::MoveBy::create(WORD_SLIDE_DURATION, slide),
                                                engine::EaseType::ElasticOut, WORD_SLIDE_PERIOD));
    blendLabel(_word, WORD_FLASH_DURATION, true, WORD_SCALE);
    return true;
}

// The word's bottom sits on the middle of the number's bottom edge, then rises by a quarter of its height.
void ComboLabel::placeWordUnderNumber() {
    // A temporary child marks the bottom middle in the number's own space; going through world
    // space brings in the number's scale and anchor.
    Node* marker = Node::create();
    _number->addChild(marker);
    setRelativePosition(marker, engine::Vec2(0.5f, 0.0f));
    const engine::Vec2 edge = convertToNodeSpace(_number->convertToWorldSpace(marker->getPosition()));
    _number->removeChild(marker);
    const float height = _word->getBoundingBox().size.height;
    _word->setPosition(edge.x, edge.y + height / 2 + height / 4);
}

void ComboLabel::blendLabel(GameLabel* label, float duration, bool asChild, float scale) {
    GameLabel* copy = GameLabel::create(label->getString(), comboConfig(scale));
    if (!copy) return;
    copy->setBlendFunc(engine::BlendFunc::ADDITIVE);
    copy->useGLProgram(FLASH_PROGRAM);
    copy->setUniformVec4(FLASH_COLOR_UNIFORM, engine::Vec4(1, 1, 1, 1));
    if (asChild) {
        // As a child the copy follows the label's movement, which the word's flash needs while the
        // word slides.
        label->addChild(copy, FLASH_Z_ORDER);
        setRelativePosition(copy, engine::Vec2(0.5f, 0.5f));
    } else {
        addChild(copy, label->getLocalZOrder());
        copy->setPosition(label->getPosition());
        copy->setAnchorPoint(label->getAnchorPoint());
        copy->setScale(label->getScaleX(), label->getScaleY());
    }
    // For a duration of 0.8 s the copy waits 0.28 s, then grows and fades together for 0.52 s.
    const float fade = duration * (1 - FLASH_WAIT);
    copy->runAction(engine::Sequence::create(
        engine::DelayTime::create(duration * FLASH_WAIT),
        engine::Spawn::create(engine::ScaleTo::create(fade, FLASH_END_SCALE), engine::FadeTo::create(fade, 0)),
        engine::RemoveSelf::create()));
}

void ComboLabel::newCombo(int count) {
    _number->setString(std::to_string(count));
    // Lifts the number above flash copies left from earlier hits, which keep their older order. It
    // has to come before blendLabel, which gives the new copy the number's current order; the word
    // stays on top with the largest int.
    _number->setLocalZOrder(_number->getLocalZOrder() + 1);
    blendLabel(_number, NUMBER_FLASH_DURATION, false, NUMBER_SCALE);
    const engine::Size size = _number->getBoundingBox().size;
    _number->runAction(Shake::create(
        SHAKE_DURATION, engine::Vec2(SHAKE_AMPLITUDE * size.width, SHAKE_AMPLITUDE * size.height), SHAKE_STEPS));
    burstLightBalls();
    AudioManager::getInstance()->playSFX(soundForCount(count));
}

void ComboLabel::burstLightBalls() {
    engine::Sprite* balls = engine::Sprite::createWithSpriteFrameName(LIGHT_BALLS_FRAME);
    if (!balls) return;
    balls->setBlendFunc(engine::BlendFunc::ADDITIVE);
    balls->setScale(0);
    addChild(balls);
    // Growth takes 0.8 s; the fade waits 0.2 s and lasts 0.6 s, so both end together and the
    // sprite is removed.
    balls->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::ScaleTo::create(LIGHT_BALLS_GROWTH, 1.0f),
                              engine::Sequence::create(engine::DelayTime::create(LIGHT_BALLS_FADE_DELAY),
                                                       engine::FadeTo::create(LIGHT_BALLS_FADE, 0))),
        engine::RemoveSelf::create()));
}

void ComboLabel::dismiss() {
    runAction(engine::Sequence::create(FadeAllTo::create(DISMISS_DURATION, 0, false, 0), engine::RemoveSelf::create()));
}

std::string ComboLabel::soundForCount(int count) {
    char name[32];
    // Counts 1, 7 and 40 give 02, 07 and 16; the precision pads to two digits.
    std::snprintf(name, sizeof name, "sfx_combo_%.2d", std::clamp(count, FIRST_SOUND, LAST_SOUND));
    return std::string(name) + ".ogg";
}

}  // namespace morvane
