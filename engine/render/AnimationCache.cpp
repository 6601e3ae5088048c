/*
 * Keeps animations in a table by name, in one shared instance made at first use. The table holds a
 * reference to each animation, so it stays alive while its entry does.
 */
#include "engine/render/AnimationCache.h"

#include "engine/base/ResetRegistry.h"

namespace engine {
namespace {
AnimationCache* s_animationCache = nullptr;
}

AnimationCache* AnimationCache::getInstance() {
    if (!s_animationCache) {
        s_animationCache = new AnimationCache();
        registerSingleton(s_animationCache, "AnimationCache");
    }
    return s_animationCache;
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    // A null animation is ignored and leaves an existing entry of that name untouched.
    if (animation) _animations[name] = animation;
}

void AnimationCache::removeAnimation(const std::string& name) { _animations.erase(name); }

Animation* AnimationCache::getAnimation(const std::string& name) const {
    auto it = _animations.find(name);
    // The caller gets a plain pointer and must retain it to keep it beyond the entry's removal.
    return it == _animations.end() ? nullptr : it->second.get();
}

}  // namespace engine
