/*
 * Plays a short flash over a node again and again. The loop made by repeat runs on the reference
 * node, and each round flash creates a fresh sprite that removes itself when done.
 */
#include "dialogs/Glint.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {

void Glint::repeat(engine::Node* host, const Shape& shape) { repeat(host, host, shape); }

void Glint::repeat(engine::Node* parent, engine::Node* reference, const Shape& shape) {
    if (!parent || !reference) return;
    // Parent and reference can be different nodes with different lifetimes, so both are held
    // weakly and flash checks them each round.
    engine::WeakRef<engine::Node> weakParent(parent);
    engine::WeakRef<engine::Node> weakReference(reference);
    // The wait comes first, so nothing flashes at the start.
    reference->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(shape.wait), engine::CallFunc::create([weakParent, weakReference, shape] {
            flash(weakParent.get(), weakReference.get(), shape);
        }))));
}

void Glint::flash(engine::Node* parent, engine::Node* reference, const Shape& shape) {
    engine::Sprite* glint = engine::Sprite::createWithSpriteFrameName(FRAME);
    if (!parent || !reference || !glint) return;
    glint->setBlendFunc(engine::BlendFunc::ADDITIVE);
    glint->setScale(0.0f);
    parent->addChild(glint);
    setRelativePositionForNode(glint, shape.at, reference);
    // A flash lasts 0.2 + 0.1 + 0.4 = 0.7 s; with a shorter wait, flashes overlap.
    glint->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, shape.a, shape.b), engine::ScaleTo::create(0.1f, shape.b, shape.b),
        engine::ScaleTo::create(0.4f, shape.c, 0.0f), engine::RemoveSelf::create()));
}

}  // namespace morvane
