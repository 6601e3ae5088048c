/*
 * Tracks a touch's current, previous and start positions.
 */
#include "engine/input/Touch.h"

namespace engine {

Touch* Touch::create(int id, const Vec2& location) { return createAutoreleased<Touch>(id, location); }

bool Touch::init(int id, const Vec2& location) {
    _id = id;
    // All three start equal, so getDelta() is zero until the first moveTo().
    _location = _previousLocation = _startLocation = location;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    _previousLocation = _location;
    _location = location;
}

}  // namespace engine
