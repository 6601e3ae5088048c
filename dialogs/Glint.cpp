#include "dialogs/Glint.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/Sprite.h"
#include "ui/NodePlacement.h"

namespace morvane {

void Glint::repeat(engine::Node* host, const Shape& shape) {
    if (!host) return;
    engine::WeakRef<engine::Node> weak(host);
    host->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::DelayTime::create(shape.wait), engine::CallFunc::create([weak, shape] {
                                     if (engine::Node* node = weak.get()) flash(node, shape);
                                 }))));
}

void Glint::flash(engine::Node* host, const Shape& shape) {
    engine::Sprite* glint = engine::Sprite::createWithSpriteFrameName(FRAME);
    if (!host || !glint) return;
    glint->setBlendFunc(engine::BlendFunc::ADDITIVE);
    glint->setScale(0.0f);
    host->addChild(glint);
    setRelativePosition(glint, shape.at);
    glint->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, shape.a, shape.b), engine::ScaleTo::create(0.1f, shape.b, shape.b),
        engine::ScaleTo::create(0.4f, shape.c, 0.0f), engine::RemoveSelf::create()));
}

}  // namespace morvane
