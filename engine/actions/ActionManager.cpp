/*
 * Steps running actions frame by frame and tracks which target each belongs to. Every target with
 * actions has one element, found through `_byTarget`, whose slots hold the actions. Removal goes
 * through `detach`, which empties the slot but leaves it in place, and `retire` marks an element
 * dead once its last action has gone. Indices and references therefore stay valid while a pass
 * runs callbacks that add or remove actions. References given up during a pass are queued and
 * released after it, and `compact` then closes the gaps.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
    compact();
}

void ActionManager::update(float dt) {
    // Counting before the loop makes the first pass 1, so the 0 stored for actions added between
    // passes never matches the current pass.
    ++_pass;
    _updating = true;
    // Elements created by callbacks land beyond this count and wait for the next frame. They are
    // heap objects, so the reference below survives growth of the vector.
    size_t count = _elements.size();
    for (size_t i = 0; i < count; ++i) {
        Element& element = *_elements[i];
        if (!element.dead && !element.paused) stepElement(element, dt);
    }
    _updating = false;

    // The lists trade places with spare ones that keep their capacity, so a frame allocates nothing here.
    _releasingActions.swap(_graveyard);
    // The flag is already down, so a removal triggered by these releases frees directly instead of
    // growing a queue.
    _releasingTargets.swap(_releasedTargets);
    for (Action* action : _releasingActions) action->release();
    for (Node* target : _releasingTargets) target->release();
    _releasingActions.clear();
    _releasingTargets.clear();
    compact();
}

void ActionManager::stepElement(Element& element, float dt) {
    for (size_t j = 0; j < element.slots.size(); ++j) {
        // A copy, because `step` may add an action to this target and reallocate the slots.
        Slot slot = element.slots[j];
        if (!slot.action || slot.addedInPass == _pass) continue;
        // An earlier action of this same element may have paused or retired it during the pass.
        if (element.paused || element.dead) break;
        slot.action->step(dt);
        // If the action removed itself while stepping, its slot is now null and must not be
        // detached twice.
        if (element.slots[j].action == slot.action && slot.action->isDone()) detach(element, j, true);
    }
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) {
        Log::line("ActionManager: an action needs both an action and a target");
        return;
    }
    Element* element = elementFor(target);
    if (!element) {
        std::unique_ptr<Element> made = takeSpareElement();
        element = made.get();
        element->target = target;
        // Pausing is remembered per target, so a target paused before it had any action starts out
        // paused.
        element->paused = _pausedTargets.contains(target);
        target->retain();
        _byTarget[target] = element;
        _elements.push_back(std::move(made));
    }
    // A new element has no slots, so this early return cannot leave an empty element behind.
    for (const Slot& slot : element->slots) {
        if (slot.action == action) {
            Log::line("ActionManager: the action already runs on this target");
            return;
        }
    }
    if (paused) {
        _pausedTargets.insert(target);
        element->paused = true;
    }
    action->retain();
    // An action added in pass 7 is stamped 7, skipped for the rest of that pass and first stepped
    // in pass 8.
    element->slots.push_back({action, _updating ? _pass : 0});
    ++element->live;
    action->startWithTarget(target);
}

void ActionManager::detach(Element& element, size_t slotIndex, bool callStop) {
    Action* action = element.slots[slotIndex].action;
    // The slot is cleared before `stop` runs, so a `stop` that removes the same action finds
    // nothing.
    element.slots[slotIndex].action = nullptr;
    --element.live;
    _needsCompaction = true;
    if (callStop) action->stop();
    if (_updating) {
        _graveyard.push_back(action);
    } else {
        action->release();
    }
    // `stop` may re-enter: with two live actions, if stopping the first removes the second, the
    // inner call retires the element, and the `dead` check prevents a second release of the
    // target.
    if (element.live == 0 && !element.dead) retire(element);
}

void ActionManager::retire(Element& element) {
    element.dead = true;
    // With the mapping gone, an action added to this target later in the pass gets a fresh element
    // with its own retain.
    _byTarget.erase(element.target);
    _needsCompaction = true;
    if (_updating) {
        _releasedTargets.push_back(element.target);
    } else {
        element.target->release();
    }
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Element* element = elementFor(action->getOriginalTarget());
    if (!element) return;
    for (size_t j = 0; j < element->slots.size(); ++j) {
        if (element->slots[j].action == action) {
            detach(*element, j, true);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* element = elementFor(target);
    if (!element) return;
    for (size_t j = 0; j < element->slots.size(); ++j) {
        Action* action = element->slots[j].action;
        if (action && action->getTag() == tag) {
            detach(*element, j, true);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Element* element = elementFor(target);
    if (!element) return;
    // Retiring the element between passes gives up the manager's reference, so this one holds the
    // target until the loop is over.
    RefPtr<Node> keep(target);
    for (size_t j = 0; j < element->slots.size() && !element->dead; ++j) {
        Action* action = element->slots[j].action;
        if (action && action->getTag() == tag) detach(*element, j, true);
    }
}

void ActionManager::forgetTarget(Node* target) {
    removeAllActionsFromTarget(target);
    // The paused set is keyed by address; a stale entry would make a later node at the same
    // address start paused.
    _pausedTargets.erase(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* element = elementFor(target);
    if (!element) return;
    // The size is read again each round, so actions that a `stop` adds to this element are removed
    // too.
    for (size_t j = 0; j < element->slots.size() && !element->dead; ++j) {
        if (element->slots[j].action) detach(*element, j, true);
    }
}

void ActionManager::removeAllActions() {
    // Targets are gathered first because `stop` may add elements while the removal runs. The
    // lookup below skips those an earlier `stop` already emptied.
    std::vector<Node*> targets;
    for (auto& element : _elements) {
        if (!element->dead) targets.push_back(element->target);
    }
    for (Node* target : targets) {
        if (elementFor(target)) removeAllActionsFromTarget(target);
    }
    _pausedTargets.clear();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Element* element = elementFor(target);
    if (!element) return nullptr;
    for (const Slot& slot : element->slots) {
        if (slot.action && slot.action->getTag() == tag) return slot.action;
    }
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Element* element = elementFor(target);
    return element ? element->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t total = 0;
    for (const auto& element : _elements) total += element->dead ? 0 : element->live;
    return total;
}

void ActionManager::pauseTarget(Node* target) {
    if (!target) return;
    _pausedTargets.insert(target);
    if (Element* element = elementFor(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    _pausedTargets.erase(target);
    if (Element* element = elementFor(target)) element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const { return _pausedTargets.contains(target); }

ActionManager::Element* ActionManager::elementFor(const Node* target) const {
    // Null is never a key, since `addAction` refuses it, so a null target simply finds nothing.
    auto found = _byTarget.find(target);
    return found == _byTarget.end() ? nullptr : found->second;
}

// A retired target's element is kept, its slot list emptied but not freed, for the next new target.
std::unique_ptr<ActionManager::Element> ActionManager::takeSpareElement() {
    if (_spareElements.empty()) return std::make_unique<Element>();
    std::unique_ptr<Element> element = std::move(_spareElements.back());
    _spareElements.pop_back();
    return element;
}

void ActionManager::keepSpareElement(std::unique_ptr<Element> element) {
    // Beyond the limit the element is destroyed when the parameter goes out of scope.
    if (_spareElements.size() >= kMaxSpareElements) return;
    element->target = nullptr;
    element->slots.clear();
    element->live = 0;
    element->paused = false;
    element->dead = false;
    _spareElements.push_back(std::move(element));
}

void ActionManager::compact() {
    if (!_needsCompaction || _updating) return;
    _needsCompaction = false;
    // One walk: the elements are many and each is looked at once.
    size_t kept = 0;
    for (size_t i = 0; i < _elements.size(); ++i) {
        Element& element = *_elements[i];
        if (element.dead) {
            keepSpareElement(std::move(_elements[i]));
            continue;
        }
        // `live` counts the non-null slots, so a difference means there are gaps to erase.
        if (element.slots.size() != element.live) {
            auto& slots = element.slots;
            slots.erase(std::remove_if(slots.begin(), slots.end(), [](const Slot& s) { return !s.action; }),
                        slots.end());
        }
        // Survivors slide down in order: from dead A, B, dead C, D, B moves to 0 and D to 1, and
        // the resize drops the rest.
        if (kept != i) _elements[kept] = std::move(_elements[i]);
        ++kept;
    }
    _elements.resize(kept);
}

}  // namespace engine
