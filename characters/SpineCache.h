#pragma once
#include <memory>
#include <string>

#include "skeleton/SkeletonData.h"

namespace morvane {

// The game's store of skeleton data: each skeleton name is loaded once from its files and shared by
// every skeleton node made from it. Entries stay for the life of the process.
class SpineCache {
public:
    static SpineCache* getInstance();

    // Loads name + ".json" with the atlas of the atlas base (the name less as many characters as the
    // suffix has, so "spine_enemies_big" with "_big" shares the atlas of "spine_enemies"), unless the name
    // is cached already. False for a refused file, and for a suffix at least as long as the name, which
    // leaves no atlas base (one log line).
    bool addSkeletonData(const std::string& name, const std::string& atlasSuffix);
    // Null when the name was never added or was refused.
    std::shared_ptr<const skeleton::SkeletonData> getSkeletonData(const std::string& name) const;
    // Forgets every entry; nodes made earlier keep their data.
    void clear();

    // The atlas base of a skeleton name; empty when the suffix leaves none.
    static std::string atlasBaseOf(const std::string& name, const std::string& atlasSuffix);

private:
    SpineCache() = default;
};

}  // namespace morvane
