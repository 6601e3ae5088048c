/*
 * Emits, ages and moves particles, and fills an emitter's settings from a description of named
 * values. initWithDictionary checks the count, takes room for it, reads the settings and then
 * finds a texture; onEnter schedules update, which drives the rest. Within one update emission
 * comes first, then ageing and movement, then removal of the dead, so a new particle already ages
 * in the update that made it. emitParticle draws the random numbers and fixes rates of change per
 * second at birth; moveParticle only applies them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/base/Log.h"
#include "engine/io/Base64.h"
#include "engine/io/FileUtils.h"
#include "engine/io/Inflater.h"
#include "engine/io/PngCodec.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

// NaN comes out as 0: std::max keeps its first argument when the comparison is false.
float clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

// The channels vary independently, one draw apiece: a base of 0.9 with a variance of 0.2 and a
// draw of 1 would reach 1.1 and is cut to 1.
Color4F varied(const Color4F& base, const Color4F& var, const std::function<float()>& random) {
    return Color4F(clamp01(base.r + var.r * random()), clamp01(base.g + var.g * random()),
                   clamp01(base.b + var.b * random()), clamp01(base.a + var.a * random()));
}

// The number truncated to an int when it lies strictly between the bounds; nothing otherwise (NaN
// included), where a cast could be undefined.
std::optional<int> truncatedWithin(float number, float low, float high) {
    if (!(number > low && number < high)) return std::nullopt;
    return static_cast<int>(number);
}

// to_chars writes the shortest text that reads back as the same float and adds no terminator, so
// the string's end comes from result.ptr.
std::string numberText(float number) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

// GL numbers its factors without gaps inside these two ranges, so testing the ends is enough; ZERO
// and ONE lie outside them.
bool isBlendFactor(int factor) {
    return factor == static_cast<int>(gl::ZERO) || factor == static_cast<int>(gl::ONE) ||
           (factor >= static_cast<int>(gl::SRC_COLOR) && factor <= static_cast<int>(gl::SRC_ALPHA_SATURATE)) ||
           (factor >= static_cast<int>(gl::CONSTANT_COLOR) && factor <= static_cast<int>(gl::ONE_MINUS_CONSTANT_ALPHA));
}

// Reads numbers of a particle description, remembering the keys it did not find.
class DescriptionReader {
public:
    // Keeps a reference, not a copy: the dictionary must outlive the reader.
    explicit DescriptionReader(const ValueMap& dictionary) : _dictionary(dictionary) {}

    float number(const char* key) {
        auto it = _dictionary.find(key);
        if (it == _dictionary.end()) {
            _missing += std::string(_missing.empty() ? "" : ", ") + key;
            return 0;
        }
        return it->second.asFloat();
    }
    // Unlike number, does not record an absent key, so these settings stay out of the log line
    // about missing ones.
    float optional(const char* key, float fallback) const {
        auto it = _dictionary.find(key);
        return it == _dictionary.end() ? fallback : it->second.asFloat();
    }
    Color4F color(const std::string& prefix) {
        return Color4F(number((prefix + "Red").c_str()), number((prefix + "Green").c_str()),
                       number((prefix + "Blue").c_str()), number((prefix + "Alpha").c_str()));
    }
    std::string text(const char* key) const {
        auto it = _dictionary.find(key);
        return it == _dictionary.end() ? std::string() : it->second.asString();
    }
    bool has(const char* key) const { return _dictionary.count(key) != 0; }
    // One of GL's blend factors, else `fallback` with one log line.
    uint32_t blendFactor(const char* key, uint32_t fallback) {
        const float read = number(key);
        const std::optional<int> factor = truncatedWithin(read, -1.0f, 65536.0f);
        // A missing key was read as 0, which is GL's ZERO and passes this test, so the fallback
        // serves only values that are present but no factor.
        if (factor && isBlendFactor(*factor)) return static_cast<uint32_t>(*factor);
        Log::line(std::string("ParticleSystem: ") + key + " " + numberText(read) +
                  " is no blend factor; the additive blend's is used");
        return fallback;
    }
    const std::string& missing() const { return _missing; }

private:
    const ValueMap& _dictionary;
    std::string _missing;
};

}  // namespace

bool ParticleSystem::initWithTotalParticles(int count) {
    if (!Node::init() || count <= 0 || count > MAX_TOTAL_PARTICLES) return false;
    _totalParticles = count;
    _particles.clear();
    // Reserving up front keeps push_back in emitParticle from reallocating while the system stays
    // within this count.
    _particles.reserve(static_cast<size_t>(count));
    _active = true;
    setBlendFunc(BlendFunc::ADDITIVE);
    return true;
}

// Scales the generator's 32 bits by 2 to the power 32: 0 gives -1, 2147483648 gives 0 and
// 3221225472 gives 0.5.
float ParticleSystem::randomMinus1To1() { return static_cast<float>(_random()) / 4294967296.0f * 2.0f - 1.0f; }

bool ParticleSystem::initWithDictionary(const ValueMap& dictionary, Texture2D* texture) {
    auto total = dictionary.find("maxParticles");
    if (total == dictionary.end() || total->second.asInt() <= 0) {
        Log::line("ParticleSystem: the description has no positive maxParticles");
        return false;
    }
    if (total->second.asInt() > MAX_TOTAL_PARTICLES) {
        Log::line("ParticleSystem: maxParticles " + std::to_string(total->second.asInt()) + " is above the " +
                  std::to_string(MAX_TOTAL_PARTICLES) + " a system holds");
        return false;
    }
    // The order matters: initWithTotalParticles sets the additive blend, which readDictionary then
    // replaces, and the count from which readDictionary derives the emission rate.
    if (!initWithTotalParticles(total->second.asInt()) || !readDictionary(dictionary)) return false;
    RefPtr<Texture2D> chosen = texture ? texture : textureFromDictionary(dictionary);
    if (!chosen) {
        Log::line("ParticleSystem: no texture for the description (textureFileName \"" +
                  DescriptionReader(dictionary).text("textureFileName") + "\")");
        return false;
    }
    setTexture(chosen.get());
    return true;
}

// Sets the fields as it goes, so a false return leaves those already read changed. Only the keys
// of the chosen emitter type are read, so the other type's are not reported as missing.
bool ParticleSystem::readDictionary(const ValueMap& dictionary) {
    DescriptionReader read(dictionary);
    _angle = read.number("angle");
    _angleVar = read.number("angleVariance");
    _duration = read.number("duration");
    setBlendFunc({read.blendFactor("blendFuncSource", BlendFunc::ADDITIVE.src),
                  read.blendFactor("blendFuncDestination", BlendFunc::ADDITIVE.dst)});
    _startColor = read.color("startColor");
    _startColorVar = read.color("startColorVariance");
    _endColor = read.color("finishColor");
    _endColorVar = read.color("finishColorVariance");
    _startSize = read.number("startParticleSize");
    _startSizeVar = read.number("startParticleSizeVariance");
    _endSize = read.number("finishParticleSize");
    _endSizeVar = read.number("finishParticleSizeVariance");
    // The description's source position places the node itself; _sourcePosition, the offset
    // emitParticle adds to a birth point, is not touched.
    setPosition(read.number("sourcePositionx"), read.number("sourcePositiony"));
    _posVar = Vec2(read.number("sourcePositionVariancex"), read.number("sourcePositionVariancey"));
    _startSpin = read.number("rotationStart");
    _startSpinVar = read.number("rotationStartVariance");
    _endSpin = read.number("rotationEnd");
    _endSpinVar = read.number("rotationEndVariance");

    const float typeNumber = read.number("emitterType");
    // Truncation makes 1.9 count as 1 and -0.5 as 0, while 2 or NaN becomes -1 and ends in the
    // failing branch.
    const int type = truncatedWithin(typeNumber, -1.0f, 2.0f).value_or(-1);
    if (type == 0) {
        _mode = Mode::GRAVITY;
        _gravity = Vec2(read.number("gravityx"), read.number("gravityy"));
        _speed = read.number("speed");
        _speedVar = read.number("speedVariance");
        _radialAccel = read.number("radialAcceleration");
        _radialAccelVar = read.number("radialAccelVariance");
        _tangentialAccel = read.number("tangentialAcceleration");
        _tangentialAccelVar = read.number("tangentialAccelVariance");
        _rotationIsDir = read.optional("rotationIsDir", 0) != 0;
    } else if (type == 1) {
        _mode = Mode::RADIUS;
        _startRadius = read.number("maxRadius");
        _startRadiusVar = read.number("maxRadiusVariance");
        _endRadius = read.number("minRadius");
        _endRadiusVar = read.optional("minRadiusVariance", 0);
        _rotatePerSecond = read.number("rotatePerSecond");
        _rotatePerSecondVar = read.number("rotatePerSecondVariance");
    } else {
        Log::line("ParticleSystem: emitterType " + numberText(typeNumber) + " is neither 0 nor 1");
        return false;
    }
    _life = read.number("particleLifespan");
    _lifeVar = read.number("particleLifespanVariance");
    const float flipped = read.optional("yCoordFlipped", 1);
    // Used by moveParticle as a factor on y: 1 leaves it alone, -1 mirrors it. The bounds are
    // those of int, which keeps the cast defined.
    _yCoordFlipped = truncatedWithin(flipped, -2147483648.0f, 2147483648.0f).value_or(1);
    if (!read.missing().empty()) Log::line("ParticleSystem: the description lacks " + read.missing());
    if (!(_life > 0)) {
        // The emission rate is the count over the lifespan: a lifespan of 0 would emit without end.
        Log::line("ParticleSystem: particleLifespan must be positive");
        return false;
    }
    // At this rate a system fills in about one mean lifespan: 200 particles living 4 seconds give
    // 50 a second.
    _emissionRate = static_cast<float>(_totalParticles) / _life;
    return true;
}

// Tries the cache under the file name, then the file, then the image embedded in the description;
// returns null when none of them serves.
Texture2D* ParticleSystem::textureFromDictionary(const ValueMap& dictionary) const {
    DescriptionReader read(dictionary);
    const std::string name = read.text("textureFileName");
    TextureCache* cache = TextureCache::getInstance();
    if (!name.empty()) {
        if (Texture2D* cached = cache->getTextureForKey(name)) return cached;
        FileUtils* files = FileUtils::getInstance();
        // An existing file settles the matter: the embedded image is not tried, whatever addImage
        // returns.
        if (files->isFileExist(name)) return cache->addImage(name);
    }
    const std::string data = read.text("textureImageData");
    if (data.empty()) return nullptr;
    std::vector<unsigned char> packed, unpacked;
    Image image;
    if (!Base64::decode(data, packed) || !Inflater::inflate(packed, unpacked) || !PngCodec::decode(unpacked, image)) {
        Log::line("ParticleSystem: textureImageData is not base64 of a compressed PNG");
        return nullptr;
    }
    // Without a name the key comes from the encoded text, so the same embedded image gets the same
    // key each time within a run.
    std::string key = name.empty() ? "particle-image-" + std::to_string(std::hash<std::string>()(data)) : name;
    return cache->addImage(image, key);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

// Ends emission only: update goes on moving the live particles until they die.
void ParticleSystem::stopSystem() {
    _active = false;
    _elapsed = _duration;
    _emitCounter = 0;
}

// Live particles are marked dead, not erased, and the next update removes them after its emission
// step. Until then they count towards isFull. A pause set by pauseEmissions stays in force.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0;
    _emitCounter = 0;
    _emitted = 0;
    for (Particle& particle : _particles) particle.timeToLive = 0;
}

// The sequence of draws decides what a given seed produces, so adding, dropping or moving one
// changes the particles that follow.
void ParticleSystem::emitParticle() {
    auto random = [this] { return randomMinus1To1(); };
    Particle p;
    p.timeToLive = std::max(0.0f, _life + _lifeVar * random());
    p.pos = Vec2(_sourcePosition.x + _posVar.x * random(), _sourcePosition.y + _posVar.y * random());
    p.color = varied(_startColor, _startColorVar, random);
    Color4F end = varied(_endColor, _endColorVar, random);
    // Rates are the difference divided by the lifetime: from size 10 to 30 over 2 seconds is 10 a
    // second. A lifetime of 0 would divide by zero, so 1 stands in; such a particle dies in the
    // same update.
    const float ttl = p.timeToLive > 0 ? p.timeToLive : 1.0f;
    p.deltaColor = Color4F((end.r - p.color.r) / ttl, (end.g - p.color.g) / ttl, (end.b - p.color.b) / ttl,
                           (end.a - p.color.a) / ttl);
    p.size = std::max(0.0f, _startSize + _startSizeVar * random());
    // With the sentinel the rate keeps its default of 0 and the size stays constant.
    if (_endSize != START_SIZE_EQUAL_TO_END_SIZE)
        p.deltaSize = (std::max(0.0f, _endSize + _endSizeVar * random()) - p.size) / ttl;
    p.rotation = _startSpin + _startSpinVar * random();
    p.deltaRotation = (_endSpin + _endSpinVar * random() - p.rotation) / ttl;
    // GROUPED leaves startPos at its default, since particleQuads does not read it for that type.
    if (_positionType == PositionType::FREE) p.startPos = convertToWorldSpace(Vec2::ZERO);
    else if (_positionType == PositionType::RELATIVE) p.startPos = getPosition();

    // Serves both modes: the launch direction under gravity, the starting angle on the circle in
    // radius mode.
    const float angle = (_angle + _angleVar * random()) * kDegreesToRadians;
    if (_mode == Mode::GRAVITY) {
        p.dir = Vec2(std::cos(angle), std::sin(angle)) * (_speed + _speedVar * random());
        p.radialAccel = _radialAccel + _radialAccelVar * random();
        p.tangentialAccel = _tangentialAccel + _tangentialAccelVar * random();
        // Set once at birth; moveParticle does not turn the particle when its direction changes
        // later.
        if (_rotationIsDir) p.rotation = -std::atan2(p.dir.y, p.dir.x) / kDegreesToRadians;
    } else {
        const float start = _startRadius + _startRadiusVar * random();
        const float finish =
            _endRadius == START_RADIUS_EQUAL_TO_END_RADIUS ? start : _endRadius + _endRadiusVar * random();
        p.radius = start;
        p.deltaRadius = (finish - start) / ttl;
        p.angle = angle;
        // Holds radians per second in spite of the field's name, because moveParticle adds it to
        // an angle in radians.
        p.degreesPerSecond = (_rotatePerSecond + _rotatePerSecondVar * random()) * kDegreesToRadians;
    }
    _particles.push_back(p);
    ++_emitted;
}

void ParticleSystem::moveParticle(Particle& p, float dt) const {
    if (_mode == Mode::GRAVITY) {
        Vec2 radial = p.pos.getNormalized();
        // A quarter turn of the radial direction: (1, 0) gives (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + _gravity;
        p.dir += acceleration * dt;
        // Uses the velocity just updated. The flip applies to the step alone, so p.dir keeps its
        // unflipped y for the next update.
        p.pos += Vec2(p.dir.x, p.dir.y * static_cast<float>(_yCoordFlipped)) * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius, replacing the one given at birth. The
        // minus signs put angle 0 on the left: a radius of 10 gives (-10, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius * static_cast<float>(_yCoordFlipped));
    }
    p.color = Color4F(p.color.r + p.deltaColor.r * dt, p.color.g + p.deltaColor.g * dt, p.color.b + p.deltaColor.b * dt,
                      p.color.a + p.deltaColor.a * dt);
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::update(float dt) {
    // A pause also holds the duration clock, because _elapsed advances only inside this block.
    if (_active && _emissionRate > 0 && !_emissionsPaused) {
        const float interval = 1.0f / _emissionRate;
        // No time is saved up while the system is full, so freed room is not followed by a burst
        // for the whole wait.
        if (!isFull()) _emitCounter += dt;
        // With an interval of 0.02 and 0.05 on the counter, two particles are emitted and 0.01
        // carries over to the next update.
        while (!isFull() && _emitCounter > interval) {
            emitParticle();
            _emitCounter -= interval;
        }
        _elapsed += dt;
        if (_duration != DURATION_INFINITY && _duration < _elapsed) stopSystem();
    }
    for (Particle& particle : _particles) {
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) moveParticle(particle, dt);
    }
    // remove_if keeps the survivors in order, which getParticles relies on for oldest first.
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [](const Particle& particle) { return particle.timeToLive <= 0; }),
                     _particles.end());
    // A paused system is still active, so it is not removed even when its last particle has died.
    if (!_active && _particles.empty() && _autoRemoveOnFinish) {
        unscheduleUpdate();
        removeFromParent();  // may delete this node: nothing after this line
    }
}

}  // namespace engine
