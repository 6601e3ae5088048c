#include "ui/FollowAction.h"

#include "engine/scene/Node.h"

namespace morvane {

FollowAction* FollowAction::create(engine::Node* leader) {
    return engine::createAutoreleasedWith<FollowAction>(&FollowAction::initWithDuration, leader);
}

bool FollowAction::initWithDuration(engine::Node* leader) {
    if (!leader) return false;
    _leader = leader;
    _lastReference = leaderReference();
    return true;
}

// Handing out a second action rather than this one keeps each action owned once (a sequence of an
// action and its reverse would otherwise hold the same object twice).
FollowAction* FollowAction::reverse() const { return create(_leader.get()); }

engine::Vec2 FollowAction::leaderReference() const { return _leader->convertToWorldSpace(engine::Vec2::ZERO); }

void FollowAction::step(float) {
    const engine::Vec2 reference = leaderReference();
    if (_target) _target->setPosition(_target->getPosition() + (reference - _lastReference));
    _lastReference = reference;
}

}  // namespace morvane
