#pragma once
#include <cstddef>
#include <vector>

namespace engine {

// A set of addresses kept sorted in one vector: membership tests by bisection, and no heap block per
// entry, so marking and unmarking objects frame after frame allocates nothing once the vector has grown.
class PointerSet {
public:
    // False when already present.
    bool insert(const void* pointer);
    // False when absent.
    bool erase(const void* pointer);
    bool contains(const void* pointer) const;
    bool empty() const { return _pointers.empty(); }
    size_t size() const { return _pointers.size(); }
    void clear() { _pointers.clear(); }

private:
    std::vector<const void*> _pointers;
};

}  // namespace engine
