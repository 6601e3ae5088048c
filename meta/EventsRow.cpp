/*
 * Builds a leaderboard row in two steps: create() makes the background with badge and number for a
 * place, and addPlayer() puts one participant's content on top. The second step relies on the
 * badge being the row's first child, because it measures the room for the name from there. It may
 * be repeated on the same row, as it first clears the glow, pulse and draw order that an earlier
 * local player left.
 */
#include "meta/EventsRow.h"

#include <cmath>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/ClippingNode.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "runscreens/PauseRanking.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

const engine::Color3B kBrown{91, 45, 29};
constexpr float kPositionInset = 0.1f;
constexpr float kPointsInset = 0.03f;
constexpr float kNameGap = 0.2f;

// Handed to PauseRanking::flagLook() as its test for whether a sprite frame is present in the
// cache.
bool hasFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->findSpriteFrame(name) != nullptr;
}

}  // namespace

std::string EventsRow::countryOf(const EventsData::Player& player) {
    const std::string suffix = ".png";
    const std::string& code = player.country_code;
    // The strict size comparison keeps a bare ".png" as it is instead of returning an empty code.
    // The match is case-sensitive, so "ES.PNG" also comes back unchanged.
    if (code.size() > suffix.size() && code.compare(code.size() - suffix.size(), suffix.size(), suffix) == 0) {
        return code.substr(0, code.size() - suffix.size());
    }
    return code;
}

engine::Sprite* EventsRow::create(int index, bool named) {
    // The index counts from 0 and the style from place 1, so index 0 asks for the style of place 1
    // and shows "1".
    const PauseRanking::RowStyle style = PauseRanking::rowStyle(index + 1);
    engine::Sprite* row = engine::Sprite::createWithSpriteFrameName(style.background);
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(style.badge);
    if (!row || !badge) return nullptr;
    row->setCascadeOpacityEnabled(true);
    const engine::Size size = row->getContentSize();
    // Must stay the first child added, since addPlayer() takes child 0 for the badge.
    row->addChild(badge);
    badge->setPosition(
        engine::Vec2(kPositionInset * size.width + 0.5f * badge->getContentSize().width, 0.5f * size.height));
    GameLabel* label = GameLabel::create(std::to_string(index + 1),
                                         GameLabel::Config(engine::Color3B::WHITE, style.numberStroke, false, 0.28f));
    if (label) {
        label->setCascadeOpacityEnabled(true);
        row->addChild(label);
        label->setPosition(badge->getPosition());
    }
    if (named) {
        badge->setName(POSITION_NAME);
        if (label) label->setName(NUMBER_NAME);
    }
    return row;
}

