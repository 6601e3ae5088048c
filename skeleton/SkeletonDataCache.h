#pragma once
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"

namespace skeleton {

// Process-wide store of loaded skeleton data, one entry per skeleton name, shared by every skeleton made
// from it. Atlases are shared per atlas base name, so several skeletons can use one atlas.
class SkeletonDataCache {
public:
    static SkeletonDataCache* getInstance();

    // Loads name + ".json" through the file search folders, with atlasBase + ".atlas" when that file
    // exists (an empty base means the name itself), unless the name is cached already. A refused file
    // (missing, malformed, naming an unknown bone, slot or event) logs one line naming the file and
    // returns false; asking again for a refused name returns false without another line.
    bool addSkeletonData(const std::string& name, const std::string& atlasBase = "");
    // Null when the name was never loaded or was refused.
    std::shared_ptr<const SkeletonData> getSkeletonData(const std::string& name) const;
    std::shared_ptr<const Atlas> getAtlas(const std::string& atlasBase) const;
    // Forgets every entry; skeletons made earlier keep their data.
    void clear();

private:
    SkeletonDataCache() = default;
    std::shared_ptr<const Atlas> loadAtlas(const std::string& atlasBase);

    std::unordered_map<std::string, std::shared_ptr<const SkeletonData>> _skeletons;
    std::unordered_map<std::string, std::shared_ptr<const Atlas>> _atlases;
    std::set<std::string> _refused;
};

}  // namespace skeleton
