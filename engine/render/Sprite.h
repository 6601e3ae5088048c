#pragma once
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Quad.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

// A textured rectangle: a sprite frame, a texture rect, or nothing (a plain sprite of a given size).
// Its content size is the frame's untrimmed size; it keeps its frame and texture alive.
class Sprite : public Node {
public:
    // A plain sprite without texture.
    static Sprite* create();
    // A sprite of a whole PNG file (through the texture cache).
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // Null (with the frame cache's log line) when the frame is missing.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    // The one initialiser the others end in.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithTexture(Texture2D* texture);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    bool initWithFile(const std::string& file);

    // Frame.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A missing name leaves the current frame (with the frame cache's log line).
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    // The frame's name in the frame cache ("" when the sprite was not made from a named frame).
    const std::string& getSpriteFrameName() const { return _frameName; }
    bool isFrameDisplayed(SpriteFrame* frame) const { return frame && frame == _frame.get(); }

    // Texture and texture rect (points).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    const Vec2& getOffsetPosition() const { return _offset; }

    void setFlippedX(bool flipped) { _flippedX = flipped; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedX() const { return _flippedX; }
    bool isFlippedY() const { return _flippedY; }

    // The sprite's own quad in its content space: corners from the frame, the displayed colour and
    // opacity (colour multiplied by opacity when opacity modifies colour), texture coordinates.
    Quad getQuad() const;
    // Draws the given quad (content space) instead of its own from now on, until cleared.
    void setPolygon(const Quad& quad) { _polygon = quad; }
    void clearPolygon() { _polygon.reset(); }
    bool hasPolygon() const { return _polygon.has_value(); }

    void setOpacityModifyRGB(bool modify) override { Node::setOpacityModifyRGB(modify); }
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    // The texture's natural blend function and colour handling, unless a blend function was chosen.
    void updateBlendFunc();
    // Queues this sprite's quad (the polygon when one is set).
    void drawQuad(Renderer* renderer, const AffineTransform& transform);

private:
    RefPtr<Texture2D> _texture;
    RefPtr<SpriteFrame> _frame;
    std::string _frameName;
    Rect _rect;
    bool _rectRotated = false;
    Vec2 _offset;
    bool _flippedX = false;
    bool _flippedY = false;
    std::optional<Quad> _polygon;
};

}  // namespace engine
