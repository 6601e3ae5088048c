/*
 * Shows a padlock over chains and runs its one-way opening. open leads through a shake to
 * burstOpen, whose fade of the lock picture ends in finishOpening; each step is started by the
 * action before it, so the opening advances only while the lock picture's actions run. _opened
 * turns away a second opening and stops new glints. The input block is held from open until
 * finishOpening or onExit, whichever comes first.
 */
#include "ui/MenuLock.h"

#include "app/AudioManager.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"
#include "ui/Shake.h"

namespace morvane {

using engine::Vec2;

// One glint: how often it comes, where on the lock and the three scales it passes through.
struct MenuLock::Glint {
    float wait;
    Vec2 place;
    Vec2 scales[3];
};

namespace {

const float kGlintTimes[3] = {0.2f, 0.1f, 0.4f};

}  // namespace

MenuLock* MenuLock::create(bool animated) {
    return engine::createAutoreleasedWith<MenuLock>([&](MenuLock* lock) { return lock->init(animated); });
}

bool MenuLock::init(bool animated) {
    if (!Node::init()) return false;
    engine::Sprite* chains = engine::Sprite::createWithSpriteFrameName(CHAINS_FRAME);
    engine::Sprite* shadow = engine::Sprite::createWithSpriteFrameName(SHADOW_FRAME);
    _lock = engine::Sprite::createWithSpriteFrameName(LOCK_FRAME);
    if (!chains || !shadow || !_lock) return false;
    addChild(chains);
    addChild(shadow);
    addChild(_lock);
    _chains = chains;
    _shadow = shadow;
    _opened = false;
    if (animated) startGlints();
    return true;
}

void MenuLock::startGlints() {
    // Static because the repeating actions keep references to these entries long after this call
    // returns.
    static const Glint glints[] = {
        {4.0f, {0.39f, 0.78f}, {{0.2f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}}},
        {3.1f, {0.73f, 0.18f}, {{0.08f, 0.3f}, {0.3f, 0.3f}, {0.3f, 0.0f}}},
    };
    for (const Glint& each : glints) {
        runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::DelayTime::create(each.wait), engine::CallFunc::create([this, &each] { glint(each); }))));
    }
}

void MenuLock::glint(const Glint& glint) {
    // The repeating actions go on after the opening starts, so this check keeps new flares off the
    // bursting lock.
    if (_opened) return;
    engine::Sprite* flare = engine::Sprite::createWithSpriteFrameName(GLINT_FRAME);
    if (!flare) return;
    flare->setBlendFunc(engine::BlendFunc::ADDITIVE);
    flare->setScale(0);
    // setOpacity reaches only the children present at that moment, so a new flare takes the
    // current opacity itself.
    flare->setOpacity(getOpacity());
    addChild(flare);
    setRelativePositionForNode(flare, glint.place, _lock);
    // Grows, widens, then flattens: the first glint goes from 0 to 0.2 by 0.5, then 0.5 by 0.5,
    // then 0.5 by 0, in 0.7 seconds overall.
    flare->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kGlintTimes[0], glint.scales[0].x, glint.scales[0].y),
        engine::ScaleTo::create(kGlintTimes[1], glint.scales[1].x, glint.scales[1].y),
        engine::ScaleTo::create(kGlintTimes[2], glint.scales[2].x, glint.scales[2].y), engine::RemoveSelf::create()));
}

void MenuLock::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    for (Node* child : getChildren()) child->setOpacity(opacity);
}

void MenuLock::rescaleChainsWithNode(Node* node, bool width, bool height) {
    engine::Sprite* chains = _chains.get();
    if (!node || !chains) return;
    const engine::Size& target = node->getContentSize();
    const engine::Size& own = chains->getContentSize();
    // Compares content sizes, which leave out either node's scale: a node 300 wide over chains 150
    // wide gives 2. The check on the chains' own size avoids a division by zero.
    if (width && own.width > 0) chains->setScaleX(target.width / own.width);
    if (height && own.height > 0) chains->setScaleY(target.height / own.height);
}

void MenuLock::open(std::function<void()> callback) {
    // A second call is ignored and its callback dropped.
    if (_opened) return;
    _opened = true;
    _callback = std::move(callback);
    AudioManager::getInstance()->playSFX(SHAKE_SOUND);
    _inputBlock.hold();
    const engine::Size& size = _lock->getContentSize();
    _lock->runAction(engine::Sequence::create(
        Shake::create(SHAKE_DURATION, Vec2(SHAKE_AMPLITUDE * size.width, SHAKE_AMPLITUDE * size.height), SHAKE_STEPS),
        engine::CallFunc::create([this] { burstOpen(); })));
}

void MenuLock::burstOpen() {
    AudioManager::getInstance()->playSFX(OPEN_SOUND);
    // A missing flash picture skips only the flash; the opening goes on.
    if (engine::Sprite* flash = engine::Sprite::createWithSpriteFrameName(FLASH_FRAME)) {
        flash->setScale(FLASH_SCALE);
        addChild(flash);
        flash->runAction(
            engine::Sequence::create(engine::FadeTo::create(BURST_DURATION, 0), engine::RemoveSelf::create()));
    }
    _lock->setSpriteFrame(OPENED_FRAME);
    _lock->runAction(
        engine::Spawn::create(engine::ScaleTo::create(BURST_DURATION, OPENED_SCALE),
                              engine::Sequence::create(engine::FadeTo::create(BURST_DURATION, 0),
                                                       engine::CallFunc::create([this] { finishOpening(); }))));
    for (engine::Sprite* part : {_chains.get(), _shadow.get()}) {
        if (part)
            part->runAction(
                engine::Sequence::create(engine::FadeTo::create(BURST_DURATION, 0), engine::RemoveSelf::create()));
    }
}

// The callback runs while input is still blocked.
void MenuLock::finishOpening() {
    // The callback may drop the last other reference to the lock, and the lines after it still use
    // its members.
    engine::RefPtr<MenuLock> keep(this);
    std::function<void()> callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
    // Removal from a running tree calls onExit, which releases again, so a release without a hold
    // has to be harmless.
    _inputBlock.release();
    removeFromParentAndCleanup(true);
}

void MenuLock::onExit() {
    Node::onExit();
    _inputBlock.release();
}

}  // namespace morvane
