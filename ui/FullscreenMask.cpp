/*
 * Renders the hole nodes into a small texture on each visit and stretches that texture over the
 * layer through the mask program. With the touch filter on, one listener takes every touch, and
 * touchBegan decides whether the rest of that touch goes on to the menu of the touchable item.
 * Choosing that item records and disables its sibling items; restoreItems undoes this when another
 * item is chosen and when the mask is destroyed.
 */
#include "ui/FullscreenMask.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "ui/MenuLock.h"
#include "ui/ScalableItem.h"

namespace morvane {

using engine::Node;
using engine::Vec2;

FullscreenMask* FullscreenMask::create(const std::vector<Node*>& holeNodes, float textureScale, bool touchFilter,
                                       float holeScale) {
    return engine::createAutoreleasedWith<FullscreenMask>(
        [&](FullscreenMask* mask) { return mask->init(holeNodes, textureScale, touchFilter, holeScale); });
}

bool FullscreenMask::init(const std::vector<Node*>& holeNodes, float textureScale, bool touchFilter, float holeScale) {
    if (!Layer::init()) return false;
    // Held as weak references, so a hole node destroyed while the mask is up simply drops out of
    // the drawing.
    for (Node* hole : holeNodes)
        if (hole) _holes.emplace_back(hole);
    _holeScale = holeScale;
    const engine::Size& size = getContentSize();
    _texture = engine::RenderTexture::create(
        static_cast<int>(size.width * textureScale), static_cast<int>(size.height * textureScale),
        engine::RenderTexture::PixelFormat::RGBA4444, engine::gl::DEPTH24_STENCIL8);
    if (!_texture) return false;
    addChild(_texture, TEXTURE_Z_ORDER);
    _texture->placeSpriteAtOrigin();
    if (touchFilter) {
        _listener = engine::EventListenerTouchOneByOne::create();
        // Swallowing works together with touchBegan returning true: a claimed touch does not reach
        // the listeners after this one.
        _listener->setSwallowTouches(true);
        _listener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return touchBegan(t, e); };
        _listener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { touchMoved(t, e); };
        _listener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { touchEnded(t, e); };
        _listener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { touchCancelled(t, e); };
        eventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    }
    return true;
}

FullscreenMask::~FullscreenMask() {
    // The listener's callbacks capture this, so it has to leave the dispatcher before the mask is
    // gone.
    if (_listener) eventDispatcher()->removeEventListener(_listener.get());
    restoreItems();
}

// Measured from the finished texture and not taken from the scale given to init, because the
// texture size is cut to whole numbers: a width of 1001 at 0.5 gives 500, a true ratio of about
// 0.4995. An axis without extent counts as 1, which avoids dividing by zero.
Vec2 FullscreenMask::textureScale() const {
    const engine::Size& texture = _texture->getSprite()->getContentSize();
    const engine::Size& own = getContentSize();
    return {own.width > 0 ? texture.width / own.width : 1.0f, own.height > 0 ? texture.height / own.height : 1.0f};
}

void FullscreenMask::visit(engine::Renderer* renderer, const engine::AffineTransform& parentTransform, uint32_t flags) {
    if (!isVisible()) return;
    const Vec2 scale = textureScale();
    drawHoles(renderer, scale);
    engine::Sprite* sprite = _texture->getSprite();
    engine::Program* program = engine::ProgramCache::getInstance()->getProgram(MASK_PROGRAM);
    if (program && sprite->getProgram() != program) sprite->setProgram(program);
    // The inverse of the measured ratio makes the small texture cover the layer exactly: 500 wide
    // at a scale of 1001 / 500 is 1001 again.
    sprite->setScale(1.0f / scale.x, 1.0f / scale.y);
    _texture->visit(renderer, parentTransform * getNodeToParentTransform(), flags);
}

// Every hole is drawn into the texture at its world place and size shrunk to the texture's scale,
// enlarged by the hole scale, then put back where it was.
void FullscreenMask::drawHoles(engine::Renderer* renderer, const Vec2& scale) {
    struct Kept {
        Node* node;
        Vec2 position;
        float scaleX, scaleY;
    };
    // The original placement of all living holes is copied before the first one is moved, so the
    // last loop can put each back from unchanged values.
    std::vector<Kept> kept;
    for (const auto& hole : _holes)
        if (Node* node = hole.get()) kept.push_back({node, node->getPosition(), node->getScaleX(), node->getScaleY()});

    // What was queued before must be drawn to the previous target, and the flush after end()
    // finishes the hole drawing before the frame goes on.
    renderer->flush();
    _texture->beginWithClear(0, 0, 0, 0);
    for (const Kept& hole : kept) {
        const engine::Size& size = hole.node->getContentSize();
        const Vec2 centre = hole.node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        // The node is visited with an identity parent transform, so its position is read directly
        // as a place in the texture. With a scale of 0.25, a centre at (400, 200) goes to (100,
        // 50), and a node scale of 1 with a hole scale of 1.2 becomes 0.3.
        hole.node->setPosition(centre.x * scale.x, centre.y * scale.y);
        hole.node->setScale(scale.x * hole.scaleX * _holeScale, scale.y * hole.scaleY * _holeScale);
        hole.node->visit(renderer, engine::AffineTransform::identity(), 0);
    }
    _texture->end();
    renderer->flush();
    for (const Kept& hole : kept) {
        hole.node->setPosition(hole.position);
        hole.node->setScale(hole.scaleX, hole.scaleY);
    }
}

