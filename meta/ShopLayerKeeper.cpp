// The shopkeeper: his small state machine on the keeper's track, the stomp that shakes the shop's goods
// whenever its content changes, and the periodic reflection on his glasses.
#include "app/AudioManager.h"
#include "characters/SpineSkeleton.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Random.h"
#include "engine/scene/Menu.h"
#include "meta/ShopLayer.h"
#include "skeleton/TrackEntry.h"
#include "ui/AngleShake.h"
#include "ui/Shake.h"

namespace morvane {
namespace {

// Each part of the shop plays on a track of its own, so one stomp can drive the back, the table
// and the keeper together, with a separate completion block on each.
constexpr int kBackTrack = 0;
constexpr int kCanopyTrack = 1;
constexpr int kTableTrack = 2;
constexpr int kKeeperTrack = 3;
constexpr int kGlassesTrack = 4;

// Changes the speed of whatever entry is current on the track at this moment and does nothing when
// the track is empty, so it has to come after the runAnimation call it is meant to affect.
void setTrackTimeScale(SpineSkeleton* skeleton, int track, float scale) {
    if (auto entry = skeleton->getCurrent(track)) entry->setTimeScale(scale);
}

}  // namespace

bool ShopLayer::masterCanChangeState(MasterState state) const {
    // GLASSES and PIXEL_GLASSES refuse every request until the state is changed from outside this
    // check; _busy covers the time before them, while the hands are still going down.
    return state != _masterState && _masterState != GLASSES && _masterState != PIXEL_GLASSES && !_busy;
}

// Plays the lowering animation that fits the current state, then runs enter. A flag counts only
// when its state is the current one: with fromSticks alone, a keeper in EXPLAINING gets no
// animation and enter runs before this method returns.
void ShopLayer::lowerHands(bool fromSticks, bool fromExplaining, bool fromStomping, std::function<void()> enter) {
    const char* down = nullptr;
    if (fromSticks && _masterState == STICKS) down = "MASTER CHOP STICK DOWN";
    if ((fromExplaining && _masterState == EXPLAINING) || (fromStomping && _masterState == STOMPING)) {
        down = "MASTER IDLE EXPLAIN DOWN";
    }
    if (!down) {
        enter();
        return;
    }
    _keeper->runAnimation(kKeeperTrack, down, false);
    // On a false result enter is run here instead. Otherwise the requested routine would not start
    // and, for the two glasses routines, _busy would stay set.
    if (!_keeper->executeBlockOnCompletion(kKeeperTrack, enter, false)) enter();
}

// The previous state comes in by value because the first line overwrites _masterState. After a
// stomp the UP animation is skipped and the idle loop starts directly; enterExplaining follows the
// same pattern.
void ShopLayer::enterSticks(MasterState previous) {
    _masterState = STICKS;
    if (previous == STOMPING) {
        _keeper->runAnimation(kKeeperTrack, "MASTER CHOP STICKS IDLE", true);
        return;
    }
    _keeper->runAnimation(kKeeperTrack, "MASTER CHOP STICK UP", false);
    _keeper->executeBlockOnCompletion(
        kKeeperTrack, [this] { _keeper->runAnimation(kKeeperTrack, "MASTER CHOP STICKS IDLE", true); }, false);
}

void ShopLayer::enterExplaining(MasterState previous) {
    _masterState = EXPLAINING;
    if (previous == STOMPING) {
        _keeper->runAnimation(kKeeperTrack, "MASTER IDLE EXPLAIN", true);
        return;
    }
    _keeper->runAnimation(kKeeperTrack, "MASTER IDLE EXPLAIN UP", false);
    _keeper->executeBlockOnCompletion(
        kKeeperTrack, [this] { _keeper->runAnimation(kKeeperTrack, "MASTER IDLE EXPLAIN", true); }, false);
}

void ShopLayer::masterSticks() {
    if (!_keeper || !masterCanChangeState(STICKS)) return;
    _keeper->clearTrack(kKeeperTrack);
    // The block reads _masterState when it runs, and that is still the old state while the hands
    // go down. From EXPLAINING the keeper plays EXPLAIN DOWN, STICK UP and then the loop; from
    // STOMPING he goes straight to the loop.
    lowerHands(false, true, false, [this] { enterSticks(_masterState); });
}

void ShopLayer::masterExplains() {
    if (!_keeper || !masterCanChangeState(EXPLAINING)) return;
    _keeper->clearTrack(kKeeperTrack);
    lowerHands(true, false, false, [this] { enterExplaining(_masterState); });
}

void ShopLayer::masterGlassesAdjust() {
    if (!_keeper || !masterCanChangeState(GLASSES)) return;
    // _masterState keeps its old value until the hands are down, so _busy is what turns other
    // requests away meanwhile. It can be cleared as soon as GLASSES is set, since that state
    // refuses them by itself.
    _busy = true;
    lowerHands(true, true, true, [this] {
        _masterState = GLASSES;
        _busy = false;
        _keeper->runAnimation(kKeeperTrack, "THE LOOK", false);
        _keeper->executeBlockOnCompletion(
            kKeeperTrack,
            [this] {
                // The state has to be reset first: masterCanChangeState refuses any change out of
                // GLASSES, so masterSticks would return without doing anything.
                _masterState = NO_STATE;
                masterSticks();
            },
            false);
    });
}

void ShopLayer::masterPixelGlasses() {
    if (!_keeper || !masterCanChangeState(PIXEL_GLASSES)) return;
    _busy = true;
    lowerHands(true, true, true, [this] {
        _busy = false;
        _masterState = PIXEL_GLASSES;
        enableGlassesReflex(false);
        AudioManager::getInstance()->playSFX("sfx_thug_life.ogg");
        _keeper->runAnimation(kKeeperTrack, "THUG LIFE", false);
        _keeper->executeBlockOnCompletion(
            kKeeperTrack,
            [this] {
                _masterState = NO_STATE;
                enableGlassesReflex(true);
                masterSticks();
            },
            false);
    });
}

// Does not ask masterCanChangeState, so it cuts into any state, the glasses included. Goods and
// shadows move even when there is no keeper.
void ShopLayer::stomp() {
    if (_keeper) {
        _keeper->runAnimation(kBackTrack, "BACK SHOP STOMP", false);
        _keeper->executeBlockOnCompletion(
            kBackTrack, [this] { _keeper->runAnimation(kBackTrack, "BACK SHOP IDLE 01", true); }, false);
        // The canopy runs at four times its speed until the table's stomp ends, whose completion
        // block sets it back to 1.
        setTrackTimeScale(_keeper, kCanopyTrack, 4.0f);
        _keeper->runAnimation(kTableTrack, "TABLE STOMP", false);
        _keeper->executeBlockOnCompletion(
            kTableTrack,
            [this] {
                setTrackTimeScale(_keeper, kCanopyTrack, 1.0f);
                _keeper->runAnimation(kTableTrack, "TABLE IDLE 01", true);
            },
            false);
        _masterState = STOMPING;
        // The stomp takes the keeper's track, dropping a routine waiting for his hands to go down.
        _busy = false;
        _keeper->runAnimation(kKeeperTrack, "MASTER CHOP STICKS STOMP", false);
        _keeper->executeBlockOnCompletion(
            kKeeperTrack, [this] { masterSticks(); }, false);
    }
    shakeGoods(_upperGoods);
    shakeGoods(_lowerGoods);
    flickerShadows(_upperShadows);
    flickerShadows(_lowerShadows);
}

void ShopLayer::shakeGoods(engine::Node* container) {
    for (engine::Node* child : container->getChildren()) {
        engine::Node* target = child;
        // A menu with exactly one child is replaced by that child, so the bounding box and the hop
        // belong to the item itself and not to the menu around it.
        if (dynamic_cast<engine::Menu*>(child) && child->getChildren().size() == 1) target = child->getChildren().at(0);
        const engine::Rect box = target->getBoundingBox();
        const float up = engine::random::uniformFloat(0.09f, 0.11f);
        const float down = engine::random::uniformFloat(0.38f, 0.42f);
        // An item 200 high hops 60 up and the same 60 down, so it ends where it began. The two
        // random times add up to 0.47 to 0.53 seconds, close to the 0.5 of the shakes, and differ
        // from item to item.
        const float hop = 0.3f * box.size.height;
        target->runAction(engine::Spawn::create(
            Shake::create(0.5f, engine::Vec2(0.05f * box.size.width, 0.05f * box.size.height), 10),
            AngleShake::create(0.5f, 15.0f, 10),
            engine::Sequence::create(
                engine::MoveBy::create(up, {0.0f, hop}),
                engine::EaseAction::create(engine::MoveBy::create(down, {0.0f, -hop}), engine::EaseType::BounceOut))));
    }
}

void ShopLayer::flickerShadows(engine::Node* container) {
    for (engine::Node* shadow : container->getChildren()) {
        const uint8_t opacity = shadow->getOpacity();
        // The dip is a share of the shadow's own opacity, and the second fade returns to the value
        // read above: 255 drops to 100 and 128 drops to 50 before coming back.
        shadow->runAction(engine::Sequence::create(
            engine::FadeTo::create(0.1f, static_cast<uint8_t>(opacity * 100 / 255)),
            engine::EaseAction::create(engine::FadeTo::create(0.4f, opacity), engine::EaseType::BounceOut)));
    }
}

// Can be called repeatedly with the same value, since the schedule on the keeper is checked first.
// Switching off also ends a reflection that is already playing, which unscheduling alone would
// leave on its track.
void ShopLayer::enableGlassesReflex(bool on) {
    if (!_keeper) return;
    const bool scheduled = _keeper->isScheduled(GLASSES_KEY);
    if (on && !scheduled) {
        _keeper->schedule(
            [this](float) {
                _keeper->runAnimation(kGlassesTrack, "GLASS REFLECTIONS", false);
                setTrackTimeScale(_keeper, kGlassesTrack, 2.0f);
            },
            GLASSES_INTERVAL, GLASSES_KEY);
        return;
    }
    if (!on && scheduled) {
        _keeper->unschedule(GLASSES_KEY);
        if (_keeper->getCurrent(kGlassesTrack)) {
            _keeper->endCurrentAnimation(kGlassesTrack);
            _keeper->clearTrack(kGlassesTrack);
        }
    }
}

}  // namespace morvane
