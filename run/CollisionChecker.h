#pragma once
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/base/Geometry.h"

namespace morvane {

class CollisionNode;

// Remembers which ordered pairs of colliders touched when last asked, so a contact is acted on once,
// the step it begins. A pair (a, b) and the pair (b, a) are two records. Records hold the colliders
// without owning them: a collider leaving the run or being destroyed takes its records with it.
class CollisionChecker {
public:
    enum State : int { NONE = 0, BEGAN = 1, CONTINUING = 2, ENDED = 3 };

    struct Result {
        State state = NONE;
        // The circle test's contact point, whatever the state.
        engine::Vec2 point;
    };

    // One ordered pair that touched.
    struct CollisionInfo {
        CollisionNode* first = nullptr;
        CollisionNode* second = nullptr;

        bool operator==(const CollisionInfo& other) const { return first == other.first && second == other.second; }
    };

    // What the tracker has done, for measurements.
    struct Statistics {
        uint64_t queries = 0;
        uint64_t recordsExamined = 0;
    };

    static CollisionChecker* getInstance();
    // The tracker when one exists, without making one.
    static CollisionChecker* existingInstance();

    // a's circle test against b, compared with the pair's record: a new contact begins (and is
    // recorded), a recorded one continues, a recorded one that no longer touches ends (and is
    // dropped). Always NONE while disabled.
    Result checkCollision(CollisionNode* a, CollisionNode* b);
    // Brings the pair's record up to date without reporting a contact: a recorded pair that no longer
    // touches is dropped; nothing is recorded. For a pass that is skipped this step, so a separation it
    // did not see is not taken for a continuing contact later.
    void dropEndedContact(CollisionNode* a, CollisionNode* b);
    // The record of the ordered pair, or -1.
    int currentCollisionIndex(const CollisionNode* a, const CollisionNode* b) const;
    void clear();
    // Disabling also forgets every record.
    void enable(bool enabled);
    bool isEnabled() const { return _isEnabled; }
    // Drops every record the node is first or second in.
    void clearWithNode(const CollisionNode* node);

    size_t recordCount() const { return _records.size(); }
    const Statistics& statistics() const { return _statistics; }
    void resetStatistics() { _statistics = Statistics(); }

private:
    struct PairHash {
        size_t operator()(const CollisionInfo& info) const {
            return std::hash<const void*>()(info.first) * 31u ^ std::hash<const void*>()(info.second);
        }
    };

    CollisionChecker() = default;
    void drop(const CollisionInfo& info);

    bool _isEnabled = true;
    // In the order contacts began; the set answers whether a pair is recorded (it only ever answers
    // yes or no, so nothing depends on its order).
    std::vector<CollisionInfo> _records;
    std::unordered_set<CollisionInfo, PairHash> _recorded;
    mutable Statistics _statistics;
};

}  // namespace morvane
