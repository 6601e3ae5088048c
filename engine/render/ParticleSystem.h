#pragma once
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// One live particle. Positions are relative to where it was emitted from (see PositionType).
struct Particle {
    Vec2 pos;
    Vec2 startPos;
    Color4F color;
    Color4F deltaColor;
    float size = 0;
    float deltaSize = 0;
    float rotation = 0;
    float deltaRotation = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0;
    float tangentialAccel = 0;
    // Radius mode.
    float angle = 0;
    float degreesPerSecond = 0;
    float radius = 0;
    float deltaRadius = 0;
};

// A particle emitter. Each frame while active it emits at its emission rate up to its total particle
// count, ages and moves its particles, and stops emitting once its duration has passed (a duration of
// −1 never ends). With auto-remove on, it leaves its parent when emission is over and the last particle
// has died. Its randomness comes from its own generator (seedable), never from the game's streams.
class ParticleSystem : public Node {
public:
    enum class Mode { GRAVITY = 0, RADIUS = 1 };
    // FREE and RELATIVE particles remember where the emitter was when they were born; GROUPED ones move
    // with the emitter.
    enum class PositionType { FREE, RELATIVE, GROUPED };
    static constexpr float DURATION_INFINITY = -1;
    static constexpr float START_SIZE_EQUAL_TO_END_SIZE = -1;
    static constexpr float START_RADIUS_EQUAL_TO_END_RADIUS = -1;

    // Room for this many particles is taken at init: a larger count fails rather than ask for
    // gigabytes (no effect needs more than a few hundred).
    static constexpr int MAX_TOTAL_PARTICLES = 10000;

    bool init() override { return initWithTotalParticles(150); }
    // Fails for a count that is not positive or above MAX_TOTAL_PARTICLES.
    virtual bool initWithTotalParticles(int count);
    // The particle-designer keys (see the .cpp). Missing keys read as 0 with one log line naming them;
    // a blend factor that is not one of GL's is replaced by the additive blend's, with one log line;
    // no or a bad "maxParticles" (above MAX_TOTAL_PARTICLES too), an "emitterType" other than 0 or 1,
    // a lifespan that is never positive or no usable texture fail. `texture`, when given, is used
    // instead of the dictionary's.
    virtual bool initWithDictionary(const ValueMap& dictionary, Texture2D* texture = nullptr);

    // Emission.
    void stopSystem();
    void resetSystem();
    // Held emission: particles keep ageing, nothing new is emitted until resumed.
    void pauseEmissions() { _emissionsPaused = true; }
    void resumeEmissions() { _emissionsPaused = false; }
    bool areEmissionsPaused() const { return _emissionsPaused; }
    bool isActive() const { return _active; }
    bool isFull() const { return getParticleCount() >= _totalParticles; }
    int getParticleCount() const { return static_cast<int>(_particles.size()); }
    // Live particles, oldest first; their time to live may be changed.
    std::vector<Particle>& getParticles() { return _particles; }
    // Particles emitted since the last reset.
    uint64_t getEmittedCount() const { return _emitted; }
    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    // Always null: nothing is batched here.
    Node* getBatchNode() const { return nullptr; }
    void setRandomSeed(uint32_t seed) { _random.seed(seed); }

    void update(float dt) override;
    void onEnter() override;

