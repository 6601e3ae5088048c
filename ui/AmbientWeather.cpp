/*
 * Attaches particle systems to scenery sprites and bends them to the speed of the run. Each effect
 * reads the system's starting values, then followRun() schedules a callback that sets the values
 * anew from them every frame, so changes do not pile up. Scaling by depth or strength is applied
 * once, when the effect is attached. If no particle system could be made, the effect does nothing.
 */
#include "ui/AmbientWeather.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "ui/ExtendedSprite.h"
#include "ui/RunSpeed.h"

namespace morvane {
namespace {

using engine::Color4F;
using engine::ParticleSystem;
using engine::Vec2;

constexpr float kFirefliesCalmShare = 0.3f;
constexpr float kSakuraTravel = 0.6f;

Color4F withAlphaTimes(Color4F color, float factor) {
    color.a *= factor;
    return color;
}

float runSceneWidth() {
    // Without a running scene the window's width stands in.
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    return scene ? scene->getContentSize().width : engine::Director::getInstance()->getWinSize().width;
}

// Every frame under `key`, only while a run is open.
void followRun(ParticleSystem* system, const char* key, std::function<void(float speed)> adjust) {
    // Tested once, when the effect is attached: a run opened later does not start the callback.
    // The callback is scheduled on the system it changes, so it runs only while that system
    // exists.
    if (!RunSpeed::isRunOpen()) return;
    system->schedule([adjust](float) { adjust(RunSpeed::current()); }, key);
}

void thinByDepth(ParticleSystem* system, float depth) {
    if (depth > 0) {
        // A smaller depth gives more but smaller and fainter particles: at 0.5, 100 become 200 of
        // half the size and alpha. The limit is applied as a double because the quotient for a
        // tiny depth may not fit an int.
        const double count = std::min<double>(system->getTotalParticles() / static_cast<double>(depth),
                                              ParticleSystem::MAX_TOTAL_PARTICLES);
        system->setTotalParticles(static_cast<int>(count));
    } else {
        engine::Log::line("AmbientWeather: a depth factor of " + std::to_string(depth) + " keeps the fireflies' count");
    }
    // These scalings also apply when the depth is zero or negative and the count was left alone.
    system->setStartSize(system->getStartSize() * depth);
    system->setStartSizeVar(system->getStartSizeVar() * depth);
    system->setEndSize(system->getEndSize() * depth);
    system->setEndSizeVar(system->getEndSizeVar() * depth);
    system->setStartColor(withAlphaTimes(system->getStartColor(), depth));
    system->setStartColorVar(withAlphaTimes(system->getStartColorVar(), depth));
    system->setEndColor(withAlphaTimes(system->getEndColor(), depth));
    system->setEndColorVar(withAlphaTimes(system->getEndColorVar(), depth));
    system->setPosVar({system->getPosVar().x, depth});
}

}  // namespace

void AmbientWeather::fireflies(ExtendedSprite& sprite, float depth, const char* description) {
    ParticleSystem* system = sprite.addCentredParticles(description);
    if (!system) return;
    const float speed0 = system->getSpeed();
    const Vec2 pos0 = system->getPosition();
    const float threshold = kFirefliesCalmShare * RunSpeed::MAX_SPEED;
    followRun(system, FIREFLIES_SCHEDULE, [system, speed0, pos0, threshold, depth](float s) {
        system->setSpeed(speed0 + 2 * s * depth);
        system->setPosition(pos0.x + 2 * s * depth, pos0.y);
        // Calm fireflies fly every way and faster runs narrow the spread: 360 at rest, 190 at half
        // the threshold, 20 at the threshold, and a fixed 30 above it.
        system->setAngleVar(s > threshold ? 30.0f : 360.0f - 340.0f * s / threshold);
        system->setGravity({-s * depth, 0});
    });
    thinByDepth(system, depth);
}

void AmbientWeather::sakura(ExtendedSprite& sprite, const char* description) {
    ParticleSystem* system = sprite.addCentredParticles(description);
    if (!system) return;
    const Vec2 pos0 = system->getPosition();
    followRun(system, SAKURA_SCHEDULE, [system, pos0](float s) {
        const float f = s / RunSpeed::MAX_SPEED;
        // At half the top speed in a scene 1280 wide, the emitter moves 0.5 x 1280 x 0.6 = 384 to
        // the right and gravity is (-200, -50). Gravity is replaced, not added to, so at speed 0
        // it is zero.
        system->setPosition(pos0.x + f * runSceneWidth() * kSakuraTravel, pos0.y);
        system->setGravity({-400 * f, -100 * f});
    });
}

void AmbientWeather::dust(ExtendedSprite& sprite, float depth) {
    ParticleSystem* system = sprite.addCentredParticles("particles_dust.plist");
    if (!system) return;
    const float speed0 = system->getSpeed();
    const Vec2 pos0 = system->getPosition();
    const Vec2 grav0 = system->getGravity();
    // Shares its key with the fireflies, but each callback is scheduled on its own system.
    followRun(system, FIREFLIES_SCHEDULE, [system, speed0, pos0, grav0, depth](float s) {
        system->setSpeed(speed0 + 2 * s * depth);
        system->setPosition(pos0.x + 2 * s * depth, pos0.y);
        // The spread closes evenly, from 360 at rest through 180 at half speed to 0 at the top
        // speed.
        system->setAngleVar(360.0f - 360.0f * s / RunSpeed::MAX_SPEED);
        system->setGravity(grav0 + Vec2(-s * depth, 0));
    });
    // The cube makes distant dust fade quickly: depth 0.5 leaves an eighth of the starting alpha.
    system->setStartColor(withAlphaTimes(system->getStartColor(), depth * depth * depth));
}

void AmbientWeather::wind(ExtendedSprite& sprite, float strength) {
    ParticleSystem* system = sprite.addCentredParticles("particles_wind.plist");
    if (!system) return;
    const float speed0 = system->getSpeed();
    const Vec2 pos0 = system->getPosition();
    const float gx = system->getGravity().x;
    float gy = system->getGravity().y;
    // Strength 0.2 gives 0.7 of the alpha; from 0.5 on the colours stay as loaded.
    const float m = std::min(strength + 0.5f, 1.0f);
    system->setStartColor(withAlphaTimes(system->getStartColor(), m));
    system->setEndColor(withAlphaTimes(system->getEndColor(), m));
    // Must come before followRun(), whose callback copies `gy`. The reduced value reaches the
    // system only through that callback, so without an open run the loaded gravity stays.
    if (strength < 0.5f) gy *= 0.2f;
    followRun(system, WIND_SCHEDULE, [system, speed0, pos0, gx, gy, strength](float s) {
        // With strength 0.5 and speed 300, the particles gain 300 in speed, the emitter moves 600
        // to the right, and gravity changes by (-150, -15).
        system->setSpeed(speed0 + 2 * strength * s);
        system->setPosition(pos0.x + 4 * strength * s, pos0.y);
        system->setGravity({gx - s * strength, gy - 0.1f * s * strength});
    });
}

}  // namespace morvane
