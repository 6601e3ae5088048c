/*
 * Turns two end points and a seed into a drawable bolt. A strike queues the show, hold and fade
 * actions, counts the lines to size the arrays, then reseeds and fills _points, from which the
 * strip in _vertices is built for draw. _pointCount tells how much of both arrays is in use, since
 * they only grow. A split bolt finally strikes a child bolt from the fork, with the same seed but
 * arrays of its own.
 */
#include "ui/Lightning.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/render/LineStrip.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace morvane {
namespace {

constexpr int kInitialVertexCapacity = 16;
constexpr int kDisplacementSteps = 101;

}  // namespace

Lightning* Lightning::create(const engine::Vec2& from, const engine::Vec2& to, float duration, float fadeDuration,
                             const std::string& textureFile) {
    return create(from, to, duration, fadeDuration, engine::TextureCache::getInstance()->addImage(textureFile));
}

Lightning* Lightning::create(const engine::Vec2& from, const engine::Vec2& to, float duration, float fadeDuration,
                             engine::Texture2D* texture) {
    return engine::createAutoreleasedWith<Lightning>(
        [&](Lightning* bolt) { return bolt->init(from, to, duration, fadeDuration, texture); });
}

bool Lightning::init(const engine::Vec2& from, const engine::Vec2& to, float duration, float fadeDuration,
                     const std::string& textureFile) {
    return init(from, to, duration, fadeDuration, engine::TextureCache::getInstance()->addImage(textureFile));
}

bool Lightning::init(const engine::Vec2& from, const engine::Vec2& to, float duration, float fadeDuration,
                     engine::Texture2D* texture) {
    if (!engine::Node::init()) return false;
    setProgram(engine::ProgramCache::getInstance()->getProgram(engine::ProgramCache::POSITION_TEXTURE_U_COLOR));
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    engine::Node::setOpacityModifyRGB(false);
    setColor(engine::Color3B::WHITE);
    setOpacity(255);
    _autoRemove = false;
    engine::Node::setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    _texture = texture;
    _source = from;
    _destination = to;
    _splitDestination = engine::Vec2::ZERO;
    _duration = duration;
    _fadeDuration = fadeDuration;
    _split = false;
    _displacement = 120;
    _minDisplacement = 4;
    _width = 1.0f;
    ensureCapacity(kInitialVertexCapacity);
    return true;
}

void Lightning::setTexture(engine::Texture2D* texture) {
    _texture = texture;
    updateBlendFunc();
}

