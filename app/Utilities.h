#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/GraphicsManager.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"

namespace engine {
class Menu;
class Node;
class Sprite;
}  // namespace engine

namespace morvane {

class GameLabel;
class ScalableItem;

// Static operations shared by every screen.
class Utilities {
public:
    class Color;
    class Time;

    // Direction of a light sweep: diagonal (turned 30 degrees, upper left to lower right) or, for
    // any other value, horizontal (left to right).
    enum class ReflexType : int { DIAGONAL = 0, HORIZONTAL = 1 };
    // The name of every clipping node a sweep makes, so that sweeps can be found again.
    static constexpr const char* REFLEX_NAME = "UTILITIES_REFLEX_NAME";
    // Tags of the delayed single sweep and of the periodic sweep on the swept sprite.
    static constexpr int SINGLE_REFLEX_TAG = 1000;
    static constexpr int PERIODIC_REFLEX_TAG = 1001;

    // Light sweeps over `sprite` in clipping nodes added to `parent` at `zOrder`, shaped like the
    // sprite's current frame (alpha threshold `alphaThreshold`, clipping node scale `scale`), the
    // sweep image `sweepFrame` peaking at `opacity` (0-255) halfway through `duration` seconds.
    static void reflex(engine::Sprite* sprite, engine::Node* parent, const std::string& sweepFrame, ReflexType type,
                       uint8_t opacity, int zOrder, float duration, float alphaThreshold, float scale);
    // One sweep after `delay` seconds (tag 1000 on the sprite).
    static void singleReflex(engine::Sprite* sprite, engine::Node* parent, const std::string& sweepFrame,
                             ReflexType type, uint8_t opacity, int zOrder, float delay, float duration,
                             float alphaThreshold, float scale);
    // A sweep after every random wait between the two delays, until cancelled (tag 1001 on the sprite).
    static void periodicReflex(engine::Sprite* sprite, engine::Node* parent, const std::string& sweepFrame,
                               ReflexType type, uint8_t opacity, int zOrder, float minDelay, float maxDelay,
                               float duration, float alphaThreshold, float scale);
    // Stops the pending sweeps of the sprite and removes its running ones from `parent`.
    static void cancelReflex(engine::Sprite* sprite, engine::Node* parent);

    // The text form of saved value maps (see ValueMapText).
    static std::string serializeValueMap(engine::ValueMap map);
    static std::string serializeValue(engine::Value value);
    // An unreadable text logs one line naming `source` (the stored key, when the caller knows it).
    static engine::ValueMap deserializeValueMap(std::string text, const std::string& source = "");

    // Endless pulse between the two scales (0.8 s each way, sine eased) at `speed`; a phase of 1 or
    // more starts it min(phase, 12) tenths of a second in, so neighbours pulse out of step.
    static void beatAction(engine::Node* node, float fromScale, float toScale, float speed, int phase);
    // Endless bobbing: up by `distance` in 30 % of the period, back down in 70 %.
    static void floatingAction(engine::Node* node, float distance, float period);

    // Breadth-first over the tree; a node in `exceptions` is passed over with its whole subtree.
    // Pausing and resuming reach the stencils of clipping nodes as well; fading does not.
    static void pauseTreeWithExceptions(engine::Node* root, const std::vector<engine::Node*>& exceptions);
    static void resumeTree(engine::Node* root);
    // Stops the actions of the root and of every node below it (stencils are not reached).
    static void stopTreeActions(engine::Node* root);
    static void fadeAll(engine::Node* root, uint8_t opacity, const std::vector<engine::Node*>& exceptions = {});
    // Removes, with cleanup, every direct child not in `exceptions`.
    static void removeAllChildrenWithExceptions(engine::Node* node, const std::vector<engine::Node*>& exceptions);

    // The node's box in its parent from its position, anchor and content size times |scale|;
    // rotation and the parents' transforms are left out.
    // Inline: the scroll, the culling, the shadows and the ground queries ask it many times a step.
    static engine::Rect quickBoundingBox(const engine::Node* node) {
        const engine::Size& content = node->getContentSize();
        const engine::Size size(content.width * std::fabs(node->getScaleX()),
                                content.height * std::fabs(node->getScaleY()));
        const engine::Vec2& anchor = node->getAnchorPoint();
        const engine::Vec2& position = node->getPosition();
        return engine::Rect(position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width,
                            size.height);
    }
    // Sets the largest uniform scale up to `scale` that gives a whole-point width, and returns it.
    static float scaleToIntSize(engine::Node* node, float scale);
    // The window is more than twice as wide as high.
    static bool isUltraWideDevice();
    // The class name of the node's run-time type, without namespace.
    static std::string getClass(engine::Node* node);

    // ---- buttons, labels and removal by performance ----
    using ButtonCallback = std::function<void(ScalableItem* button, engine::Node* node)>;
    static constexpr const char* INFO_BUTTON_SFX = "sfx_button_info.ogg";
    static constexpr const char* AUTOREMOVE_BY_PERFORMANCE_KEY = "AUTOREMOVE_BY_PERFORMANCE";
    static constexpr float ADDED_LABEL_SECONDS = 0.75f;

    // Turns a node that sits in a parent into a button in place: the button goes into a new menu that
    // takes the node's place in its parent's drawing order (the later siblings keep their z-order,
    // tag and name), at the node's middle. Null, with a log line, for a node without a parent.
    static ScalableItem* becomeButton(engine::Node* node, ButtonCallback callback);
    // The same into the given menu, which keeps its place.
    static ScalableItem* becomeButton(engine::Node* node, engine::Menu* menu, ButtonCallback callback);
    // The same with the info click.
    static ScalableItem* becomeInfoButton(engine::Node* node, ButtonCallback callback);
    static ScalableItem* becomeInfoButton(engine::Node* node, engine::Menu* menu, ButtonCallback callback);
    // A white outlined label as wide as the window at most, at the relative position in `parent`,
    // fading out in 0.75 s and then removing itself.
    static GameLabel* addLabel(const std::string& text, engine::Node* parent, const engine::Vec2& relativePosition);
    // Checks every second and removes the node (with cleanup) once the effects level is below the one
    // it needs; a node that needs only LOW stays.
    static void autoremoveByPerformance(engine::Node* node, GraphicsManager::Performance neededLevel);

    // Origin at the larger left and bottom edges; a negative width or height when they do not overlap.
    static engine::Rect rectIntersection(const engine::Rect& a, const engine::Rect& b);
    // The decimal number at the start of the text (white space and a sign allowed), 0 when there is
    // none; limited to the int range.
    static int stoi(const std::string& text);
    // The pieces between the delimiters, empty pieces included.
    static std::vector<std::string> stringSplit(const std::string& text, char delimiter);
};

}  // namespace morvane

#include "app/UtilitiesColor.h"
#include "app/UtilitiesTime.h"
