#pragma once
#include <vector>

#include "engine/scene/MenuItem.h"

namespace morvane {

// The game's button: a menu item whose content scales when pressed. Faders treat it as one whole,
// fading it through its own opacity.
class ScalableItem : public engine::MenuItem {
public:
    // Whether disabling dims the button.
    void setAutomaticOpacity(bool automatic) { _automaticOpacity = automatic; }
    bool isAutomaticOpacity() const { return _automaticOpacity; }
    // The nodes that take the button's opacity and colour.
    std::vector<engine::Node*> getOpacityColorNodes() const { return getChildren(); }

private:
    bool _automaticOpacity = true;
};

}  // namespace morvane
