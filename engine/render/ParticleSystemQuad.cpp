/*
 * Turns the live particles of a ParticleSystem into textured quads for the renderer. The create
 * functions differ only in which initialiser they run; emission and movement stay in the base
 * class. At drawing time particleQuads builds one quad per particle in the node's space, and draw
 * applies the node's transform and queues them as a single command.
 */
#include "engine/render/ParticleSystemQuad.h"

#include <cmath>

#include "engine/io/FileUtils.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// The clamp is needed because moveParticle adds to colours without limiting them. Rounding is to
// nearest: 0.5 becomes 127.5 and then 128.
Color4B toBytes(const Color4F& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255)); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}
}  // namespace

ParticleSystemQuad* ParticleSystemQuad::create() {
    return createAutoreleasedWith<ParticleSystemQuad>([](ParticleSystemQuad* s) { return s->init(); });
}

ParticleSystemQuad* ParticleSystemQuad::createWithTotalParticles(int count) {
    return createAutoreleasedWith<ParticleSystemQuad>(
        [count](ParticleSystemQuad* s) { return s->initWithTotalParticles(count); });
}

ParticleSystemQuad* ParticleSystemQuad::create(const std::string& plistFile) {
    ValueMap dictionary = FileUtils::getInstance()->getValueMapFromFile(plistFile);
    // An empty map counts as failure, so the caller gets null before a system is made.
    if (dictionary.empty()) return nullptr;
    return create(dictionary);
}

ParticleSystemQuad* ParticleSystemQuad::create(const ValueMap& dictionary) {
    return createAutoreleasedWith<ParticleSystemQuad>(
        [&](ParticleSystemQuad* s) { return s->initWithDictionary(dictionary); });
}

std::vector<Quad> ParticleSystemQuad::particleQuads() const {
    std::vector<Quad> quads;
    // Must be in the same space as startPos: world for FREE, the parent's for RELATIVE. Born at x
    // 100 with offset 5, a particle of an emitter now at 130 gets 5 + 100 - 130 = -25, which still
    // lands at 105 when nothing is rotated or scaled.
    const Vec2 here = getPositionType() == PositionType::FREE ? convertToWorldSpace(Vec2::ZERO) : getPosition();
    for (const Particle& p : _particles) {
        // FREE and RELATIVE particles stay where they were born when the emitter moves.
        Vec2 centre = p.pos;
        if (getPositionType() != PositionType::GROUPED) centre += p.startPos - here;
        const float half = p.size / 2;
        // The minus sign pairs with the one in emitParticle: a direction of (0, 1) is stored as
        // -90 and becomes a turn of +90 degrees here.
        const float radians = -p.rotation * 3.14159265358979323846f / 180.0f;
        const Color4B color = toBytes(p.color);
        Quad quad;
        struct Corner {
            QuadVertex* vertex;
            Vec2 offset;
            Vec2 uv;
        } corners[] = {{&quad.bl, {-half, -half}, {0, 1}},
                       {&quad.br, {half, -half}, {1, 1}},
                       {&quad.tl, {-half, half}, {0, 0}},
                       {&quad.tr, {half, half}, {1, 0}}};
        // Corners turn about the particle's centre because the offset is rotated before the centre
        // is added.
        for (const Corner& corner : corners) {
            Vec2 at = centre + corner.offset.rotated(radians);
            corner.vertex->position = Vec3(at.x, at.y, 0);
            corner.vertex->color = color;
            corner.vertex->texCoords = corner.uv;
        }
        quads.push_back(quad);
    }
    return quads;
}

void ParticleSystemQuad::draw(Renderer* renderer, const AffineTransform& transform, uint32_t) {
    RenderCommand command = RenderCommand::forNode(RenderCommandKind::Particles, this, transform);
    command.texture = getTexture();
    if (getTexture()) command.name = getTexture()->getKey();
    for (const Quad& quad : particleQuads()) command.quads.push_back(quad.transformed(transform));
    renderer->addCommand(std::move(command));
}

}  // namespace engine