// The container gets the row's size and is returned to the caller. An earlier container is not
// removed here, so a row being refilled keeps it until the caller takes it out.
engine::Node* EventsRow::addPlayer(engine::Sprite* row, const EventsData::Player& player) {
    const engine::Size size = row->getContentSize();
    engine::Node* container = engine::Node::create();
    container->setCascadeOpacityEnabled(true);
    container->setContentSize(size);
    row->addChild(container, 2);

    const PauseRanking::FlagLook look = PauseRanking::flagLook(countryOf(player), hasFrame);
    engine::Sprite* mask = engine::Sprite::createWithSpriteFrameName(look.mask);
    engine::Sprite* flag = engine::Sprite::createWithSpriteFrameName(look.flag);
    // Stands in for the flag's left edge when the mask or flag is missing: the name may then reach
    // towards the point where the flag's centre would be.
    float flagLeft = 0.73f * size.width;
    if (mask && flag) {
        engine::ClippingNode* clip = engine::ClippingNode::create(mask);
        clip->setAlphaThreshold(look.alphaThreshold);
        clip->addChild(flag);
        container->addChild(clip);
        clip->setPosition(engine::Vec2(0.73f * size.width, 0.5f * size.height));
        flagLeft -= 0.5f * flag->getContentSize().width;
        if (!look.frame.empty()) {
            if (engine::Sprite* frame = engine::Sprite::createWithSpriteFrameName(look.frame)) {
                frame->setColor(kBrown);
                frame->setPosition(clip->getPosition());
                container->addChild(frame);
            }
        }
    }
    const float scaleFactor = engine::Director::getInstance()->getContentScaleFactor();
    // Font size and outline are divided by the content scale factor. At a factor of 2 the font is
    // 12 and the outline lround(1.5) = 2; a factor of zero or less counts as 1.
    const float factor = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    engine::Label* name = engine::Label::createWithSystemFont(player.name, "Helvetica-Bold", NAME_FONT_SIZE / factor);
    // The badge is the row's first child.
    float positionRight = kPositionInset * size.width;
    if (!row->getChildren().empty()) positionRight = row->getChildren().at(0)->getBoundingBox().getMaxX();
    if (name) {
        name->setTextColor(engine::Color4B(255, 255, 255, 255));
        name->enableOutline(engine::Color4B(kBrown.r, kBrown.g, kBrown.b, 255),
                            static_cast<int>(std::lround(3.0f / factor)));
        // Long names are scaled down to fit between badge and flag. In a row 1000 wide with a
        // badge 100 wide and a flag 80 wide, the badge ends at 200 and the flag starts at 690, so
        // the room is 0.9 * 490 = 441 and a name of 600 is scaled to 0.735.
        const float room = 0.9f * (flagLeft - positionRight);
        const float width = name->getContentSize().width;
        if (width > room && room > 0.0f) name->setScale(room / width);
        name->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // Taking the inset off the right edge gives the badge's width; a fifth of it is the gap
        // before the name, so with a badge from 100 to 200 the name starts at 220.
        const float badge = positionRight - kPositionInset * size.width;
        name->setPosition(engine::Vec2(positionRight + kNameGap * badge, 0.5f * size.height));
        container->addChild(name);
    }
    if (GameLabel* label = GameLabel::create(std::to_string(player.points), GameLabel::Config(0.3f))) {
        container->addChild(label);
        // Half the label's width is subtracted so that the points of different rows line up at
        // their right edge, 3% in from the row's end.
        label->setPosition(engine::Vec2((1.0f - kPointsInset) * size.width - 0.5f * label->getContentSize().width,
                                        0.5f * size.height));
    }

    // Undoes what a former local player left on this row. The pulse repeats forever and would
    // otherwise go on under a bot.
    if (engine::Node* old = row->getChildByName(BLENDER_NAME)) old->removeFromParent();
    row->stopActionByTag(PULSE_TAG);
    row->setLocalZOrder(0);
    if (player.is_bot) return container;
    engine::Sprite* blender = engine::Sprite::createWithSpriteFrame(row->getSpriteFrame());
    if (blender) {
        blender->setName(BLENDER_NAME);
        blender->setCascadeOpacityEnabled(true);
        blender->setBlendFunc(engine::BlendFunc::ADDITIVE);
        blender->setOpacity(0);
        // Order 1 puts the glow above the background, badge and number but below the container at
        // 2, so flag, name and points are not brightened.
        row->addChild(blender, 1);
        setRelativePosition(blender, engine::Vec2(0.5f, 0.5f));
        blender->runAction(engine::RepeatForever::create(
            engine::Sequence::create(engine::FadeTo::create(0.5f, 150), engine::FadeTo::create(0.5f, 0))));
    }
    // Lifts the row over its siblings at 0, which it overlaps when the pulse enlarges it to 1.05.
    row->setLocalZOrder(1);
    engine::Action* pulse = engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 1.0f)));
    // The tag is what lets the next addPlayer() on this row find and stop the pulse.
    pulse->setTag(PULSE_TAG);
    row->runAction(pulse);
    return container;
}

}  // namespace morvane
