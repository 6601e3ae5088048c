/*
 * Works out which atlas a skeleton shares and hands loads, lookups and clears on to
 * SkeletonDataCache; the object keeps no entries of its own.
 */
#include "characters/SpineCache.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "skeleton/SkeletonDataCache.h"

namespace morvane {
namespace {
SpineCache* s_instance = nullptr;
}

SpineCache* SpineCache::getInstance() {
    if (!s_instance) {
        // If the allocation fails, the pointer stays null and the next call tries again.
        s_instance = new (std::nothrow) SpineCache();
        if (s_instance) engine::registerSingleton(s_instance, "SpineCache");
    }
    return s_instance;
}

std::string SpineCache::atlasBaseOf(const std::string& name, const std::string& atlasSuffix) {
    // Only lengths are compared. The test also keeps the subtraction below from wrapping: a
    // 4-character name with a 6-character suffix would otherwise ask for a huge length and get the
    // whole name back.
    if (atlasSuffix.size() >= name.size()) return atlasSuffix.empty() ? name : std::string();
    return name.substr(0, name.size() - atlasSuffix.size());
}

bool SpineCache::addSkeletonData(const std::string& name, const std::string& atlasSuffix) {
    const std::string atlasBase = atlasBaseOf(name, atlasSuffix);
    if (atlasBase.empty()) {
        engine::Log::line("SpineCache: the atlas suffix \"" + atlasSuffix + "\" leaves no atlas name for \"" + name +
                          "\"; not loaded");
        return false;
    }
    return skeleton::SkeletonDataCache::getInstance()->addSkeletonData(name, atlasBase);
}

std::shared_ptr<const skeleton::SkeletonData> SpineCache::getSkeletonData(const std::string& name) const {
    return skeleton::SkeletonDataCache::getInstance()->getSkeletonData(name);
}

void SpineCache::clear() { skeleton::SkeletonDataCache::getInstance()->clear(); }

}  // namespace morvane
