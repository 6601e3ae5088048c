#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
    if (_liveness) _liveness->alive = false;
}

void Ref::retain() {
    assert(_referenceCount > 0);
    ++_referenceCount;
}

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

std::shared_ptr<RefLiveness> Ref::liveness() {
    if (!_liveness) _liveness = std::make_shared<RefLiveness>();
    return _liveness;
}

}  // namespace engine
