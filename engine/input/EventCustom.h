// An event known by its name, with an untyped pointer for whatever the sender hands over.
#pragma once

#include <string>

#include "engine/input/Event.h"

namespace eng {

class EventCustom : public Event {
public:
    explicit EventCustom(const std::string& eventName) : Event(Type::CUSTOM), _eventName(eventName) {}

    const std::string& getEventName() const { return _eventName; }
    void* getUserData() const { return _userData; }
    void setUserData(void* data) { _userData = data; }

private:
    std::string _eventName;
    void* _userData = nullptr;
};

} // namespace eng
