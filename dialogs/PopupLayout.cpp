/*
 * Supplies the parts the popups are assembled from: a header banner with a fitted title, a
 * description background, and a scroll area whose content is a vertical chain of blocks. A caller
 * passes the background to addScroll, puts a first node into the scroll, and then gives each
 * returned node to the next call as the previous one, so that blocks stack downwards. Nodes are
 * placed against others that are already in position, so the order of calls matters. Missing
 * frames and null scrolls yield empty nodes, which lets a chain go on.
 */
#include <algorithm>
#include <iterator>

#include "app/UtilitiesColor.h"
#include "dialogs/Popup.h"
#include "engine/render/Sprite.h"
#include "engine/widgets/Scale9Sprite.h"
#include "ui/GameLabel.h"
#include "ui/NodePlacement.h"
#include "ui/Scroll.h"

namespace morvane {
namespace {

using engine::Color3B;
using engine::Node;
using engine::Vec2;

struct Header {
    const char* frame;
    Color3B stroke;
};

// By background type; the large button background has no banner of its own.
const Header kHeaders[] = {
    {"modal_popup_title.png", {9, 80, 138}},
    {"modal_popup_title_red.png", {118, 36, 25}},
    {"modal_popup_title_premium.png", {116, 90, 29}},
};

const Header& headerOf(Popup::BackgroundType type) {
    const int index = static_cast<int>(type);
    // The enum value serves as the index, so the rows of kHeaders must keep the order of
    // BackgroundType. A value outside 0 to 2 takes the first row.
    return kHeaders[index >= 0 && index < static_cast<int>(std::size(kHeaders)) ? index : 0];
}

constexpr const char* kDescriptionBackground = "modal_popup_description_background.png";
constexpr const char* kHorizontalMask = "modal_popup_description_h_mask.png";
constexpr const char* kVerticalMask = "modal_popup_description_v_mask.png";
const Color3B kScrollBarColor{116, 90, 29};

// The header text in its room on the banner: one long word shrinks, words wrap within 70 % of
// the banner's height (two lines sit higher).
void fitHeader(GameLabel* title, engine::Sprite* banner, bool fullWidthLabel) {
    const engine::Size bannerBox = banner->getBoundingBox().size;
    const float room = (fullWidthLabel ? 0.92f : 0.6f) * bannerBox.width;
    const float wide = title->getContentSize().width;
    // A title that fits keeps its size, and a width of zero never reaches the division below. For
    // a full width label on a banner 500 wide the room is 460, so a single word of 575 gets a
    // scale of 0.8.
    if (wide <= room || wide <= 0) return;
    if (title->getString().find(' ') == std::string::npos) {
        title->setScale(room / wide);
        return;
    }
    const engine::Size box(room, 0.7f * bannerBox.height);
    if (title->getNumLinesIfAdjustedToSize(box) <= 1) {
        title->adjustToSize(box);
        return;
    }
    title->setLineHeightWithFactor(0.55f);
    title->adjustToSize(box);
    // Placing the title again sets both axes, so x has to repeat the 0.5 or 0.65 that addHeader
    // chose.
    setRelativePositionForNode(title, Vec2(fullWidthLabel ? 0.5f : 0.65f, 0.65f), banner);
}

}  // namespace

engine::Sprite* Popup::frameSprite(const std::string& frame) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // Callers use the result without a null check. The empty sprite has no size, which is why
    // addScroll guards its divisions by the mask size.
    return sprite ? sprite : engine::Sprite::create();
}

void Popup::placeBlock(Node* block, Node* scroll, Node* previous) {
    block->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Without a scroll the block gets its anchor but no parent and no position.
    if (!scroll) return;
    scroll->addChild(block);
    if (previous) setPositionWithMarginForNode(block, Vec2::ZERO, MarginRelative::BOTTOM, previous);
}

// Banner and title are siblings on the popup, so the title is placed against the banner but does
// not inherit its scale of 2, and each needs its own colour shift. The banner is returned, even
// when no title could be made, so that callers can place icons against it.
engine::Sprite* Popup::addHeader(const std::string& text, BackgroundType background, HeaderShift shift, float hue,
                                 float saturation, bool centredBanner, bool fullWidthLabel, bool lowered) {
    // CHARACTER_SHIFT replaces the hue and saturation passed in, and NO_SHIFT leaves them unused.
    if (shift == CHARACTER_SHIFT) {
        hue = Utilities::Color::getHueShift(config.character);
        saturation = Utilities::Color::getSaturationShift(config.character);
    }
    const Header& look = headerOf(background);
    engine::Sprite* banner = frameSprite(look.frame);
    banner->setScale(2.0f);
    addChild(banner, 1);
    setRelativePositionForNode(banner, Vec2(centredBanner ? 0.5f : 0.6f, 1.0f), getFrameNode());
    if (shift != NO_SHIFT) Utilities::Color::nodeColorShift(banner, hue, saturation);
    // The box includes the scale: a banner 200 high on screen drops by 50. This comes before the
    // title is placed, so the title follows.
    if (lowered) banner->setPositionY(banner->getPositionY() - 0.25f * banner->getBoundingBox().size.height);
    GameLabel* title = GameLabel::create(text, GameLabel::Config(Color3B::WHITE, look.stroke, false, 1.0f));
    if (!title) return banner;
    addChild(title, 1);
    setRelativePositionForNode(title, Vec2(fullWidthLabel ? 0.5f : 0.65f, 0.5f), banner);
    if (shift != NO_SHIFT) Utilities::Color::nodeColorShift(title, hue, saturation);
    title->setVerticalAlignment(engine::TextVAlignment::CENTER);
    title->setHorizontalAlignment(engine::TextHAlignment::CENTER);
    // Comes last because it measures the finished title and may override the position set above.
    fitHeader(title, banner, fullWidthLabel);
    return banner;
}