    // Properties.
    int getTotalParticles() const { return _totalParticles; }
    void setTotalParticles(int count) { _totalParticles = std::clamp(count, 0, MAX_TOTAL_PARTICLES); }
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    float getLife() const { return _life; }
    void setLife(float life) { _life = life; }
    float getLifeVar() const { return _lifeVar; }
    void setLifeVar(float var) { _lifeVar = var; }
    float getEmissionRate() const { return _emissionRate; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getAngle() const { return _angle; }
    void setAngle(float angle) { _angle = angle; }
    float getAngleVar() const { return _angleVar; }
    void setAngleVar(float var) { _angleVar = var; }
    const Vec2& getSourcePosition() const { return _sourcePosition; }
    void setSourcePosition(const Vec2& position) { _sourcePosition = position; }
    const Vec2& getPosVar() const { return _posVar; }
    void setPosVar(const Vec2& var) { _posVar = var; }
    PositionType getPositionType() const { return _positionType; }
    void setPositionType(PositionType type) { _positionType = type; }

    const Color4F& getStartColor() const { return _startColor; }
    void setStartColor(const Color4F& color) { _startColor = color; }
    const Color4F& getStartColorVar() const { return _startColorVar; }
    void setStartColorVar(const Color4F& color) { _startColorVar = color; }
    const Color4F& getEndColor() const { return _endColor; }
    void setEndColor(const Color4F& color) { _endColor = color; }
    const Color4F& getEndColorVar() const { return _endColorVar; }
    void setEndColorVar(const Color4F& color) { _endColorVar = color; }

    float getStartSize() const { return _startSize; }
    void setStartSize(float size) { _startSize = size; }
    float getStartSizeVar() const { return _startSizeVar; }
    void setStartSizeVar(float var) { _startSizeVar = var; }
    float getEndSize() const { return _endSize; }
    void setEndSize(float size) { _endSize = size; }
    float getEndSizeVar() const { return _endSizeVar; }
    void setEndSizeVar(float var) { _endSizeVar = var; }
    float getStartSpin() const { return _startSpin; }
    void setStartSpin(float spin) { _startSpin = spin; }
    float getStartSpinVar() const { return _startSpinVar; }
    void setStartSpinVar(float var) { _startSpinVar = var; }
    float getEndSpin() const { return _endSpin; }
    void setEndSpin(float spin) { _endSpin = spin; }
    float getEndSpinVar() const { return _endSpinVar; }
    void setEndSpinVar(float var) { _endSpinVar = var; }

    Mode getEmitterMode() const { return _mode; }
    void setEmitterMode(Mode mode) { _mode = mode; }
    // Gravity mode.
    const Vec2& getGravity() const { return _gravity; }
    void setGravity(const Vec2& gravity) { _gravity = gravity; }
    float getSpeed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeedVar() const { return _speedVar; }
    void setSpeedVar(float var) { _speedVar = var; }
    float getRadialAccel() const { return _radialAccel; }
    void setRadialAccel(float accel) { _radialAccel = accel; }
    float getRadialAccelVar() const { return _radialAccelVar; }
    void setRadialAccelVar(float var) { _radialAccelVar = var; }
    float getTangentialAccel() const { return _tangentialAccel; }
    void setTangentialAccel(float accel) { _tangentialAccel = accel; }
    float getTangentialAccelVar() const { return _tangentialAccelVar; }
    void setTangentialAccelVar(float var) { _tangentialAccelVar = var; }
    bool getRotationIsDir() const { return _rotationIsDir; }
    void setRotationIsDir(bool rotationIsDir) { _rotationIsDir = rotationIsDir; }
    // Radius mode.
    float getStartRadius() const { return _startRadius; }
    void setStartRadius(float radius) { _startRadius = radius; }
    float getStartRadiusVar() const { return _startRadiusVar; }
    void setStartRadiusVar(float var) { _startRadiusVar = var; }
    float getEndRadius() const { return _endRadius; }
    void setEndRadius(float radius) { _endRadius = radius; }
    float getEndRadiusVar() const { return _endRadiusVar; }
    void setEndRadiusVar(float var) { _endRadiusVar = var; }
    float getRotatePerSecond() const { return _rotatePerSecond; }
    void setRotatePerSecond(float degrees) { _rotatePerSecond = degrees; }
    float getRotatePerSecondVar() const { return _rotatePerSecondVar; }
    void setRotatePerSecondVar(float var) { _rotatePerSecondVar = var; }

    Texture2D* getTexture() const { return _texture.get(); }
    virtual void setTexture(Texture2D* texture) { _texture = texture; }
    void setYCoordFlipped(int flipped) { _yCoordFlipped = flipped; }
    int getYCoordFlipped() const { return _yCoordFlipped; }

protected:
    // In [-1, 1), from the system's own generator.
    float randomMinus1To1();
    void emitParticle();
    void moveParticle(Particle& particle, float dt) const;
    bool readDictionary(const ValueMap& dictionary);
    Texture2D* textureFromDictionary(const ValueMap& dictionary) const;

    std::vector<Particle> _particles;
    int _totalParticles = 0;
    bool _active = true;
    bool _emissionsPaused = false;
    bool _autoRemoveOnFinish = false;
    float _elapsed = 0;
    float _emitCounter = 0;
    uint64_t _emitted = 0;
    std::mt19937 _random{0x5EED};

    float _duration = DURATION_INFINITY;
    float _life = 0, _lifeVar = 0;
    float _emissionRate = 0;
    float _angle = 0, _angleVar = 0;
    Vec2 _sourcePosition, _posVar;
    PositionType _positionType = PositionType::FREE;
    Color4F _startColor, _startColorVar{0, 0, 0, 0}, _endColor, _endColorVar{0, 0, 0, 0};
    float _startSize = 0, _startSizeVar = 0, _endSize = 0, _endSizeVar = 0;
    float _startSpin = 0, _startSpinVar = 0, _endSpin = 0, _endSpinVar = 0;
    Mode _mode = Mode::GRAVITY;
    Vec2 _gravity;
    float _speed = 0, _speedVar = 0;
    float _radialAccel = 0, _radialAccelVar = 0, _tangentialAccel = 0, _tangentialAccelVar = 0;
    bool _rotationIsDir = false;
    float _startRadius = 0, _startRadiusVar = 0, _endRadius = 0, _endRadiusVar = 0;
    float _rotatePerSecond = 0, _rotatePerSecondVar = 0;
    RefPtr<Texture2D> _texture;
    int _yCoordFlipped = 1;
};

}  // namespace engine
