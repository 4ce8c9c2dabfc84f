// A touch event: one phase (began, moved, ended, cancelled) of the fingers it carries.
#pragma once

#include <vector>

#include "engine/input/Event.h"
#include "engine/input/Touch.h"

namespace eng {

class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch() : Event(Type::TOUCH) {}
    explicit EventTouch(EventCode code) : Event(Type::TOUCH), _code(code) {}

    EventCode getEventCode() const { return _code; }
    void setEventCode(EventCode code) { _code = code; }

    /// The touches are not retained: the sender keeps them alive while the event is dispatched.
    const std::vector<Touch*>& getTouches() const { return _touches; }
    void setTouches(const std::vector<Touch*>& touches) { _touches = touches; }

private:
    EventCode _code = EventCode::BEGAN;
    std::vector<Touch*> _touches;
};

} // namespace eng
