#pragma once
#include <array>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace morvane {

// Moves the four corners of a free-transform sprite from one set of places to another; each corner
// keeps its depth, colour and texture coordinates.
class FreeTransformAction : public engine::ActionInterval {
public:
    // Corners 0 to 3 of the sprite's free quad, in its local space.
    struct Vertices {
        std::array<engine::Vec2, 4> corners;
    };

    static FreeTransformAction* create(float duration, const Vertices& from, const Vertices& to);
    bool initWithDuration(float duration, const Vertices& from, const Vertices& to);

    FreeTransformAction* clone() const override;
    // From and to swapped.
    FreeTransformAction* reverse() const override;
    void update(float t) override;

private:
    Vertices _from;
    Vertices _to;
};

}  // namespace morvane
