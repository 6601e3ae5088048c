#pragma once

namespace engine {
class Node;
}

namespace morvane {

// The tournament column of the pause card: the five positions around the player, each row with its
// number badge, country flag, name and points, the player's own row pulsing, under a "RANKING"
// banner.
class PauseRankingColumn {
public:
    static constexpr const char* EVENTS_TEXTURE = "texture_events";
    static constexpr const char* NAME_FONT = "Helvetica-Bold";

    // Adds the column to `card` beside the mission, its banner at `bannerY`; answers the rows' holder.
    static engine::Node* build(engine::Node* card, engine::Node* frame, float bannerY);
};

}  // namespace morvane
