/*
 * Turns a stream of touch points into a tapering textured strip and then lets it wither away. push
 * stores points newest first, fills wide gaps and trims to the capacity, after which
 * rebuildVertices recomputes the whole strip. The scheduled update waits for the growing phase to
 * end, then has pop take the oldest points each frame until the node removes itself. The vertex
 * arrays are sized once from the capacity, so the point count must be within it whenever the strip
 * is rebuilt.
 */
#include "ui/Slash.h"

#include <cmath>

#include "app/ScreenMetrics.h"
#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace morvane {
namespace {

constexpr size_t kMostPointsWhileGrowing = 14;
constexpr float kGrowingTime = 0.2f;
constexpr int kFastShrink = 9;
constexpr int kSlowShrink = 3;

// Turns the point about the centre by an angle in radians, using the standard rotation matrix.
engine::Vec2 rotatedAbout(const engine::Vec2& point, const engine::Vec2& centre, float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    const engine::Vec2 d = point - centre;
    return centre + engine::Vec2(d.x * c - d.y * s, d.x * s + d.y * c);
}

}  // namespace

Slash* Slash::create(const std::string& textureFile, float stroke, int capacity) {
    return engine::createAutoreleasedWith<Slash>(
        [&](Slash* slash) { return slash->init(textureFile, stroke, capacity); });
}

bool Slash::init(const std::string& textureFile, float stroke, int capacity) {
    if (capacity < MIN_CAPACITY) {
        engine::Log::line("Slash: a capacity of " + std::to_string(capacity) + " holds no strip (at least " +
                          std::to_string(MIN_CAPACITY) + ")");
        return false;
    }
    if (!engine::Node::init()) return false;
    engine::Node::setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    setColor(engine::Color3B::WHITE);
    setOpacity(255);
    _texture = engine::TextureCache::getInstance()->addImage(textureFile);
    setStroke(stroke);
    _capacity = capacity;
    // A strip of n points has one vertex at each tip and two at each inner point: 1 + 2(n - 2) + 1
    // = 2(n - 1). The smallest capacity, 3, gives 4 vertices.
    _vertices.assign(static_cast<size_t>(2 * (capacity - 1)), engine::Vec2::ZERO);
    _texCoords.assign(static_cast<size_t>(2 * (capacity - 1)), engine::Vec2::ZERO);
    setProgram(engine::ProgramCache::getInstance()->getProgram(engine::ProgramCache::POSITION_TEXTURE_U_COLOR));
    _colorLocation = getProgram() ? getProgram()->getUniformLocation("u_color") : -1;
    _finished = _autoCleanupMult = false;
    _elapsed = 0;
    scheduleUpdate();
    return true;
}

void Slash::setStroke(float metres) { _stroke = metres * getPTMRatio(); }

void Slash::push(const engine::Vec2& point) {
    if (_points.empty()) {
        _points.push_front(point);
        return;
    }
    const engine::Vec2 newest = _points.front();
    const float distance = (point - newest).length();
    if (distance < POINT_SPACING) {
        _points.push_front(point);
    } else {
        // Rounds up to enough steps to stay within the spacing: a distance of 25 gives 3 steps of
        // about 8.3, and exactly 10 gives 2 steps of 5. The last step uses the point itself, so no
        // rounding error creeps in.
        const int steps = static_cast<int>(distance / POINT_SPACING) + 1;
        for (int i = 1; i <= steps; ++i)
            _points.push_front(i == steps ? point : newest + (point - newest) * (static_cast<float>(i) / steps));
    }
    while (static_cast<int>(_points.size()) > _capacity) _points.pop_back();
    // Must follow the trimming above; one point too many would write past the end of the vertex
    // arrays.
    rebuildVertices();
}