// The factors multiply the frame's own size: 1.9 and 1.64 turn 400 by 200 into 760 by 328. If the
// frame is missing, the plain node has no size and the factors leave it at zero.
Node* Popup::addDescriptionBackground(float widthFactor, float heightFactor) {
    Node* background = engine::Scale9Sprite::createWithSpriteFrameName(kDescriptionBackground);
    if (!background) background = engine::Node::create();
    const engine::Size size = background->getContentSize();
    background->setContentSize(engine::Size(widthFactor * size.width, heightFactor * size.height));
    addChild(background);
    setPositionWithPaddingForNode(background, Vec2(0.05f, 0.1f), false, PaddingRelative::TOP_RIGHT, getFrameNode());
    return background;
}

Scroll* Popup::addScroll(Node* background, bool horizontal) {
    Scroll* scroll = Scroll::create(true);
    // With no background there is no area to measure, so the scroll goes back unsized and without
    // a parent.
    if (!scroll || !background) return scroll;
    const engine::Size area = background->getContentSize();
    addChild(scroll);
    scroll->setBounceEnabled(true);
    scroll->setBackGroundColorType(engine::ScrollView::BackGroundColorType::NONE);
    scroll->setScrollBarColor(kScrollBarColor);
    scroll->setScrollBarOpacity(255);
    scroll->setScrollBarWidth(0.01f * area.width);
    scroll->setDirection(horizontal ? engine::ScrollView::Direction::HORIZONTAL
                                    : engine::ScrollView::Direction::VERTICAL);
    // The view is shortened along its scrolling direction only: on a background of 400 by 200 it
    // is 400 by 170 when vertical and 380 by 200 when horizontal.
    scroll->setContentSize(horizontal ? engine::Size(0.95f * area.width, area.height)
                                      : engine::Size(area.width, 0.85f * area.height));
    // The inner container starts as large as the view, so there is nothing to scroll until the
    // caller recalculates it from the children.
    scroll->setInnerContainerSize(scroll->getContentSize());
    scroll->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    setRelativePositionForNode(scroll, Vec2(0.5f, 0.5f), background);

    // Soft edges at both ends of the scrolling direction, the far one mirrored.
    for (const bool far : {false, true}) {
        engine::Sprite* mask = frameSprite(horizontal ? kHorizontalMask : kVerticalMask);
        // The masks belong to the popup and not to the scroll, so they stay still while the
        // content moves beneath them.
        addChild(mask);
        const engine::Size maskSize = mask->getContentSize();
        if (horizontal) {
            // Only the side across the scrolling direction is stretched: a view 170 high and a
            // mask 34 high give a scale of 5.
            const float height = maskSize.height > 0 ? scroll->getContentSize().height / maskSize.height : 1.0f;
            mask->setScale(far ? -1.0f : 1.0f, height);
            setPositionWithPaddingForNode(mask, Vec2::ZERO, true, far ? PaddingRelative::RIGHT : PaddingRelative::LEFT,
                                          scroll);
        } else {
            const float width = maskSize.width > 0 ? scroll->getContentSize().width / maskSize.width : 1.0f;
            mask->setScale(width, far ? -1.0f : 1.0f);
            setPositionWithPaddingForNode(mask, Vec2::ZERO, true, far ? PaddingRelative::BOTTOM : PaddingRelative::TOP,
                                          scroll);
            // Moves each mask one unit outwards, the top one up and the bottom one down.
            mask->setPositionY(mask->getPositionY() + (far ? -1.0f : 1.0f));
        }
    }
    return scroll;
}

// An empty node at the top of the scroll gives the first real block something to hang below, so
// the later calls need no special case for it.
Node* Popup::addFirstNode(Node* scroll) {
    Node* first = Node::create();
    if (!scroll) return first;
    scroll->addChild(first);
    setPositionWithPaddingForNode(first, Vec2::ZERO, true, PaddingRelative::TOP, scroll);
    return first;
}

Node* Popup::addDescription(const std::string& text, Node* scroll, Node* previous, float scale) {
    Node* block = Node::create();
    GameLabel* label = scroll ? GameLabel::create(text, GameLabel::Config(scale)) : nullptr;
    if (label) {
        block->addChild(label);
        label->setHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setVerticalAlignment(engine::TextVAlignment::CENTER);
        label->setMaxWidth(0.9f * scroll->getContentSize().width);
        label->setLineHeightWithFactor(0.7f);
        label->setAdditionalKerningWithFactor(-0.12f);
        // The block takes its size after wrapping and line height are set, since the next block is
        // placed below this size; an earlier measurement would let the two overlap.
        block->setContentSize(label->getContentSize());
        setRelativePosition(label, Vec2(0.5f, 0.5f));
    }
    placeBlock(block, scroll, previous);
    return block;
}

// An empty block whose size alone makes the gap; it joins the chain through placeBlock just as
// text does.
Node* Popup::addSeparator(Node* scroll, Node* previous) {
    Node* spacer = Node::create();
    spacer->setContentSize(GameLabel::getMSize(0.25f));
    placeBlock(spacer, scroll, previous);
    return spacer;
}

}  // namespace morvane
