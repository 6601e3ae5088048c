#pragma once
#include "engine/scene/Node.h"

namespace engine {

// A window-sized container positioned by its lower-left corner.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

}  // namespace engine
