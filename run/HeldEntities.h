#pragma once
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefVector.h"

namespace morvane {

class ActionEntity;

// The entities a walk over a list keeps alive until it ends, as a copy of the list would, in storage
// kept from step to step: the collision passes copy their lists many times a step. Holds nest, the
// latest ending first, as locals of the walks do.
class HeldEntities {
public:
    using Entities = engine::RefVector<ActionEntity*>;

    // Released first to last when it ends.
    class Hold {
    public:
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        // Retained until the hold ends.
        void add(ActionEntity* entity);
        const std::vector<ActionEntity*>& list() const { return _items; }
        std::vector<ActionEntity*>::const_iterator begin() const { return _items.begin(); }
        std::vector<ActionEntity*>::const_iterator end() const { return _items.end(); }

    private:
        friend class HeldEntities;
        explicit Hold(HeldEntities& owner);
        Hold(HeldEntities& owner, const Entities& entities);
        Hold(HeldEntities& owner, const std::vector<std::pair<float, ActionEntity*>>& ordered);

        HeldEntities& _owner;
        std::vector<ActionEntity*>& _items;
    };

    HeldEntities() = default;
    HeldEntities(const HeldEntities&) = delete;
    HeldEntities& operator=(const HeldEntities&) = delete;

    // Nothing held yet: the walk adds what it keeps.
    Hold hold() { return Hold(*this); }
    // The list as it stands.
    Hold hold(const Entities& entities) { return Hold(*this, entities); }
    // The list ordered by the distance of the entities' reference points to `point`, nearest first;
    // ties keep the list's order.
    Hold holdNearestFirst(const Entities& entities, const engine::Vec2& point);

private:
    std::vector<ActionEntity*>& nextStorage();

    std::vector<std::unique_ptr<std::vector<ActionEntity*>>> _storage;  // one a depth, kept
    size_t _depth = 0;
    std::vector<std::pair<float, ActionEntity*>> _ordering;
};

}  // namespace morvane
