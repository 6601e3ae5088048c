/*
 * Builds pieces of ground and answers how high their surface lies. A frame name gives a sprite
 * whose surface is a share of its height, looked up by name; an empty name gives a hidden gap of
 * random width. Height queries return a small record that callers then use to limit or test a y
 * position.
 */
#include "stages/Ground.h"

#include <cfloat>
#include <cmath>
#include <unordered_map>

#include "app/ScreenMetrics.h"
#include "engine/base/Random.h"
#include "engine/scene/Director.h"
#include "run/GameLayer.h"

namespace morvane {
namespace {

constexpr float DEFAULT_SURFACE = 0.45f;

// The pieces whose surface does not lie at the default share of their height.
const std::unordered_map<std::string, float>& surfaces() {
    // Built once, on the first call, and shared afterwards. Keys are whole frame names such as
    // stage02_layer11_01.png and must match exactly.
    static const std::unordered_map<std::string, float> table = [] {
        std::unordered_map<std::string, float> factors;
        for (const char* roofs : {"02", "06"}) {
            for (const char* piece : {"01", "02", "03"}) {
                factors[std::string("stage") + roofs + "_layer11_" + piece + ".png"] = 0.85f;
            }
        }
        for (const char* stage : {"01", "02", "03", "04", "05", "06", "07", "08"}) {
            factors[std::string("stage") + stage + "_clouds_victory_ground.png"] = 0.71f;
        }
        return factors;
    }();
    return table;
}

// The gap's width in metres: 4.5 give or take 2.
float gapWidth() {
    const float r = static_cast<float>(engine::random::rand48().nextUnit());
    const float ptm = getPTMRatio();
    // A draw of 0 gives 2.5 metres, 0.5 gives 4.5, and one close to 1 nearly 6.5.
    return 4.5f * ptm + 2 * ptm * (2 * r - 1);
}

}  // namespace

Ground* Ground::createWithSpriteFrameName(const std::string& frame) {
    return engine::createAutoreleasedWith<Ground>(&Ground::initWithSpriteFrameName, frame);
}

bool Ground::initWithSpriteFrameName(const std::string& frame) {
    _frameName = frame;
    _surface = surfaceFactor(frame);
    if (!frame.empty()) {
        const bool made = ExtendedSprite::initWithSpriteFrameName(frame);
        if (made) _isGap = false;
        return made;
    }
    if (!ExtendedSprite::init()) return false;
    _isGap = true;
    // A gap shows nothing and has no height, but its content size still carries the width.
    setVisible(false);
    setContentSize(engine::Size(gapWidth(), 0));
    return true;
}

Ground::HeightInfo Ground::getHeightForX(float x, const engine::Rect& box) const {
    // A box starting at y 100 with height 200 and a share of 0.45 puts the surface at 190.
    return {x, box.getMinY() + box.size.height * _surface, getPTMRatio(), false};
}

Ground::HeightInfo Ground::noGroundAt(float x) {
    // The height lies a full window below zero, so a y inside the window still counts as above
    // ground.
    return {x, -engine::Director::getInstance()->getWinSize().height, 0.0f, true};
}

float Ground::surfaceFactor(const std::string& frame) {
    auto found = surfaces().find(frame);
    return found == surfaces().end() ? DEFAULT_SURFACE : found->second;
}

float Ground::HeightInfo::clampfToLimits(float y) const {
    const engine::Rect alive = GameLayer::AliveWindow();
    const float bottom = alive.getMinY();
    const float top = alive.getMaxY();
    // The inner clamp keeps y on or above the ground. The outer one matters where the ground is
    // far below: with a window bottom of 0 and a height of -320, a y of -50 ends at -1, just
    // outside the window.
    return engine::clampf(engine::clampf(y, height, top), bottom - 1, top);
}

// With a height of 190 and a tolerance of 32, anything from 158 up counts as above.
bool Ground::HeightInfo::isAboveGround(float y) const { return y >= height - tolerance; }

// For heights well above 2 this margin is finer than float spacing, so y has to equal the height,
// as it does after being clamped to it.
bool Ground::HeightInfo::isOnGround(float y) const { return std::fabs(y - height) <= FLT_EPSILON; }

}  // namespace morvane
