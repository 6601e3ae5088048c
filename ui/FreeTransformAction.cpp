/*
 * Interpolates four corner positions in straight lines and writes them into the target through its
 * getVertex and setVertex pair, so the new shape shows when the sprite next hands its free quad to
 * the drawing.
 */
#include "ui/FreeTransformAction.h"

#include "ui/FreeTransformSprite.h"

namespace morvane {

FreeTransformAction* FreeTransformAction::create(float duration, const Vertices& from, const Vertices& to) {
    return engine::createAutoreleasedWith<FreeTransformAction>(&FreeTransformAction::initWithDuration, duration, from,
                                                               to);
}

bool FreeTransformAction::initWithDuration(float duration, const Vertices& from, const Vertices& to) {
    if (!ActionInterval::initWithDuration(duration)) return false;
    _from = from;
    _to = to;
    return true;
}

FreeTransformAction* FreeTransformAction::clone() const { return create(_duration, _from, _to); }

FreeTransformAction* FreeTransformAction::reverse() const { return create(_duration, _to, _from); }

void FreeTransformAction::update(float t) {
    auto* sprite = dynamic_cast<FreeTransformSprite*>(_target);
    if (!sprite) return;
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2& from = _from.corners[static_cast<size_t>(i)];
        const engine::Vec2& to = _to.corners[static_cast<size_t>(i)];
        // Starting from the current vertex keeps a colour or opacity set while the action runs;
        // only x and y are replaced, so 10 to 30 at t = 0.25 gives 15.
        engine::QuadVertex corner = sprite->getVertex(i);
        corner.position.x = from.x + (to.x - from.x) * t;
        corner.position.y = from.y + (to.y - from.y) * t;
        sprite->setVertex(corner, i);
    }
}

}  // namespace morvane
