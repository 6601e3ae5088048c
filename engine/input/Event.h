#pragma once
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/input/Touch.h"

namespace engine {

class Node;

// Something delivered to listeners; a listener may stop it from going further.
class Event : public Ref {
public:
    enum class Type { Touch, Keyboard };

    Type getType() const { return _type; }
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being served (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

class EventTouch : public Event {
public:
    enum class EventCode { Began, Moved, Ended, Cancelled };

    static EventTouch* create(EventCode code, const std::vector<Touch*>& touches);
    EventTouch() : Event(Type::Touch) {}
    bool init(EventCode code, const std::vector<Touch*>& touches);

    EventCode getEventCode() const { return _code; }
    const RefVector<Touch*>& getTouches() const { return _touches; }

private:
    EventCode _code = EventCode::Began;
    RefVector<Touch*> _touches;
};

}  // namespace engine
