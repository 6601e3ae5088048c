/*
 * Allocates an object's liveness flag only when something asks for it, and clears it on
 * destruction so watchers read null.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() {
    if (_liveness) _liveness->alive = false;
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
