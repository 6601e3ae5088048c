#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool* AutoreleasePool::getInstance() {
    static AutoreleasePool* pool = new AutoreleasePool();
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

// The batch trades places with the pool, so both keep their capacity from frame to frame; a clear
// from inside a release drains into a batch of its own.
void AutoreleasePool::clear() {
    if (_draining) {
        while (!_objects.empty()) {
            std::vector<Ref*> batch;
            batch.swap(_objects);
            for (Ref* object : batch) object->release();
        }
        return;
    }
    _draining = true;
    while (!_objects.empty()) {
        _batch.swap(_objects);
        for (Ref* object : _batch) object->release();
        _batch.clear();
    }
    _draining = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
