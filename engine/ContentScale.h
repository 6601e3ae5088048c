#pragma once

namespace engine {

// Pixels per point of textures and frames: the director's content scale factor.
float contentScaleFactor();

}  // namespace engine
