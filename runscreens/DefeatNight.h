#pragma once
#include <functional>
#include <string>

#include "data/Card.h"

namespace engine {
class Node;
}

namespace morvane {

class ContinueOffer;
class SpineSkeleton;

// The night scene of a lost run: turning rays in the hero's inverse colours, two moons, three bands of
// drifting fog, the fallen hero in its last pose with a monk praying beside it (both reflected upside
// down), a ground flash on every "CLANG" of the prayer, fireflies, the title and the exit button; and
// the two buttons of the continue offer, placed from the monk.
class DefeatNight {
public:
    static constexpr const char* MONK_ANIMATION = "PRAYING AND IDLE";
    static constexpr const char* CLANG_EVENT = "CLANG";
    static constexpr const char* FOG_FRAME = "finish_fog.png";
    static constexpr const char* FLASH_FRAME = "finish_ground.png";
    static constexpr float FLASH_SECONDS = 4.0f;

    // Builds the scene on `screen` under the title of `titleKey`; the exit button calls `onExit`.
    // Answers the monk (null when its skeleton is missing).
    static SpineSkeleton* build(engine::Node* screen, Card::Id hero, const std::string& titleKey,
                                std::function<void()> onExit);
    // Priced in gems: over the hero when a video is offered too, else over the monk. Both answer the
    // button pressed.
    static engine::Node* addGemButton(engine::Node* screen, SpineSkeleton* monk, const ContinueOffer& offer,
                                      std::function<void()> onPress);
    // "FREE" with the video icon, over the monk.
    static engine::Node* addVideoButton(engine::Node* screen, SpineSkeleton* monk, std::function<void()> onPress);
};

}  // namespace morvane
