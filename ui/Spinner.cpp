/*
 * Plays an endless leaf animation built entirely from actions, with no update method. init
 * measures one leaf for the node's size and starts a loop that spawns a full set of leaves and
 * then waits. Each leaf hangs in a holder of its own: the leaf fades, scales and flies, while the
 * holder turns and finally removes itself with the leaf. The two run separate sequences that stay
 * together because their delays add up to the same time.
 */
#include "ui/Spinner.h"

#include "app/Utilities.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"

namespace morvane {

using engine::Node;

Spinner* Spinner::create() { return engine::createAutoreleased<Spinner>(); }

bool Spinner::init() {
    if (!Node::init()) return false;
    // Every leaf is measured in an unrotated holder, so the union of the five boxes is one leaf's box.
    engine::Sprite* leaf = engine::Sprite::createWithSpriteFrameName(LEAF_FRAME);
    if (leaf) {
        leaf->setScale(LEAF_START_SCALE);
        // This leaf just supplies a size and is not added to the node. If its frame is missing,
        // the size stays as it was and the cycles still run.
        setContentSize(leaf->getBoundingBox().size);
    }
    setAnchorPoint({0.5f, 0.5f});
    // The first set appears as soon as the action runs. A set lives for 1.35 + 0.5 = 1.85 s, so it
    // is gone before the next one starts at 2 s.
    runAction(engine::RepeatForever::create(engine::Sequence::create(engine::CallFunc::create([this] { spawnCycle(); }),
                                                                     engine::DelayTime::create(CYCLE_PERIOD))));
    return true;
}

void Spinner::spawnCycle() {
    for (int i = 0; i < LEAF_COUNT; ++i) addLeaf(i);
}

void Spinner::addLeaf(int index) {
    const float appear = static_cast<float>(index) * LEAF_STEP;
    // Later leaves wait less, so all of them start turning together. Leaf 1 appears at 0.25 and
    // waits 0.85, leaf 4 appears at 1.0 and waits 0.1; with the 0.25 fade both reach 1.35 s.
    const float wait = LEAF_HOLD + static_cast<float>(LEAF_COUNT - index - 1) * LEAF_STEP;

    Node* holder = Node::create();
    holder->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    // Holders stand 72 degrees apart. Since the leaf moves along its holder's y axis, the same
    // upward flight sends each one out in its own direction.
    holder->setRotation(static_cast<float>(index) * (360.0f / LEAF_COUNT));
    addChild(holder);

    engine::Sprite* leaf = engine::Sprite::createWithSpriteFrameName(LEAF_FRAME);
    if (leaf) {
        leaf->setOpacity(0);
        leaf->setScale(LEAF_START_SCALE);
        holder->addChild(leaf);
        const engine::Vec2 flight(0.0f, leaf->getContentSize().height * 0.5f);
        leaf->runAction(engine::Sequence::create(
            engine::DelayTime::create(appear),
            engine::Spawn::create(engine::FadeTo::create(LEAF_STEP, 255), engine::ScaleTo::create(LEAF_STEP, 1.0f)),
            engine::DelayTime::create(wait),
            engine::EaseAction::create(engine::Spawn::create(engine::FadeTo::create(TURN_DURATION, 0),
                                                             engine::MoveBy::create(TURN_DURATION, flight)),
                                       engine::EaseType::CubicOut)));
    }
    holder->runAction(engine::Sequence::create(
        engine::DelayTime::create(appear + LEAF_STEP + wait),
        engine::EaseAction::create(engine::RotateBy::create(TURN_DURATION, TURN_ANGLE), engine::EaseType::CubicOut),
        engine::RemoveSelf::create(true)));
}

void Spinner::stop() { Utilities::stopTreeActions(this); }

}  // namespace morvane
