/*
 * Moves the given callback into a new autoreleased object through init, which always succeeds.
 */
#include "app/CallbackRef.h"

namespace morvane {

CallbackRef* CallbackRef::create(Callback callback) {
    return engine::createAutoreleased<CallbackRef>(std::move(callback));
}

bool CallbackRef::init(Callback newCallback) {
    callback = std::move(newCallback);
    return true;
}

}  // namespace morvane
