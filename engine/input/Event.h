// Base of everything the event dispatcher delivers: its kind, stop-propagation and the node being asked.
#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Event : public Ref {
public:
    enum class Type { TOUCH, KEYBOARD, CUSTOM };

    Type getType() const { return _type; }

    /// No listener after the current one receives this event.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

    /// The node whose listener is being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* target) { _currentTarget = target; }

    /// Makes a reused event deliverable again.
    void resetPropagation() { _stopped = false; }

protected:
    explicit Event(Type type) : _type(type) {}

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

} // namespace eng
