#pragma once
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class GameLabel;

// The title and the flares that the break screens' panels share: a glowing title that flies in with
// a flare sweeping through it and glows fading in around it, and the sweep and glows on a panel.
// Every flare is additive and tinted by the hero. `unmirrored` is the break screen's side flag (the
// title slot on the left); `width` is the break screen's width, the distance things fly in from.
class BreakFlares {
public:
    static constexpr float ENTRY_SECONDS = 0.6f;
    static constexpr const char* SWEEP_FRAME = "flare_03.png";
    static constexpr const char* GLOW_FRAME = "flare_04.png";

    // The title in the slot's top corner of the side, `inset` in its own size; null when it cannot be made.
    static GameLabel* addTitle(engine::Node* slot, const std::string& text, bool unmirrored, int hero, float width,
                               const engine::Vec2& inset);
    // The sweep through the panel's top corner and the two glows on it, added to the slot.
    static void addPanelFlares(engine::Node* slot, engine::Node* panel, bool unmirrored, int hero, float width);

    static engine::Sprite* addFlare(engine::Node* parent, const char* frame, int hero);
    // The flare starts `fromX` away from its place, crosses it and goes on as far, then goes.
    static void crossThrough(engine::Sprite* flare, float fromX);
    static void fadeIn(engine::Sprite* flare, uint8_t opacity);
};

}  // namespace morvane
