/*
 * Fixes the scale at 1, so one point equals one pixel.
 */
#include "engine/ContentScale.h"

namespace engine {

float contentScaleFactor() { return 1.0f; }

}  // namespace engine
