#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "run/LevelData.h"

namespace engine {
class Sprite;
}

namespace morvane {

// A badge showing a level rank (S, A, B, C) that drops in and out of view; changing the rank splits
// the old badge into two halves that fly apart while the new one shows under a flash.
class RankIcon : public engine::Node {
public:
    // The whole badge and its two halves.
    struct Names {
        std::string whole, left, right;
        bool empty() const { return whole.empty(); }
    };

    static constexpr int MOVE_ACTION_TAG = 0;
    static constexpr float MOVE_DURATION = 0.5f;
    static constexpr float MOVE_ELASTIC_PERIOD = 0.6f;
    static constexpr float SHOWN_WHILE_CHANGING = 1.0f;
    static constexpr const char* FLASH_FRAME = "gui_rank_flash.png";
    static constexpr float FLASH_DURATION = 0.25f;
    static constexpr float SPLIT_DURATION = 0.5f;
    static constexpr float SPLIT_TURN = -15.0f;  // the left half's; the right half turns the other way
    static constexpr unsigned SPLIT_BLINKS = 5;  // red and back, filling the split

    // Empty names for a rank other than S, A, B or C.
    static Names getNamesWithRank(Rank rank);

    // Null, with one log line, for a rank without a badge.
    static RankIcon* create(Rank rank);
    virtual bool init(Rank rank);

    // Shows the badge at once and, after `delay`, lifts it out of view.
    void interfaceBecomeVisible(float delay);
    // Drops the badge into view, swaps in the new rank, waits and lifts it away. A rank without a
    // badge changes nothing (one log line).
    void changeToRank(Rank rank);

    engine::Sprite* getBadge() const { return _badge; }
    const Names& getNames() const { return _names; }
    const engine::Vec2& getShownPosition() const { return _shown; }
    const engine::Vec2& getHiddenPosition() const { return _hidden; }

private:
    void swapTo(const Names& names);
    void splitHalf(const std::string& frame, float side);

    engine::Sprite* _badge = nullptr;
    Names _names;
    engine::Vec2 _shown;
    engine::Vec2 _hidden;
};

}  // namespace morvane
