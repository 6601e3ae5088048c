#pragma once
#include <string>

#include "engine/scene/Node.h"

namespace morvane {

// The page dots under the story map: one dot a world, the shown world's dot brighter.
class SelectLevelWorldMarker : public engine::Node {
public:
    static constexpr const char* DOT_FRAME = "select_level_marker.png";
    static constexpr float DOT_SPACING = 1.4f;  // dot widths from one dot's centre to the next
    static constexpr uint8_t DIM_OPACITY = 50;
    static constexpr uint8_t BRIGHT_OPACITY = 100;

    static SelectLevelWorldMarker* create(int count);
    virtual bool init(int count);

    // "WORLD_%d".
    static std::string getWorldMarkerName(int number);
    int getWorld() const { return _world; }
    int getCount() const { return _count; }
    // Numbers outside 1 to the count light the nearest end.
    void setWorld(int number);

private:
    int _world = 1;
    int _count = 0;
};

}  // namespace morvane
