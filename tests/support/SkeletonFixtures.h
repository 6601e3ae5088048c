#pragma once
#include <memory>
#include <string>

#include "engine/io/FileUtils.h"
#include "skeleton/SkeletonDataCache.h"
#include "tests/support/TestEnvironment.h"

namespace testsupport {

// Points the file search at the skeleton fixtures.
inline void useSkeletonFixtures() { engine::FileUtils::getInstance()->setResourceRoot(fixturePath("skeleton")); }

// The fixture skeleton: bones root, HIPS (0, 40), ARM (10, 20, rotated 90°) and "LEFT HAND" (30, 0);
// animations RUN (1 s, "STEP" at 0 and 0.5), ATTACK (0.8 s, "SLASH" at 0.3), IDLE (2 s), BLINK (0.25 s).
inline std::shared_ptr<const skeleton::SkeletonData> fixtureHeroSkeleton() {
    useSkeletonFixtures();
    auto* cache = skeleton::SkeletonDataCache::getInstance();
    cache->addSkeletonData("fixture_hero");
    return cache->getSkeletonData("fixture_hero");
}

}  // namespace testsupport
