#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class FiniteTimeAction;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

// The sprites of the meta screens that flash once: a frame animation played on a sprite, and an
// additive sprite that appears, does its show and goes.
class OneShotFrames {
public:
    // The frame animation of that name once through; an instant step when it is not loaded, so a
    // sequence built on it still ends.
    static engine::FiniteTimeAction* play(const std::string& animation);
    // A sprite of the frame on `parent` at `position`, blended additively when asked; null when the
    // frame is missing (the caller then shows nothing).
    static engine::Sprite* add(engine::Node* parent, const std::string& frame, const engine::Vec2& position, int z,
                               bool additive);
};

}  // namespace morvane
