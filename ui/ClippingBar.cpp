/*
 * Shows a percentage by moving a sprite behind a fixed stencil made from the same frame.
 * setPercentage moves the fill and starts or stops a repeating timer as the bar becomes or stops
 * being full, while setOpacity decides whether shine() acts on that timer. flash() builds a
 * second, short-lived bar with the same fill level.
 */
#include "ui/ClippingBar.h"

#include <algorithm>

#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ProgramCache.h"

namespace morvane {

ClippingBar* ClippingBar::create(const std::string& frameName) {
    return engine::createAutoreleasedWith<ClippingBar>([&](ClippingBar* bar) { return bar->init(frameName); });
}

bool ClippingBar::init(const std::string& frameName) {
    if (!Node::init()) return false;
    _frameName = frameName;
    _fill = engine::Sprite::createWithSpriteFrameName(frameName);
    engine::Sprite* stencil = engine::Sprite::createWithSpriteFrameName(frameName);
    if (!_fill || !stencil) return false;
    _clipping = engine::ClippingNode::create(stencil);
    if (!_clipping) return false;
    _clipping->setAlphaThreshold(0);
    _clipping->addChild(_fill);
    addChild(_clipping);
    return true;
}

void ClippingBar::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    _fill->setOpacity(opacity);
    // Only the flag changes: a full bar's timer keeps running and shine() skips its turns, so
    // going back to 255 needs no new scheduling.
    _shine = opacity == 255;
}

void ClippingBar::setPercentage(float percentage) {
    // The clamp gives exactly 100 for larger values, so the equality test for a full bar below is
    // exact; 99.9 does not count as full.
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
    const float width = _fill->getContentSize().width;
    // At 75 % a fill 200 wide sits at -50; at 0 % it sits at -200, wholly outside the stencil.
    _fill->setPosition(-width * (1.0f - _percentage / 100.0f), 0.0f);
    // Bars are set every frame: the scheduler is asked only when the bar fills or stops being full.
    const bool full = _percentage == 100.0f;
    if (full == _shineScheduled) return;
    _shineScheduled = full;
    if (!full) {
        unschedule(COMPLETED_KEY);
    } else {
        schedule([this](float) { shine(); }, SHINE_INTERVAL, COMPLETED_KEY);
    }
}

void ClippingBar::cleanup() {
    Node::cleanup();
    // Without this reset, a full bar used again after a cleanup would return early in
    // setPercentage and never get its timer back.
    _shineScheduled = false;
}

void ClippingBar::shine() {
    if (!_shine) return;
    Utilities::singleReflex(_fill, this, SHINE_FRAME, Utilities::ReflexType::HORIZONTAL, 255, 0, 0.0f, SHINE_DURATION,
                            0.0f, 1.0f);
}

void ClippingBar::flash() {
    Node* parent = getParent();
    if (!parent) return;  // nowhere to put the copy
    ClippingBar* copy = ClippingBar::create(_frameName);
    if (!copy) return;
    parent->addChild(copy);
    copy->setScaleX(getScaleX());
    copy->setPosition(getPosition());
    copy->setPercentage(_percentage);
    engine::Sprite* fill = copy->getFillSprite();
    fill->setProgram(engine::ProgramCache::getInstance()->getProgram(FLASH_PROGRAM));
    if (engine::ProgramState* state = fill->getProgramState())
        state->setUniformVec4(FLASH_COLOR_UNIFORM, engine::Vec4(1, 1, 1, 1));
    fill->setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    fill->runAction(engine::FadeTo::create(FLASH_DURATION, 0));
    // The fade runs on the inner sprite, so the copy waits equally long before it removes itself
    // with its clipping node.
    copy->runAction(
        engine::Sequence::create(engine::DelayTime::create(FLASH_DURATION), engine::RemoveSelf::create(true)));
}

}  // namespace morvane
