#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace morvane {

// How the game's world maps onto this screen, set once at start-up by the graphics set-up.

namespace screen {
constexpr float DEFAULT_PTM_RATIO = 32.0f;
extern float ptmRatio;
}  // namespace screen

// Points per metre: every distance, radius and speed in metres is multiplied by it. 32 until set.
// Inline: the run asks it many times a step.
inline float getPTMRatio() { return screen::ptmRatio; }
void setPTMRatio(float ratio);

// The 1024 x 768 reference layout in points on this screen. 0 x 0 until set.
engine::Size getRefSize();
void setRefSize(const engine::Size& size);

// Reads "spine_inner_scale.json"; when both flags are true the scale multiplier becomes 2.
void readSpineInnerScale(bool hd, bool retina);
// The skeleton's inner scale from the file ("default" when it has no entry) times the multiplier.
float getSpineInnerScale(const std::string& name);

}  // namespace morvane