void Slash::rebuildVertices() {
    const int n = static_cast<int>(_points.size());
    if (n < 2) return;
    const float S = _stroke;
    _vertices[0] = _points[0];
    _texCoords[0] = {0, 0.5f};
    for (int i = 1; i <= n - 2; ++i) {
        // Widens from the tip to the middle and narrows again. With S = 40 and n = 8, the half
        // width is 10 at i = 2, 20 at i = 4 and 10 at i = 6, so the ribbon is S wide at its
        // thickest.
        const float halfWidth = i < n / 2 ? S * i / n : S - S * i / n;
        const engine::Vec2& q = _points[static_cast<size_t>(i - 1)];
        const engine::Vec2& p = _points[static_cast<size_t>(i)];
        const float delta = (p - q).length();
        const float angle = std::atan2(p.y - q.y, p.x - q.x);
        // The pair is laid out as if the segment from q ran along the x axis, then rotated about q
        // onto its real direction. That puts both vertices beside p, at right angles to the
        // segment. For two equal points delta and angle are 0, so the pair simply lies above and
        // below.
        _vertices[static_cast<size_t>(2 * i - 1)] = rotatedAbout({q.x + delta, q.y + halfWidth}, q, angle);
        _vertices[static_cast<size_t>(2 * i)] = rotatedAbout({q.x + delta, q.y - halfWidth}, q, angle);
        _texCoords[static_cast<size_t>(2 * i - 1)] = {0.5f, 1};
        _texCoords[static_cast<size_t>(2 * i)] = {0.5f, 0};
    }
    // Overrides the 0.5 the loop gave the first inner pair. With two points there is no such pair,
    // and the tail below overwrites index 1; index 2 still exists because the capacity is at least
    // 3.
    _texCoords[1] = {0.25f, 1};
    _texCoords[2] = {0.25f, 0};
    _vertices[static_cast<size_t>(2 * n - 3)] = _points.back();
    _texCoords[static_cast<size_t>(2 * n - 3)] = {0.75f, 0.5f};
}

void Slash::update(float dt) {
    // Too many points end the growing phase and start the shrinking in this same call, whereas
    // running out of time starts it at the next update.
    if (_points.size() > kMostPointsWhileGrowing) _finished = true;
    if (!_finished) {
        _elapsed += dt;
        if (_elapsed >= kGrowingTime) _finished = true;
        return;
    }
    // With the flag set, the second half of the shrinking is slower: at a capacity of 20, a slash
    // of 10 points or fewer loses 3 per frame instead of 9.
    const bool slowly = _autoCleanupMult && static_cast<int>(_points.size()) <= _capacity / 2;
    pop(slowly ? kSlowShrink : kFastShrink);
}

// Takes points from the back, the oldest end, so the tail catches up with the newest point. An
// empty slash also ends up in the removal below.
void Slash::pop(int count) {
    for (int i = 0; i < count && !_points.empty(); ++i) _points.pop_back();
    if (_points.size() >= 3) {
        rebuildVertices();
        return;
    }
    _points.clear();
    // Leaving the parent may release the last reference, so this one keeps the object alive until
    // the method returns.
    engine::RefPtr<Slash> keep(this);
    autoCleanupPerformed();
    removeFromParentAndCleanup(true);
}

std::vector<engine::Vec2> Slash::getVertices() const {
    const size_t n = _points.size();
    // The arrays keep stale entries beyond the current strip, so just the first 2n - 2 are copied.
    // The test also keeps the unsigned 2n - 2 from wrapping when there are no points.
    return n < 2 ? std::vector<engine::Vec2>()
                 : std::vector<engine::Vec2>(_vertices.begin(), _vertices.begin() + (2 * n - 2));
}

std::vector<engine::Vec2> Slash::getTexCoords() const {
    const size_t n = _points.size();
    return n < 2 ? std::vector<engine::Vec2>()
                 : std::vector<engine::Vec2>(_texCoords.begin(), _texCoords.begin() + (2 * n - 2));
}

void Slash::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t) {
    if (_points.size() < 3) return;
    const uint32_t vertexCount = static_cast<uint32_t>(2 * _points.size() - 2);
    auto command = engine::RenderCommand::customFor(this, getGlobalZOrder(), transform, [this, renderer, vertexCount] {
        renderer->useProgram(getProgram());
        // Saved and restored so that the slash's blending does not carry over to whatever is drawn
        // next.
        const engine::BlendFunc saved = renderer->getBlendFunc();
        renderer->setBlendFunc(getBlendFunc());
        const engine::Color3B& color = getColor();
        renderer->setUniform("u_color",
                             engine::Vec4(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, getOpacity() / 255.0f));
        renderer->bindTexture(_texture.get());
        renderer->drawArrays(engine::gl::TRIANGLE_STRIP, vertexCount);
        renderer->setBlendFunc(saved);
    });
    command.kind = engine::RenderCommandKind::Strip;
    command.texture = _texture;
    for (const engine::Vec2& vertex : getVertices()) command.strip.push_back(transform.apply(vertex));
    renderer->addCommand(std::move(command));
}

}  // namespace morvane