void FullscreenMask::setOpacity(uint8_t opacity) {
    Layer::setOpacity(opacity);
    if (_texture) _texture->getSprite()->setOpacity(opacity);
}

void FullscreenMask::setTouchableItem(ScalableItem* item) {
    // Must come before new states are recorded: an item disabled for the previous choice would
    // otherwise be recorded as disabled and stay so for good.
    restoreItems();
    _touchableItem = item;
    // The item has to be a direct child of a menu. Otherwise, and for a null item, no menu is kept
    // and no touch is passed on.
    auto* menu = item ? dynamic_cast<engine::Menu*>(item->getParent()) : nullptr;
    _menu = menu;
    if (!menu) return;
    for (Node* child : menu->getChildren()) {
        auto* other = dynamic_cast<engine::MenuItem*>(child);
        if (!other || other == item) continue;
        auto* button = dynamic_cast<ScalableItem*>(other);
        // The state is copied before the two setters below change it. Automatic opacity goes off
        // ahead of the disabling, so the button does not dim when it is disabled.
        _itemStates.emplace_back(other, ItemState{other->isEnabled(), button && button->isAutomaticOpacity()});
        if (button) button->setAutomaticOpacity(false);
        other->setEnabled(false);
    }
}

void FullscreenMask::restoreItems() {
    for (const auto& [handle, state] : _itemStates) {
        engine::MenuItem* item = handle.get();
        if (!item) continue;
        // Mirrors the order of the taking: the enabled state returns while automatic opacity is
        // still off, and only then does the button get its own setting back.
        item->setEnabled(state.enabled);
        auto* button = dynamic_cast<ScalableItem*>(item);
        if (!button) continue;
        button->setAutomaticOpacity(state.automaticOpacity);
        // A padlock on a button keeps its full opacity whatever the button's dimming does.
        for (Node* node : button->getOpacityColorNodes()) {
            if (auto* lock = dynamic_cast<MenuLock*>(node)) {
                // A running action with this tag could change the opacity again after it is set
                // here.
                lock->stopActionByTag(LOCK_OPACITY_ACTION_TAG);
                lock->setOpacity(255);
            }
        }
    }
    // With the list empty a further call changes nothing, so the destructor may follow an explicit
    // restore.
    _itemStates.clear();
}

bool FullscreenMask::testTouch(engine::Touch* touch) const {
    ScalableItem* item = _touchableItem.get();
    // Where the item is drawn, whatever its parents' scale: the box at the item's world origin would
    // shrink with a scaled parent and leave most of the shown button unpressable.
    return item && item->containsWorldPoint(touch->getLocation());
}

// Every touch stops here; one on the touchable item goes on to its menu.
bool FullscreenMask::touchBegan(engine::Touch* touch, engine::Event* event) {
    engine::Menu* menu = _menu.get();
    // The menu hears of the touch only if it lies on the item, and later events are passed on only
    // if the menu accepted this one.
    _forwarding = testTouch(touch) && menu && menu->onTouchBegan(touch, event);
    return true;
}

void FullscreenMask::touchMoved(engine::Touch* touch, engine::Event* event) {
    engine::Menu* menu = _menu.get();
    if (_forwarding && menu) menu->onTouchMoved(touch, event);
}

void FullscreenMask::touchEnded(engine::Touch* touch, engine::Event* event) {
    engine::Menu* menu = _menu.get();
    // The flag is cleared before the menu is called, and no member is read after that call, since
    // the button's action may remove the mask.
    const bool forwarding = std::exchange(_forwarding, false);
    if (forwarding && menu) menu->onTouchEnded(touch, event);
}

void FullscreenMask::touchCancelled(engine::Touch* touch, engine::Event* event) {
    engine::Menu* menu = _menu.get();
    const bool forwarding = std::exchange(_forwarding, false);
    if (forwarding && menu) menu->onTouchCancelled(touch, event);
}

}  // namespace morvane