void Lightning::updateBlendFunc() {
    if (!_texture || _texture->hasPremultipliedAlpha()) {
        engine::Node::setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
        return;
    }
    engine::Node::setBlendFunc(engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // This blend multiplies by alpha itself, so a colour already scaled by the opacity would be
    // darkened twice.
    setOpacityModifyRGB(false);
}

void Lightning::setColor(const engine::Color3B& color) {
    // Kept unscaled, so that each change of opacity starts from the full colour and the darkening
    // does not build up.
    _realColor = color;
    if (!isOpacityModifyRGB()) {
        engine::Node::setColor(color);
        return;
    }
    const uint8_t opacity = getOpacity();
    // Integer scaling rounds down: a part of 200 at opacity 128 gives 25600 / 255 = 100.
    engine::Node::setColor(engine::Color3B(static_cast<uint8_t>(color.r * opacity / 255),
                                           static_cast<uint8_t>(color.g * opacity / 255),
                                           static_cast<uint8_t>(color.b * opacity / 255)));
}

void Lightning::setOpacity(uint8_t opacity) {
    engine::Node::setOpacity(opacity);
    if (isOpacityModifyRGB()) setColor(_realColor);
}

void Lightning::setOpacityModifyRGB(bool modify) {
    engine::Node::setOpacityModifyRGB(modify);
    setColor(_realColor);
}

void Lightning::strikeRandom() { strikeWithSeed(static_cast<uint32_t>(engine::random::rand48().nextLong())); }

void Lightning::strikeWithSeed(uint32_t seed) {
    _seed = seed;
    strike();
}

void Lightning::setInitialPoints(const engine::Vec2* points, int count) {
    count = std::max(count, 0);
    // The next strike appends after these points, so they survive from strike to strike. A
    // negative count is taken as none.
    _initialPointCount = count;
    ensureCapacity(2 * count);
    std::copy(points, points + count, _points.begin());
}

bool Lightning::ensureCapacity(int vertexCount) {
    if (static_cast<int>(_vertices.size()) >= vertexCount) return false;
    _vertices.resize(static_cast<size_t>(vertexCount));
    _points.resize(static_cast<size_t>(vertexCount / 2));
    return true;
}

engine::Vec2 Lightning::displaced(engine::Vec2 point, int displacement) {
    // A remainder of 0 to 100 becomes -0.5 to 0.5 of the displacement: at 120, a draw of 150
    // leaves 49, a shift of -0.01 * 120 = -1.2. The draw for x comes before the one for y;
    // swapping them would change the shape a seed gives.
    point.x += ((_random.nextLong() % kDisplacementSteps) / 100.0f - 0.5f) * displacement;
    point.y += ((_random.nextLong() % kDisplacementSteps) / 100.0f - 0.5f) * displacement;
    return point;
}

// Dry run of addLightning's recursion. The count depends on the two displacements alone, not on
// points or draws: 120 halves to 60, 30, 15, 7 and 3, which with a minimum of 4 makes five levels
// of splits and 32 lines. The minimum must be at least 1, because halving settles at 0 and the
// recursion ends only below the minimum.
int Lightning::computeNumberOfLines(const engine::Vec2& from, const engine::Vec2& to, int displacement,
                                    int minDisplacement) {
    if (displacement < minDisplacement) return 1;
    const engine::Vec2 mid = displaced((from + to) * 0.5f, displacement);
    const int half = static_cast<int>(displacement * 0.5f);
    return computeNumberOfLines(from, mid, half, minDisplacement) +
           computeNumberOfLines(mid, to, half, minDisplacement);
}

// Appends the lines in path order, so the half at the source must come first. The midpoint
// returned by the outermost call is the fork.
engine::Vec2 Lightning::addLightning(const engine::Vec2& from, const engine::Vec2& to, int displacement,
                                     int minDisplacement) {
    engine::Vec2 mid = (from + to) * 0.5f;
    if (displacement < minDisplacement) {
        // Each line adds only its end, since its start is the end of the line before. The first
        // start is stored just when no initial points precede it.
        if (_pointCount == 0) _points[static_cast<size_t>(_pointCount++)] = from;
        _points[static_cast<size_t>(_pointCount++)] = to;
        return mid;
    }
    mid = displaced(mid, displacement);
    const int half = static_cast<int>(displacement * 0.5f);
    addLightning(from, mid, half, minDisplacement);
    addLightning(mid, to, half, minDisplacement);
    return mid;
}

void Lightning::runStrikeSequence() {
    // With opacity modifying colour, setOpacity darkens the colour as well, so a fade is enough;
    // otherwise the tint to black does that part.
    engine::FiniteTimeAction* fade =
        isOpacityModifyRGB() ? static_cast<engine::FiniteTimeAction*>(engine::FadeTo::create(_fadeDuration, 0))
                             : engine::Spawn::create(engine::TintTo::create(_fadeDuration, 0, 0, 0),
                                                     engine::FadeTo::create(_fadeDuration, 0));
    // Opacity and real colour are read here, before the fade changes them, so that a reused bolt
    // gets them back. Hide comes first to keep the restored bolt from showing.
    engine::FiniteTimeAction* ending =
        _autoRemove ? static_cast<engine::FiniteTimeAction*>(engine::RemoveSelf::create(true))
                    : engine::Sequence::create(engine::Hide::create(), engine::FadeTo::create(0, getOpacity()),
                                               engine::TintTo::create(0, _realColor));
    runAction(engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(_duration), fade, ending));
}

