#pragma once
#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A sprite frame cut into nine slices by its cap insets (the centre rectangle, in the frame's points
// from its top-left corner): the corners keep their size, the edges stretch along one axis and the
// centre along both to fill the content size. The default insets are the centre third.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

    // Keeps the content size.
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return _frame.get(); }
    const std::string& getSpriteFrameName() const { return _frameName; }
    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return _capInsets; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }

    // The nine slices in content space: bottom row first, each row left to right. Corners shrink in
    // proportion when the content is smaller than the two corners together.
    std::array<Rect, 9> getSliceRects() const;

    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

private:
    RefPtr<SpriteFrame> _frame;
    std::string _frameName;
    Rect _capInsets;
    Size _originalSize;
};

}  // namespace engine
