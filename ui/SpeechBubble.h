#pragma once
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

namespace morvane {

class GameLabel;

// A stretchable bubble around a game label, with an optional tail that points at the bubble's own
// position. Every position change places the tail again and moves the body off the tail and inside
// the window.
class SpeechBubble : public engine::Node {
public:
    struct Config {
        struct Tail {
            // Across: 0 left (skewed), 1 under the bubble's own position, 2 right (skewed); other
            // values leave the tail where it was made.
            enum Horizontal : int { LEFT = 0, UNDER_POSITION = 1, RIGHT = 2 };
            // 0 on top, 1 at the bottom, 2 at the bottom in the window's lower half and on top otherwise;
            // other values on top.
            enum Vertical : int { TOP = 0, BOTTOM = 1, BY_WINDOW_HALF = 2 };

            bool shown = true;
            int horizontal = UNDER_POSITION;
            int vertical = BY_WINDOW_HALF;
        };
        // Run at creation.
        enum Effect : int { SHAKE = 0 };

        explicit Config(float maxWidth) : maxWidth(maxWidth) {}

        // The label is wrapped to this width when it is wider.
        float maxWidth;
        std::vector<int> effects;
        Tail tail;
        // Moves the body away from the bubble's position, to the side opposite its tail.
        bool keepBodyOffTail = true;
    };

    static constexpr const char* BODY_FRAME = "speech_bubble.png";
    static constexpr const char* TOP_TAIL_FRAME = "speech_bubble_top_tail.png";
    static constexpr const char* BOTTOM_TAIL_FRAME = "speech_bubble_bottom_tail.png";
    static constexpr int BODY_Z_ORDER = 1;
    static constexpr float WRAPPED_LINE_HEIGHT = 0.7f;
    // Of the window width, between a pushed body and the window's edge.
    static constexpr float WINDOW_MARGIN = 0.02f;
    static constexpr float TAIL_SKEW = 30.0f;

    // Null when the label is missing or the body frame cannot be found.
    static SpeechBubble* create(GameLabel* label, const Config& config);

    using engine::Node::init;
    using engine::Node::setPosition;
    // Places the node, then its tail and body.
    void setPosition(const engine::Vec2& position) override;
    virtual bool init(GameLabel* label, const Config& config);

    // Replaces the tail settings and places the bubble again where it is.
    void setTailConfig(const Config::Tail& tail);

    const Config& getConfig() const { return _config; }
    engine::Scale9Sprite* getBody() const { return _body; }
    // Null until placed with a tail shown.
    engine::Sprite* getTail() const { return _tail; }
    GameLabel* getLabel() const { return _label; }

private:
    void placeTail();
    void keepInsideWindow();

    Config _config{0.0f};
    engine::Scale9Sprite* _body = nullptr;
    engine::Sprite* _tail = nullptr;
    GameLabel* _label = nullptr;
};

}  // namespace morvane
