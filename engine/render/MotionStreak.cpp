/*
 * Records where a node has been and turns that record into a strip for the renderer. Both ways of
 * creating a streak end in initWithFade, which sets the limits and schedules update. From then on
 * update ages, trims and extends the point list, kept oldest first, while draw only reads it.
 */
#include "engine/render/MotionStreak.h"

#include <cmath>

#include "engine/render/LineStrip.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
constexpr float kFramesPerSecondOfPoints = 60;  // at most one point a frame at 60 frames a second
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   const std::string& textureFile) {
    return create(fade, minSegment, stroke, color, TextureCache::getInstance()->addImage(textureFile));
}

MotionStreak* MotionStreak::create(float fade, float minSegment, float stroke, const Color3B& color,
                                   Texture2D* texture) {
    return createAutoreleasedWith<MotionStreak>(
        [&](MotionStreak* streak) { return streak->initWithFade(fade, minSegment, stroke, color, texture); });
}

bool MotionStreak::initWithFade(float fade, float minSegment, float stroke, const Color3B& color, Texture2D* texture) {
    if (!Node::init() || !(fade > 0)) return false;
    _fade = fade;
    // With 0 the distance test in update passes even while the node stands still, so points then
    // pile up in one place.
    _minSegment = minSegment < 0 ? 0 : minSegment;
    _stroke = stroke;
    // A fade of 0.5 gives 30 + 2 = 32 points, which bounds the list when updates come faster than
    // 60 a second.
    _maxPoints = static_cast<size_t>(fade * kFramesPerSecondOfPoints) + 2;
    _texture = texture;
    setColor(color);
    setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    setProgram(ProgramCache::getInstance()->getProgram(ProgramCache::POSITION_TEXTURE_COLOR));
    scheduleUpdate();
    return true;
}

void MotionStreak::update(float dt) {
    for (auto& point : _points) point.age += dt;
    // New points join at the back with age 0, so the expired ones form a run at the front and a
    // single erase removes them.
    size_t expired = 0;
    while (expired < _points.size() && _points[expired].age >= _fade) ++expired;
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));

    const Vec2& head = getPosition();
    // The empty test must come first, as back() needs an element; it also lets the first point in
    // without a distance.
    bool moved = _points.empty() || _points.back().position.distance(head) >= _minSegment;
    if (moved) {
        if (_points.size() >= _maxPoints) _points.erase(_points.begin());
        _points.push_back({head, 0});
    }
}

std::vector<Vec2> MotionStreak::stripVertices() const {
    std::vector<Vec2> line;
    for (const auto& point : _points) line.push_back(point.position);
    return LineStrip::widen(line, _stroke / 2);
}

void MotionStreak::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    // A single point has no direction to widen across, so nothing is sent to the renderer.
    if (_points.size() < 2) return;
    // Points are kept in the parent's space: undo the node's own placement.
    const AffineTransform parent = transform * getNodeToParentTransform().inverse();
    RenderCommand command = RenderCommand::forNode(RenderCommandKind::Strip, this, parent);
    if (_texture) {
        command.texture = _texture;
        command.name = _texture->getKey();
    }
    for (const Vec2& vertex : stripVertices()) command.strip.push_back(parent.apply(vertex));
    renderer->addCommand(std::move(command));
}

}  // namespace engine
