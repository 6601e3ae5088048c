/*
 * Gives a scenery sprite its own program state and fills in the uniforms of its shader. Refraction
 * is set once, while sand displacement also schedules a callback that moves the texture offset
 * every frame. If the program is not in the cache, both return before changing the sprite.
 */
#include "ui/AmbientShaders.h"

#include "app/GraphicsManager.h"
#include "engine/base/Random.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Director.h"
#include "ui/ExtendedSprite.h"
#include "ui/RunSpeed.h"

namespace morvane {
namespace {

constexpr float kRandomRange = 100.0f;
constexpr float kFlowScale = 0.05f;

engine::ProgramState* newStateFor(const char* name) {
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram(name);
    return program ? engine::ProgramState::create(program) : nullptr;
}

}  // namespace

void AmbientShaders::refraction(ExtendedSprite& sprite, float intensity) {
    engine::ProgramState* state = newStateFor(REFRACTION);
    if (!state) return;
    sprite.setProgramState(state);
    state->setUniformTexture("u_refraction", GraphicsManager::getInstance()->getRefractionTexture());
    state->setUniformFloat("u_random", static_cast<float>(engine::random::rand48().nextUnit()) * kRandomRange);
    state->setUniformFloat("u_intensity", intensity);
    if (engine::Texture2D* texture = sprite.getTexture()) texture->setAntiAliasTexParameters();
}

void AmbientShaders::sandDisplacement(ExtendedSprite& sprite, float flow) {
    engine::ProgramState* state = newStateFor(SAND_DISPLACEMENT);
    if (!state) return;
    const engine::Rect rect = sprite.getTextureRect();
    engine::Texture2D* texture = sprite.getTexture();
    const engine::Size size = texture ? texture->getContentSize() : engine::Size();
    // The offset keeps growing while the sand flows, so the texture has to repeat for samples
    // beyond its edge. The setting belongs to the texture and so reaches other sprites that draw
    // from it.
    if (texture)
        texture->setTexParameters({engine::gl::LINEAR, engine::gl::LINEAR, engine::gl::REPEAT, engine::gl::REPEAT});

    sprite.setOffsetAccumulator(0.0f);
    ExtendedSprite* target = &sprite;
    // The callback holds its own reference, so the state stays valid even if the sprite is given
    // another one.
    engine::RefPtr<engine::ProgramState> flowing(state);
    sprite.schedule(
        [target, flowing, flow](float dt) {
            const float timeScale = engine::Director::getInstance()->getTimeScale();
            // At 60 frames a second, with flow 1, speed 300 and time scale 1, a frame adds 300 x
            // 0.05 / 60 = 0.25. At speed 0 the sand stands still.
            target->setOffsetAccumulator(target->getOffsetAccumulator() +
                                         dt * flow * kFlowScale * RunSpeed::current() * timeScale);
            flowing->setUniformFloat("u_offset", target->getOffsetAccumulator());
        },
        SPEED_SCHEDULE);

    // Falling back to 1 avoids a division by zero when there is no texture. Otherwise the corner
    // and size become shares of the texture: x = 256 in a width of 1024 gives 0.25.
    const float width = size.width > 0 ? size.width : 1.0f;
    const float height = size.height > 0 ? size.height : 1.0f;
    state->setUniformVec2("u_topLeftCorner", {rect.origin.x / width, rect.origin.y / height});
    state->setUniformVec2("u_size", {rect.size.width / width, rect.size.height / height});
    sprite.setProgramState(state);
}

}  // namespace morvane
