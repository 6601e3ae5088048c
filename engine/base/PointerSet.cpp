/*
 * Keeps a sorted vector of distinct addresses, where each operation first finds its place by
 * bisection. Pointers are compared but never dereferenced, so an entry may outlive its object.
 */
#include "engine/base/PointerSet.h"

#include <algorithm>
#include <functional>

namespace engine {
namespace {

// std::less gives addresses of unrelated objects a total order.
std::vector<const void*>::const_iterator lowerBound(const std::vector<const void*>& pointers, const void* pointer) {
    return std::lower_bound(pointers.begin(), pointers.end(), pointer, std::less<const void*>());
}

}  // namespace

bool PointerSet::insert(const void* pointer) {
    auto at = lowerBound(_pointers, pointer);
    // The position found is the first entry not below `pointer`, so it is either the match or the
    // place where inserting keeps the order.
    if (at != _pointers.end() && *at == pointer) return false;
    _pointers.insert(at, pointer);
    return true;
}

bool PointerSet::erase(const void* pointer) {
    auto at = lowerBound(_pointers, pointer);
    if (at == _pointers.end() || *at != pointer) return false;
    _pointers.erase(at);
    return true;
}

bool PointerSet::contains(const void* pointer) const {
    auto at = lowerBound(_pointers, pointer);
    return at != _pointers.end() && *at == pointer;
}

}  // namespace engine
