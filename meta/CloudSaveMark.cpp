/*
 * Puts a cloud sprite on a host node, starts a cloud save and lets the save's answer decide how
 * the sprite leaves. show() builds the sprite and hands DataManager a callback; the callback ends
 * in answer(), which swaps the picture and runs the closing actions, the last of which removes the
 * sprite.
 */
#include "meta/CloudSaveMark.h"

#include "app/Utilities.h"
#include "data/DataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"

namespace morvane {
namespace {

constexpr float kBobShare = 0.2f;
constexpr float kBobPeriod = 0.1f;

void answer(engine::Sprite* mark, bool saved) {
    mark->setSpriteFrame(saved ? CloudSaveMark::OK_FRAME : CloudSaveMark::FAIL_FRAME);
    if (saved) {
        // The distance is a fifth of the height of the OK picture set just above: 10 for one that
        // is 50 high.
        Utilities::floatingAction(mark, kBobShare * mark->getContentSize().height, kBobPeriod);
        mark->runAction(engine::Sequence::create(engine::DelayTime::create(CloudSaveMark::OK_WAIT_SECONDS),
                                                 engine::FadeTo::create(CloudSaveMark::FADE_SECONDS, 0),
                                                 engine::RemoveSelf::create()));
        return;
    }
    mark->runAction(
        engine::Sequence::create(engine::FadeTo::create(CloudSaveMark::FADE_SECONDS, 0), engine::RemoveSelf::create()));
}

}  // namespace

engine::Sprite* CloudSaveMark::show(engine::Node* host) {
    DataManager* data = DataManager::getInstance();
    if (!host || !data->signedIn) return nullptr;
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(SAVING_FRAME);
    if (!mark) return nullptr;
    mark->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    mark->setPosition(engine::Vec2::ZERO);
    mark->setScale(0.0f);
    host->addChild(mark);
    mark->runAction(engine::EaseAction::create(engine::ScaleTo::create(GROW_SECONDS, 1.0f),
                                               engine::EaseType::ElasticOut, ELASTIC_PERIOD));
    // The callback holds its own reference, so the sprite still exists when the answer comes, even
    // if the host has dropped it by then.
    engine::RefPtr<engine::Sprite> kept(mark);
    data->cloudSave([kept](bool saved) { answer(kept.get(), saved); });
    return mark;
}

}  // namespace morvane
