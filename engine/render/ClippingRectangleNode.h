#pragma once
#include "engine/scene/Node.h"

namespace engine {

// Draws its children only inside a rectangle of its own space. Headless, the visit records
// ClippingBegin (its `quad` the rectangle in world space), ClippingStencilEnd, the children's commands
// and ClippingEnd; with clipping off it visits like a plain node.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& region);
    bool init() override { return init(Rect::ZERO); }
    virtual bool init(const Rect& region);

    void setClippingRegion(const Rect& region) { _region = region; }
    const Rect& getClippingRegion() const { return _region; }
    void setClippingEnabled(bool enabled) { _enabled = enabled; }
    bool isClippingEnabled() const { return _enabled; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) override;

private:
    Rect _region;
    bool _enabled = true;
};

}  // namespace engine
