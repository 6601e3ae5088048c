/*
 * Keeps a tree of reference-counted nodes: parents retain their children, while a child's parent
 * pointer is plain and is cleared on removal. Setters mark a cached local transform dirty, and
 * world transforms are composed from the local ones on demand. Adding or reordering only flags the
 * child list, which is sorted on the next read or visit. Enter and exit hooks walk the tree from
 * parent to children and tolerate callbacks that change it midway. Actions and timers are
 * delegated to the director's managers, paused on exit and resumed on enter.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefVector.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Shared by all parents and incremented before use, so no two insertions or reorders get the same
// value and 0 means the node was never added.
uint64_t s_arrivalCounter = 0;
// Bumped by child list changes and by global z changes, so comparing one number reveals either
// anywhere in any tree.
uint64_t s_sceneGraphRevision = 0;

constexpr float kRadiansPerDegree = 3.14159265358979323846f / 180.0f;

// Arrival numbers differ between siblings, so this order has no ties and the unstable std::sort
// still gives a repeatable result.
bool drawsBefore(const Node* l, const Node* r) {
    if (l->getLocalZOrder() != r->getLocalZOrder()) return l->getLocalZOrder() < r->getLocalZOrder();
    return l->getOrderOfArrival() < r->getOrderOfArrival();
}

}  // namespace

Node* Node::create() { return createAutoreleased<Node>(); }

// Children held elsewhere outlive this node, so their parent pointer is cleared before the
// release. The director is only peeked at, and each manager is tested, because a node may be
// destroyed when they do not exist. The managers know this node by its address and must forget it
// here.
Node::~Node() {
    for (Node* child : _children) {
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (Director* director = Director::peekInstance()) {
        if (ActionManager* actions = director->getActionManager()) actions->forgetTarget(this);
        if (Scheduler* timers = director->getScheduler()) timers->forgetTarget(this);
        if (EventDispatcher* events = director->getEventDispatcher()) events->removeEventListenersForTarget(this);
    }
}

Scheduler* Node::scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* Node::actionManager() { return Director::getInstance()->getActionManager(); }
EventDispatcher* Node::eventDispatcher() { return Director::getInstance()->getEventDispatcher(); }
uint64_t Node::sceneGraphRevision() { return s_sceneGraphRevision; }

// Takes the new global value as this node's own revision, so it differs from every earlier child
// revision of any node.
void Node::childrenChanged() { _childrenRevision = ++s_sceneGraphRevision; }

// --- properties ---

void Node::setPosition(const Vec2& position) {
    _position = position;
    markTransformDirty();
}

// Depth does not enter the 2D transform, so the cached matrix stays valid; setScaleZ relies on the
// same.
void Node::setPositionZ(float z) { _positionZ = z; }

// Goes through the virtual setters, so subclasses overriding setPosition or setPositionZ see this
// change too.
void Node::setPosition3D(const Vec3& position) {
    setPositionZ(position.z);
    setPosition(Vec2(position.x, position.y));
}

Vec2 Node::getWorldPosition() const { return convertToWorldSpaceAR(Vec2::ZERO); }

void Node::setScale(float scale) {
    _scaleX = _scaleY = _scaleZ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleZ(float scaleZ) { _scaleZ = scaleZ; }

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    _skewX = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    _skewY = degrees;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    _anchorPoint = anchor;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// The anchor in points is the anchor times this size, so a resize also moves the content relative
// to the position.
void Node::setContentSize(const Size& size) {
    _contentSize = size;
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

void Node::setVisible(bool visible) { _visible = visible; }

// Stores the node's own value, then recomputes the displayed one. Without a cascading parent the
// factor is 255, which leaves the own value unchanged.
void Node::setOpacity(uint8_t opacity) {
    _realOpacity = opacity;
    bool inherits = _parent && _parent->isCascadeOpacityEnabled();
    updateDisplayedOpacity(inherits ? _parent->getDisplayedOpacity() : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Integer arithmetic that rounds down: own 128 under a parent displayed at 128 gives 16384 /
    // 255 = 64.
    _displayedOpacity = static_cast<uint8_t>(_realOpacity * parentOpacity / 255);
    if (_cascadeOpacity) propagateDisplayedOpacity();
}

void Node::propagateDisplayedOpacity() {
    for (Node* child : _children) child->updateDisplayedOpacity(_displayedOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (_cascadeOpacity == enabled) return;
    _cascadeOpacity = enabled;
    if (enabled) {
        propagateDisplayedOpacity();
    } else {
        // This node's flag is already off, so children fall back to their own opacity by being
        // given a neutral parent value of 255.
        for (Node* child : _children) child->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& color) {
    _realColor = color;
    bool inherits = _parent && _parent->isCascadeColorEnabled();
    updateDisplayedColor(inherits ? _parent->getDisplayedColor() : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Each channel is scaled like opacity: 200 under a parent channel of 100 gives 20000 / 255 =
    // 78. White leaves the colour unchanged.
    _displayedColor = Color3B(static_cast<uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<uint8_t>(_realColor.b * parentColor.b / 255));
    if (_cascadeColor) propagateDisplayedColor();
}

void Node::propagateDisplayedColor() {
    for (Node* child : _children) child->updateDisplayedColor(_displayedColor);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (_cascadeColor == enabled) return;
    _cascadeColor = enabled;
    if (enabled) {
        propagateDisplayedColor();
    } else {
        for (Node* child : _children) child->updateDisplayedColor(Color3B::WHITE);
    }
}

// With a parent, the change goes through reorderChild so that the list is re-sorted and the
// revision grows. An unchanged z returns early and keeps the node's place among equal siblings,
// whereas calling reorderChild directly moves it last.
void Node::setLocalZOrder(int z) {
    if (z == _localZOrder) return;
    if (_parent) {
        _parent->reorderChild(this, z);
    } else {
        _localZOrder = z;
    }
}

void Node::setGlobalZOrder(float z) {
    if (z == _globalZOrder) return;
    _globalZOrder = z;
    ++s_sceneGraphRevision;
}

std::string Node::getClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangled buffer comes from malloc and has been copied into name by now; free accepts
    // null when demangling failed.
    std::free(demangled);
    // Keeps what follows the last scope separator: in "engine::Node" it is found at 6, so the name
    // starts at 8 and "Node" remains.
    size_t cut = name.rfind("::");
    return cut == std::string::npos ? name : name.substr(cut + 2);
}

// --- tree ---

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

// The tag is set only when the child has no parent, so an insertion refused for that reason leaves
// the child as it was. It is set before inserting because a running parent fires the child's enter
// hooks at once.
void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child && !child->_parent) child->setTag(tag);
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child && !child->_parent) child->setName(name);
    insertChild(child, localZOrder);
}

// All addChild overloads end here. The link, order and inherited appearance are complete before
// any hook runs, so the child's callbacks see a consistent tree.
void Node::insertChild(Node* child, int localZOrder) {
    if (!child || child == this) {
        Log::line("Node: cannot add a null node or a node to itself");
        return;
    }
    if (child->_parent) {
        Log::format("Node: \"%s\" already has a parent", child->getName().c_str());
        return;
    }
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_arrivalCounter;
    _children.push_back(child);
    _childrenDirty = true;
    childrenChanged();
    if (_cascadeOpacity) child->updateDisplayedOpacity(_displayedOpacity);
    if (_cascadeColor) child->updateDisplayedColor(_displayedColor);
    if (_running) {
        RefPtr<Node> keep(child);
        child->onEnter();
        // The child may have removed itself during onEnter, hence the parent check. If this node's
        // own transition is still pending, the child gets this hook later with its siblings.
        if (_transitionFinished && child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    // The search rejects null and nodes that are not children here, so removing them does nothing.
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end()) detachChild(child, cleanup);
}

// Hooks and cleanup run while the child is still linked, so they can reach the parent and scene.
// The local reference keeps the child alive if one of them drops the tree's reference.
void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit hooks may already have taken the child out.
    auto it = std::find(_children.begin(), _children.end(), child);
    // Without this second lookup, a child that removed itself in a hook would be erased and
    // released twice.
    if (it == _children.end()) return;
    _children.erase(it);
    child->_parent = nullptr;
    childrenChanged();
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> taken;
    // Emptying the list first means a hook that calls removeChild on one of these children finds
    // nothing, so each is released just once. Hooks already see a childless parent, although the
    // child's own parent pointer is still set.
    taken.swap(_children);
    childrenChanged();
    for (Node* child : taken) {
        if (_running) {
            child->onExitTransitionDidStart();
            child->onExit();
        }
        if (cleanup) child->cleanup();
        child->_parent = nullptr;
        child->release();
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent) _parent->removeChild(this, cleanup);
}

// Always assigns a new arrival number, even for an equal z, so the child is drawn after its
// equal-z siblings. Sorting waits until the order is needed.
void Node::reorderChild(Node* child, int localZOrder) {
    if (!child || child->_parent != this) return;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++s_arrivalCounter;
    _childrenDirty = true;
    childrenChanged();
}

// Returns the first match in drawing order when several children share a tag.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : getChildren()) {
        if (child->_tag == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : getChildren()) {
        if (child->_name == name) return child;
    }
    return nullptr;
}

// Returns the live list, not a copy: adding or removing children while iterating over it
// invalidates the iteration, which is why the life-cycle hooks walk their own copies.
const std::vector<Node*>& Node::getChildren() const {
    sortAllChildren();
    return _children;
}

void Node::sortAllChildren() const {
    if (!_childrenDirty) return;
    std::sort(_children.begin(), _children.end(), drawsBefore);
    _childrenDirty = false;
}

// The search starts at the node itself, so a scene returns itself.
Scene* Node::getScene() const {
    for (const Node* node = this; node; node = node->_parent) {
        if (auto* scene = dynamic_cast<const Scene*>(node)) return const_cast<Scene*>(scene);
    }
    return nullptr;
}

// --- transforms ---

AffineTransform Node::getNodeToParentTransform() const {
    if (!_transformDirty) return _transform;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = _position;
    // Adding the anchor offset cancels the shift below for an unscaled, unrotated node, which puts
    // its lower-left corner at the position.
    if (_ignoreAnchorPointForPosition) origin += anchor;
    AffineTransform t = AffineTransform::make(_scaleX, 0, 0, _scaleY, 0, 0);
    if (_skewX != 0 || _skewY != 0) {
        AffineTransform skew = AffineTransform::make(1, std::tan(_skewY * kRadiansPerDegree),
                                                     std::tan(_skewX * kRadiansPerDegree), 1, 0, 0);
        t = skew * t;
    }
    if (_rotation != 0) {
        float r = _rotation * kRadiansPerDegree;
        float c = std::cos(r), s = std::sin(r);
        t = AffineTransform::make(c, -s, s, c, 0, 0) * t;
    }
    // The matrix has no translation yet, so this yields the scaled, skewed and rotated anchor
    // offset. With size 100 x 50, anchor (0.5, 0.5), scale 2 and position (200, 100), the shift is
    // (-100, -50) and the origin lands at (100, 50).
    Vec2 shift = t.apply(-anchor);
    t.tx = origin.x + shift.x;
    t.ty = origin.y + shift.y;
    _transform = t;
    _transformDirty = false;
    return _transform;
}

// Recomputed up the parent chain on each call. Only local matrices are cached, so moving an
// ancestor needs no invalidation in its descendants.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

// --- drawing ---

void Node::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    // Skips the whole subtree, including children that are themselves visible.
    if (!_visible) return;
    AffineTransform model = parentTransform * getNodeToParentTransform();
    sortAllChildren();
    size_t i = 0;
    // Children with negative z are drawn behind this node and the rest in front: for z values -1,
    // 0 and 2 the order is -1, this node, 0, 2.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        _children[i]->visit(renderer, model, parentFlags);
    }
    draw(renderer, model, parentFlags);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, model, parentFlags);
}

void Node::draw(Renderer*, const AffineTransform&, uint32_t) {}

void Node::visit() {
    AffineTransform parent = _parent ? _parent->getNodeToWorldTransform() : AffineTransform::identity();
    visit(Director::getInstance()->getRenderer(), parent, 0);
}

void Node::setProgram(Program* program) {
    // Each call builds a fresh state, so uniform values set on the previous one are not carried
    // over.
    if (program) setProgramState(ProgramState::create(program));
}

Program* Node::getProgram() const { return _programState ? _programState->getProgram() : nullptr; }

void Node::setProgramState(ProgramState* state) { _programState = state; }

// --- life cycle ---

void Node::onEnter() {
    if (_running) return;
    RefPtr<Node> keep(this);
    // Running first, so children added by the callback enter at once.
    _running = true;
    _transitionFinished = false;
    if (_onEnterCallback) _onEnterCallback();
    // Walks a copy, since callbacks may edit the child list. A child added by the callback above
    // has already entered and returns early; one removed meanwhile fails the parent check.
    const RefVector<Node*> children(getChildren());
    for (Node* child : children) {
        if (child->_parent == this) child->onEnter();
    }
    resume();
}

void Node::onEnterTransitionDidFinish() {
    if (!_running || _transitionFinished) return;
    RefPtr<Node> keep(this);
    // Set before the callback, so a child added inside it receives both enter hooks straight from
    // insertChild.
    _transitionFinished = true;
    if (_onEnterTransitionDidFinishCallback) _onEnterTransitionDidFinishCallback();
    const RefVector<Node*> children(getChildren());
    for (Node* child : children) {
        if (child->_parent == this) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    RefPtr<Node> keep(this);
    if (_onExitTransitionDidStartCallback) _onExitTransitionDidStartCallback();
    const RefVector<Node*> children(getChildren());
    for (Node* child : children) {
        if (child->_parent == this) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    if (!_running) return;
    RefPtr<Node> keep(this);
    // Cleared first, so a nested onExit returns at once and actions or timers added by the
    // callback start paused.
    _running = false;
    _transitionFinished = false;
    if (_onExitCallback) _onExitCallback();
    const RefVector<Node*> children(getChildren());
    for (Node* child : children) child->onExit();
    pause();
}

// Independent of the running state, and it leaves the tree links alone. Actions and timers removed
// here do not come back if the node is added again.
void Node::cleanup() {
    RefPtr<Node> keep(this);
    actionManager()->removeAllActionsFromTarget(this);
    scheduler()->unscheduleAllForTarget(this);
    const RefVector<Node*> children(_children);
    for (Node* child : children) child->cleanup();
}

void Node::pause() {
    scheduler()->pauseTarget(this);
    actionManager()->pauseTarget(this);
}

void Node::resume() {
    scheduler()->resumeTarget(this);
    actionManager()->resumeTarget(this);
}

// --- actions ---

Action* Node::runAction(Action* action) {
    if (!action) {
        Log::line("Node: runAction with a null action");
        return nullptr;
    }
    // A node that is not running gets the action paused; the resume at the end of onEnter starts
    // it.
    actionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager()->removeAllActionsByTag(tag, this); }
void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const { return actionManager()->getNumberOfRunningActionsInTarget(this); }

// --- timers ---

void Node::schedule(Scheduler::Callback callback, const std::string& key) { schedule(std::move(callback), 0.0f, key); }

void Node::schedule(Scheduler::Callback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(Scheduler::Callback callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    scheduler()->schedule(std::move(callback), this, interval, repeat, delay, !_running, key);
}

void Node::scheduleOnce(Scheduler::Callback callback, float delay, const std::string& key) {
    // Zero repeats after the delay, in contrast to the interval overload, which repeats forever.
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler()->isScheduled(key, this); }
void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a plain pointer to this node and calls the virtual update. The destructor's
    // forgetTarget call keeps it from being used after the node is gone.
    scheduler()->scheduleUpdate(this, priority, !_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

}  // namespace engine
