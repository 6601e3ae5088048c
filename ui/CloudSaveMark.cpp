/*
 * Starts a cloud save and shows its progress on a single sprite. saveWithMark places the mark,
 * starts its growth and then the save; the save's callback passes the result to answer(), which
 * swaps the frame and lets the mark fade and remove itself.
 */
#include "ui/CloudSaveMark.h"

#include "app/Utilities.h"
#include "data/DataManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {
namespace {

constexpr float kGrowSeconds = 0.5f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kFadeSeconds = 0.25f;
constexpr float kOkStaySeconds = 0.5f;

void answer(engine::Sprite* mark, bool saved) {
    mark->setSpriteFrame(saved ? CloudSaveMark::OK_FRAME : CloudSaveMark::FAIL_FRAME);
    if (saved) {
        // The bounding box includes the scale, so an answer during the growth gives a smaller bob:
        // a frame 100 high gives 20 at full scale and 10 at half.
        Utilities::floatingAction(mark, 0.2f * mark->getBoundingBox().size.height, 0.1f);
        mark->runAction(engine::Sequence::create(engine::DelayTime::create(kOkStaySeconds),
                                                 engine::FadeTo::create(kFadeSeconds, 0),
                                                 engine::RemoveSelf::create()));
    } else {
        mark->runAction(
            engine::Sequence::create(engine::FadeTo::create(kFadeSeconds, 0), engine::RemoveSelf::create()));
    }
}

}  // namespace

engine::Sprite* CloudSaveMark::saveWithMark(engine::Node* parent) {
    DataManager* data = DataManager::getInstance();
    if (!parent || !data->signedIn) return nullptr;
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(SAVING_FRAME);
    // An empty sprite stands in when the frame is not found, so the save still goes ahead.
    if (!mark) mark = engine::Sprite::create();
    parent->addChild(mark);
    setPositionWithPadding(mark, engine::Vec2::ZERO, true, PaddingRelative::BOTTOM_LEFT);
    mark->setScale(0.0f);
    mark->runAction(engine::EaseAction::create(engine::ScaleTo::create(kGrowSeconds, 1.0f),
                                               engine::EaseType::ElasticOut, kElasticPeriod));
    // The callback's copy of this pointer holds a reference, so the mark outlives a parent that is
    // destroyed before the answer comes.
    engine::RefPtr<engine::Sprite> held(mark);
    data->cloudSave([held](bool saved) { answer(held.get(), saved); });
    return mark;
}

}  // namespace morvane
