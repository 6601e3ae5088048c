#pragma once
#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed over by `autorelease`; released once each when the frame ends.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object in the pool, including ones added while draining.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
    std::vector<Ref*> _batch;
    bool _draining = false;
};

}  // namespace engine
