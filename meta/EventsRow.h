#pragma once
#include "data/EventsData.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

// One row of a tournament leaderboard, as the tournament screen and the results board show it: the
// row background by place, its position badge and number, and the participant's flag, name and
// points, the local player's row pulsing with an additive glow.
class EventsRow {
public:
    static constexpr const char* POSITION_NAME = "position";
    static constexpr const char* NUMBER_NAME = "positionLabel";
    static constexpr const char* BLENDER_NAME = "blender";
    static constexpr int PULSE_TAG = 100;
    static constexpr float NAME_FONT_SIZE = 24.0f;

    // The row of place `index` (0 the top) with its badge and number; null when a frame is missing.
    // With `named` the badge and the number carry their names.
    static engine::Sprite* create(int index, bool named);
    // The participant's flag, name and points in a container at the row's centre; the row pulses
    // for the local player.
    static engine::Node* addPlayer(engine::Sprite* row, const EventsData::Player& player);
    // The flag's code without the picture suffix the store keeps ("ES.png" → "ES").
    static std::string countryOf(const EventsData::Player& player);
};

}  // namespace morvane
