/*
 * Maps names to list positions for the loaded skeleton data, so lookups need no search. One helper
 * fills the name tables from the finished lists, and the finders turn a stored position back into
 * a pointer into the list. A position or pointer holds only while its list stays unchanged.
 */
#include "skeleton/SkeletonData.h"

namespace skeleton {
namespace {
// The first of two equal names wins, as a search from the front would.
template <typename List, typename NameOf>
void fillIndex(std::unordered_map<std::string, int>& names, const List& list, NameOf nameOf) {
    names.clear();
    for (size_t i = 0; i < list.size(); ++i) names.emplace(nameOf(list[i]), static_cast<int>(i));
}
const auto field = [](const auto& item) -> const std::string& { return item.name; };
const auto getter = [](const auto& item) -> const std::string& { return item.getName(); };
}  // namespace

void SkeletonData::index() {
    fillIndex(_bones, bones, field);
    fillIndex(_slots, slots, field);
    fillIndex(_events, events, field);
    fillIndex(_skins, skins, getter);
    fillIndex(_animations, animations, getter);
}

// Gives -1 for an unknown name, which the finders here test as i < 0 before they index a list.
int SkeletonData::lookup(const NameIndex& names, const std::string& name) {
    auto found = names.find(name);
    return found == names.end() ? -1 : found->second;
}

const Skin* SkeletonData::findSkin(const std::string& skin) const {
    int i = lookup(_skins, skin);
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const Animation* SkeletonData::findAnimation(const std::string& animation) const {
    int i = lookup(_animations, animation);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

bool SkeletonData::firstReportOfMissingAnimation(const std::string& animation) const {
    // insert().second is true just when the name was not in the set yet.
    return _reportedMissing.insert(animation).second;
}

}  // namespace skeleton
