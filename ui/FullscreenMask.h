#pragma once
#include <utility>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"

namespace engine {
class RenderTexture;
}

namespace morvane {

class ScalableItem;

// Darkens the whole screen except for holes shaped like chosen nodes, at a reduced texture
// resolution with soft edges; with its touch filter it eats every touch except those on one
// button, which it passes to that button's menu. The other buttons of that menu keep their look
// but ignore touches until the mask is gone. The mask does not own its hole nodes.
class FullscreenMask : public engine::Layer {
public:
    // How a button of the touchable item's menu was before the mask took it.
    struct ItemState {
        bool enabled = true;
        bool automaticOpacity = true;
    };

    static constexpr const char* MASK_PROGRAM = "shader_mask";
    static constexpr int TEXTURE_Z_ORDER = -1;
    static constexpr int LOCK_OPACITY_ACTION_TAG = 0;

    // Null when the texture cannot be made.
    static FullscreenMask* create(const std::vector<engine::Node*>& holeNodes, float textureScale, bool touchFilter,
                                  float holeScale);
    ~FullscreenMask() override;
    // Draws the holes into the texture and the texture over the screen; nothing else.
    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags) override;
    // The layer's and the texture's.
    void setOpacity(uint8_t opacity) override;
    virtual bool init(const std::vector<engine::Node*>& holeNodes, float textureScale, bool touchFilter,
                      float holeScale);

    // The one button usable through the mask; the other buttons of its menu are disabled meanwhile.
    void setTouchableItem(ScalableItem* item);
    // Whether the touch lies on the touchable item.
    bool testTouch(engine::Touch* touch) const;

    bool touchBegan(engine::Touch* touch, engine::Event* event);
    void touchMoved(engine::Touch* touch, engine::Event* event);
    void touchEnded(engine::Touch* touch, engine::Event* event);
    void touchCancelled(engine::Touch* touch, engine::Event* event);

    engine::RenderTexture* getRenderTexture() const { return _texture; }
    float getHoleScale() const { return _holeScale; }
    ScalableItem* getTouchableItem() const { return _touchableItem.get(); }
    bool isForwarding() const { return _forwarding; }

private:
    // The texture's size over the layer's, per axis.
    engine::Vec2 textureScale() const;
    void drawHoles(engine::Renderer* renderer, const engine::Vec2& scale);
    // Gives every taken button its state back.
    void restoreItems();

    std::vector<engine::WeakRef<engine::Node>> _holes;
    engine::RenderTexture* _texture = nullptr;  // a child
    float _holeScale = 1.0f;
    engine::WeakRef<ScalableItem> _touchableItem;
    engine::WeakRef<engine::Menu> _menu;
    bool _forwarding = false;
    std::vector<std::pair<engine::WeakRef<engine::MenuItem>, ItemState>> _itemStates;
    engine::RefPtr<engine::EventListenerTouchOneByOne> _listener;
};

}  // namespace morvane
