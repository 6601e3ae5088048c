#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

// The big icon of a dialog's header: it squashes, stretches and hops forever on a shadow that
// breathes with it. The shape gives the two x scales, the two y scales, the hop in content heights
// and the shadow's y scale.
class BouncingIcon {
public:
    struct Shape {
        float wideX, narrowX;
        float lowY, highY;
        float hop;
        float shadowY;
    };

    struct Sprites {
        engine::Sprite* icon = nullptr;
        engine::Sprite* shadow = nullptr;
    };

    // The icon (anchor middle bottom, at z `iconZ`) and its shadow, both on `parent`, at the shape's
    // resting scales; both null when a frame is missing.
    static Sprites add(engine::Node* parent, const std::string& iconFrame, const std::string& shadowFrame,
                       const Shape& shape, int iconZ);
    // Once the icon is placed: the shadow under its foot, the endless squash and hop of the icon and
    // the breathing of its shadow.
    static void start(const Sprites& sprites, const Shape& shape);
};

}  // namespace morvane
