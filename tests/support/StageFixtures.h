#pragma once
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Random.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace testsupport {

// A sprite frame of the given size in points on a blank texture of its own, known by `name`.
inline void addFrame(const std::string& name, float width, float height) {
    engine::Texture2D* texture = engine::Texture2D::create(name, int(width), int(height));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, width, height)), name);
}

// The next `count` values lrand48 / 2^31 (as floats) of the shared 48-bit stream, left undrawn.
inline std::vector<float> upcomingUnits(int count) {
    engine::random::Rand48 copy = engine::random::rand48();
    std::vector<float> units;
    for (int i = 0; i < count; ++i) units.push_back(static_cast<float>(copy.nextUnit()));
    return units;
}

}  // namespace testsupport
