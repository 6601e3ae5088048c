#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/PointerSet.h"

namespace engine {

class Action;
class Node;

// Owns running actions and steps them once per frame, targets in the order they got their first
// action, each target's actions in the order they were added. A target with actions is retained,
// so an action may remove or destroy its own target (or stop itself) from inside its step; the
// release happens after the frame's pass. Actions added during a pass take their first step on the
// next frame. Stopping an action calls its `stop`.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    void update(float dt);

    // `paused` pauses the target (it stays paused until resumed).
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // The same, and its paused state: for a target that is going away.
    void forgetTarget(Node* target);
    void removeAllActions();

    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

private:
    struct Slot {
        Action* action;
        uint64_t addedInPass;
    };
    struct Element {
        Node* target = nullptr;
        std::vector<Slot> slots;
        size_t live = 0;
        bool paused = false;
        bool dead = false;
    };

    Element* elementFor(const Node* target) const;
    void detach(Element& element, size_t slotIndex, bool callStop);
    void retire(Element& element);
    void stepElement(Element& element, float dt);
    void compact();
    std::unique_ptr<Element> takeSpareElement();
    void keepSpareElement(std::unique_ptr<Element> element);

    static constexpr size_t kMaxSpareElements = 64;

    std::vector<std::unique_ptr<Element>> _elements;
    std::unordered_map<const Node*, Element*> _byTarget;
    PointerSet _pausedTargets;
    std::vector<Action*> _graveyard;
    std::vector<Node*> _releasedTargets;
    std::vector<Action*> _releasingActions;
    std::vector<Node*> _releasingTargets;
    std::vector<std::unique_ptr<Element>> _spareElements;
    uint64_t _pass = 0;
    bool _updating = false;
    bool _needsCompaction = false;
};

}  // namespace engine
