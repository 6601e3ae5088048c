/*
 * Removing a target's listeners changes nothing here; the dispatcher's only state is the
 * transition flag.
 */
#include "engine/EventDispatcher.h"

namespace engine {

void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}

}  // namespace engine
