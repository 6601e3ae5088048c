/*
 * Draws a menu button as a stack of identical sprites with additive blending, so that more copies
 * give a brighter light. init() stacks them unseen at opacity 0, selected() and unselected() fade
 * them in and out through fadeCopies(), and activate() adds a sound to the base behaviour.
 */
#include "menus/BlendableItem.h"

#include "app/AudioManager.h"
#include "app/Utilities.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"
#include "ui/ScalableItem.h"

namespace morvane {

SelectSecondaryLevelLayer::BlendableItem* SelectSecondaryLevelLayer::BlendableItem::create(const std::string& frame,
                                                                                           int copies, Card::Id hero,
                                                                                           Callback callback) {
    return engine::createAutoreleasedWith<BlendableItem>(
        [&](BlendableItem* item) { return item->init(frame, copies, hero, std::move(callback)); });
}

bool SelectSecondaryLevelLayer::BlendableItem::init(const std::string& frame, int copies, Card::Id hero,
                                                    Callback callback) {
    if (!initWithCallback(std::move(callback))) return false;
    for (int copy = 0; copy < copies; ++copy) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
        // A missing frame fails the whole item instead of leaving it with fewer copies.
        if (!sprite) return false;
        addChild(sprite);
        // The item takes its size from the sprite; the copies share one frame, so each pass sets
        // the same size.
        setContentSize(sprite->getContentSize());
        setRelativePosition(sprite, engine::Vec2(0.5f, 0.5f));
        sprite->setBlendFunc(engine::BlendFunc::ADDITIVE);
        sprite->setOpacity(0);
        Utilities::Color::nodeColorShift(sprite, hero);
    }
    return true;
}

void SelectSecondaryLevelLayer::BlendableItem::fadeCopies(uint8_t opacity, float seconds) {
    for (engine::Node* child : getChildren()) {
        // A button let go before it is fully lit still has its first fade running; without the
        // stop, two fades would set the same opacity. The tag spares other actions of the copy.
        child->stopActionByTag(FADE_TAG);
        engine::Action* fade =
            engine::EaseAction::create(engine::FadeTo::create(seconds, opacity), engine::EaseType::CubicOut);
        fade->setTag(FADE_TAG);
        child->runAction(fade);
    }
}

void SelectSecondaryLevelLayer::BlendableItem::selected() {
    engine::MenuItem::selected();
    fadeCopies(255, LIGHT_SECONDS);
}

void SelectSecondaryLevelLayer::BlendableItem::unselected() {
    engine::MenuItem::unselected();
    fadeCopies(0, DIM_SECONDS);
}

void SelectSecondaryLevelLayer::BlendableItem::activate() {
    engine::MenuItem::activate();
    // The sound is ScalableItem's constant, so a change there reaches this button too.
    AudioManager::getInstance()->playSFX(ScalableItem::DEFAULT_SFX);
}

}  // namespace morvane
