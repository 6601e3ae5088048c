#include "ui/ParticlesCache.h"

#include <new>

#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

namespace morvane {
namespace {
ParticlesCache* s_instance = nullptr;
constexpr size_t kInitialBuckets = 10;
}  // namespace

ParticlesCache* ParticlesCache::getInstance() {
    if (!s_instance) {
        s_instance = new (std::nothrow) ParticlesCache();
        if (s_instance) engine::registerSingleton(s_instance, "ParticlesCache");
    }
    return s_instance;
}

ParticlesCache::ParticlesCache() {
    _descriptions.max_load_factor(1.0f);
    _descriptions.rehash(kInitialBuckets);
}

void ParticlesCache::preloadParticlesWithName(const std::string& name) {
    if (hasParticlesWithName(name)) return;
    _descriptions.emplace(name, engine::FileUtils::getInstance()->getValueMapFromFile(name));
}

}  // namespace morvane
