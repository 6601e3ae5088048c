#pragma once
#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace morvane {

// Moves the target with a leader: every frame the leader's world movement since the last frame is
// added to the target's position (world units taken as the target's parent's). Never finishes.
class FollowAction : public engine::Action {
public:
    static FollowAction* create(engine::Node* leader);
    bool initWithDuration(engine::Node* leader);

    // Not copied.
    engine::Action* clone() const override { return nullptr; }
    // A new action following the same leader.
    FollowAction* reverse() const override;
    bool isDone() const override { return false; }
    void step(float dt) override;

    engine::Node* getLeader() const { return _leader.get(); }

private:
    engine::Vec2 leaderReference() const;

    engine::RefPtr<engine::Node> _leader;
    engine::Vec2 _lastReference;
};

}  // namespace morvane
