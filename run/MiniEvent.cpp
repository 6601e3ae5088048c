/*
 * Creates autoreleased events that carry their own copy of the given info.
 */
#include "run/MiniEvent.h"

namespace morvane {

MiniEvent* MiniEvent::create(const Info& info) { return engine::createAutoreleased<MiniEvent>(info); }

bool MiniEvent::init(const Info& info_) {
    info = info_;
    return true;
}

}  // namespace morvane
