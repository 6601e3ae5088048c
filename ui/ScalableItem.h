#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/MenuItem.h"

namespace engine {
class Sprite;
}

namespace morvane {

// The game's button: a menu item whose content (a sprite of a frame, or any node) sits in a beat
// node inside a scaling node. The scaling node shrinks elastically while the button is pressed; the
// beat node runs the idle pulse or sway. Activation plays a click sound and runs a one-time hook the
// tutorial uses. Disabling dims the button (faded over 0.25 s unless animated opacity is off).
//
// Children added after construction land in the beat node, so labels and icons scale, beat and dim
// with the content. Faders treat the button as one whole, fading it through its own opacity.
class ScalableItem : public engine::MenuItem {
public:
    using Callback = engine::MenuItem::Callback;

    // Handed unchanged to Utilities::beatAction.
    struct BeatConfig {
        float lowScale = 1.0f;
        float highScale = 1.0f;
        float speed = 1.0f;
        int phaseStep = 0;
    };
    // A sway to an offset (fractions of the beat node's size) and back, at a speed factor.
    struct MoveConfig {
        engine::Vec2 offset;
        float speed = 1.0f;
    };

    static constexpr const char* DEFAULT_SFX = "sfx_button_ok.ogg";
    static constexpr uint8_t DEFAULT_MAX_DISABLED_OPACITY = 100;
    static constexpr int OPACITY_ACTION_TAG = 0;
    static constexpr float OPACITY_FADE_SECONDS = 0.25f;
    static constexpr float PRESSED_SCALE = 0.85f;
    static constexpr float PRESS_SECONDS = 0.5f;
    static constexpr float PRESS_ELASTIC_PERIOD = 0.6f;
    static constexpr float MOVE_HALF_PERIOD = 0.8f;

    static ScalableItem* create(const std::string& frameName, Callback callback);
    static ScalableItem* create(const std::string& frameName, const std::string& animationName, Callback callback);
    static ScalableItem* create(engine::Node* customNode, Callback callback);
    // The button holding a custom content node: the node's parent's parent's parent (null when the
    // node does not sit in a button).
    static ScalableItem* getItemFromCustomNode(engine::Node* node);

    ~ScalableItem() override;

    using engine::MenuItem::addChild;
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    // With automatic opacity on, a disabled button never goes above its maximum disabled opacity.
    void setOpacity(uint8_t opacity) override;
    void setColor(const engine::Color3B& color) override;
    void activate() override;
    void selected() override;
    void unselected() override;
    // Changing the value dims or brightens the button.
    void setEnabled(bool enabled) override;
    // The full file name played on activation (".ogg" included); empty for silence.
    virtual void setSFX(const std::string& name) { _sfx = name; }
    // Taken at the next automatic opacity change.
    virtual void setMaxDisabledOpacity(uint8_t opacity) { _maxDisabledOpacity = opacity; }
    using engine::MenuItem::init;
    virtual bool init(const std::string& frameName, Callback callback);
    virtual bool init(const std::string& frameName, const std::string& animationName, Callback callback);
    virtual bool init(engine::Node* customNode, Callback callback);

    // For buttons made from a frame name.
    void changeSprite(const std::string& frameName);
    // Starts the idle pulse unless the beat node already runs an action.
    void enableBeatAction(const BeatConfig& config);
    void enableMoveAction(const MoveConfig& config);
    // Stops the idle actions and puts the beat node back to scale 1 at its place.
    void disableAction();
    Callback getCallback() const { return engine::MenuItem::getCallback(); }
    // Replaces any earlier one; it runs at the next activation only.
    void registerOneTimeTutorialCallback(std::function<void()> callback) { _oneTimeCallback = std::move(callback); }
    void setAnimatedOpacity(bool animated);
    void setAutomaticOpacity(bool automatic);
    // Fades (or sets) every opacity node to 255 when enabled and to the maximum disabled opacity
    // otherwise; nothing with automatic opacity off.
    void performAutomaticOpacityChange();

    // The nodes that take the button's opacity and colour: its own children, then the beat node's.
    std::vector<engine::Node*> getOpacityColorNodes() const;
    engine::Node* getScalingNode() const { return _scalingNode; }
    engine::Node* getBeatNode() const { return _beatNode; }
    engine::Node* getContentNode() const { return _contentNode; }
    // Null for a custom content node.
    engine::Sprite* getSprite() const { return _sprite; }
    const std::string& getSFX() const { return _sfx; }
    uint8_t getMaxDisabledOpacity() const { return _maxDisabledOpacity; }
    bool isAnimatedOpacity() const { return _animatedOpacity; }
    bool isAutomaticOpacity() const { return _automaticOpacity; }
    bool hasOneTimeTutorialCallback() const { return static_cast<bool>(_oneTimeCallback); }

private:
    bool commonInit(const std::string& frameName, const std::string& animationName, engine::Node* customNode,
                    Callback callback);
    bool addCustomContent(engine::Node* customNode);
    bool addSpriteContent(const std::string& frameName, const std::string& animationName);
    // Where added children go: the button itself, the scaling node while it is being built, then
    // the beat node.
    engine::Node* childTarget();
    void scaleTo(float scale);

    std::string _sfx;
    bool _animatedOpacity = true;
    bool _automaticOpacity = true;
    uint8_t _maxDisabledOpacity = DEFAULT_MAX_DISABLED_OPACITY;
    bool _routeToInnerNodes = false;
    bool _routeToBeatNode = false;
    engine::Node* _scalingNode = nullptr;
    engine::Node* _beatNode = nullptr;
    engine::Node* _contentNode = nullptr;
    engine::Sprite* _sprite = nullptr;
    std::function<void()> _oneTimeCallback;
};

}  // namespace morvane
