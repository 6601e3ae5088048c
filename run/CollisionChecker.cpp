/*
 * Turns repeated circle tests into contact states by comparing each result with what was recorded
 * for the same ordered pair. The records live twice, in a vector that keeps their order and in a
 * set for quick lookup, and every change has to reach both. checkCollision is the only place that
 * adds a pair.
 */
#include "run/CollisionChecker.h"

#include <algorithm>

#include "engine/base/ResetRegistry.h"
#include "run/CollisionNode.h"

namespace morvane {
namespace {

CollisionChecker* instance = nullptr;

}  // namespace

CollisionChecker* CollisionChecker::getInstance() {
    if (!instance) {
        instance = new CollisionChecker();
        engine::registerSingleton(instance, "CollisionChecker");
    }
    return instance;
}

CollisionChecker* CollisionChecker::existingInstance() { return instance; }

int CollisionChecker::currentCollisionIndex(const CollisionNode* a, const CollisionNode* b) const {
    for (size_t i = 0; i < _records.size(); ++i) {
        ++_statistics.recordsExamined;
        if (_records[i].first == a && _records[i].second == b) return static_cast<int>(i);
    }
    return -1;
}

void CollisionChecker::drop(const CollisionInfo& info) {
    // The set goes first at no risk, as the vector is searched by the two pointers and not through
    // the set.
    _recorded.erase(info);
    const int index = currentCollisionIndex(info.first, info.second);
    if (index >= 0) _records.erase(_records.begin() + index);
}

CollisionChecker::Result CollisionChecker::checkCollision(CollisionNode* a, CollisionNode* b) {
    Result result;
    if (!_isEnabled || !a || !b) return result;
    ++_statistics.queries;
    const CollisionNode::Contact contact = a->checkCollisionWithNode(b);
    result.point = contact.point;
    const CollisionInfo pair{a, b};
    const bool recorded = _recorded.count(pair) > 0;
    if (contact.touching) {
        if (!recorded) {
            _records.push_back(pair);
            _recorded.insert(pair);
            result.state = BEGAN;
        } else {
            result.state = CONTINUING;
        }
    } else if (recorded) {
        drop(pair);
        result.state = ENDED;
    }
    return result;
}

void CollisionChecker::dropEndedContact(CollisionNode* a, CollisionNode* b) {
    if (!_isEnabled || !a || !b) return;
    const CollisionInfo pair{a, b};
    // An unrecorded pair has nothing to drop, so it skips the circle test and is not counted as a
    // query.
    if (_recorded.count(pair) == 0) return;
    ++_statistics.queries;
    if (!a->checkCollisionWithNode(b).touching) drop(pair);
}

void CollisionChecker::clear() {
    _records.clear();
    _recorded.clear();
}

void CollisionChecker::enable(bool enabled) {
    _isEnabled = enabled;
    if (!enabled) clear();
}

void CollisionChecker::clearWithNode(const CollisionNode* node) {
    auto involves = [node](const CollisionInfo& info) { return info.first == node || info.second == node; };
    // The vector tells which pairs to take out of the set, so this loop has to run before the
    // vector is trimmed. The node is only compared by address, which lets its destructor call
    // this.
    for (const CollisionInfo& info : _records) {
        if (involves(info)) _recorded.erase(info);
    }
    _records.erase(std::remove_if(_records.begin(), _records.end(), involves), _records.end());
}

}  // namespace morvane
