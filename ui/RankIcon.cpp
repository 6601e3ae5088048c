#include "ui/RankIcon.h"

#include <optional>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {

using engine::Vec2;

namespace {

const RankIcon::Names kNames[] = {
    {"gui_rank_s.png", "gui_rank_s_left.png", "gui_rank_s_right.png"},
    {"gui_rank_a.png", "gui_rank_a_left.png", "gui_rank_a_right.png"},
    {"gui_rank_b.png", "gui_rank_b_left.png", "gui_rank_b_right.png"},
    {"gui_rank_c.png", "gui_rank_c_left.png", "gui_rank_c_right.png"},
};

std::optional<RankIcon::Names> namesOrLog(Rank rank, const char* what) {
    RankIcon::Names names = RankIcon::getNamesWithRank(rank);
    if (!names.empty()) return names;
    engine::Log::format("RankIcon: %s: rank %d has no badge", what, static_cast<int>(rank));
    return std::nullopt;
}

engine::FiniteTimeAction* elasticMoveTo(const Vec2& place, engine::EaseType ease) {
    return engine::EaseAction::create(engine::MoveTo::create(RankIcon::MOVE_DURATION, place), ease,
                                      RankIcon::MOVE_ELASTIC_PERIOD);
}

}  // namespace

RankIcon::Names RankIcon::getNamesWithRank(Rank rank) {
    const int index = static_cast<int>(rank);
    return index >= 0 && index < 4 ? kNames[index] : Names{};
}

RankIcon* RankIcon::create(Rank rank) {
    return engine::createAutoreleasedWith<RankIcon>([&](RankIcon* icon) { return icon->init(rank); });
}

bool RankIcon::init(Rank rank) {
    if (!Node::init()) return false;
    const std::optional<Names> names = namesOrLog(rank, "create");
    if (!names) return false;
    _badge = engine::Sprite::createWithSpriteFrameName(names->whole);
    if (!_badge) return false;
    _names = *names;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(_badge->getContentSize());
    addChild(_badge);
    _shown = getAbsolutePositionFromRelativePosition(_badge, Vec2(0.5f, 0.5f));
    _hidden = _shown + Vec2(0, 2 * _badge->getContentSize().height);
    _badge->setPosition(_hidden);
    return true;
}

void RankIcon::interfaceBecomeVisible(float delay) {
    _badge->stopActionByTag(MOVE_ACTION_TAG);
    _badge->setPosition(_shown);
    engine::Action* hide =
        engine::Sequence::create(engine::DelayTime::create(delay), elasticMoveTo(_hidden, engine::EaseType::ElasticIn));
    hide->setTag(MOVE_ACTION_TAG);
    _badge->runAction(hide);
}

void RankIcon::changeToRank(Rank rank) {
    const std::optional<Names> names = namesOrLog(rank, "changeToRank");
    if (!names) return;
    const Names next = *names;
    _badge->stopActionByTag(MOVE_ACTION_TAG);
    engine::Action* change = engine::Sequence::create(
        elasticMoveTo(_shown, engine::EaseType::ElasticOut), engine::CallFunc::create([this, next] { swapTo(next); }),
        engine::DelayTime::create(SHOWN_WHILE_CHANGING), elasticMoveTo(_hidden, engine::EaseType::ElasticIn));
    change->setTag(MOVE_ACTION_TAG);
    _badge->runAction(change);
}

void RankIcon::swapTo(const Names& names) {
    _badge->setSpriteFrame(names.whole);
    if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(FLASH_FRAME)) {
        addChild(flash);
        setRelativePosition(flash, Vec2(0.5f, 0.5f));
        flash->runAction(
            engine::Sequence::create(engine::FadeTo::create(FLASH_DURATION, 0), engine::RemoveSelf::create()));
    }
    splitHalf(_names.left, -1);
    splitHalf(_names.right, 1);
    _names = names;
}

// `side` -1 flies the half down to the left, 1 down to the right.
void RankIcon::splitHalf(const std::string& frame, float side) {
    engine::Sprite* half = engine::Sprite::createWithSpriteFrameName(frame);
    if (!half) return;
    addChild(half);
    setRelativePosition(half, Vec2(0.5f, 0.5f));
    const engine::Size& size = _badge->getContentSize();
    engine::BezierConfig path;
    path.endPosition = Vec2(side * 1.5f * size.width, -2 * size.height);
    path.controlPoint1 = Vec2(side * 0.5f * size.width, 0.5f * size.height);
    path.controlPoint2 = Vec2(side * size.width, 0.5f * size.height);
    const float blink = 0.1f * SPLIT_DURATION;
    engine::FiniteTimeAction* redAndBack = engine::Sequence::create(
        engine::TintTo::create(blink, engine::Color3B::RED), engine::TintTo::create(blink, engine::Color3B::WHITE));
    half->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::BezierBy::create(SPLIT_DURATION, path), engine::FadeTo::create(SPLIT_DURATION, 0),
                              engine::RotateBy::create(SPLIT_DURATION, -side * SPLIT_TURN),
                              engine::Repeat::create(redAndBack, SPLIT_BLINKS)),
        engine::RemoveSelf::create()));
}

}  // namespace morvane