void Lightning::strike() {
    setVisible(false);
    runStrikeSequence();

    _random.seed(_seed);
    const int lines = computeNumberOfLines(_source, _destination, _displacement, _minDisplacement);
    // One point per line, the initial points and the first start: 32 lines without initial points
    // need 33 points, so 66 vertices.
    ensureCapacity(2 * (lines + _initialPointCount + 1));

    _pointCount = _initialPointCount;
    // Counting used up draws, so the generator is seeded again to begin the shape at the seed's
    // first draw.
    _random.seed(_seed);
    const engine::Vec2 fork = addLightning(_source, _destination, _displacement, _minDisplacement);
    buildStrip();
    if (_split) strikeBranch(fork);
}

void Lightning::buildStrip() {
    const std::vector<engine::Vec2> points = getPoints();
    // A single point has no direction to widen along, so both its vertices fall back to the point
    // itself.
    const std::vector<engine::Vec2> edges =
        points.size() >= 2 ? engine::LineStrip::widen(points, _width * 0.5f) : std::vector<engine::Vec2>();
    const float n = static_cast<float>(_pointCount);
    for (size_t i = 0; i < points.size(); ++i) {
        const float v = static_cast<float>(i) / n;
        _vertices[2 * i] = {i * 2 < edges.size() ? edges[2 * i] : points[i], {0, v}};
        _vertices[2 * i + 1] = {i * 2 + 1 < edges.size() ? edges[2 * i + 1] : points[i], {1, v}};
    }
}

// The branch is created once and reused, so the settings are copied again at each strike in case
// the parent's have changed. Its split flag is not set here, so it does not fork in turn by
// itself.
void Lightning::strikeBranch(const engine::Vec2& fork) {
    if (!_branch) {
        _branch = Lightning::create(fork, _splitDestination, _duration, _fadeDuration, _texture.get());
        if (!_branch) return;
        addChild(_branch.get(), -1);
    }
    _branch->setStrikeSource(fork);
    _branch->setStrikeDestination(_splitDestination);
    _branch->setMinDisplacement(_minDisplacement);
    _branch->setDisplacement(static_cast<int>(_displacement * 0.5f));
    _branch->setLightningWidth(_width);
    _branch->setOpacityModifyRGB(isOpacityModifyRGB());
    _branch->setColor(_realColor);
    _branch->setOpacity(getOpacity());
    _branch->setDuration(_duration);
    _branch->setFadeDuration(_fadeDuration);
    // The parent's path up to and including the fork: 33 points give 1 + 16.5, cut to 17, and
    // index 16 is the midpoint of 32 lines.
    _branch->setInitialPoints(_points.data(), static_cast<int>(1 + _pointCount * 0.5f));
    _branch->strikeWithSeed(_seed);
}

std::vector<engine::Vec2> Lightning::getPoints() const {
    return std::vector<engine::Vec2>(_points.begin(), _points.begin() + _pointCount);
}

std::vector<Lightning::Vertex> Lightning::getVertices() const {
    return std::vector<Vertex>(_vertices.begin(), _vertices.begin() + 2 * _pointCount);
}

void Lightning::draw(engine::Renderer* renderer, const engine::AffineTransform& transform, uint32_t) {
    const int vertexCount = 2 * _pointCount;
    // The vertex count is fixed now, while texture and colour are read when the command runs. The
    // lambda holds plain pointers to the bolt and the renderer, so both must outlive it.
    auto command = engine::RenderCommand::customFor(this, getGlobalZOrder(), transform, [this, renderer, vertexCount] {
        renderer->useProgram(getProgram());
        renderer->setBlendFunc(engine::BlendFunc::ADDITIVE);
        renderer->bindTexture(_texture.get());
        const engine::Color3B& shown = getDisplayedColor();
        renderer->setUniform("u_color",
                             engine::Vec4(shown.r / 255.0f, shown.g / 255.0f, shown.b / 255.0f, getOpacity() / 255.0f));
        renderer->drawArrays(engine::gl::TRIANGLE_STRIP, static_cast<uint32_t>(vertexCount));
    });
    command.kind = engine::RenderCommandKind::Strip;
    command.texture = _texture;
    for (int i = 0; i < vertexCount; ++i) command.strip.push_back(transform.apply(_vertices[i].position));
    renderer->addCommand(std::move(command));
}

}  // namespace morvane
