/*
 * Keeps the registered listeners and passes touches and keys to them in a cached order. Injected
 * input becomes an event, which dispatchEvent drops while input is off or held and otherwise hands
 * to the touch or keyboard loop. Both loops take their list from orderedListeners: negative fixed
 * priorities, then listeners on nodes of the running scene from front to back, then positive
 * priorities. The cache is dropped when the scene, the tree revision or the listener revision
 * changes. Callbacks may add or remove listeners, so the loops walk a copy and test each listener
 * again.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// How many of a node's children, from the first, draw before the node itself.
size_t childrenBelow(const std::vector<Node*>& children) {
    // Stops at the first child whose z is 0 or more, so it counts on children being in order of
    // local z: -2, -1, 0, 3 gives 2.
    size_t below = 0;
    while (below < children.size() && children[below]->getLocalZOrder() < 0) ++below;
    return below;
}

// A node's place in the order its root draws, as a path from the root: at each level the slot of the
// branch taken among the parent's children, where the parent itself takes the slot after the children
// below zero, and last the node's own slot among its children. Drawing order is the paths' order.
std::vector<size_t> drawPath(const Node* node, const Node*& root) {
    std::vector<size_t> path{childrenBelow(node->getChildren())};
    for (; node->getParent(); node = node->getParent()) {
        const std::vector<Node*>& siblings = node->getParent()->getChildren();
        const size_t index = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), node) - siblings.begin());
        // With children A (z -1) and B (z 0), the parent's path ends in slot 1, A takes slot 0 and
        // B moves from index 1 to slot 2, so sorting yields A, parent, B.
        path.push_back(index < childrenBelow(siblings) ? index : index + 1);
    }
    root = node;
    // The walk went from the node up to its root, while comparing paths needs the root's level
    // first.
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

// Clears _registered on each listener too, so one kept alive elsewhere can be registered again.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

// --- registration ---

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        Log::line("EventDispatcher: a scene-graph listener needs a listener and a node");
        return;
    }
    // Node, priority and sequence are stored in the listener itself, so it can hold one
    // registration at a time; remove it before giving it another place.
    if (listener->_registered) {
        Log::line("EventDispatcher: the listener is already registered");
        return;
    }
    listener->_node = node;
    listener->_fixedPriority = 0;
    registerListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    // Without 0, a fixed priority places its listener either before the scene-graph ones
    // (negative) or after them (positive).
    if (!listener || priority == 0) {
        Log::line("EventDispatcher: a fixed-priority listener needs a listener and a priority other than 0");
        return;
    }
    if (listener->_registered) {
        Log::line("EventDispatcher: the listener is already registered");
        return;
    }
    // A null node is what marks the listener as fixed: orderedListeners sorts it by priority, and
    // accepts skips the running test.
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    registerListener(listener);
}

void EventDispatcher::registerListener(EventListener* listener) {
    listener->_registered = true;
    // The sequence settles ties in the sort, and the new revision makes the cached order stale. A
    // listener added during a dispatch is not in the list being walked and first hears the next
    // event.
    listener->_sequence = _nextSequence++;
    _listeners.pushBack(listener);
    ++_listenerRevision;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) return;
    // The flag is cleared first because a running dispatch reads it through accepts. The erase
    // comes last, as it may give up the last reference to the listener.
    listener->_registered = false;
    ++_listenerRevision;
    _listeners.eraseObject(listener);  // a dispatch in progress still holds it
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    if (!target) return;
    // Collected first, since each removal changes _listeners, which must not happen while it is
    // being iterated.
    std::vector<EventListener*> owned;
    for (EventListener* listener : _listeners) {
        if (listener->_node == target) owned.push_back(listener);
    }
    for (EventListener* listener : owned) removeEventListener(listener);
    if (recursive) {
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
    }
}

void EventDispatcher::removeEventListenersForType(EventListener::Type type) {
    std::vector<EventListener*> matching;
    for (EventListener* listener : _listeners) {
        if (listener->getType() == type) matching.push_back(listener);
    }
    for (EventListener* listener : matching) removeEventListener(listener);
}

void EventDispatcher::removeAllEventListeners() {
    // Iterates a copy, because removeEventListener shrinks the original.
    RefVector<EventListener*> all = _listeners;
    for (EventListener* listener : all) removeEventListener(listener);
}

// --- order ---

bool EventDispatcher::accepts(EventListener* listener) const {
    // Asked right before each delivery, not when the order is built, as an earlier callback in the
    // same dispatch may have removed or disabled the listener or stopped its node.
    if (!listener->_registered || !listener->_enabled || !listener->checkAvailable()) return false;
    return !listener->_node || listener->_node->isRunning();
}

// Numbers the nodes that have listeners in the order the running scene draws them; nodes outside
// it keep 0 and hear nothing. Only the listeners' branches are looked at, not the whole tree.
void EventDispatcher::refreshSceneGraphOrder() {
    _drawOrder.clear();
    for (EventListener* listener : _listeners) {
        if (listener->_node) _drawOrder[listener->_node] = 0;
    }
    const Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    std::vector<std::pair<std::vector<size_t>, const Node*>> placed;
    for (const auto& [node, order] : _drawOrder) {
        const Node* root = nullptr;
        std::vector<size_t> path = drawPath(node, root);
        // Nodes in a detached tree or in another scene end at a different root and are left out.
        if (root == scene) placed.emplace_back(std::move(path), node);
    }
    // No two nodes under one root have the same path, so the node pointers in the pairs do not
    // decide the order.
    std::sort(placed.begin(), placed.end());
    uint64_t counter = 0;
    // Counting starts at 1, which keeps 0 free to mean "not in the running scene".
    for (const auto& entry : placed) _drawOrder[entry.second] = ++counter;
}

RefVector<EventListener*> EventDispatcher::orderedListeners(EventListener::Type type) {
    const Scene* scene = Director::getInstance()->getRunningScene();
    // The draw order depends on the tree, on which nodes have listeners and on the scene, so a
    // change in one of the three discards the sorted lists of all types.
    if (_orderedTreeRevision != Node::sceneGraphRevision() || _orderedListenerRevision != _listenerRevision ||
        _orderedScene != scene) {
        refreshSceneGraphOrder();
        _ordered.clear();
        _orderedTreeRevision = Node::sceneGraphRevision();
        _orderedListenerRevision = _listenerRevision;
        _orderedScene = scene;
    }
    auto cached = _ordered.find(type);
    // Each type is sorted when first asked for and then reused until the next change.
    if (cached == _ordered.end()) {
        std::vector<EventListener*> below, graph, above;
        for (EventListener* listener : _listeners) {
            if (listener->getType() != type) continue;
            if (!listener->_node) {
                (listener->_fixedPriority < 0 ? below : above).push_back(listener);
            } else if (_drawOrder[listener->_node] > 0) {
                graph.push_back(listener);
            }
        }
        auto byPriority = [](const EventListener* l, const EventListener* r) {
            // Lower priority goes first; equal priorities keep the order of registration, the
            // opposite of the scene-graph tie below.
            return l->_fixedPriority != r->_fixedPriority ? l->_fixedPriority < r->_fixedPriority
                                                          : l->_sequence < r->_sequence;
        };
        std::sort(below.begin(), below.end(), byPriority);
        std::sort(above.begin(), above.end(), byPriority);
        // Top-most first: higher global z, then later in drawing order, then the latest registered.
        std::sort(graph.begin(), graph.end(), [this](const EventListener* l, const EventListener* r) {
            float lz = l->_node->getGlobalZOrder(), rz = r->_node->getGlobalZOrder();
            // A node with global z 1 comes before one with 0 wherever they are drawn; with equal
            // z, draw number 7 comes before 3.
            if (lz != rz) return lz > rz;
            uint64_t lo = _drawOrder[l->_node], ro = _drawOrder[r->_node];
            return lo != ro ? lo > ro : l->_sequence > r->_sequence;
        });
        std::vector<EventListener*> all;
        all.reserve(below.size() + graph.size() + above.size());
        all.insert(all.end(), below.begin(), below.end());
        all.insert(all.end(), graph.begin(), graph.end());
        all.insert(all.end(), above.begin(), above.end());
        // The cache holds plain pointers, valid only because a removal bumps _listenerRevision and
        // so empties the cache before it is read again.
        cached = _ordered.emplace(type, std::move(all)).first;
    }
    // The returned copy holds references, so listeners outlive their removal during a dispatch,
    // and a nested dispatch may rebuild _ordered meanwhile.
    return RefVector<EventListener*>(cached->second);
}

// --- dispatch ---

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event || !_enabled || _heldByTransition) return;
    // Holds the event until the dispatch ends, whatever the callbacks release.
    RefPtr<Event> keep(event);
    if (event->getType() == Event::Type::Touch) {
        dispatchTouchEvent(event);
    } else {
        dispatchKeyboardEvent(event);
    }
}

void EventDispatcher::dispatchTouchEvent(Event* event) {
    auto* touchEvent = static_cast<EventTouch*>(event);
    const EventTouch::EventCode code = touchEvent->getEventCode();
    const bool letsGo = code == EventTouch::EventCode::Ended || code == EventTouch::EventCode::Cancelled;
    RefVector<EventListener*> ordered = orderedListeners(EventListener::Type::TouchOneByOne);
    RefVector<Touch*> touches = touchEvent->getTouches();
    // Each touch goes through the whole list before the next touch starts.
    for (Touch* touch : touches) {
        for (EventListener* base : ordered) {
            auto* listener = static_cast<EventListenerTouchOneByOne*>(base);
            if (!accepts(listener)) {
                // A listener that may not hear the end still drops its claim; otherwise it would
                // hold a touch that is over.
                if (letsGo) listener->letGo(touch);
                continue;
            }
            event->setCurrentTarget(listener->getSceneGraphNode());
            bool holds = false;
            if (code == EventTouch::EventCode::Began) {
                // The callback may remove its own listener; then no claim is recorded and the
                // touch is not swallowed.
                holds = listener->onTouchBegan(touch, event) && listener->_registered;
                if (holds) listener->_claimed.pushBack(touch);
            } else if (listener->claims(touch)) {
                holds = true;
                // The claim goes before the callback runs, so it is gone whatever the callback
                // does; the local list still holds the touch.
                if (letsGo) listener->letGo(touch);
                const auto& callback = code == EventTouch::EventCode::Moved   ? listener->onTouchMoved
                                       : code == EventTouch::EventCode::Ended ? listener->onTouchEnded
                                                                              : listener->onTouchCancelled;
                if (callback) callback(touch, event);
            }
            // Stopping ends the whole event, including the touches not yet handled, whereas
            // swallowing ends only the current touch.
            if (event->isStopped()) return;
            if (holds && listener->isSwallowTouches()) break;
        }
    }
}

void EventDispatcher::dispatchKeyboardEvent(Event* event) {
    auto* keyEvent = static_cast<EventKeyboard*>(event);
    RefVector<EventListener*> ordered = orderedListeners(EventListener::Type::Keyboard);
    for (EventListener* base : ordered) {
        auto* listener = static_cast<EventListenerKeyboard*>(base);
        // Keys have no claims or swallowing: each accepted listener hears the key until one stops
        // the event.
        if (!accepts(listener)) continue;
        event->setCurrentTarget(listener->getSceneGraphNode());
        const auto& callback = keyEvent->isPressed() ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) callback(keyEvent->getKeyCode(), event);
        if (event->isStopped()) return;
    }
}

// --- injection ---

void EventDispatcher::injectTouch(Phase phase, int id, const Vec2& location) {
    RefPtr<Touch> touch;
    auto found = _activeTouches.find(id);
    if (phase == Phase::Began) {
        if (found != _activeTouches.end()) {
            Log::format("EventDispatcher: touch %d is already down", id);
            return;
        }
        // In single-touch mode a second finger is not recorded, so its later moves and its end
        // find no entry and are ignored.
        if (!_multiTouch && !_activeTouches.empty()) return;
        touch = Touch::create(id, location);
        _activeTouches[id] = touch;
    } else {
        if (found == _activeTouches.end()) return;  // never down, or ignored in single-touch mode
        // The local reference keeps the touch alive for the dispatch after its entry is erased.
        touch = found->second;
        touch->moveTo(location);
        if (phase != Phase::Moved) _activeTouches.erase(found);
    }
    static constexpr EventTouch::EventCode kCodes[] = {EventTouch::EventCode::Began, EventTouch::EventCode::Moved,
                                                       EventTouch::EventCode::Ended, EventTouch::EventCode::Cancelled};
    // The table is indexed by the phase's number, so its order has to follow that of Phase.
    EventTouch::EventCode code = kCodes[static_cast<int>(phase)];
    // Tested only after _activeTouches is updated, so a finger lifted while input is off is
    // forgotten and its id can come down again. A finger put down meanwhile stays recorded but
    // unclaimed, so its later moves reach no callback.
    if (!_enabled || _heldByTransition) {
        // Dropped; whoever held the finger lets go of it.
        if (phase == Phase::Ended || phase == Phase::Cancelled) {
            // Walks all registered listeners rather than the ordered list, so claims held outside
            // the running scene are dropped too.
            for (EventListener* listener : _listeners) {
                if (listener->getType() == EventListener::Type::TouchOneByOne) {
                    static_cast<EventListenerTouchOneByOne*>(listener)->letGo(touch.get());
                }
            }
        }
        return;
    }
    dispatchEvent(EventTouch::create(code, {touch.get()}));
}

void EventDispatcher::injectTouchBegan(int id, const Vec2& location) { injectTouch(Phase::Began, id, location); }
void EventDispatcher::injectTouchMoved(int id, const Vec2& location) { injectTouch(Phase::Moved, id, location); }
void EventDispatcher::injectTouchEnded(int id, const Vec2& location) { injectTouch(Phase::Ended, id, location); }
void EventDispatcher::injectTouchCancelled(int id, const Vec2& location) {
    injectTouch(Phase::Cancelled, id, location);
}

void EventDispatcher::injectKeyPressed(EventKeyboard::KeyCode code) {
    dispatchEvent(EventKeyboard::create(code, true));
}

void EventDispatcher::injectKeyReleased(EventKeyboard::KeyCode code) {
    dispatchEvent(EventKeyboard::create(code, false));
}

// Sends two separate events, so stopping the press does not hold back the release.
void EventDispatcher::injectKey(EventKeyboard::KeyCode code) {
    injectKeyPressed(code);
    injectKeyReleased(code);
}

}  // namespace engine
