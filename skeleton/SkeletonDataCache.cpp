/*
 * Loads skeleton files on request and keeps each result, good or refused, under its name. A load
 * finds or parses the atlas first, hands it to the JSON reader for sizes, then stores the data; a
 * failure is logged and remembered, so the file is not read again until clear().
 */
#include "skeleton/SkeletonDataCache.h"

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "skeleton/SkeletonJsonReader.h"

namespace skeleton {
namespace {
SkeletonDataCache* s_cache = nullptr;
}

SkeletonDataCache* SkeletonDataCache::getInstance() {
    if (!s_cache) {
        s_cache = new SkeletonDataCache();
        engine::registerSingleton(s_cache, "SkeletonDataCache");
    }
    return s_cache;
}

bool SkeletonDataCache::addSkeletonData(const std::string& name, const std::string& atlasBase) {
    // A cached name returns before atlasBase is looked at, so a different base passed later has no
    // effect.
    if (_skeletons.count(name)) return true;
    if (_refused.count(name)) return false;
    const std::string file = name + ".json";
    auto* files = engine::FileUtils::getInstance();
    std::string error;
    std::shared_ptr<SkeletonData> data;
    if (!files->isFileExist(file)) {
        error = "file not found";
    } else {
        std::shared_ptr<const Atlas> atlas = loadAtlas(atlasBase.empty() ? name : atlasBase);
        data = SkeletonJsonReader::read(files->getStringFromFile(file), name, atlas.get(), error);
        // The reader only borrows the atlas; this shared pointer keeps it alive with the data,
        // even after clear().
        if (data) data->atlas = atlas;
    }
    if (!data) {
        engine::Log::line("skeleton: refused " + file + ": " + error);
        _refused.insert(name);
        return false;
    }
    _skeletons.emplace(name, std::move(data));
    return true;
}

std::shared_ptr<const Atlas> SkeletonDataCache::loadAtlas(const std::string& atlasBase) {
    auto cached = _atlases.find(atlasBase);
    if (cached != _atlases.end()) return cached->second;
    const std::string file = atlasBase + ".atlas";
    auto* files = engine::FileUtils::getInstance();
    // The absence is not stored, so a later skeleton with this base checks for the file again.
    if (!files->isFileExist(file)) return nullptr;  // sizes then come from the skeleton file alone
    auto atlas = std::make_shared<const Atlas>(Atlas::parse(files->getStringFromFile(file)));
    _atlases.emplace(atlasBase, atlas);
    return atlas;
}

std::shared_ptr<const SkeletonData> SkeletonDataCache::getSkeletonData(const std::string& name) const {
    auto found = _skeletons.find(name);
    return found == _skeletons.end() ? nullptr : found->second;
}

std::shared_ptr<const Atlas> SkeletonDataCache::getAtlas(const std::string& atlasBase) const {
    auto found = _atlases.find(atlasBase);
    return found == _atlases.end() ? nullptr : found->second;
}

void SkeletonDataCache::clear() {
    _skeletons.clear();
    _atlases.clear();
    // Refused names can be tried again after this.
    _refused.clear();
}

}  // namespace skeleton
