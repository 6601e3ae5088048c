#pragma once
#include "engine/scene/MenuItem.h"

namespace morvane {

// The game's button: a menu item whose content scales when pressed. Faders treat it as one whole,
// fading it through its own opacity.
class ScalableItem : public engine::MenuItem {};

}  // namespace morvane
