/*
 * Lends out pointer lists, one per nesting depth, that keep entities retained while a walk runs. A
 * hold claims the list at the current depth when it is built; its destructor releases the
 * entities, empties the list and steps the depth back. The depth is a plain counter, so holds must
 * end in the reverse order of their creation.
 */
#include "run/HeldEntities.h"

#include "run/ActionEntity.h"

namespace morvane {

HeldEntities::Hold::Hold(HeldEntities& owner) : _owner(owner), _items(owner.nextStorage()) {}

HeldEntities::Hold::Hold(HeldEntities& owner, const Entities& entities) : Hold(owner) {
    for (ActionEntity* entity : entities) add(entity);
}

HeldEntities::Hold::Hold(HeldEntities& owner, const std::vector<std::pair<float, ActionEntity*>>& ordered)
    : Hold(owner) {
    for (const auto& entry : ordered) add(entry.second);
}

HeldEntities::Hold::~Hold() {
    for (ActionEntity* entity : _items) entity->release();
    _items.clear();
    --_owner._depth;
}

void HeldEntities::Hold::add(ActionEntity* entity) {
    entity->retain();
    _items.push_back(entity);
}

std::vector<ActionEntity*>& HeldEntities::nextStorage() {
    // Each list sits behind its own pointer, so growing _storage leaves the references kept by
    // outer holds valid.
    if (_depth == _storage.size()) _storage.push_back(std::make_unique<std::vector<ActionEntity*>>());
    return *_storage[_depth++];
}

HeldEntities::Hold HeldEntities::holdNearestFirst(const Entities& entities, const engine::Vec2& point) {
    _ordering.clear();
    for (ActionEntity* entity : entities) _ordering.emplace_back(entity->getRefPoint().distance(point), entity);
    // Insertion: stable, and nothing to allocate for lists this short.
    for (size_t i = 1; i < _ordering.size(); ++i) {
        const std::pair<float, ActionEntity*> entry = _ordering[i];
        size_t j = i;
        // Distances 5, 2, 5 become 2, 5, 5; the strict comparison stops at an equal distance, so
        // the two 5s never swap.
        for (; j > 0 && entry.first < _ordering[j - 1].first; --j) _ordering[j] = _ordering[j - 1];
        _ordering[j] = entry;
    }
    return Hold(*this, _ordering);
}

}  // namespace morvane
